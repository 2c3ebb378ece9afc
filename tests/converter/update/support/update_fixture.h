// What the data-file update's tests share: a prefix of the test's own with a program folder holding an
// old data file, the settings key's download URLs, remote data files built around data files, and a view
// that records everything the update does to the preferences window, in order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "converter/data/data_file.h"
#include "converter/update/data_file_update.h"
#include "converter/update/remote_data_file.h"
#include "tests/platform/temporary_prefix.h"

namespace kuc::test {

// Each call of the view, as one line: "panel shown", "progress Checking for Data File|(Site 1 of 3)",
// "message <text>", "error box <text>", "raised <message>", "date", "panel hidden".
class RecordingView final : public update::UpdateView {
 public:
  void ShowProgressPanel() override { Record("panel shown"); }
  void ShowProgress(const std::string& heading, const std::string& site) override {
    Record("progress " + heading + "|" + site);
  }
  void HideProgressPanel() override { Record("panel hidden"); }
  void ShowMessage(const std::string& text) override { Record("message " + text); }
  void ShowErrorBox(const std::string& text) override { Record("error box " + text); }
  void ShowRaisedError(const std::string& message) override { Record("raised " + message); }
  void ReadDate() override { Record("date"); }
  std::string CurrentProxy() const override { return proxy; }
  void KeepPainted() override { ++paints; }

  std::string proxy;
  int paints = 0;  // KeepPainted calls, which are not events
  std::vector<std::string> events;
  // Called with each event as it happens, for a test that looks at the files or the settings then.
  std::function<void(const std::string&)> onEvent;

 private:
  void Record(std::string event) {
    events.push_back(event);
    if (onEvent) onEvent(event);
  }
};

inline constexpr const char* kProgramFolder = "C:\\Kavrin";
inline constexpr const char* kDataFileWindowsPath = "C:\\Kavrin\\datafile.kcd";
// The maker's key, which the folder holds only when a test puts it there.
inline constexpr const char* kPublicKeyWindowsPath = "C:\\Kavrin\\update.pub";

// The data file that the program folder holds before an update: one category "Length".
std::vector<std::byte> OldDataFile();
// The data file that updates carry: "Length" with another unit, and "Mass".
std::vector<std::byte> NewDataFile();

// The remote file around a payload, with addresses that name the given tag ("new" gives
// "new@kavrin.example", "http://new.kavrin.example/", "http://d1.new.example/system/kuc1a.bin", ...).
update::RemoteDataFile RemoteFile(const std::string& tag, std::vector<std::byte> payload);
std::vector<std::byte> RemoteBytes(const update::RemoteDataFile& file);

// kuc-remote's arguments for the remote file around the data file at source, with the addresses of
// RemoteFile's tag "sN" for site N ("s2@kavrin.example"), and the notice when there is one.
std::vector<std::string> RemoteBuildArguments(const std::filesystem::path& source, int site,
                                              const std::filesystem::path& output, const std::string& notice = "");

std::string AsText(std::span<const std::byte> bytes);
std::vector<std::byte> AsBytes(const std::string& text);

class UpdateFixture {
 public:
  UpdateFixture();

  // The program folder and the data file in it, as Linux paths.
  std::filesystem::path ProgramFolder() const;
  std::filesystem::path DataFile() const;
  std::string DataFileText() const;
  // Every name in the program folder, sorted (a temporary file left behind shows here).
  std::vector<std::string> FolderNames() const;

  // The settings key with these download URLs (nothing: no such value), and the addresses of the
  // installation besides.
  void StoreDownloadUrls(const std::vector<std::optional<std::string>>& urls) const;
  // A value of the settings key, or "(none)".
  std::string Stored(const std::string& name) const;

  update::UpdatePlaces Places(const std::string& fallbackUrl = "http://fallback.example/system/kuc1a.bin") const;

  // Whether the converter still converts with the file in the program folder: the categories read and a
  // conversion set of the first one.
  std::string ConvertsWith() const;

  TemporaryPrefix prefix;
  RecordingView view;
};

// Runs a function with the process's file-size limit at `bytes` (a full disk, as root too), with the
// signal that a write beyond it sends ignored, so that the write fails with EFBIG instead.
void WithFileSizeLimit(std::size_t bytes, const std::function<void()>& run);

}  // namespace kuc::test
