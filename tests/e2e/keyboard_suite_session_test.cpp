// The suite by keyboard alone in a real X session under openbox, as a user who never touches the mouse:
// the installer into a hostile folder typed after Alt+P, the installed converter's About window through
// the window menu's keys and closed with Escape, its preferences saved by Tab and Space with a proxy
// typed on their Advanced page, the ordering wizard to its Final page and back, and the
// uninstaller finished with Enter. Only `xdotool key` and `xdotool type` drive the programs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

// Every character the installer's folder check allows that a shell would make something of.
constexpr const char* kHostileFolder = "Kavrin's $(touch pwned) & `id` {x}";
// A proxy with a password a shell would run, typed into the preferences window.
constexpr const char* kHostileProxy = "user:pa$(touch pwned)\"'@proxy.example:3128";

class KeyboardSuite : public XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (HasFatalFailure()) return;
    KeepUserFilesIn(root_.Path());
    StartWindowManager();
  }
  void TearDown() override {
    for (auto* process : {&remover_, &wizard_, &converter_, &installer_}) process->reset();
    XSessionTest::TearDown();
  }

  // Keys as typed on the keyboard, to whichever window and control have the focus. A program takes them
  // in the order they come; where a key's effect must be in place before the next, the test waits for it.
  void Keys(const std::string& keys) const {
    Run("/usr/bin/xdotool", {"key", "--clearmodifiers", "--delay", "80", keys});
  }
  // Keys that open a popup menu; false when none opened.
  bool MenuByKeys(const std::string& keys) const {
    const std::size_t windows = VisibleWindows();
    Keys(keys);
    return WaitFor([&] { return VisibleWindows() > windows; });
  }
  void Type(const std::string& text) const { Run("/usr/bin/xdotool", {"type", "--delay", "30", text}); }
  bool Gone(const std::string& title) const {
    return WaitFor([&] { return Run("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", title}).out.empty(); });
  }
  // Waits until the window has the keyboard (a window manager gives it to a new window).
  bool Focused(const std::string& window) const {
    return WaitFor([&] {
      const std::string focused = Run("/usr/bin/xdotool", {"getwindowfocus"}).out;
      return focused.substr(0, focused.find('\n')) == window;
    });
  }
  // A pixel of the window's client area, read from the window itself.
  std::string PixelOf(const std::string& window, int x, int y) const {
    const ProcessResult shot =
        Run("/usr/bin/import",
            {"-window", window, "-crop", "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
    const std::size_t hash = shot.out.find('#', shot.out.find('\n'));
    return hash == std::string::npos ? "" : shot.out.substr(hash, 7);
  }
  fs::path Installed() const { return root_ / "prefix" / "drive_c" / kHostileFolder; }

  const TemporaryFolder root_{"kuc-keyboard-suite"};
  std::unique_ptr<BackgroundProcess> installer_;
  std::unique_ptr<BackgroundProcess> converter_;
  std::unique_ptr<BackgroundProcess> wizard_;
  std::unique_ptr<BackgroundProcess> remover_;
};

TEST_F(KeyboardSuite, InstallsUsesAndRemovesTheProductByKeyboardAlone) {
  // The installer: Enter to the Folder page, Alt+P and the folder typed over the default, a space and
  // all; Enter through the Icons and summary pages; Enter on Done.
  installer_ =
      std::make_unique<BackgroundProcess>(KUC_MEDIUM_DIR "/install.exe", std::vector<std::string>{}, Environment());
  const std::optional<std::string> installer = WindowNamed("Kavrin Unit Converter v1.5 Installer");
  ASSERT_TRUE(installer) << "the installer did not appear";
  ASSERT_TRUE(Focused(*installer)) << "the installer did not take the keyboard";
  // Enter on a page: the next page's top lines (above any edit box) differ from the last one's.
  const auto pageTop = [&] { return PictureDigest(*installer, 152, 8, 299, 40); };
  const auto nextPage = [&] {
    const std::string shown = pageTop();
    Keys("Return");
    return WaitFor([&] { return pageTop() != shown; });
  };
  ASSERT_TRUE(nextPage()) << "Enter did not leave the first page";
  // A refused name first: its error box is a dialog to the window manager (no minimise or maximise),
  // and Escape takes its OK.
  Keys("alt+p");
  Type("C:/Temp");
  Keys("Return");
  const std::optional<std::string> box = WindowNamed("^Error$");
  ASSERT_TRUE(box) << "no error box for a slash";
  const std::string type = Run("/usr/bin/xprop", {"-id", *box, "_NET_WM_WINDOW_TYPE", "_NET_WM_ALLOWED_ACTIONS",
                                                  "_MOTIF_WM_HINTS", "WM_TRANSIENT_FOR"})
                               .out;
  EXPECT_NE(type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << type;
  EXPECT_EQ(type.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << type;
  // The decorations asked for ("_MOTIF_WM_HINTS = flags, functions, decorations, ..."): neither the
  // minimise (0x20) nor the maximise (0x40) button.
  const std::size_t hints = type.find("_MOTIF_WM_HINTS");
  ASSERT_NE(hints, std::string::npos) << type;
  unsigned flags = 0, functions = 0, decorations = 0;
  ASSERT_EQ(std::sscanf(type.c_str() + type.find('=', hints) + 1, " %x, %x, %x", &flags, &functions, &decorations), 3);
  EXPECT_EQ(decorations & 0x60u, 0u) << type;
  // A key reaches the box only once the window manager has given it the keyboard.
  ASSERT_TRUE(Focused(*box)) << "the error box did not take the keyboard";
  Keys("Escape");
  ASSERT_TRUE(Gone("^Error$")) << "Escape did not close the box";
  ASSERT_TRUE(Focused(*installer)) << "the keyboard did not come back to the installer";
  ASSERT_TRUE(installer_->Running()) << "Escape went on to the installer's Cancel";
  Keys("alt+p");
  Type(std::string("C:\\") + kHostileFolder);
  ASSERT_TRUE(nextPage()) << "Enter did not take the folder";
  ASSERT_TRUE(installer_->Running()) << "a key pressed Cancel";
  ASSERT_TRUE(nextPage()) << "Enter did not leave the Icons page";
  // The installation runs once Enter is taken on the summary page; Cancel is greyed when it has ended and
  // Done has the keyboard.
  const auto cancelButton = [&] { return PictureDigest(*installer, 376, 246, 75, 25); };
  const std::string cancelWhileRunning = cancelButton();
  Keys("Return");  // the summary: the installation run
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Installed() / "Remover.exe"); }))
      << "nothing was installed into " << Installed();
  ASSERT_TRUE(WaitFor([&] { return cancelButton() != cancelWhileRunning; })) << "the installation did not end";
  Keys("Return");  // Done
  ASSERT_TRUE(WaitFor([&] { return !installer_->Running(); })) << "Done did not end the installer";

  // The installed converter: the window menu by Shift+F10, About by its access key, Escape closes it.
  converter_ = std::make_unique<BackgroundProcess>((Installed() / "Kavrin_UC.exe").string(), std::vector<std::string>{},
                                                   Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the installed converter did not start";
  ASSERT_TRUE(Focused(*input)) << "the converter did not take the keyboard";
  ASSERT_TRUE(MenuByKeys("shift+F10")) << "Shift+F10 did not open the window menu";
  Keys("a");
  const std::optional<std::string> about = WindowNamed("^Kavrin Unit Converter$");
  ASSERT_TRUE(about) << "the About window did not open from the menu's keys";
  ASSERT_TRUE(Focused(*about)) << "the About window did not take the keyboard";
  Keys("Escape");
  EXPECT_TRUE(Gone("^Kavrin Unit Converter$")) << "Escape did not close the About window";

  // The preferences by the window menu's keys ("Co&nfigure..."): Tab to the Advanced tab and Space
  // shows its page, Tab to the proxy box, the proxy typed, Tab on past Detect and Help to Save, and
  // Space saves and closes the window.
  ASSERT_TRUE(Focused(*input)) << "the keyboard did not come back to the converter";
  ASSERT_TRUE(MenuByKeys("shift+F10")) << "Shift+F10 did not open the window menu";
  Keys("n");
  const std::optional<std::string> preferences = WindowNamed("^Program Configuration$");
  ASSERT_TRUE(preferences) << "the preferences window did not open from the menu's keys";
  ASSERT_TRUE(Focused(*preferences)) << "the preferences window did not take the keyboard";
  Keys("Tab");
  Keys("space");
  Keys("Tab");
  Type(kHostileProxy);
  for (int tab = 0; tab < 3; ++tab) Keys("Tab");
  Keys("space");
  ASSERT_TRUE(Gone("^Program Configuration$")) << "Save by keys did not close the preferences window";
  const ProcessResult stored =
      Run(KUC_TOOLS_DIR "/kreg", {"query", "HKCU\\Software\\BrevaneNewMedia\\Convert", "/v", "Proxy"});
  EXPECT_NE(stored.out.find(std::string("REG_SZ    ") + kHostileProxy + "\n"), std::string::npos)
      << stored.out << stored.err;

  // The ordering wizard from the menu key's menu: Enter to the Final page (its address field, white,
  // where the Payment page has none), Alt+B back to the Payment page, Alt+D to end it.
  ASSERT_TRUE(Focused(*input)) << "the keyboard did not come back to the converter";
  ASSERT_TRUE(MenuByKeys("Menu")) << "the menu key did not open the window menu";
  Keys("r");
  const std::optional<std::string> wizard = WindowNamed("Brevane Media Ordering Wizard");
  ASSERT_TRUE(wizard) << "the ordering wizard did not start from the menu";
  ASSERT_TRUE(Focused(*wizard));
  const int fieldX = 60, fieldY = 120;  // inside the Final page's address field, between the Payment page's groups
  Keys("Return");
  Keys("Return");
  Keys("Return");
  EXPECT_TRUE(WaitFor([&] { return PixelOf(*wizard, fieldX, fieldY) == "#FFFFFF"; }))
      << "not on the Final page: " << PixelOf(*wizard, fieldX, fieldY);
  Keys("alt+b");
  EXPECT_TRUE(WaitFor([&] { return PixelOf(*wizard, fieldX, fieldY) != "#FFFFFF"; }))
      << "Back did not leave the Final page";
  Keys("alt+d");
  EXPECT_TRUE(Gone("Brevane Media Ordering Wizard")) << "Done did not close the wizard";
  ASSERT_TRUE(Focused(*input)) << "the keyboard did not come back to the converter";
  ASSERT_TRUE(MenuByKeys("shift+F10")) << "Shift+F10 did not open the window menu";
  Keys("c");  // "&Close"
  ASSERT_TRUE(WaitFor([&] { return !converter_->Running(); }));

  // The uninstaller, as the system's list of programs starts it: Enter on Finish once enabled.
  remover_ = std::make_unique<BackgroundProcess>((Installed() / "Remover.exe").string(),
                                                 std::vector<std::string>{"Kavrin Unit Converter v1.5"}, Environment());
  const std::optional<std::string> remover = WindowNamed("Uninstalling....");
  ASSERT_TRUE(remover) << "the uninstaller did not appear";
  ASSERT_TRUE(WaitFor([&] { return !fs::exists(Installed() / "Kavrin_UC.exe"); })) << "the files were not removed";
  ASSERT_TRUE(Focused(*remover));
  Keys("Return");
  EXPECT_TRUE(WaitFor([&] { return !remover_->Running(); })) << "Enter did not finish";
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(Installed()); })) << "the folder stayed";
  EXPECT_FALSE(fs::exists(root_ / "prefix" / "drive_c" / "pwned"));
}

}  // namespace
}  // namespace kuc::test
