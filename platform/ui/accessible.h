// What a screen reader reads of the programs' windows, through Qt's accessibility interfaces: the
// window layer's own controls (glyph buttons, labels, pictures, drop-down lists, owner-drawn lists,
// windows) get interfaces with their role, their name in the user's words, their state and actions, and
// the lines of a list as list items. Qt's own widgets (push buttons, edits, progress bars) keep Qt's.
//
// A control of another layer gives its own interface by deriving from TAccessibleSource. Actions run
// after the request that asked for them has been answered, as a click would: a press that opens a modal
// window must not hold the screen reader's call until that window closes.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAbstractScrollArea;

namespace kuc::ui {

// The interface factory; the application installs it after Qt's own, so that it answers first.
void InstallAccessibleFactory();

// A control that makes its own accessible interface (one per control; Qt keeps and frees it).
class TAccessibleSource {
 public:
  virtual ~TAccessibleSource() = default;
  virtual QAccessibleInterface* CreateAccessible() = 0;
};

// Whether the control has the keyboard: its focus, with no menu or open drop-down list over it taking
// the keys (Qt leaves the focus with the control while a menu is open). One object reads as focused.
bool HasKeyboard(const QWidget& control);

// Runs an action once the event being handled has ended.
void RunAccessibleAction(QObject* context, std::function<void()> action);

// The rows of a list as a screen reader sees them; all indexes count from 0.
struct TAccessibleRows {
  std::function<int()> count;
  std::function<QString(int)> text;         // its name; a blank row is read as a separator between rows
  std::function<QString(int)> description;  // what else a screen reader says of it (may be empty)
  // The row's rectangle in the control's coordinates; an empty one for a row scrolled out of view.
  std::function<QRect(int)> rect;
  std::function<int()> selected;      // the selected row, or -1
  std::function<void(int)> select;    // the user's choice of a row (may be empty)
  std::function<void(int)> activate;  // the row's default action (may be empty)
  QString activateDescription;        // what that action does, in the user's words
  QAccessible::Role rowRole = QAccessible::ListItem;
  bool selectable = true;  // rows the user picks (list items), or not (a page's links, a picture's texts)
  bool focusable = true;   // the row the keyboard is on (selected) holds the focus, or rows only read
};

// A row's rectangle as TAccessibleRows::rect gives it for a scrolling control (a list, a page): the
// rectangle in the control's viewport, moved to the control's coordinates; an empty one while it is
// scrolled out of view.
QRect RowInControl(const QAbstractScrollArea& control, const QRect& inViewport);

// A control whose rows are list items: a list (role List) or a drop-down list (role ComboBox, whose
// value is the chosen row). Its name is the control's accessible name.
class TAccessibleRowList : public QAccessibleWidget {
 public:
  TAccessibleRowList(QWidget* widget, QAccessible::Role role, TAccessibleRows rows);
  ~TAccessibleRowList() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;
  // A list with the keyboard is read as focused only while the keyboard is on none of its rows: the
  // selected row holds the focus then.
  QAccessible::State state() const override;

  const TAccessibleRows& Rows() const { return rows_; }
  // The row's interface, made on first use and kept until the list shrinks below it.
  QAccessibleInterface* Row(int index) const;

 private:
  void DropRowsFrom(int count) const;

  TAccessibleRows rows_;
  mutable std::vector<QAccessible::Id> rowIds_;
};

// The events a list sends: its rows changed; the selection (and with it the focused row) moved.
void NotifyRowsChanged(QWidget* list);
void NotifyRowSelected(QWidget* list, int row);

// The event a control sends when the name it is read by changes (a label's new caption), as the
// platform's own labels send it, so that a screen reader reads a sentence that a window rewrites: a
// result above the output window's list, the progress of an update. A control whose name the window
// set keeps it, and sends nothing.
void NotifyNameChanged(QWidget& control);

// Says a message to a screen reader, with the control as its source, without moving the focus (a line
// copied: "Copied: 0.34 metres"). The message is Windows-1252.
void Announce(QWidget& source, const std::string& message);

class TLabel;
// A control described by a label beside it (the output window's results by the sentence above them):
// the label's words are the control's description, which a screen reader speaks with the control when
// it takes the keyboard, and they follow the label's caption.
void DescribeByLabel(QWidget& control, TLabel& label);
// What a label's new caption changes for a screen reader: its name, and the description of the controls
// it describes.
void NotifyCaptionChanged(TLabel& label);

// A glyph button that acts as the tab of a notebook's page (the notebook has no tabs of its own): a page
// tab, selected while its page is shown, that announces the change when the notebook turns to another
// page. The notebook is then read as the pages' holder and its pages as panels.
class TSpeedButton;
class TNotebook;
void ActAsPageTab(TSpeedButton& tab, TNotebook& notebook, int page);

// A notebook without tabs of its own is read as a list of page tabs, its pages: the page shown is the
// selected tab, and its heading and text (its group captions and the labels that name no field) are its
// description. The notebook announces the change of page as the two tabs' change of selection.
void NotifyPageShown(TNotebook& notebook, int hidden, int shown);

// A field the window wants filled in (an order form's fields marked red): a screen reader says
// "required" with it until it is filled. Qt's interfaces have no such state: the field's description
// carries it ("required", after any description of its own), and the change is sent as the change of the
// bus's "required" state as well.
void SetRequired(QWidget& field, bool required);
bool Required(const QWidget& field);
QString DescriptionWithRequired(const QWidget& field, const QString& description);

// A control of another layer that only shows a picture: read as an image, not as an empty filler.
void ReadAsPicture(QWidget& widget);
// A picture that only decorates (a skin's background, the inactive header): left out of what a screen
// reader reads of its window, as it carries nothing to read.
void ReadAsDecoration(QWidget& widget);

// A picture that carries words (the About window's artwork): an image named by what it shows, holding
// its words as texts in reading order, each where it stands on the picture, so that a screen reader
// reads them as it reads a window's labels. Texts are Windows-1252.
class TImage;
struct TPictureText {
  std::string text;
  QRect place;  // in the picture's coordinates
};
void ReadPictureWords(TImage& picture, const std::string& name, std::vector<TPictureText> texts);

// The accessible name of a control, set from the window's text (Windows-1252).
void SetAccessibleName(QWidget& widget, const std::string& name);
// A control named by the label beside it, as a screen reader names a field by its label: the label's
// caption without its shortcut's "&" and the closing colon ("Destination &Path:-" names "Destination
// Path", "Full Name : " names "Full Name").
void NameByLabel(QWidget& control, const TLabel& label);
std::string LabelName(const std::string& caption);

// A list whose headings are marked by a leading "~" for their drawing (the installer's summary, the order
// form's contact details): its rows are read without the mark.
class TListBox;
void ReadHeadingsWithoutMark(TListBox& list);

}  // namespace kuc::ui
