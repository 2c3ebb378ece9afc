// The converter's notification-area icon on a panel that speaks StatusNotifierItem over D-Bus, as current
// Linux panels do: a small watcher of the test's own (notification_area/status_notifier_watcher.py) on a
// private session bus stands in for the panel. The minimise button hides the program in the notification
// area; the panel's activation of the item, a user's click on the icon, brings the window back. Such a
// panel reports no double click, so the click alone must do it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/accessibility_bus.h"
#include "tests/support/file_contents.h"
#include "tests/support/wait_for.h"

namespace kuc::test {
namespace {

const std::string kProgramFolder = KUC_PROGRAM_DIR;
// The input window's minimise button, in the window's coordinates (the default skin's MinButton).
constexpr std::pair<int, int> kMinButton = {237, 8};

class StatusNotifierPanel : public AccessibilitySession {
 protected:
  void SetUp() override {
    AccessibilitySession::SetUp();
    if (HasFatalFailure()) return;
    watcher_ = std::make_unique<BackgroundProcess>(
        "/usr/bin/python3", std::vector<std::string>{KUC_STATUS_NOTIFIER_WATCHER, record_.string()}, Environment());
    ASSERT_TRUE(WaitFor([&] { return Record().find("ready\n") != std::string::npos; }))
        << "the watcher did not start (python3-dbus and python3-gi installed?)";
  }
  void TearDown() override {
    converter_.reset();
    watcher_.reset();
    AccessibilitySession::TearDown();
  }

  std::string Record() const { return ReadText(record_); }
  // The bus name of the item that registered with the watcher, or empty.
  std::string Item() const {
    const std::string record = Record();
    const std::size_t at = record.find("item ");
    if (at == std::string::npos) return {};
    return record.substr(at + 5, record.find('\n', at) - at - 5);
  }
  bool NameOwned(const std::string& name) const {
    return Run("/usr/bin/dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name})
               .out.find("boolean true") != std::string::npos;
  }
  bool InputWindowVisible() const {
    return Run("/usr/bin/xdotool",
               {"search", "--onlyvisible", "--pid", std::to_string(converter_->Pid()), "--name", "Enter Known Data"})
               .status == 0;
  }

  void MinimiseAndActivate() {
    converter_ = std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                                     Environment());
    const std::optional<std::string> input = WindowNamed("Enter Known Data");
    ASSERT_TRUE(input) << "the input window did not show";
    const auto [x, y] = Place(*input);
    Click(x + kMinButton.first, y + kMinButton.second);
    ASSERT_TRUE(WaitFor([&] { return !Item().empty() && !InputWindowVisible(); }))
        << "minimised to the notification area, the program shows no window and its item registers; record:\n"
        << Record();
    const std::string item = Item();
    ASSERT_TRUE(WaitFor([&] { return NameOwned(item); }));

    // A user's click on the icon: the panel activates the item at the pointer.
    const ProcessResult activated =
        Run("/usr/bin/dbus-send", {"--session", "--print-reply", "--dest=" + item, "/StatusNotifierItem",
                                   "org.kde.StatusNotifierItem.Activate", "int32:20", "int32:590"});
    ASSERT_EQ(activated.status, 0) << activated.err;
    EXPECT_TRUE(WaitFor([&] { return InputWindowVisible(); })) << "the activation did not restore the window";
    EXPECT_TRUE(WaitFor([&] { return !NameOwned(item); })) << "the icon stayed in the notification area";
    EXPECT_TRUE(converter_->Running());
  }

  const std::filesystem::path record_ = root_ / "watcher.txt";
  std::unique_ptr<BackgroundProcess> watcher_;
  std::unique_ptr<BackgroundProcess> converter_;
};

TEST_F(StatusNotifierPanel, AnActivationOfTheIconRestoresTheProgram) { MinimiseAndActivate(); }

TEST_F(StatusNotifierPanel, UnderAWindowManagerAnActivationOfTheIconRestoresTheProgram) {
  StartWindowManager();
  MinimiseAndActivate();
}

}  // namespace
}  // namespace kuc::test
