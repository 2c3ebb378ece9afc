// The Debian package unpacked into a scratch root (dpkg -x) and run as a user with a fresh home, who may
// not write into the program folder, as after an installation: kuc answers, the menu entry's command
// shows the converter's window under Xvfb, and the Download from a site on loopback writes the user's
// own data file, which kuc then reads, while nothing of the unpacked package changes.
//
// As root (CI) the programs run as the user nobody; as another user, with the unpacked program folder
// made read-only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/converter/update/support/peers.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Every entry under a folder with its kind, mode and contents, as one text to compare.
std::string Inventory(const fs::path& folder) {
  std::string inventory;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    inventory += entry.path().lexically_relative(folder).string() + " " + std::to_string(info.st_mode) + " " +
                 std::to_string(std::hash<std::string>()(entry.is_symlink()        ? fs::read_symlink(entry).string()
                                                         : entry.is_regular_file() ? ReadText(entry.path())
                                                                                   : std::string())) +
                 "\n";
  }
  return inventory;
}

void SetWritable(const fs::path& folder, bool writable) {
  const fs::perms write = fs::perms::owner_write;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_symlink()) fs::permissions(entry, write, writable ? fs::perm_options::add : fs::perm_options::remove);
  }
  fs::permissions(folder, write, writable ? fs::perm_options::add : fs::perm_options::remove);
}

class InstalledPackage : public XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (HasFatalFailure()) return;
    fs::permissions(root_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec | fs::perms::group_read);
    const ProcessResult unpacked = RunProcess("/usr/bin/dpkg-deb", {"-x", KUC_PACKAGE_FILE, scratch_.string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    fs::create_directories(home_);
    if (AsRoot()) {
      ASSERT_EQ(::chown(home_.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
    } else {
      SetWritable(scratch_ / "usr/lib/kavrin-uc", false);
    }
    before_ = Inventory(scratch_);
  }
  void TearDown() override {
    converter_.reset();
    if (!AsRoot() && fs::exists(scratch_)) SetWritable(scratch_ / "usr/lib/kavrin-uc", true);
    XSessionTest::TearDown();
  }

  static bool AsRoot() { return ::geteuid() == 0; }

  // The user's environment: the fresh home and nothing of the test's own folders.
  std::map<std::string, std::string> Environment() const override {
    std::map<std::string, std::string> environment = XSessionTest::Environment();
    environment["HOME"] = home_.string();
    for (const char* name : {"KUC_PREFIX", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
      environment[name] = "";
    environment["PATH"] = (scratch_ / "usr/bin").string() + ":/usr/bin:/bin";
    return environment;
  }

  // A program and its arguments as the user runs them.
  std::pair<std::string, std::vector<std::string>> AsUser(const std::string& program,
                                                          std::vector<std::string> arguments) const {
    if (!AsRoot()) return {program, arguments};
    std::vector<std::string> wrapped = {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                                        "--clear-groups", "--", program};
    wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
    return {"/usr/bin/setpriv", wrapped};
  }
  ProcessResult RunAsUser(const std::string& program, const std::vector<std::string>& arguments) const {
    const auto [command, words] = AsUser(program, arguments);
    return RunProcess(command, words, {}, Environment());
  }
  // The command of the menu entry's Exec line, found on the user's PATH in the scratch root.
  std::string MenuEntryCommand() const {
    std::istringstream entry(ReadText(scratch_ / "usr/share/applications/example.kavrin.UnitConverter.desktop"));
    for (std::string line; std::getline(entry, line);) {
      if (line.starts_with("Exec=")) return (scratch_ / "usr/bin" / line.substr(5)).string();
    }
    return {};
  }

  const TemporaryFolder root_{"kuc-installed"};
  const fs::path scratch_ = root_ / "root";
  const fs::path home_ = root_ / "home";
  const fs::path userFile_ = home_ / ".local/share/kavrin-uc/datafile.kcd";
  std::string before_;
  std::unique_ptr<BackgroundProcess> converter_;
};

TEST_F(InstalledPackage, KucAnswersForAUserWithAFreshHome) {
  const ProcessResult converted = RunAsUser((scratch_ / "usr/bin/kuc").string(), {"26.2", "miles", "km"});
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.out, "42.16481 kilometres\n");
  EXPECT_EQ(Inventory(scratch_), before_);
  EXPECT_FALSE(fs::exists(userFile_));
}

// The menu entry's command starts the converter; its Download takes a new data file from nginx on
// loopback into the user's data folder, and the program folder stays as the package left it.
TEST_F(InstalledPackage, TheConverterStartsFromItsMenuEntryAndADownloadWritesTheUsersCopy) {
  // The shipped data with the first letter of its first category's name (at 25, after its length byte)
  // made a "Z" ("Length" -> "Zength"), for kuc to show which file it read.
  std::string data = ReadText(scratch_ / "usr/lib/kavrin-uc/datafile.kcd");
  ASSERT_GT(data.size(), 26u);
  data[25] = 'Z';
  const std::string renamed = data.substr(25, static_cast<unsigned char>(data[24]));
  const fs::path www = root_ / "www" / "system";
  fs::create_directories(www);
  std::ofstream(root_ / "new.kcd", std::ios::binary) << data;
  ASSERT_EQ(RunProcess(KUC_TOOLS_DIR "/kuc-remote",
                       {"build", "--datafile", (root_ / "new.kcd").string(), "--email", "new@kavrin.example",
                        "--website", "http://new.kavrin.example/", "--download1", "http://d1/system/kuc1a.bin",
                        "--download2", "http://d2/system/kuc1a.bin", "--download3", "http://d3/system/kuc1a.bin", "-o",
                        (www / "kuc1a.bin").string()})
                .status,
            0);
  std::string problem;
  const auto nginx = NginxServer::Start(root_ / "nginx", {{"", root_ / "www", ""}}, problem);
  ASSERT_TRUE(nginx) << problem;
  // The site, as the product's installer would have stored it: by kreg, in the user's own registry.
  fs::copy_file(KUC_TOOLS_DIR "/kreg", root_ / "kreg");
  const ProcessResult stored =
      RunAsUser((root_ / "kreg").string(), {"add", "HKCU\\Software\\BrevaneNewMedia\\Convert", "/v", "Download1", "/d",
                                            nginx->Site(0).Url("/system/kuc1a.bin"), "/f"});
  ASSERT_EQ(stored.status, 0) << stored.err;

  const std::string command = MenuEntryCommand();
  ASSERT_TRUE(fs::exists(command)) << command;
  const auto [program, arguments] = AsUser(command, {});
  converter_ = std::make_unique<BackgroundProcess>(program, arguments, Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  const auto [x, y] = Place(*input);
  const std::size_t windows = VisibleWindows();
  Click(x + 4 + 10, y + 2 + 6);  // the window menu's button
  ASSERT_TRUE(WaitFor([&] { return VisibleWindows() > windows; })) << "the window menu did not open";
  Run("/usr/bin/xdotool", {"key", "n"});
  const std::optional<std::string> preferences = WindowNamed("Program Configuration");
  ASSERT_TRUE(preferences) << "the preferences window did not appear";
  const auto [px, py] = Place(*preferences);
  Click(px + 9 + 251 + 32, py + 40 + 113 + 9);  // Download, on the General page at (9, 40)
  EXPECT_TRUE(WaitFor([&] { return fs::exists(userFile_) && ReadText(userFile_) == data; }))
      << "the user's data file was not written";
  EXPECT_EQ(nginx->AccessLog(0),
            "\"HEAD /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n"
            "\"GET /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n");
  converter_.reset();

  EXPECT_EQ(Inventory(scratch_), before_) << "the unpacked package changed";
  const ProcessResult categories = RunAsUser((scratch_ / "usr/bin/kuc").string(), {"categories"});
  EXPECT_EQ(categories.out.substr(0, categories.out.find('\n')), renamed) << categories.err;
}

}  // namespace
}  // namespace kuc::test
