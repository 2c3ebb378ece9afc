// Real starts: a small probe program started through the shell's open, as one of our programs and as
// the desktop's browser, reports how it was started. The test waits for its report by polling with a
// deadline; the probe is never the test's child, so no zombie can be left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/shell/shell_open.h"
#include "tests/platform/temporary_prefix.h"
#include "tests/support/scoped_variable.h"

namespace kuc::shell {
namespace {

namespace fs = std::filesystem;

// The probe's report: its lines "name=value", in order.
std::vector<std::pair<std::string, std::string>> ReadReport(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> report;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t equals = line.find('=');
    report.emplace_back(line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1));
  }
  return report;
}

std::string Field(const std::vector<std::pair<std::string, std::string>>& report, const std::string& name) {
  for (const auto& [key, value] : report) {
    if (key == name) return value;
  }
  return "(missing)";
}

std::vector<std::string> Arguments(const std::vector<std::pair<std::string, std::string>>& report) {
  std::vector<std::string> arguments;
  for (const auto& [key, value] : report) {
    if (key == "arg") arguments.push_back(value);
  }
  return arguments;
}

// Waits until the file exists (the probe renames its finished report into place), for at most 20 s.
bool WaitForFile(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// No child of this process is left, running or a zombie.
bool NoChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

class DetachedStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report_ = prefix_.Path() + "/report.txt";
    ::setenv("KUC_SHELL_PROBE_OUTPUT", report_.c_str(), 1);
    fs::create_directories(prefix_.Path() + "/drive_c/Kavrin");
    fs::copy_file(KUC_SHELL_PROBE, Program());
  }
  void TearDown() override { ::unsetenv("KUC_SHELL_PROBE_OUTPUT"); }

  std::string Program() const { return prefix_.Path() + "/drive_c/Kavrin/Probe.exe"; }

  test::TemporaryPrefix prefix_;
  std::string report_;
};

TEST_F(DetachedStartTest, StartsAProgramDetachedInItsFolderWithItsArgumentsAndNothingOfOurs) {
  // A descriptor that a careless start would hand on.
  const int inherited = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(inherited, 0);
  const int result = ShellOpen("C:\\KAVRIN\\probe.exe", "one \"two words\" $(id);|", "", kShowNormal);
  ::close(inherited);
  EXPECT_EQ(result, kOpened);
  EXPECT_TRUE(NoChildLeft());  // the intermediate process is gone, and the program was never ours

  ASSERT_TRUE(WaitForFile(report_));
  const auto report = ReadReport(report_);
  EXPECT_EQ(Arguments(report), (std::vector<std::string>{"one", "two words", "$(id);|"}));
  EXPECT_EQ(Field(report, "cwd"), fs::canonical(prefix_.Path() + "/drive_c/Kavrin").string());
  EXPECT_EQ(Field(report, "session_leader"), "1");
  EXPECT_EQ(Field(report, "standard_streams_null"), "1");
  EXPECT_EQ(Field(report, "other_descriptors"), "0");
  EXPECT_NE(Field(report, "parent"), std::to_string(::getpid()));
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(DetachedStartTest, ReportsAFileThatCannotRunWithThePlatformsNumbers) {
  std::ofstream(prefix_.Path() + "/drive_c/Kavrin/text.exe") << "not a program\n";
  ::chmod((prefix_.Path() + "/drive_c/Kavrin/text.exe").c_str(), 0644);
  EXPECT_EQ(ShellOpen("C:\\Kavrin\\text.exe", "", "", kShowNormal), kAccessDenied);
  ::chmod((prefix_.Path() + "/drive_c/Kavrin/text.exe").c_str(), 0755);
  EXPECT_EQ(ShellOpen("C:\\Kavrin\\text.exe", "", "", kShowNormal), kBadFormat);
  EXPECT_TRUE(NoChildLeft());
  EXPECT_FALSE(fs::exists(report_));
}

// The browser: xdg-open found on PATH, here the probe under that name.
class BrowserStartTest : public DetachedStartTest {
 protected:
  void SetUp() override {
    DetachedStartTest::SetUp();
    fs::create_directories(prefix_.Path() + "/bin");
    path_.emplace("PATH", prefix_.Path() + "/bin");
  }
  void TearDown() override {
    path_.reset();
    DetachedStartTest::TearDown();
  }

  std::optional<test::ScopedVariable> path_;
};

TEST_F(BrowserStartTest, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
  fs::copy_file(KUC_SHELL_PROBE, prefix_.Path() + "/bin/xdg-open");
  const std::string address = "http://www.kavrin.example/a b;touch pwned|cat&&$(id)`id`'\"*";
  EXPECT_EQ(ShellOpen(address, "", "", kShowNormal), kOpened);
  EXPECT_TRUE(NoChildLeft());
  ASSERT_TRUE(WaitForFile(report_));
  EXPECT_EQ(Arguments(ReadReport(report_)), std::vector<std::string>{address});
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));  // where a shell would have run it
}

TEST_F(BrowserStartTest, WithoutXdgOpenAnAddressHasNoAssociation) {
  EXPECT_EQ(ShellOpen("https://www.kavrin.example/", "", "", kShowNormal), kNoAssociation);
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace kuc::shell
