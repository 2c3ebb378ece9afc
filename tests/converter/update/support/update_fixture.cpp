/*
 * Makes the data files, remote files and command lines for the update tests, and sets up and
 * inspects an installed program. The fixture's constructor puts the old data file into the program
 * folder; a test can then store download addresses, run an update and look at the outcome through
 * the file's text, the folder's names, the stored settings or the units read back. Helpers that
 * prepare data abort when they fail, while Stored and ConvertsWith report a failure as text that a
 * test can compare.
 */
#include "tests/converter/update/support/update_fixture.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "converter/data/data_file_reader.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/file_size_limit.h"

namespace kuc::test {

std::vector<std::byte> OldDataFile() {
  return DataFileBytes({{"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048)}}});
}

std::vector<std::byte> NewDataFile() {
  // Against OldDataFile this has an inch between the two old units and a second category. The inch
  // alone changes what ConvertsWith returns, as that lists units of the first category only.
  return DataFileBytes({{"Length", {Unit("metre(s)"), Unit("inch|inches", 0.0254), Unit("foot|feet", 0.3048)}},
                        {"Mass", {Unit("kilogram(s)"), Unit("pound(s)", 0.45359237)}}});
}

update::RemoteDataFile RemoteFile(const std::string& tag, std::vector<std::byte> payload) {
  const std::string site = "." + tag + ".example/system/kuc1a.bin";
  // The values fill RemoteDataFile by position, so their order has to follow its fields.
  return {tag + "@kavrin.example",
          "http://" + tag + ".kavrin.example/",
          "http://d1" + site,
          "http://d2" + site,
          "http://d3" + site,
          "",
          "",
          std::move(payload)};
}

std::vector<std::byte> RemoteBytes(const update::RemoteDataFile& file) {
  const auto bytes = update::EncodeRemoteDataFile(file);
  // An abort ends the whole test program and not just one test, so pass only files that must
  // encode.
  if (!bytes) std::abort();
  return *bytes;
}

std::vector<std::string> RemoteBuildArguments(const std::filesystem::path& source, int site,
                                              const std::filesystem::path& output, const std::string& notice) {
  const std::string tag = "s" + std::to_string(site);
  std::vector<std::string> arguments = {"build",
                                        "--datafile",
                                        source.string(),
                                        "--email",
                                        tag + "@kavrin.example",
                                        "--website",
                                        "http://" + tag + ".kavrin.example/"};
  for (int d = 1; d <= 3; ++d) {
    arguments.insert(arguments.end(), {"--download" + std::to_string(d),
                                       "http://d" + std::to_string(d) + "." + tag + ".example/system/kuc1a.bin"});
  }
  // An empty notice leaves the option out altogether and does not pass an empty value.
  if (!notice.empty()) arguments.insert(arguments.end(), {"--notice", notice});
  arguments.insert(arguments.end(), {"-o", output.string()});
  return arguments;
}

std::string AsText(std::span<const std::byte> bytes) {
  // The size is given explicitly, so zero bytes inside the data do not cut the text short; AsBytes
  // keeps them in the same way.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::byte> AsBytes(const std::string& text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  return std::vector<std::byte>(first, first + text.size());
}

UpdateFixture::UpdateFixture() { prefix.Write("drive_c/Kavrin/datafile.kcd", AsText(OldDataFile())); }

std::filesystem::path UpdateFixture::ProgramFolder() const {
  return std::filesystem::path(prefix.Path()) / "drive_c" / "Kavrin";
}

std::filesystem::path UpdateFixture::DataFile() const { return ProgramFolder() / "datafile.kcd"; }

std::string UpdateFixture::DataFileText() const { return prefix.Read("drive_c/Kavrin/datafile.kcd"); }

std::vector<std::string> UpdateFixture::FolderNames() const {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened gives an empty list and no
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder(), error)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so the names are sorted to let a test compare them
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void UpdateFixture::StoreDownloadUrls(const std::vector<std::optional<std::string>>& urls) const {
  registry::Registry key;
  if (!key.OpenKey(settings::kSettingsKey, true)) std::abort();
  if (!key.WriteString(settings::kEMailValue, "old@kavrin.example")) std::abort();
  if (!key.WriteString(settings::kWebSiteUrlValue, "http://old.kavrin.example/")) std::abort();
  for (std::size_t i = 0; i < urls.size() && i < 3; ++i) {
    if (urls[i] && !key.WriteString(settings::kDownloadValues[i], *urls[i])) std::abort();
  }
}

std::string UpdateFixture::Stored(const std::string& name) const {
  registry::Registry key;
  if (!key.OpenKey(settings::kSettingsKey, false)) return "(none)";
  const auto text = key.ReadString(name);
  // A missing key and a value that cannot be read give the same "(none)", so a test cannot tell
  // them apart.
  return text ? *text : "(none)";
}

update::UpdatePlaces UpdateFixture::Places(const std::string& fallbackUrl) const {
  // Only the fallback address varies between calls. The values go by position, and the data file's
  // path stands both first and last.
  return {kDataFileWindowsPath,     fallbackUrl,         "http://www.kavrin.example/", kPublicKeyWindowsPath,
          update::kUpdateTimeLimit, kDataFileWindowsPath};
}

std::string UpdateFixture::ConvertsWith() const {
  // Reads the file in three steps, each using the result of the one before: the categories, the
  // units of the first category, then the conversion set at the first unit's position. The first
  // step that fails supplies the returned text. Success with OldDataFile gives "Length:" and then
  // each unit's name after a space.
  const data::CategoryNames names = data::ReadCategories(kDataFileWindowsPath);
  if (names.error) return names.error->message;
  if (names.names.empty()) return "no category";
  const auto units = data::ReadUnits(kDataFileWindowsPath, names.names[0], 0);
  if (!units) return units.error().message;
  if (units->empty()) return "no unit";
  const auto set = data::ReadConversionSet(kDataFileWindowsPath, units->front().position, names.names[0]);
  if (!set) return set.error().message;
  std::string text = names.names[0] + ":";
  for (const data::UnitRecord& unit : set->units) text += " " + unit.name;
  return text;
}

void WithFileSizeLimit(std::size_t bytes, const std::function<void()>& run) {
  // The limit is a local object, so it is destroyed when run returns or throws, and not before.
  const FileSizeLimit limit(bytes);
  run();
}

}  // namespace kuc::test
