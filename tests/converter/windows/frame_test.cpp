// The frame both windows share: the inactive header's zones, minimising with and without the
// notification area, dragging, the window menu, the About window and the ordering wizard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "converter/windows/frame_rules.h"
#include "kuc/maker.h"
#include "platform/ui/application.h"
#include "platform/ui/timer.h"
#include "tests/converter/windows/converter_fixture.h"

namespace kuc::test {
namespace {

// Each point is tried against its neighbours. At y 5, x 240 is Minimise and 250 is Close, while
// 245 and 248 between them give an empty list, so a press in the gap does nothing. In the menu
// button's column, y 14 is inside and 16 is already below it.
TEST(HeaderZones, PressesOnTheGreyHeader) {
  using windows::HeaderZone;
  using Zones = std::vector<HeaderZone>;
  EXPECT_EQ(windows::HeaderZonesAt(250, 5), Zones{HeaderZone::Close});
  EXPECT_EQ(windows::HeaderZonesAt(240, 5), Zones{HeaderZone::Minimise});
  EXPECT_EQ(windows::HeaderZonesAt(10, 14), Zones{HeaderZone::Menu});
  EXPECT_EQ(windows::HeaderZonesAt(245, 5), Zones{});
  EXPECT_EQ(windows::HeaderZonesAt(248, 5), Zones{});
  EXPECT_EQ(windows::HeaderZonesAt(10, 16), Zones{});
}

class Frame : public ConverterFixture {
 protected:
  void SetUp() override {
    WriteDataFile({CategoryOf("Length", 3)});
    WriteSkin(StandardTestSkin());
    // Start comes last because the start-up reads the data file and the skin written above. A test
    // that needs other files must write them before its own Start.
    Start();
  }
};

TEST_F(Frame, WhileInactiveTheGreyHeaderTakesTheHeaderButtonsPresses) {
  input_->FormActivate();
  ui::Application().OnDeactivate();
  EXPECT_TRUE(input_->GreyHead.isVisibleTo(input_));
  // This point lies in the gap between Minimise and Close, so the press must neither end the
  // program nor open the menu.
  input_->GreyHeadMouseDown(245, 5);
  EXPECT_FALSE(ui::Application().Terminated());
  EXPECT_TRUE(menus_.opened.empty());
  input_->GreyHeadMouseDown(10, 14);
  ASSERT_EQ(menus_.opened.size(), 1u);
  input_->GreyHeadMouseDown(250, 5);
  EXPECT_TRUE(ui::Application().Terminated());
  // Terminated is only a state here: the windows still exist after the Close press, so the same
  // test can go on to check that activation hides the grey header again.
  ui::Application().OnActivate();
  EXPECT_FALSE(input_->GreyHead.isVisibleTo(input_));
}

// A window manager activates the window before the press that activated it arrives: the press still meets
// the grey header, and the window's activation follows it; without a press it follows a moment later.
TEST_F(Frame, TheWindowsActivationComesAfterThePressThatCausedIt) {
  // The grace period is measured by this clock, which stands still until Advance. The first half
  // therefore cannot pass merely because time ran out.
  ui::ManualClock clock;
  input_->FormActivate();
  ui::Application().OnDeactivate();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(input_, &activate);
  QApplication::processEvents();
  EXPECT_TRUE(input_->GreyHead.isVisibleTo(input_));
  // The press is aimed at the gap at 245, so it reaches the grey header without closing or
  // minimising anything. The header is still there right after it, because the activation waits
  // for the next turn of the event loop.
  QTest::mousePress(&input_->GreyHead, Qt::LeftButton, {}, QPoint(245, 5));
  EXPECT_TRUE(input_->GreyHead.isVisibleTo(input_));
  QApplication::processEvents();
  EXPECT_FALSE(input_->GreyHead.isVisibleTo(input_));
  QTest::mouseRelease(&input_->GreyHead, Qt::LeftButton, {}, QPoint(245, 5));

  ui::Application().OnDeactivate();
  QApplication::sendEvent(input_, &activate);  // from the keyboard: no press follows
  QApplication::processEvents();
  EXPECT_TRUE(input_->GreyHead.isVisibleTo(input_));
  // With no press to wait for, processing events is not enough to finish the activation. Only the
  // end of the grace period hides the grey header.
  clock.Advance(ui::TApplication::kActivationGrace);
  EXPECT_FALSE(input_->GreyHead.isVisibleTo(input_));
  EXPECT_FALSE(ui::Application().Terminated());
}

TEST_F(Frame, TheWindowMenuOpensJustBelowTheMenuButton) {
  input_->move(100, 200);
  input_->QButtonClick();
  ASSERT_EQ(menus_.opened.size(), 1u);
  // The place is in screen coordinates and follows the window: for a window at 100, 200 the menu
  // opens at 104, 215.
  EXPECT_EQ(menus_.opened[0].at, QPoint(100 + 4, 200 + 2 + 13));
  std::vector<std::string> captions;
  for (const ui::TMenuItem& item : menus_.opened[0].menu->Items()) captions.push_back(item.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Help...", "-", "&About...", "&Register...", "-", "Co&nfigure...",
                                                "Update e&xchange rates...", "&Close"}));
}

TEST_F(Frame, TheQuantityFieldKeepsTheKeyboardWhenTheWindowMenuIsOpenedAndTypingGoesOn) {
  input_->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(&input_->FSpinEdit1, Qt::LeftButton, {}, QPoint(20, 8));
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &input_->FSpinEdit1);
  input_->FSpinEdit1.SetText("1");
  // The cursor goes to the end with nothing selected, so the 2 typed later is added to the 1 and
  // gives "12" instead of replacing it.
  input_->FSpinEdit1.end(false);
  QTest::mouseClick(&input_->QButton, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(menus_.opened.size(), 1u);
  // Focus changes still waiting in the queue are carried out before the check, so a late loss of
  // the keyboard would show.
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &input_->FSpinEdit1);
  QTest::keyClicks(QApplication::focusWidget(), "2");
  EXPECT_EQ(input_->FSpinEdit1.Text(), "12");
}

TEST_F(Frame, MinimisingToTheNotificationAreaAndBackRestoresTheOutputWindow) {
  // The conversion hides the input window and shows the output window, so restoring has to bring
  // back the one that was in use and leave the other hidden.
  Convert(1, 0, 0);
  output_->MinButtonClick();
  EXPECT_TRUE(ui::Application().Minimized());
  EXPECT_FALSE(ui::Application().TaskbarButtonVisible());
  EXPECT_TRUE(output_->TrayIcon.Active());
  EXPECT_FALSE(output_->isVisible());
  // The icon added shows the program's picture (decoded at this first showing).
  ASSERT_FALSE(trayShell_.calls.empty());
  EXPECT_TRUE(trayShell_.calls.back().hasIcon);
  EXPECT_EQ(output_->TrayIcon.Icon().Width(), 32);
  trayShell_.Mouse(ui::WM_LBUTTONDBLCLK);
  EXPECT_FALSE(ui::Application().Minimized());
  EXPECT_TRUE(ui::Application().TaskbarButtonVisible());
  EXPECT_FALSE(output_->TrayIcon.Active());
  EXPECT_TRUE(output_->isVisible());
  EXPECT_FALSE(input_->isVisible());
}

TEST_F(Frame, WithoutMinimiseToTrayOrANotificationAreaTheTaskbarButtonStays) {
  // Minimising to the notification area is the default without stored settings, so the missing
  // area alone is what keeps the taskbar button here.
  trayShell_.available = false;
  input_->MinButtonClick();
  EXPECT_TRUE(ui::Application().TaskbarButtonVisible());
  EXPECT_FALSE(input_->TrayIcon.Active());
  // There is no tray icon to double-click in this case, so the program is restored directly.
  ui::Application().Restore();
  EXPECT_TRUE(input_->isVisible());
}

TEST_F(Frame, DraggingByThePictureMovesTheWindowAndARightClickDoesNothing) {
  input_->move(100, 100);
  input_->Image1.OnMouseDown(ui::TMouseButton::Right, 0, 50, 10);
  // Had the right button started a drag, this cursor place would have moved the window to 350,
  // 390.
  desktop_.cursorPos = QPoint(400, 400);
  input_->Image1.OnMouseMove(0, 50, 10);
  EXPECT_EQ(input_->pos(), QPoint(100, 100));
  EXPECT_EQ(input_->Drag(), windows::DragState::Idle);

  input_->Image1.OnMouseDown(ui::TMouseButton::Left, 0, 50, 10);
  EXPECT_EQ(input_->Drag(), windows::DragState::Armed);
  desktop_.cursorPos = QPoint(350, 260);
  input_->Image1.OnMouseMove(0, 60, 20);  // the first move already moves the window
  EXPECT_EQ(input_->Drag(), windows::DragState::Dragging);
  // The window goes to the cursor's screen place less the point where it was grabbed: 350 - 50 =
  // 300 and 260 - 10 = 250. The move's own 60, 20 plays no part.
  EXPECT_EQ(input_->pos(), QPoint(300, 250));
  EXPECT_EQ(desktop_.cursor, ui::TCursor::Drag);
  // The click that follows the release of the button ends the drag and gives the cursor back its
  // usual shape.
  input_->Image1.OnClick();
  EXPECT_EQ(input_->Drag(), windows::DragState::Idle);
  EXPECT_EQ(desktop_.cursor, ui::TCursor::Default);
}

TEST_F(Frame, TheWindowMenuKeysOpenItFromAnyControlOfEitherWindow) {
  input_->activateWindow();
  // The keys below are sent to the application's focus widget, which is null until one of its
  // windows is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(input_));
  input_->FSpinEdit1.setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_Space, Qt::AltModifier}};
  for (const auto& k : keys) {
    menus_.opened.clear();
    QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
    ASSERT_EQ(menus_.opened.size(), 1u) << QKeySequence(k.key | k.modifiers).toString().toStdString();
    EXPECT_EQ(menus_.opened[0].menu, &input_->PopupMenu1);
    EXPECT_EQ(menus_.opened[0].at, QPoint(input_->x() + 4, input_->y() + 2 + 13));
  }
  EXPECT_EQ(input_->FSpinEdit1.Text().find(' '), std::string::npos);  // Alt+Space typed nothing
  // The menu's own access keys pick its items: "Co&nfigure..." by n, and Escape cancels the preferences.
  menus_.choose = "Configure1";
  bool cancelled = false;
  // The check is queued before the menu is opened, because choosing Configure shows a modal window
  // and the key press returns only when it closes. The timer fires inside that window's own event
  // loop.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(preferences_->isVisible());
    preferences_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preferences_));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preferences_, Qt::Key_Escape);
    // Escape may have hidden the window already or only set its result for the modal loop to act
    // on, so either counts.
    cancelled = !preferences_->isVisible() || preferences_->ModalResult() == ui::TModalResult::Cancel;
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(preferences_->isVisible());
}

TEST_F(Frame, EscapeOrEnterClosesTheAboutWindowAsItsOk) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    // The result is taken inside the timer, while the window is still in its modal loop, and read
    // after About1Click returns.
    ui::TModalResult result = ui::TModalResult::None;
    QTimer::singleShot(0, [&] {
      about_->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(about_));
      // The second round shows the same window again, so the focus must be set at each showing and
      // not just once.
      EXPECT_EQ(about_->focusWidget(), &about_->ColStyleSpeed1) << "OK has the keyboard at each showing";
      QTest::keyClick(about_, key);
      result = about_->ModalResult();
    });
    input_->About1Click();
    EXPECT_EQ(result, ui::TModalResult::OK);
    EXPECT_FALSE(about_->isVisible());
  }
}

TEST_F(Frame, TheAboutWindowIsModalAndItsWebSiteButtonOpensTheBuiltInAddress) {
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(input_->GreyHead.isVisibleTo(input_));
    // Its picture is put on it when it is first shown (not while the program starts).
    EXPECT_EQ(about_->Image1.Picture().Width(), 400);
    EXPECT_EQ(about_->Image1.Picture().Height(), 281);
    // The web site button leaves the window open, so OK must follow it or About1Click would not
    // return.
    about_->ColStyleSpeed2Click();
    about_->ColStyleSpeed1Click();
  });
  input_->About1Click();
  EXPECT_FALSE(about_->isVisible());
  EXPECT_FALSE(input_->GreyHead.isVisibleTo(input_));
  ASSERT_EQ(shell_.starts.size(), 1u);
  EXPECT_EQ(shell_.starts[0].kind, shell::ShellStart::Kind::WebAddress);
  EXPECT_EQ(shell_.starts[0].arguments, std::vector<std::string>{maker::kWebSiteUrl});
}

// The picture's words are its texts for a screen reader, in reading order, each over its place.
TEST_F(Frame, TheAboutPicturesWordsAreReadAsTexts) {
  // The texts are asked for before the window has been shown, so they must not depend on the
  // picture, which is put on it only at the first showing.
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&about_->Image1);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), "Kavrin Unit Converter artwork");
  std::vector<std::string> texts;
  for (int i = 0; i < picture->childCount(); ++i) {
    EXPECT_EQ(picture->child(i)->role(), QAccessible::StaticText);
    // A screen reader can read the texts, but they are no stops for the keyboard.
    EXPECT_FALSE(picture->child(i)->state().focusable);
    texts.push_back(picture->child(i)->text(QAccessible::Name).toStdString());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Kavrin Unit Converter", "Every quantity, in every unit of its kind.",
                                             "Program and artwork: Brevane New Media",
                                             "Conversion data: Brevane New Media, checked against GNU units",
                                             "Copyright \u00A9 Brevane New Media. All rights reserved.",
                                             "Provided as it is, without warranty of any kind.",
                                             "Rates change: check a result before you rely on it.",
                                             "Download newer conversion data from the Preferences window."}));
  QTimer::singleShot(0, [&] {
    // Both rectangles are in screen coordinates and mean something only while the window is shown,
    // hence the timer.
    EXPECT_TRUE(picture->child(0)->rect().intersects(about_->geometry()));
    about_->ColStyleSpeed1Click();
  });
  input_->About1Click();
}

TEST_F(Frame, StartingAMissingOrderingWizardShowsNothing) {
  // SetUp writes only a data file and a skin, so the command finds no wizard to start.
  input_->Register1Click();
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_TRUE(shell_.starts.empty());  // the file is missing: nothing starts, nothing is said
}

}  // namespace
}  // namespace kuc::test
