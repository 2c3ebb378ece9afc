// The help viewer, offscreen, over the help file the build puts in the program folder: each help context
// at its topic, one window raised again at a new topic, navigation, links, and a help file that cannot be
// shown reported in an error box that names it.
#include "platform/help/help_viewer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "platform/shell/shell_open.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "tests/platform/temporary_prefix.h"
#include "tests/support/accessibility_events.h"

namespace kuc::help {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelpFile = "C:\\Kavrin\\kavrin_uc.hlp";

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(prefix_.Path() + "/drive_c/Kavrin");
    fs::copy_file(KUC_HELP_FILE, prefix_.Path() + "/drive_c/Kavrin/kavrin_uc.hlp");
  }
  void TearDown() override {
    if (THelpWindow* window = HelpWindow()) window->Hide();
  }

  // The text of the block at the top of the viewer's visible area.
  static std::string TopLine(THelpWindow& window) {
    return window.Browser().cursorForPosition(QPoint(10, 6)).block().text().trimmed().toStdString();
  }

  test::TemporaryPrefix prefix_;
};

TEST_F(HelpViewerTest, ShowsEachHelpContextAtItsTopic) {
  const struct {
    int context;
    const char* anchor;
    const char* heading;
  } topics[] = {
      {0, "contents", "Kavrin Unit Converter Help"},
      {1, "context-1", "The input window (\"Enter Known Data\")"},
      {2, "context-2", "The output window (\"Output Measurements\")"},
      {3, "context-3", "The preferences window (\"Program Configuration\")"},
      {4, "context-4", "Messages and what to do about them"},
      {9, "contents", "Kavrin Unit Converter Help"},  // a context the file lacks: its contents
  };
  for (const auto& topic : topics) {
    ShowHelp(kHelpFile, topic.context);
    THelpWindow* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentTopic(), topic.anchor) << topic.context;
    EXPECT_EQ(TopLine(*window), topic.heading) << topic.context;
    // The topic's title names the window; the caret, where a screen reader reads from, is at the topic.
    EXPECT_EQ(window->windowTitle().toStdString(), topic.heading) << topic.context;
    EXPECT_EQ(window->Browser().textCursor().block().text().trimmed().toStdString(), topic.heading) << topic.context;
  }
}

TEST_F(HelpViewerTest, IsOneFramedResizableWindowRaisedAgainAtTheNewTopic) {
  ShowHelp(kHelpFile, 1);
  THelpWindow* window = HelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "The input window (\"Enter Known Data\")");
  EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_NE(window->minimumSize(), window->maximumSize());

  window->Hide();  // the user closed it
  ShowHelp(kHelpFile, 2);
  EXPECT_EQ(HelpWindow(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentTopic(), "context-2");
}

TEST_F(HelpViewerTest, GoesBackAndToTheContents) {
  ShowHelp(kHelpFile, 2);
  THelpWindow& window = *HelpWindow();
  ShowHelp(kHelpFile, 3);
  window.ContentsButton().click();
  EXPECT_EQ(window.CurrentTopic(), "contents");
  EXPECT_EQ(TopLine(window), "Kavrin Unit Converter Help");
  window.BackButton().click();
  EXPECT_EQ(window.CurrentTopic(), "context-3");
  window.BackButton().click();
  EXPECT_EQ(window.CurrentTopic(), "context-2");
  EXPECT_EQ(TopLine(window), "The output window (\"Output Measurements\")");
}

TEST_F(HelpViewerTest, FollowsLinksToTopicsAndOpensOnlyWebAddressesOutside) {
  shell::ShellRecorder shell;
  ShowHelp(kHelpFile, 0);
  THelpWindow& window = *HelpWindow();
  emit window.Browser().anchorClicked(QUrl("#skins"));
  EXPECT_EQ(window.CurrentTopic(), "skins");
  EXPECT_EQ(TopLine(window), "Skins: changing the look of the converter");

  emit window.Browser().anchorClicked(QUrl("file:///etc/passwd"));
  emit window.Browser().anchorClicked(QUrl("javascript:alert(1)"));
  emit window.Browser().anchorClicked(QUrl("https://www.kavrin.example/skins"));
  ASSERT_EQ(shell.starts.size(), 1u);
  EXPECT_EQ(shell.starts[0].arguments, std::vector<std::string>{"https://www.kavrin.example/skins"});
  EXPECT_EQ(window.CurrentTopic(), "skins");
}

// The page as a screen reader reads it: a document named by the topic shown, its text with the caret at
// the topic, its links its children; Tab takes the keyboard from link to link, each announced as it
// gets it, and a link's action (or Return) follows it.
TEST_F(HelpViewerTest, IsADocumentNamedByItsTopicWithItsLinksAnnouncedAsTheKeyboardReachesThem) {
  test::AccessibilityEvents events;
  ShowHelp(kHelpFile, 0);
  THelpWindow& window = *HelpWindow();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  HelpBrowser& page = window.Browser();
  QAccessibleInterface* document = QAccessible::queryAccessibleInterface(&page);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->role(), QAccessible::Document);
  EXPECT_EQ(document->text(QAccessible::Name), "Kavrin Unit Converter Help");
  ASSERT_NE(document->textInterface(), nullptr);
  EXPECT_TRUE(document->textInterface()->text(0, 60).startsWith("Kavrin Unit Converter Help"));
  EXPECT_TRUE(document->textInterface()->text(0, 60).contains("\nWelcome to Kavrin Unit Converter"));
  EXPECT_EQ(document->textInterface()->characterCount(), page.document()->characterCount() - 1);
  ASSERT_GT(document->childCount(), 10);
  QAccessibleInterface* first = document->child(0);
  EXPECT_EQ(first->role(), QAccessible::Link);
  EXPECT_EQ(first->text(QAccessible::Name), "Your first conversion");
  EXPECT_EQ(document->indexOfChild(first), 0);
  EXPECT_EQ(page.Links()[0].href, "#getting-started");

  ASSERT_EQ(QApplication::focusWidget(), &page) << "the keyboard is in the page";
  EXPECT_TRUE(document->state().focused);
  QTest::keyClick(&page, Qt::Key_Tab);
  EXPECT_EQ(page.FocusedLink(), 0);
  EXPECT_TRUE(first->state().focused);
  EXPECT_FALSE(document->state().focused) << "one object holds the focus";
  const auto focused = events.Of(nullptr, QAccessible::Focus);
  ASSERT_FALSE(focused.empty());
  EXPECT_EQ(focused.back().name, "Your first conversion");
  QTest::keyClick(&page, Qt::Key_Tab);
  EXPECT_EQ(page.FocusedLink(), 1);
  QTest::keyClick(&page, Qt::Key_Return);
  EXPECT_EQ(window.CurrentTopic(), "context-1");
  EXPECT_EQ(document->text(QAccessible::Name), "The input window (\"Enter Known Data\")");
  const int caret = document->textInterface()->cursorPosition();
  EXPECT_EQ(page.document()->findBlock(caret).text().trimmed(), "The input window (\"Enter Known Data\")");
  // From the topic shown, Tab goes to the topic's first link, not the page's.
  QTest::keyClick(&page, Qt::Key_Tab);
  ASSERT_GE(page.FocusedLink(), 0);
  EXPECT_GE(page.Links()[static_cast<std::size_t>(page.FocusedLink())].start, caret);

  window.Contents();
  QAccessibleInterface* skins = nullptr;
  for (int i = 0; i < document->childCount(); ++i) {
    if (document->child(i)->text(QAccessible::Name).startsWith("Skins")) skins = document->child(i);
  }
  ASSERT_NE(skins, nullptr);
  skins->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.CurrentTopic() == "skins"; }));
  EXPECT_EQ(window.CurrentTopic(), "skins");
}

TEST_F(HelpViewerTest, ReportsAHelpFileThatCannotBeShownNamingIt) {
  fs::create_directories(prefix_.Path() + "/drive_c/Kavrin/folder.hlp");
  prefix_.Write("drive_c/Kavrin/empty.hlp", "");
  const char* files[] = {"C:\\Kavrin\\missing.hlp", "C:\\Nowhere\\kavrin_uc.hlp", "C:\\Kavrin\\folder.hlp",
                         "C:\\Kavrin\\empty.hlp"};
  ShowHelp(kHelpFile, 2);
  for (const char* file : files) {
    ui::MessageBoxRecorder boxes;
    ShowHelp(file, 1);
    ASSERT_EQ(boxes.boxes.size(), 1u) << file;
    EXPECT_EQ(boxes.boxes[0].type, ui::TMsgDlgType::Error);
    EXPECT_EQ(boxes.boxes[0].buttons, ui::mbOK);  // no Help button on the help's own error
    EXPECT_NE(boxes.boxes[0].text.find(file), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(HelpWindow()->CurrentTopic(), "context-2");  // the window is left as it was
  }
}

TEST_F(HelpViewerTest, ServesTheApplicationsHelpContextsAndTheShellsHelpFiles) {
  InstallHelpViewer();
  ui::Application().SetHelpFile(kHelpFile);
  ui::Application().HelpContext(3);
  ASSERT_NE(HelpWindow(), nullptr);
  EXPECT_EQ(HelpWindow()->CurrentTopic(), "context-3");
  EXPECT_EQ(shell::ShellOpen(kHelpFile, "", "", shell::kShowNormal), shell::kOpened);
  EXPECT_EQ(HelpWindow()->CurrentTopic(), "contents");
}

// The preferences window and the error boxes are modal, and ask for help while they are up; the help
// must then take the user's clicks, as the system's help viewer, a program of its own, would.
TEST_F(HelpViewerTest, TakesInputWhileAModalWindowIsUp) {
  ShowHelp(kHelpFile, 1);
  ui::TForm modal;
  modal.SetClientSize(200, 100);
  std::string topicAfterClick;
  QTimer::singleShot(0, [&] {
    ShowHelp(kHelpFile, 3);
    THelpWindow& window = *HelpWindow();
    QPushButton& contents = window.ContentsButton();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, contents.mapTo(&window, contents.rect().center()));
    topicAfterClick = window.CurrentTopic();
    modal.SetModalResult(ui::TModalResult::OK);
  });
  modal.ShowModal();
  EXPECT_EQ(topicAfterClick, "contents");
}

// An error box of the preferences window asks for help, then closes: the help stays usable while the
// preferences window is still up.
TEST_F(HelpViewerTest, StaysUsableWhenTheModalWindowThatAskedCloses) {
  ui::TForm preferences;
  ui::TForm box;
  preferences.SetClientSize(200, 100);
  box.SetClientSize(100, 50);
  std::string topicAfterClick;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      ShowHelp(kHelpFile, 4);
      box.SetModalResult(ui::TModalResult::OK);
    });
    box.ShowModal();
    QCoreApplication::processEvents();
    THelpWindow& window = *HelpWindow();
    QPushButton& contents = window.ContentsButton();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, contents.mapTo(&window, contents.rect().center()));
    topicAfterClick = window.CurrentTopic();
    preferences.SetModalResult(ui::TModalResult::OK);
  });
  preferences.ShowModal();
  EXPECT_EQ(topicAfterClick, "contents");
}

TEST_F(HelpViewerTest, ClosesByItsOwnButtonAndByEscape) {
  // Without a window manager there is no frame to close it by.
  ShowHelp(kHelpFile, 1);
  THelpWindow& window = *HelpWindow();
  EXPECT_EQ(window.CloseButton().text().toStdString(), "C&lose");
  window.CloseButton().click();
  EXPECT_FALSE(window.isVisible());
  ShowHelp(kHelpFile, 2);
  ASSERT_TRUE(window.isVisible());
  window.activateWindow();
  window.Browser().setFocus();
  QTest::keyClick(&window.Browser(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  ShowHelp(kHelpFile, 0);
  EXPECT_TRUE(window.isVisible());
}

// Also run at a scale factor of 2 (help_test_scale_2), where the offscreen screen is 400 by 300.
TEST_F(HelpViewerTest, FitsTheScreenAndOpensBesideTheBoxThatAskedNotOverIt) {
  ui::TForm box;
  box.SetClientSize(180, 90);
  box.CentreOnScreen();
  QRect help, boxFrame, screen;
  QTimer::singleShot(0, [&] {
    ShowHelp(kHelpFile, 4);
    QCoreApplication::processEvents();
    help = HelpWindow()->frameGeometry();
    boxFrame = box.frameGeometry();
    screen = box.screen()->availableGeometry();
    box.SetModalResult(ui::TModalResult::OK);
  });
  box.ShowModal();
  EXPECT_TRUE(screen.contains(help)) << "help " << help.x() << "," << help.y() << " " << help.width() << "x"
                                     << help.height() << " on " << screen.width() << "x" << screen.height();
  // When the screen has room for both, the box's buttons stay in sight.
  if (screen.width() >= help.width() + boxFrame.width() + 8 ||
      screen.height() >= help.height() + boxFrame.height() + 8) {
    EXPECT_FALSE(help.intersects(boxFrame)) << "the help covers the box that asked for it";
  }
}

}  // namespace
}  // namespace kuc::help
