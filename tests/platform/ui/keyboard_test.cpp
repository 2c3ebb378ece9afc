// The platform's controls by keyboard alone: label access keys, lists that pass Enter and Escape on to
// the window's default and cancel buttons, drop-down lists of at most 8 rows with type-ahead, message
// boxes with access keys in the platform's order, and lists whose selection can be seen.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/containers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/memo.h"
#include "platform/ui/message_box.h"
#include "tests/support/render.h"

namespace kuc::ui {
namespace {

// A window with a path field and its label, a list, a default OK and a cancel button; shown and active so
// that its access keys work.
class KeyWindow : public ::testing::Test {
 protected:
  KeyWindow() {
    form_.SetClientSize(300, 200);
    label_.SetBounds(8, 8, 200, 14);
    label_.SetShowAccelChar(true);
    label_.SetCaption("Destination &Path:-");
    label_.SetFocusControl(&path_);
    path_.SetBounds(8, 24, 200, 21);
    list_.SetBounds(8, 50, 200, 70);
    for (const char* row : {"Accessories", "Games", "Kavrin Unit Converter v1.5", "StartUp", "Utilities"}) {
      list_.Add(row);
    }
    ok_.SetBounds(8, 160, 75, 25);
    ok_.SetCaption("&Next >");
    ok_.SetDefault(true);
    // Both handlers append to one list, so a test can check which button was pressed, how often
    // and in what order.
    ok_.OnClick = [this] { pressed_.push_back("Next"); };
    cancel_.SetBounds(100, 160, 75, 25);
    cancel_.SetCaption("Cancel");
    cancel_.SetCancel(true);
    cancel_.OnClick = [this] { pressed_.push_back("Cancel"); };
    form_.Show();
    // EXPECT and not ASSERT, because a fatal assertion returns from its function in a way a
    // constructor does not allow. A failure is recorded here and the test body still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  // Declared before its controls so that it is destroyed after them. A Qt parent deletes the
  // children it still has, and these are members, not heap objects.
  TForm form_{false};
  TLabel label_{&form_};
  TEdit path_{&form_};
  TListBox list_{&form_};
  TButton ok_{&form_};
  TButton cancel_{&form_};
  std::vector<std::string> pressed_;
};

TEST_F(KeyWindow, TheLabelsAccessKeyMovesTheFocusToItsControlAndTypingGoesThere) {
  path_.SetText("c:\\Program Files\\Kavrin_UC");
  cancel_.setFocus();
  // The key goes to the button that has the focus, not to the label or the field, so the access
  // key has to be found through the window.
  QTest::keyClick(&cancel_, Qt::Key_P, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), &path_);
  // The field's text is selected on entry: what is typed replaces it, a space included, and no button is
  // pressed on the way.
  QApplication::processEvents();
  QTest::keyClicks(&path_, "C:/Temp");
  // Again while the field has the focus: its text is selected all the same.
  QTest::keyClick(&path_, Qt::Key_P, Qt::AltModifier);
  // Had the second Alt+P not selected "C:/Temp", this text would have been added to it. The spaces
  // and the "&" must arrive as plain characters.
  QTest::keyClicks(&path_, "C:\\It's $(x) & y");
  EXPECT_EQ(path_.Text(), "C:\\It's $(x) & y");
  EXPECT_TRUE(pressed_.empty());
  // The label draws its caption without the "&".
  EXPECT_EQ(label_.ShownCaption(), "Destination Path:-");
}

// Alt with a letter nothing of the window answers to beeps and types nothing, in a one-line field and in a
// memo alike (on the ordering wizard's Final page Alt+N put an "n" into the printed address);
// AltGr's letters still type.
TEST_F(KeyWindow, AnAltLetterThatNothingAnswersToTypesNothing) {
  TMemo address{&form_};
  address.SetBounds(8, 124, 200, 30);
  address.show();
  DesktopRecorder desktop;
  for (QWidget* field : std::initializer_list<QWidget*>{&path_, &address}) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_Z, Qt::AltModifier);
  }
  EXPECT_EQ(path_.Text(), "");
  EXPECT_EQ(address.Text(), "");
  EXPECT_EQ(desktop.beeps, 4);
  EXPECT_TRUE(pressed_.empty());
  QTest::keyClick(&address, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, '@');
  QTest::keyClicks(&address, "x");
  EXPECT_EQ(address.Text(), "@x");
  // An Alt letter that a label answers to still moves the keyboard.
  QTest::keyClick(&address, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &path_);
}

TEST_F(KeyWindow, AnAccessKeyOfAHiddenOrPlainLabelDoesNothing) {
  cancel_.setFocus();
  label_.SetVisible(false);
  QTest::keyClick(&cancel_, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &cancel_);
  // Shown again, so that the next Alt+P can fail only because the label no longer treats "&" as a
  // mark.
  label_.SetVisible(true);
  label_.SetShowAccelChar(false);
  QTest::keyClick(&cancel_, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &cancel_);
}

TEST(AccessKeys, ACaptionShownWithoutItsMarks) {
  // A single "&" goes and its letter stays, a doubled one becomes one "&", and one with nothing
  // after it is kept.
  const struct {
    const char* caption;
    const char* shown;
  } cases[] = {
      {"&Directories:-", "Directories:-"}, {"D&rives:-", "Drives:-"}, {"A && B", "A & B"},
      {"Trailing &", "Trailing &"},        {"None", "None"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutAccelChar(c.caption), c.shown) << c.caption;
}

TEST_F(KeyWindow, KeysInAListAgainstWhatTheyDo) {
  // The rows run in order on one list, and each starts from the selection the row before it left.
  // From no selection, Down gives 0, then 1; End gives 4, the last of five rows; Up gives 3 and
  // Home 0. Reordering the rows changes the expected values.
  const struct {
    Qt::Key key;
    int selected;         // the list's selection after the key
    const char* pressed;  // the button the key pressed, or ""
  } cases[] = {
      {Qt::Key_Down, 0, ""}, {Qt::Key_Down, 1, ""},       {Qt::Key_End, 4, ""},       {Qt::Key_Up, 3, ""},
      {Qt::Key_Home, 0, ""}, {Qt::Key_Return, 0, "Next"}, {Qt::Key_Enter, 0, "Next"}, {Qt::Key_Escape, 0, "Cancel"},
  };
  int changes = 0;
  list_.OnChange = [&] { ++changes; };
  list_.setFocus();
  for (const auto& c : cases) {
    pressed_.clear();
    QTest::keyClick(&list_, c.key);
    EXPECT_EQ(list_.ItemIndex(), c.selected) << QKeySequence(c.key).toString().toStdString();
    // An empty name means that no button was pressed. Comparing the whole list also catches a key
    // that presses both buttons, or one of them twice.
    EXPECT_EQ(pressed_,
              std::string(c.pressed).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pressed})
        << QKeySequence(c.key).toString().toStdString();
  }
  // One change for each of the five keys that moved the selection; Return, Enter and Escape left
  // it at 0.
  EXPECT_EQ(changes, 5);
}

TEST_F(KeyWindow, EnterPressesTheFocusedButtonOrElseTheDefaultAndOnlyAUsableOne) {
  // The focused button takes Enter ahead of the default one. The field has no use for Enter
  // itself, so from there it reaches the default button.
  cancel_.setFocus();
  QTest::keyClick(&cancel_, Qt::Key_Return);
  EXPECT_EQ(pressed_, std::vector<std::string>{"Cancel"});
  pressed_.clear();
  path_.setFocus();
  QTest::keyClick(&path_, Qt::Key_Return);
  EXPECT_EQ(pressed_, std::vector<std::string>{"Next"});
  pressed_.clear();
  // One button is disabled and the other hidden, so both ways of being unusable are covered: Enter
  // finds no default to press and Escape no cancel button.
  ok_.SetEnabled(false);
  cancel_.SetVisible(false);
  QTest::keyClick(&path_, Qt::Key_Return);
  QTest::keyClick(&path_, Qt::Key_Escape);
  EXPECT_TRUE(pressed_.empty());
}

TEST(Notebook, ThePageThatHeldTheFocusGivesItToTheDefaultButton) {
  TForm form(false);
  form.SetClientSize(300, 200);
  TNotebook book(&form);
  book.SetBounds(0, 0, 300, 150);
  QWidget* first = book.AddPage();
  QWidget* second = book.AddPage();
  TEdit field(first);
  TListBox list(second);
  list.SetBounds(0, 0, 100, 100);
  TButton next(&form);
  next.SetBounds(200, 160, 75, 25);
  next.SetDefault(true);
  book.SetPageIndex(0);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // The focus must be inside the page about to be left, as that is the case in which the notebook
  // has to hand it on.
  field.setFocus();
  book.SetPageIndex(1);
  EXPECT_EQ(QApplication::focusWidget(), &next);  // not the list of the new page
}

TEST(ListLook, TheSelectedRowIsOnTheHighlightAndADisabledListIsGrey) {
  test::Stage stage(220, 120);
  TListBox list(&stage);
  list.SetBounds(10, 10, 200, 100);
  list.Add("Accessories");
  list.Add("Games");
  list.SetItemIndex(1);
  QImage picture = test::Render(list);
  // Skips the 16 pixels of the first row, so the rectangle begins at row 1, the selected one, and
  // 8 pixels further down is the middle of that row.
  const QRect row = list.RowArea().adjusted(0, 16, 0, 0);
  const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
  // The row's background, beyond its text, is the highlight; the frame's corner is the sunken grey.
  EXPECT_EQ(QColor(picture.pixel(row.right() - 2, row.top() + 8)), highlight);
  EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(128, 128, 128));
  const auto darkest = [&](const QImage& image, int top) {
    int gray = 255;
    for (int x = 4; x < 100; ++x) {
      for (int y = top; y < top + 14; ++y) gray = std::min(gray, qGray(image.pixel(x, y)));
    }
    return gray;
  };
  EXPECT_LT(darkest(picture, 2), 64);  // black text on white
  list.SetEnabled(false);
  picture = test::Render(list);
  EXPECT_GT(darkest(picture, 2), 100);  // grey text
  // The same pixel that held the highlight before: a disabled list does not paint it there.
  EXPECT_NE(QColor(picture.pixel(row.right() - 2, row.top() + 8)), highlight);
}

TEST(ListLook, AScrollBarWhenRowsAreHiddenAndTheArrowsReachThem) {
  TListBox list(nullptr);
  list.resize(288, 62);  // the uninstaller's progress list: three rows
  for (int i = 0; i < 15; ++i) list.Add("Deleted : c:\\program files\\kavrin_uc\\file" + std::to_string(i));
  // At 16 pixels a row, as in the test above, three rows take 48 of the 62 pixels and a fourth
  // would need 64.
  EXPECT_EQ(list.VisibleRows(), 3);
  // Asked relative to the list, because the list itself is never shown here and isVisible() would
  // be false for its children too.
  EXPECT_TRUE(list.ScrollBar().isVisibleTo(&list));
  // The scroll range is counted in rows: 15 rows less the 3 visible leaves 12 as the last possible
  // top row.
  EXPECT_EQ(list.ScrollBar().maximum(), 12);
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_End);
  EXPECT_EQ(list.TopIndex(), 12);
  EXPECT_EQ(list.ScrollBar().value(), 12);
  // End selected row 14 with rows 12 to 14 in view. Page Up moves by one row less than a page, 14
  // - 2 = 12, which is the top row already, so nothing scrolls.
  QTest::keyClick(&list, Qt::Key_PageUp);
  EXPECT_EQ(list.ItemIndex(), 12);
  EXPECT_EQ(list.TopIndex(), 12);
  QTest::keyClick(&list, Qt::Key_Home);
  EXPECT_EQ(list.TopIndex(), 0);
}

TEST(DropDown, OpensWithAtMostEightRowsAndSearchesByPrefixWithSpaces) {
  TForm form(false);
  form.SetClientSize(300, 100);
  TComboBox list(&form);
  list.SetBounds(10, 10, 145, 21);
  for (int i = 0; i < 30; ++i) list.Add("Unit " + std::to_string(100 + i));
  list.Add("US cups");
  list.Add("US gallons");
  list.Add("US customary");
  // A font and a colour given before the list is first opened (as a skin colours it).
  TFont bold;
  bold.bold = true;
  list.SetFont(bold);
  list.SetColor(0x00FFFF00);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  list.setFocus();
  list.showPopup();
  QAbstractItemView* view = list.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  // The open list writes in the field's font and colours.
  EXPECT_TRUE(view->font().bold());
  EXPECT_EQ(view->font(), list.font());
  EXPECT_EQ(view->palette().color(QPalette::Base), list.palette().color(QPalette::Base));
  const int rowHeight = view->sizeHintForRow(0);
  EXPECT_LE(view->window()->height(), rowHeight * 8 + 12) << "rows of " << rowHeight;
  EXPECT_GT(view->window()->height(), rowHeight * 7);
  // Below the field, not over it as a menu.
  EXPECT_GE(view->window()->y(), list.mapToGlobal(QPoint(0, 0)).y() + list.height() - 2);
  QTest::keyClicks(view, "US c");
  EXPECT_EQ(view->currentIndex().data().toString(), "US cups");
  QTest::keyClicks(view, "us");
  EXPECT_EQ(view->currentIndex().data().toString(), "US customary");
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(list.Text(), "US customary");
  EXPECT_FALSE(view->window()->isVisible());
}

// The real box, answered by a key as the user would.
struct BoxCase {
  TMsgDlgButtons buttons;
  std::vector<QString> captions;  // left to right
  Qt::Key key;
  // Alt for the access keys, none for Return and Escape.
  Qt::KeyboardModifiers modifiers;
  TModalResult result;
};

TEST(MessageBoxKeys, ButtonsInThePlatformsOrderWithAccessKeysAndEscape) {
  // Return takes Retry in the first set, not the leftmost button. Escape gives Cancel where there
  // is one, No in a box with only Yes and No, and OK when Help is the only other button.
  const BoxCase cases[] = {
      {mbAbort | mbRetry | mbIgnore, {"&Abort", "&Retry", "&Ignore"}, Qt::Key_R, Qt::AltModifier, TModalResult::Retry},
      {mbAbort | mbRetry | mbIgnore, {"&Abort", "&Retry", "&Ignore"}, Qt::Key_Return, {}, TModalResult::Retry},
      {mbYes | mbNo, {"&Yes", "&No"}, Qt::Key_Escape, {}, TModalResult::No},
      {mbYes | mbNo, {"&Yes", "&No"}, Qt::Key_Y, Qt::AltModifier, TModalResult::Yes},
      {mbYes | mbNo | mbCancel, {"&Yes", "&No", "Cancel"}, Qt::Key_Escape, {}, TModalResult::Cancel},
      {mbOK | mbHelp, {"OK", "&Help"}, Qt::Key_Escape, {}, TModalResult::OK},
      {mbOK | mbCancel, {"OK", "Cancel"}, Qt::Key_Return, {}, TModalResult::OK},
  };
  const QString title = "Kavrin Unit Converter Installer for Windows 95/98/NT";
  for (const BoxCase& c : cases) {
    std::vector<QString> captions;
    bool dialog = false;
    int width = 0;
    // Queued before MessageDlg is called, because that call blocks until the box is answered; the
    // timer fires in the box's own event loop. The locals captured by reference outlive it for the
    // same reason.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      box->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
      std::vector<QPushButton*> buttons;
      for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->isVisible()) buttons.push_back(button);
      }
      // findChildren gives no promise of screen order, so the visible buttons are sorted by their
      // left edge before the captions are read.
      std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
      for (QPushButton* button : buttons) captions.push_back(button->text());
      const Qt::WindowFlags flags = box->windowFlags();
      // The window type is compared under its mask because Qt's type values share bits, so testing
      // for Qt::Dialog's bits alone would match other types as well. Neither the minimise nor the
      // maximise button may be asked for.
      dialog = (flags & Qt::WindowType_Mask) == Qt::Dialog && !(flags & Qt::WindowMinMaxButtonsHint);
      width = box->width();
      // Sent last, since it closes the box: captions, flags and width have to be read while the
      // box is still open.
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.key, c.modifiers);
    });
    Application().SetTitle(std::string(title.toStdString()));
    // The message is far shorter than the title, so the width checked below has to come from
    // making room for the title.
    EXPECT_EQ(MessageDlg("Short.", TMsgDlgType::Plain, c.buttons, 0), c.result) << captions.size();
    EXPECT_EQ(captions, c.captions);
    EXPECT_TRUE(dialog);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(title)) << "the title would be cut";
  }
}

TEST(MessageBoxKeys, AnAbortRetryIgnoreBoxIgnoresEscape) {
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keyClick(box, Qt::Key_Escape);
    // Gives a close that Escape might have started the chance to happen before the visibility is
    // read.
    QApplication::processEvents();
    stillOpen = box->isVisible();
    // Ends the box, so that MessageDlg returns. The result Ignore also shows that Escape had not
    // already answered it.
    QTest::keyClick(box, Qt::Key_I, Qt::AltModifier);
  });
  EXPECT_EQ(MessageDlg("Missing file.", TMsgDlgType::Error, mbAbort | mbRetry | mbIgnore, 0), TModalResult::Ignore);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace kuc::ui
