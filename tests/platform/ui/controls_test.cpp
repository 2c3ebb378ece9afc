// The standard controls' behaviour that the windows rely on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/font.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/speed_button.h"
#include "tests/support/render.h"

namespace kuc::ui {
namespace {

QPushButton* ButtonCaptioned(const QWidget& box, const QString& caption) {
  for (QPushButton* button : box.findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
  return nullptr;
}

TEST(TComboBox, SortedListsIgnoreCaseAndOnlyTheUserChanges) {
  test::Stage stage(200, 50);
  TComboBox list(&stage);
  list.SetSorted(true);
  // In the user's locale's order of words: "Énergie" beside "Energy", not after "Zebra".
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  for (const char* name :
       {"temperature", "Area", "length", "\xC4rger", "Zebra", "\xE4rger2", "Energy", "\xC9nergie", "energy"}) {
    list.Add(name);
  }
  QLocale::setDefault(before);
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
  EXPECT_EQ(items, (std::vector<std::string>{"Area", "\xC4rger", "\xE4rger2", "\xC9nergie", "Energy", "energy",
                                             "length", "temperature", "Zebra"}));

  // A longer list, names repeated in other cases among them: in the order a stable sort gives.
  TComboBox longer(&stage);
  longer.SetSorted(true);
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back((i % 3 ? "unit " : "Unit ") + std::to_string((i * 37) % 23));
  for (const std::string& name : names) longer.Add(name);
  // Given all at once (as the category list is filled), the same order; given to a list already holding
  // some, each after the items that do not sort after it.
  TComboBox atOnce(&stage);
  atOnce.SetSorted(true);
  atOnce.AddAll(names);
  TComboBox onTop(&stage);
  onTop.SetSorted(true);
  onTop.AddAll(std::vector<std::string>(names.begin(), names.begin() + 20));
  onTop.AddAll(std::vector<std::string>(names.begin() + 20, names.end()));
  TComboBox unsorted(&stage);
  unsorted.AddAll(names);
  std::vector<std::string> given = names;
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return SortsBefore(a, b); });
  const auto itemsOf = [](const TComboBox& box) {
    std::vector<std::string> listed;
    for (int i = 0; i < box.Count(); ++i) listed.push_back(box.Item(i));
    return listed;
  };
  EXPECT_EQ(itemsOf(longer), names);
  EXPECT_EQ(itemsOf(atOnce), names);
  EXPECT_EQ(itemsOf(onTop), names);
  EXPECT_EQ(itemsOf(unsorted), given);

  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.SetItemIndex(7);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(list.Text(), "temperature");
}

TEST(TScrollBar, LoweringTheMaximumLowersThePosition) {
  test::Stage stage(20, 200);
  TScrollBar bar(&stage);
  int changes = 0;
  bar.OnChange = [&] { ++changes; };
  bar.SetMax(30);
  bar.SetPosition(20);
  bar.SetMax(15);
  EXPECT_EQ(bar.Position(), 15);
  EXPECT_EQ(changes, 2);
}

TEST(TScrollBar, ItsThumbStandsOutFromItsTrack) {
  test::Stage stage(16, 138);
  TScrollBar bar(&stage);
  bar.SetBounds(0, 0, 16, 138);
  bar.SetMax(30);
  bar.SetLargeChange(9);
  stage.show();
  const QImage picture = test::Render(stage);
  // Position 0: the thumb just below the up arrow, the track at the bottom above the down arrow.
  const int thumb = qGray(picture.pixel(8, 16 + 8));
  const int track = qGray(picture.pixel(8, 138 - 16 - 8));
  EXPECT_GE(std::abs(thumb - track), 24) << thumb << " " << track;
  stage.hide();
}

class Button : public TSpeedButton {
 public:
  using TSpeedButton::TSpeedButton;
};

TEST(TSpeedButton, ClicksOnlyOnAReleaseOverIt) {
  test::Stage stage(100, 100);
  Button button(&stage);
  button.SetBounds(10, 10, 40, 20);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };

  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(button.State(), TButtonState::Down);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.State(), TButtonState::Up);

  // Pressed, slid off (the button springs up), released beside it: no click.
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  QMouseEvent away(QEvent::MouseMove, QPointF(60, 5), button.mapToGlobal(QPointF(60, 5)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&button, &away);
  EXPECT_EQ(button.State(), TButtonState::Up);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 5));
  EXPECT_EQ(clicks, 1);

  // A right button does nothing.
  QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
}

TEST(TApplication, AnErrorInAHandlerIsShownAndEndsOnlyThatEvent) {
  MessageBoxRecorder boxes;
  bool after = false;
  Application().Guarded([] { throw std::runtime_error("Host not found"); });
  Application().Guarded([&] { after = true; });
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Host not found");
  EXPECT_EQ(boxes.boxes[0].type, TMsgDlgType::Error);
  EXPECT_TRUE(after);
}

TEST(MessageDlg, TheErrorBoxHasOkAndHelpWithContextFour) {
  MessageBoxRecorder boxes;
  boxes.answers = {TModalResult::OK};
  EXPECT_EQ(ShowErrorBox("Invalid data file.  Please download an update."), TModalResult::OK);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].buttons, mbOK | mbHelp);
  EXPECT_EQ(boxes.boxes[0].helpContext, 4);
}

// The real box, not the recorder: Help opens the help at context 4 and the box stays until OK.
TEST(MessageDlg, HelpOpensTheHelpAndLeavesTheBoxOpen) {
  std::vector<int> contexts;
  Application().SetHelpHandler([&](const std::string&, int context) { contexts.push_back(context); });
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ButtonCaptioned(*box, "&Help")->click();
    QTest::keyClick(box, Qt::Key_F1);  // F1 in the box: the box's own context
    QApplication::processEvents();
    stillOpen = box->isVisible();
    ButtonCaptioned(*box, "OK")->click();
  });
  EXPECT_EQ(ShowErrorBox("Invalid data file.  Please download an update."), TModalResult::OK);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(contexts, (std::vector<int>{4, 4}));
  Application().SetHelpHandler(nullptr);
}

TEST(MessageDlg, ShowsItsTextAsItStandsNeverAsMarkup) {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "<b>Notice</b> & <a href='x'>more</a>");
    box->accept();
  });
  MessageDlg("<b>Notice</b> & <a href='x'>more</a>", TMsgDlgType::Plain, mbOK, 0);
}

// Controls write in the forms' font from their making, even the parts Qt lays out before a control has
// a font of its own; Qt's own windows and what they hold keep the desktop's.
TEST(TApplication, ControlsWriteInTheFormsFontAndQtsOwnWindowsInTheDesktops) {
  const QFont forms = TFont().ToQFont();
  EXPECT_EQ(QApplication::font().toString(), forms.toString());
  test::Stage stage(200, 50);
  TLabel label(&stage);
  EXPECT_EQ(label.font().family(), "DejaVu Sans Condensed");
  QMessageBox box(QMessageBox::Information, "Title", "Text");
  QMenu menu;
  QFileDialog dialog;
  QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
  for (QWidget* window : std::initializer_list<QWidget*>{&box, &menu, &dialog}) {
    window->ensurePolished();  // as on showing: the font of the window's own class
    EXPECT_EQ(window->font().toString(), DesktopFont().toString()) << window->metaObject()->className();
  }
  EXPECT_EQ(ok->font().toString(), DesktopFont().toString());
  EXPECT_EQ(QToolTip::font().toString(), DesktopFont().toString());
  EXPECT_NE(DesktopFont().toString(), forms.toString());
}

TEST(TLabel, StartsANewLineAtEachLineEndWithoutWordWrap) {
  test::Stage stage(200, 45);
  TLabel label(&stage);
  label.SetBounds(0, 0, 200, 45);
  label.SetCaption("Name : A\n\rAuthor : B\r\nE-Mail : C\n\r");
  const QImage picture = test::Render(stage);
  const auto inkInRows = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (picture.pixel(x, y) != test::kBackground) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inkInRows(0, 13));
  EXPECT_TRUE(inkInRows(13, 26));
  EXPECT_TRUE(inkInRows(26, 39));  // the third line, right below the second: no empty line between
  EXPECT_FALSE(inkInRows(39, 45));
}

TEST(TPopupMenu, OpensAtItsPointAndRunsTheChosenItem) {
  PopupMenuRecorder menus;
  TPopupMenu menu;
  std::string clicked;
  menu.Add("Help1", "&Help...", [&] { clicked = "help"; });
  menu.Add("N1", "-");
  menu.Add("Close1", "&Close", [&] { clicked = "close"; });
  menus.choose = "Close1";
  menu.Popup(QPoint(104, 217));
  ASSERT_EQ(menus.opened.size(), 1u);
  EXPECT_EQ(menus.opened[0].at, QPoint(104, 217));
  EXPECT_EQ(clicked, "close");
}

}  // namespace
}  // namespace kuc::ui
