// The Debian package as make package leaves it: its files where a Linux user's package manager and
// desktop look for them, the medium's release programs byte for byte, dependencies from dpkg-shlibdeps,
// and clean under lintian, desktop-file-validate and appstreamcli.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

const std::string kPackage = KUC_PACKAGE_FILE;
const std::string kAppId = "example.kavrin.UnitConverter";

// The package unpacked once for all the tests.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder("kuc-package");
    const ProcessResult unpacked = RunProcess("/usr/bin/dpkg-deb", {"-x", kPackage, (*folder_ / "root").string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static fs::path Root() { return *folder_ / "root"; }

  static TemporaryFolder* folder_;
};

TemporaryFolder* Package::folder_ = nullptr;

// Every file and link of the package, with its mode and owner: "-rwxr-xr-x root/root usr/bin/..."; links
// with their targets.
TEST_F(Package, HoldsTheProgramFolderAndTheDesktopsFiles) {
  const std::string lib = "usr/lib/kavrin-uc/";
  std::vector<std::string> expected = {
      "lrwxrwxrwx usr/bin/kavrin-uc -> ../lib/kavrin-uc/Kavrin_UC.exe",
      "lrwxrwxrwx usr/bin/kuc -> ../lib/kavrin-uc/kuc",
      "-rwxr-xr-x " + lib + "Breva_reg.exe",
      "-rwxr-xr-x " + lib + "Kavrin_UC.exe",
      "-rw-r--r-- " + lib + "License.txt",
      "-rw-r--r-- " + lib + "Register.txt",
      "-rwxr-xr-x " + lib + "Remover.exe",
      "-rw-r--r-- " + lib + "datafile.kcd",
      "-rw-r--r-- " + lib + "default.kcs",
      "-rw-r--r-- " + lib + "default@2x.kcs",
      "-rw-r--r-- " + lib + "kavrin_uc.hlp",
      "-rwxr-xr-x " + lib + "kuc",
      "-rwxr-xr-x " + lib + "kuc-rates",
      "-rw-r--r-- " + lib + "night.kcs",
      "-rw-r--r-- " + lib + "night@2x.kcs",
      "-rw-r--r-- usr/share/applications/" + kAppId + ".desktop",
      "-rw-r--r-- usr/share/bash-completion/completions/kuc",
      "-rw-r--r-- usr/share/doc/kavrin-uc/changelog.Debian.gz",
      "-rw-r--r-- usr/share/doc/kavrin-uc/copyright",
      "-rw-r--r-- usr/share/lintian/overrides/kavrin-uc",
      "-rw-r--r-- usr/share/man/man1/kavrin-uc.1.gz",
      "-rw-r--r-- usr/share/man/man1/kuc.1.gz",
      "-rw-r--r-- usr/share/metainfo/" + kAppId + ".metainfo.xml",
  };
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    expected.push_back("-rw-r--r-- usr/share/icons/hicolor/" + std::string(size) + "/apps/" + kAppId + ".png");
  }
  if (KUC_SHIPS_UPDATE_KEY) expected.push_back("-rw-r--r-- " + lib + "update.pub");
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return a.substr(11) < b.substr(11); });

  // "-rwxr-xr-x root/root    452864 2026-12-26 12:00 ./usr/lib/kavrin-uc/Breva_reg.exe"
  const ProcessResult listed = RunProcess("/usr/bin/dpkg-deb", {"-c", kPackage});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::istringstream lines(listed.out);
  std::vector<std::string> files;
  const std::regex line(R"(^(\S+) (\S+) +\d+ \S+ \S+ \./(.*)$)");
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    EXPECT_EQ(match[2], "root/root") << text;
    if (match[1].str().starts_with("d")) {
      EXPECT_EQ(match[1], "drwxr-xr-x") << text;
      continue;
    }
    files.push_back(match[1].str() + " " + match[3].str());
  }
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return a.substr(11) < b.substr(11); });
  EXPECT_EQ(files, expected);
}

// The programs are the medium's: the release programs of build/release/ as they are, without their
// debugging information, each naming its .debug file.
TEST_F(Package, HoldsTheMediumsReleasePrograms) {
  for (const char* program : {"Kavrin_UC.exe", "Breva_reg.exe", "Remover.exe", "kuc", "kuc-rates"}) {
    const fs::path packaged = Root() / "usr/lib/kavrin-uc" / program;
    EXPECT_EQ(ReadText(packaged), ReadText(fs::path(KUC_RELEASE_DIR) / program)) << program;
    const ProcessResult sections = RunProcess("/usr/bin/readelf", {"-S", "-W", packaged.string()});
    EXPECT_EQ(sections.out.find(".debug_info"), std::string::npos) << program;
    EXPECT_NE(sections.out.find(".gnu_debuglink"), std::string::npos) << program;
  }
}

// The dependencies are the libraries' packages as dpkg-shlibdeps names them, with their versions, and the
// package of libcurl, which the converter opens by name when it fetches the exchange rates.
TEST_F(Package, DependsOnThePackagesOfTheLibrariesItsProgramsUse) {
  const ProcessResult depends = RunProcess("/usr/bin/dpkg-deb", {"-f", kPackage, "Depends"});
  ASSERT_EQ(depends.status, 0) << depends.err;
  for (const char* library :
       {"libc6 (>= ", "libqt6widgets6 (>= ", "libqt6printsupport6 (>= ", "libstdc++6 (>= ", "libcurl4"}) {
    EXPECT_NE(depends.out.find(library), std::string::npos) << depends.out;
  }
  EXPECT_EQ(RunProcess("/usr/bin/dpkg-deb", {"-f", kPackage, "Package", "Version", "Architecture"}).out,
            "Package: kavrin-uc\nVersion: " KUC_PACKAGE_VERSION "\nArchitecture: " KUC_PACKAGE_ARCH "\n");
}

TEST_F(Package, IsCleanUnderLintian) {
  const ProcessResult checked = RunProcess("/usr/bin/lintian", {"--fail-on", "error,warning", kPackage});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out.find("E: "), std::string::npos) << checked.out;
  EXPECT_EQ(checked.out.find("W: "), std::string::npos) << checked.out;
}

TEST_F(Package, ItsMenuEntryAndMetainfoAreValid) {
  const fs::path entry = Root() / "usr/share/applications" / (kAppId + ".desktop");
  const ProcessResult desktop = RunProcess("/usr/bin/desktop-file-validate", {entry.string()});
  EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
  EXPECT_EQ(desktop.out + desktop.err, "");
  const std::string text = ReadText(entry);
  EXPECT_NE(text.find("\nExec=kavrin-uc\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=" + kAppId + "\n"), std::string::npos) << text;

  const fs::path metainfo = Root() / "usr/share/metainfo" / (kAppId + ".metainfo.xml");
  const ProcessResult validated = RunProcess("/usr/bin/appstreamcli", {"validate", "--no-net", metainfo.string()});
  EXPECT_EQ(validated.status, 0) << validated.out << validated.err;
  EXPECT_EQ(validated.out.find("W: "), std::string::npos) << validated.out;
  EXPECT_EQ(validated.out.find("E: "), std::string::npos) << validated.out;
  const std::string xml = ReadText(metainfo);
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"), std::string::npos);
  // The README's pictures are the screenshots, under the maker's web site.
  for (const char* picture :
       {"default-input-window.png", "default-output-window.png", "night-input-window.png", "night-output-window.png"}) {
    EXPECT_TRUE(fs::exists(fs::path(KUC_SOURCE_DIR) / "docs" / picture)) << picture;
    EXPECT_NE(ReadText(fs::path(KUC_SOURCE_DIR) / "README.md").find(std::string("docs/") + picture), std::string::npos)
        << picture;
    EXPECT_NE(xml.find(std::string("<image>" KUC_WEBSITE_URL "docs/") + picture + "</image>"), std::string::npos)
        << picture;
  }
  // The release entry is the changelog's last: its upstream version and its day.
  const std::string changelog = KUC_PACKAGE_CHANGELOG;
  const std::string version = RunProcess("/usr/bin/dpkg-parsechangelog", {"-l", changelog, "-SVersion"}).out;
  const std::time_t stamp =
      std::stoll(RunProcess("/usr/bin/dpkg-parsechangelog", {"-l", changelog, "-STimestamp"}).out);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", std::gmtime(&stamp));
  EXPECT_EQ(version, KUC_PACKAGE_VERSION "\n");
  EXPECT_NE(xml.find(std::string("<release version=\"" KUC_VERSION "\" date=\"") + day + "\">"), std::string::npos)
      << day;
}

// Each program on the PATH has its man page, which man reads without a warning.
TEST_F(Package, ItsManPagesReadWithoutWarnings) {
  for (const std::string page : {"kavrin-uc", "kuc"}) {
    const fs::path file = Root() / "usr/share/man/man1" / (page + ".1.gz");
    ASSERT_TRUE(fs::exists(file)) << page;
    const ProcessResult read =
        RunProcess("/bin/sh", {"-c", "zcat \"$1\" | man --warnings -E UTF-8 -l - >/dev/null", "sh", file.string()}, {},
                   {{"MANWIDTH", "80"}, {"MAN_KEEP_STDERR", "1"}});
    EXPECT_EQ(read.status, 0) << page << read.err;
    EXPECT_EQ(read.err, "") << page;
  }
}

}  // namespace
}  // namespace kuc::test
