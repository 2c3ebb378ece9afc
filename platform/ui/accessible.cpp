#include "platform/ui/accessible.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/ui/accessible_bus.h"
#include "platform/ui/accessible_memo.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/containers.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/text.h"

namespace kuc::ui {
namespace {

// One row of a list: a list item with the row's text as its name, selectable, with the list's default
// action. It lives while its list has at least that many rows.
class TAccessibleRow : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TAccessibleRow(const TAccessibleRowList* list, int index) : list_(list), index_(index) {}

  bool isValid() const override { return list_->isValid() && index_ < list_->Rows().count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return list_->window(); }
  QAccessibleInterface* parent() const override { return const_cast<TAccessibleRowList*>(list_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return Blank() ? QAccessible::Separator : list_->Rows().rowRole; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return list_->Rows().text(index_);
    if (t == QAccessible::Description && list_->Rows().description) return list_->Rows().description(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = list_->Rows().rect(index_);
    if (local.isEmpty()) return {};
    const QWidget* widget = static_cast<QWidget*>(list_->object());
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const QWidget* widget = static_cast<QWidget*>(list_->object());
    const bool selected = list_->Rows().selected() == index_;
    if (!Blank() && list_->Rows().selectable) {
      state.selectable = true;
      state.selected = selected;
    }
    if (!Blank() && list_->Rows().focusable) {
      state.focusable = true;
      state.focused = selected && HasKeyboard(*widget);
    }
    state.disabled = !widget->isEnabled();
    if (list_->Rows().rect(index_).isEmpty() || !widget->isVisible()) {
      state.invisible = true;
      state.offscreen = true;
    }
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (Blank()) return names;
    if (list_->Rows().activate) names << pressAction();
    if (list_->Rows().select) names << setFocusAction();
    return names;
  }
  QString localizedActionDescription(const QString& action) const override {
    if (action == pressAction() && !list_->Rows().activateDescription.isEmpty()) {
      return list_->Rows().activateDescription;
    }
    return QAccessibleActionInterface::localizedActionDescription(action);
  }
  void doAction(const QString& action) override {
    if (!isValid()) return;
    const TAccessibleRows& rows = list_->Rows();
    const int index = index_;
    std::function<void(int)> run;
    if (action == pressAction()) run = rows.activate;
    if (action == setFocusAction()) run = rows.select;
    if (!run) return;
    RunAccessibleAction(list_->object(), [run, index] { run(index); });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool Blank() const { return isValid() && list_->Rows().text(index_).isEmpty(); }

  const TAccessibleRowList* list_;
  int index_;
};

// The first child of the object that is of the C++ type Link. The links below are found so: they have
// no meta-object of their own, so Qt's typed search would take any child (a menu the button owns) for
// one.
template <class Link>
const Link* ChildOfType(const QObject* object) {
  for (QObject* child : object->children()) {
    if (auto* link = dynamic_cast<const Link*>(child)) return link;
  }
  return nullptr;
}

// The link of a button that acts as a page's tab to its notebook; a child of the button, so it goes
// with it.
class TPageTabLink : public QObject {
 public:
  // The button owns the link but the notebook does not, so the notebook is held by a QPointer:
  // once it is destroyed, Selected() answers false.
  TPageTabLink(TSpeedButton& tab, TNotebook& notebook, int page) : QObject(&tab), notebook_(&notebook), page_(page) {}
  bool Selected() const { return notebook_ && notebook_->PageIndex() == page_; }
  int Page() const { return page_; }

 private:
  QPointer<TNotebook> notebook_;
  int page_;
};

// Set on a notebook whose tabs are buttons beside it.
constexpr char kTabbedByButtons[] = "uiTabbedByButtons";
// A property that was never set reads as false, so an ordinary notebook needs no preparation.
bool TabbedByButtons(const QObject* notebook) { return notebook->property(kTabbedByButtons).toBool(); }

// Set on a control that only shows a picture.
constexpr char kPicture[] = "uiPicture";

// Set on a picture that only decorates.
constexpr char kDecoration[] = "uiDecoration";

// The child widgets a screen reader reads, in their order: those that are not windows of their own (a
// menu), nor decorations.
QWidgetList ReadChildrenOf(const QWidget* widget) {
  QWidgetList children;
  for (QObject* child : widget->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control && !control->isWindow() && !control->property(kDecoration).toBool()) children << control;
  }
  return children;
}

// A container read without its decorations.
template <class Base>
class TWithoutDecorations : public Base {
 public:
  using Base::Base;
  int childCount() const override { return static_cast<int>(ReadChildrenOf(this->widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QWidgetList children = ReadChildrenOf(this->widget());
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    return static_cast<int>(ReadChildrenOf(this->widget()).indexOf(child->object()));
  }
};

// Set on a field the window wants filled in.
constexpr char kRequired[] = "uiRequired";

// The words a picture carries; a child of the picture, so it goes with it.
class TPictureWordsLink : public QObject {
 public:
  TPictureWordsLink(QWidget& picture, std::vector<TPictureText> texts) : QObject(&picture), texts_(std::move(texts)) {}
  const std::vector<TPictureText>& Texts() const { return texts_; }

 private:
  std::vector<TPictureText> texts_;
};

TAccessibleRows PictureWordsRows(const TPictureWordsLink* link) {
  TAccessibleRows rows;
  rows.count = [link] { return static_cast<int>(link->Texts().size()); };
  rows.text = [link](int index) { return ToQt(link->Texts().at(static_cast<std::size_t>(index)).text); };
  rows.rect = [link](int index) { return link->Texts().at(static_cast<std::size_t>(index)).place; };
  rows.selected = [] { return -1; };
  rows.rowRole = QAccessible::StaticText;
  rows.selectable = false;
  rows.focusable = false;
  return rows;
}

// A glyph or speed button: a push button named by its caption, or by what the window calls it; a page
// tab, selected while its page is shown, when it acts as one.
class TSpeedButtonAccessible : public QAccessibleWidget {
 public:
  explicit TSpeedButtonAccessible(TSpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessible::Role role() const override {
    return ChildOfType<TPageTabLink>(widget()) ? QAccessible::PageTab : QAccessible::Button;
  }

  QString text(QAccessible::Text t) const override {
    const auto* button = static_cast<TSpeedButton*>(widget());
    if (t == QAccessible::Name) {
      if (!button->accessibleName().isEmpty()) return button->accessibleName();
      return ToQt(button->Caption());
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = HasKeyboard(*widget());
    if (const TPageTabLink* link = ChildOfType<TPageTabLink>(widget())) {
      state.selectable = true;
      state.selected = link->Selected();
      return state;
    }
    state.pressed = static_cast<TSpeedButton*>(widget())->State() != TButtonState::Up;
    if (Menu()) {
      state.expandable = true;
      state.expanded = Menu()->isVisible();
      state.collapsed = !state.expanded;
    }
    return state;
  }
  // The menu it opens is its child while open.
  int childCount() const override { return QAccessibleWidget::childCount() + (OpenMenu() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    if (index == QAccessibleWidget::childCount()) return QAccessible::queryAccessibleInterface(OpenMenu());
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (QMenu* menu = OpenMenu(); menu && child && child->object() == menu) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action != pressAction() || !widget()->isEnabled()) return;
    QPointer<TSpeedButton> button = static_cast<TSpeedButton*>(widget());
    RunAccessibleAction(button, [button] {
      if (button && button->isEnabled()) button->Press();
    });
  }

 private:
  // The menu the button opens (a popup menu it owns), and that menu while it is open.
  QMenu* Menu() const { return widget()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly); }
  QMenu* OpenMenu() const {
    QMenu* menu = Menu();
    return menu && menu->isVisible() ? menu : nullptr;
  }
};

// A label: static text, named by its caption without the "&" of its shortcut.
class TLabelAccessible : public QAccessibleWidget {
 public:
  explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      return WithLineFeeds(WithoutShortcutMark(ToQt(static_cast<TLabel*>(widget())->Caption())));
    }
    return QAccessibleWidget::text(t);
  }
  // Line ends as a screen reader reads them: a line feed, whatever pair of control characters the
  // caption ends its lines with (a skin's credits end each line with line feed and carriage return).
  static QString WithLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
  }
  static QString WithoutShortcutMark(QString caption) {
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
      if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
      plain += caption[i];
    }
    return plain;
  }
};

// A picture: an image; one that the window names acts as a button (a click on it does something) and
// is pressed by its action.
class TImageAccessible : public QAccessibleWidget {
 public:
  // The role is settled here once, so the window has to set both OnClick and the accessible name
  // before the image is first queried; set later, they leave it a plain graphic without an action.
  explicit TImageAccessible(TImage* image)
      : QAccessibleWidget(
            image, image->OnClick && !image->accessibleName().isEmpty() ? QAccessible::Button : QAccessible::Graphic) {}
  QStringList actionNames() const override {
    return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action != pressAction() || role() != QAccessible::Button) return;
    QPointer<TImage> image = static_cast<TImage*>(widget());
    RunAccessibleAction(image, [image] {
      // The click handler is looked up when the action runs, not when it is requested, so a
      // handler removed in between is not called.
      if (image && image->isEnabled() && image->OnClick) Application().Guarded(image->OnClick);
    });
  }
};

// A window: a frame named by its caption; a dialog while it is shown modally.
class TFormAccessible : public TWithoutDecorations<QAccessibleWidget> {
 public:
  explicit TFormAccessible(TForm* form) : TWithoutDecorations<QAccessibleWidget>(form, QAccessible::Window) {}
  QAccessible::Role role() const override {
    return static_cast<TForm*>(widget())->Modal() ? QAccessible::Dialog : QAccessible::Window;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }
};

class TNotebookAccessible : public QAccessibleWidget {
 public:
  explicit TNotebookAccessible(TNotebook* notebook) : QAccessibleWidget(notebook, QAccessible::PageTabList) {}
  QAccessible::Role role() const override {
    return TabbedByButtons(object()) ? QAccessible::LayeredPane : QAccessible::PageTabList;
  }
  // The pages in their order (the notebook keeps the one shown on top of the others, which reorders its
  // children).
  int childCount() const override { return Pages()->count(); }
  QAccessibleInterface* child(int index) const override {
    QWidget* page = Pages()->widget(index);
    return page ? QAccessible::queryAccessibleInterface(page) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() && child->object()->isWidgetType()
               ? Pages()->indexOf(static_cast<QWidget*>(child->object()))
               : -1;
  }

 private:
  TNotebook* Pages() const { return static_cast<TNotebook*>(widget()); }
};

class TNotebookPageAccessible : public TWithoutDecorations<QAccessibleWidget> {
 public:
  explicit TNotebookPageAccessible(QWidget* page)
      : TWithoutDecorations<QAccessibleWidget>(page, QAccessible::PageTab) {}
  QAccessible::Role role() const override {
    return TabbedByButtons(object()->parent()) ? QAccessible::Pane : QAccessible::PageTab;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (role() == QAccessible::PageTab) {
      state.selectable = true;
      state.selected = Shown();
    }
    return state;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description && role() == QAccessible::PageTab &&
        widget()->accessibleDescription().isEmpty()) {
      return PageText(*widget());
    }
    return QAccessibleWidget::text(t);
  }

 private:
  bool Shown() const { return static_cast<QStackedWidget*>(widget()->parentWidget())->currentWidget() == widget(); }

  // The page's heading and text, in the order they were made: its groups' captions and its labels that
  // do not name a field (those are read with their field), one a line.
  static QString PageText(const QWidget& page) {
    QStringList lines;
    for (QWidget* child : page.findChildren<QWidget*>()) {
      if (!child->isVisibleTo(&page)) continue;
      QString line;
      if (auto* group = qobject_cast<QGroupBox*>(child)) line = group->title();
      if (auto* label = dynamic_cast<TLabel*>(child); label && !label->FocusControl()) {
        line = TLabelAccessible::WithoutShortcutMark(ToQt(label->Caption()));
      }
      line = line.trimmed();
      if (!line.isEmpty()) lines << line;
    }
    return lines.join(u'\n');
  }
};

// The combo box whose drop-down list the view is, if it is one: the view stands in the list's popup
// frame, whose parent is the combo box.
QComboBox* ComboOfPopup(QObject* view) {
  auto* list = qobject_cast<QAbstractItemView*>(view);
  if (!list || !list->parentWidget()) return nullptr;
  auto* combo = qobject_cast<QComboBox*>(list->parentWidget()->parentWidget());
  return combo && combo->view() == list ? combo : nullptr;
}

TAccessibleRows ComboRows(QComboBox* combo) {
  TAccessibleRows rows;
  rows.count = [combo] { return combo->count(); };
  rows.text = [combo](int index) { return combo->itemText(index); };
  // Where the row stands in the open list; nowhere while the list is closed.
  rows.rect = [combo](int index) {
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) return QRect();
    return RowInControl(*view, view->visualRect(view->model()->index(index, combo->modelColumn(), view->rootIndex())));
  };
  rows.selected = [combo] {
    QAbstractItemView* view = combo->view();
    return view->isVisible() && view->currentIndex().isValid() ? view->currentIndex().row() : combo->currentIndex();
  };
  rows.select = [combo](int index) {
    if (index == combo->currentIndex() || index >= combo->count()) return;
    // As the user's pick in the open list: the list's change notice follows.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  };
  return rows;
}

// The drop-down list of a combo box: a list named as the combo box, the combo box's child (not a window
// of its own), its items list items that their action chooses. It shows only while the list is open.
class TComboPopupAccessible : public TAccessibleRowList {
 public:
  TComboPopupAccessible(QAbstractItemView* view, QComboBox* combo)
      : TAccessibleRowList(view, QAccessible::List, ComboRows(combo)), combo_(combo) {}
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(combo_); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QAccessible::queryAccessibleInterface(combo_)->text(QAccessible::Name);
    return TAccessibleRowList::text(t);
  }

 private:
  QPointer<QComboBox> combo_;
};

// A drop-down list: a combo box named by its label, its value the chosen item (also as its text, as a
// screen reader reads a drop-down list's shown text), expanded while its list is open, its one child
// that list.
class TComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override { return index == 0 ? List() : nullptr; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == List() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* list = List();
    return list->rect().contains(x, y) ? list : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    if (t == QAccessible::Value) return Shown();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = HasKeyboard(*widget());
    state.expandable = true;
    state.expanded = Combo()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The shown text, read-only.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString shown = Shown();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }
  QStringList actionNames() const override { return {showMenuAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction()) return;
    QPointer<QComboBox> combo = Combo();
    RunAccessibleAction(combo, [combo] {
      if (combo && combo->isEnabled()) combo->showPopup();
    });
  }

 protected:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
  QAccessibleInterface* List() const { return QAccessible::queryAccessibleInterface(Combo()->view()); }

 private:
  QString Shown() const { return Combo()->currentText(); }
};

// A drop-down list whose text can be typed: as the one above, with its edit field as one more child
// after the list (read and edited through Qt's own interface of the field). The field holds the focus
// that the combo box is given, and is the one read as focused.
class TEditableComboBoxAccessible : public TComboBoxAccessible {
 public:
  using TComboBoxAccessible::TComboBoxAccessible;
  int childCount() const override { return Field() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 1) return Field();
    return TComboBoxAccessible::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child != nullptr && child == Field()) return 1;
    return TComboBoxAccessible::indexOfChild(child);
  }
  QAccessible::State state() const override {
    QAccessible::State state = TComboBoxAccessible::state();
    if (Field()) state.focused = false;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return nullptr;  // the field's own text interface holds it
    return TComboBoxAccessible::interface_cast(type);
  }
  QAccessibleInterface* Field() const {
    QLineEdit* field = Combo()->lineEdit();
    return field ? QAccessible::queryAccessibleInterface(field) : nullptr;
  }
};

class TButtonRowAccessible : public QAccessibleWidget {
 public:
  explicit TButtonRowAccessible(QDialogButtonBox* row) : QAccessibleWidget(row, QAccessible::Pane) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = QApplication::focusWidget() == widget();
    return state;
  }
};

TAccessibleRows ListBoxRows(TListBox* list) {
  TAccessibleRows rows;
  rows.count = [list] { return list->Count(); };
  rows.text = [list](int index) {
    // A list whose items do not read well as they stand can supply other words for the reader
    // through OnAccessibleText.
    return ToQt(list->OnAccessibleText ? list->OnAccessibleText(index) : list->Item(index));
  };
  rows.rect = [list](int index) {
    // Rows have equal height and are counted from the first one shown. With a height of 16 and a
    // top index of 10, row 12 starts at y = 32, while row 9 starts at -16 and ends at the upper
    // edge, so it counts as out of view. A row partly in view keeps its full rectangle.
    const QRect row(0, (index - list->TopIndex()) * list->ItemHeight(), list->width(), list->ItemHeight());
    return row.intersects(list->rect()) ? row : QRect();
  };
  rows.selected = [list] { return list->ItemIndex(); };
  rows.select = [list](int index) {
    if (!list->isEnabled()) return;
    list->SetItemIndex(index);
    // The handler runs after the index has been set, so that a choice made by a reader is followed
    // by the same change handler that the window has installed.
    if (list->OnChange) Application().Guarded(list->OnChange);
  };
  return rows;
}

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
  if (auto* source = dynamic_cast<TAccessibleSource*>(object)) return source->CreateAccessible();
  // A notebook is a list of pages, each named by the window; the page not shown is invisible. One whose
  // tabs are buttons beside it holds its pages as panels, the buttons being the tabs.
  if (auto* notebook = dynamic_cast<TNotebook*>(object)) return new TNotebookAccessible(notebook);
  if (object->isWidgetType() && dynamic_cast<TNotebook*>(object->parent())) {
    return new TNotebookPageAccessible(static_cast<QWidget*>(object));
  }
  if (auto* form = dynamic_cast<TForm*>(object)) return new TFormAccessible(form);
  if (object->isWidgetType() && object->property(kPicture).toBool()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  }
  if (auto* button = dynamic_cast<TSpeedButton*>(object)) return new TSpeedButtonAccessible(button);
  if (auto* label = dynamic_cast<TLabel*>(object)) return new TLabelAccessible(label);
  if (auto* memo = dynamic_cast<TMemo*>(object)) return new TMemoAccessible(memo);
  if (auto* image = dynamic_cast<TImage*>(object)) {
    if (const TPictureWordsLink* words = ChildOfType<TPictureWordsLink>(image)) {
      return new TAccessibleRowList(image, QAccessible::Graphic, PictureWordsRows(words));
    }
    return new TImageAccessible(image);
  }
  if (auto* list = dynamic_cast<TListBox*>(object))
    return new TAccessibleRowList(list, QAccessible::List, ListBoxRows(list));
  // A row of dialog buttons (a message box's): a plain panel, focused only when it holds the keyboard
  // itself, not through the button it passes the keyboard to.
  if (auto* row = qobject_cast<QDialogButtonBox*>(object)) return new TButtonRowAccessible(row);
  // Every drop-down list (ours and the drive list), and the list it drops down.
  if (QComboBox* combo = ComboOfPopup(object)) {
    return new TComboPopupAccessible(static_cast<QAbstractItemView*>(object), combo);
  }
  if (auto* combo = dynamic_cast<QComboBox*>(object)) {
    if (combo->isEditable()) return new TEditableComboBoxAccessible(combo);
    return new TComboBoxAccessible(combo);
  }
  return nullptr;
}

}  // namespace

bool HasKeyboard(const QWidget& control) {
  if (!control.hasFocus()) return false;
  const QWidget* popup = QApplication::activePopupWidget();
  return !popup || popup == control.window();
}

void InstallAccessibleFactory() {
  QAccessible::installFactory(&Factory);
  InstallAccessibleEventGuard();
}

// A timer of zero lets the reader's request return before the action starts; an action that opens
// a modal window would otherwise keep the reader waiting until it closes. Qt drops the call if the
// context is destroyed first, which protects only the context: anything else the action uses needs
// a guard of its own.
void RunAccessibleAction(QObject* context, std::function<void()> action) {
  QTimer::singleShot(0, context, [action = std::move(action)] { Application().Guarded(action); });
}

TAccessibleRowList::TAccessibleRowList(QWidget* widget, QAccessible::Role role, TAccessibleRows rows)
    : QAccessibleWidget(widget, role), rows_(std::move(rows)) {}

// The rows hold a bare pointer to this list, so they are deleted before it goes.
TAccessibleRowList::~TAccessibleRowList() { DropRowsFrom(0); }

void TAccessibleRowList::DropRowsFrom(int count) const {
  while (static_cast<int>(rowIds_.size()) > count) {
    const QAccessible::Id id = rowIds_.back();
    rowIds_.pop_back();
    // An id of 0 marks a row that was never asked for and has no interface. Otherwise the call
    // takes the row out of Qt's register and deletes it, so no pointer to it may be used
    // afterwards.
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

// Makes a row's interface at its first request and returns the same one afterwards. In a fresh
// list a request for row 4 extends the ids to five entries, the first four of them 0, and makes
// only that row. An interface stands for a position, not for an item: when the items change, it
// reads the new text at its index.
QAccessibleInterface* TAccessibleRowList::Row(int index) const {
  const int count = rows_.count();
  // Rows past the present end go first: if ten rows have become three, those at 3 to 9 are deleted
  // and would be made anew should the list grow again.
  DropRowsFrom(count);
  if (index < 0 || index >= count) return nullptr;
  if (static_cast<int>(rowIds_.size()) <= index) rowIds_.resize(static_cast<std::size_t>(index) + 1, 0);
  QAccessible::Id& id = rowIds_[static_cast<std::size_t>(index)];
  if (id == 0) id = QAccessible::registerAccessibleInterface(new TAccessibleRow(this, index));
  return QAccessible::accessibleInterface(id);
}

int TAccessibleRowList::childCount() const { return rows_.count(); }

QAccessibleInterface* TAccessibleRowList::child(int index) const { return Row(index); }

// Looks only among rows already made, and makes none: a row that a caller can hold must have come
// from Row.
int TAccessibleRowList::indexOfChild(const QAccessibleInterface* child) const {
  for (std::size_t i = 0; i < rowIds_.size(); ++i) {
    if (rowIds_[i] != 0 && QAccessible::accessibleInterface(rowIds_[i]) == child) return static_cast<int>(i);
  }
  return -1;
}

// Tries the rows in turn and stops at the first that contains the point. Rows out of view have
// empty rectangles, which contain no point, so a closed drop-down list never yields a row here.
QAccessibleInterface* TAccessibleRowList::childAt(int x, int y) const {
  const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < rows_.count(); ++i) {
    if (rows_.rect(i).contains(local)) return Row(i);
  }
  return nullptr;
}

QString TAccessibleRowList::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return widget()->accessibleName();
  return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleRowList::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.focused = HasKeyboard(*widget());
  if (rows_.focusable && state.focused) {
    const int selected = rows_.selected();
    if (selected >= 0 && selected < rows_.count()) state.focused = false;
  }
  return state;
}

QRect RowInControl(const QAbstractScrollArea& control, const QRect& inViewport) {
  if (!inViewport.intersects(control.viewport()->rect())) return QRect();
  return QRect(control.viewport()->mapTo(&control, inViewport.topLeft()), inViewport.size());
}

// Announces only that the children have changed; the rows are brought up to date when the reader
// next asks for one. Call it after the change, so that the reader finds the new count.
void NotifyRowsChanged(QWidget* list) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(list, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

// Reports the chosen row itself rather than the list, so that its text is read out. A negative
// row, meaning none, and a row past the end are passed over in silence.
void NotifyRowSelected(QWidget* list, int row) {
  if (!QAccessible::isActive() || row < 0) return;
  auto* rows = dynamic_cast<TAccessibleRowList*>(QAccessible::queryAccessibleInterface(list));
  if (!rows) return;
  QAccessibleInterface* item = rows->Row(row);
  if (!item) return;
  QAccessibleEvent selection(item, QAccessible::Selection);
  QAccessible::updateAccessibility(&selection);
  // Focus is announced only when the list has it; otherwise a change made by the program would
  // draw the reader away from the control in use.
  if (list->hasFocus()) {
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

void Announce(QWidget& source, const std::string& message) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&source))
    ui::Announce(*reader, ToQt(message));
}

void NotifyNameChanged(QWidget& control) {
  // With an accessible name set, the caption is not what readers are given, so a new caption does
  // not change the name.
  if (!QAccessible::isActive() || !control.accessibleName().isEmpty()) return;
  QAccessibleEvent event(&control, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

namespace {

// The link of a label to a control it describes; a child of the label, so it goes with it.
class TDescriptionLink : public QObject {
 public:
  TDescriptionLink(TLabel& label, QWidget& control) : QObject(&label), control_(&control) {}
  QWidget* Control() const { return control_; }

 private:
  // The control may be destroyed before the label, and the pointer then becomes null instead of
  // dangling.
  QPointer<QWidget> control_;
};

void DescribeWithCaption(QWidget& control, const TLabel& label) {
  // Qt announces a new description itself.
  control.setAccessibleDescription(TLabelAccessible::WithoutShortcutMark(ToQt(label.Caption())));
}

}  // namespace

// Sets the description at once and leaves a link behind, by which NotifyCaptionChanged can renew
// it. Each call adds a link, so one label can describe more than one control.
void DescribeByLabel(QWidget& control, TLabel& label) {
  new TDescriptionLink(label, control);
  DescribeWithCaption(control, label);
}

void NotifyCaptionChanged(TLabel& label) {
  NotifyNameChanged(label);
  for (QObject* child : label.children()) {
    const auto* link = dynamic_cast<const TDescriptionLink*>(child);  // no meta-object: found by its C++ type
    if (link && link->Control()) DescribeWithCaption(*link->Control(), label);
  }
}

void ActAsPageTab(TSpeedButton& tab, TNotebook& notebook, int page) {
  new TPageTabLink(tab, notebook, page);
  notebook.setProperty(kTabbedByButtons, true);
  // The tab whose page comes or goes announces its new selected state (a selection event, which the
  // bridge to the accessibility bus sends on as the change of the "selected" state).
  QObject::connect(&notebook, &QStackedWidget::currentChanged, &tab,
                   [&tab, page, shown = notebook.PageIndex()](int index) mutable {
                     const bool changed = (shown == page) != (index == page);
                     shown = index;
                     if (!changed || !QAccessible::isActive()) return;
                     QAccessibleEvent event(&tab, QAccessible::Selection);
                     QAccessible::updateAccessibility(&event);
                   });
}

void NotifyPageShown(TNotebook& notebook, int hidden, int shown) {
  if (!QAccessible::isActive() || TabbedByButtons(&notebook)) return;
  for (const int index : {hidden, shown}) {
    if (QWidget* page = notebook.widget(index)) {
      QAccessibleEvent event(page, QAccessible::Selection);
      QAccessible::updateAccessibility(&event);
    }
  }
}

void ReadAsPicture(QWidget& widget) { widget.setProperty(kPicture, true); }

void ReadAsDecoration(QWidget& widget) { widget.setProperty(kDecoration, true); }

bool Required(const QWidget& field) { return field.property(kRequired).toBool(); }

void SetRequired(QWidget& field, bool required) {
  if (Required(field) == required) return;
  field.setProperty(kRequired, required);
  if (!QAccessible::isActive()) return;
  QAccessibleEvent described(&field, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
  if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&field)) {
    SendStateChanged(*reader, "required", required);
  }
}

QString DescriptionWithRequired(const QWidget& field, const QString& description) {
  if (!Required(field)) return description;
  return description.isEmpty() ? QStringLiteral("required") : description + QStringLiteral(", required");
}

void ReadPictureWords(TImage& picture, const std::string& name, std::vector<TPictureText> texts) {
  new TPictureWordsLink(picture, std::move(texts));  // before anything makes the picture's interface
  SetAccessibleName(picture, name);
}

void SetAccessibleName(QWidget& widget, const std::string& name) { widget.setAccessibleName(ToQt(name)); }

// Turns a caption into a name that reads well: the shortcut mark goes, then blanks at the end, one
// closing tail, and the blanks before that tail. "&Width :-" becomes "Width :-", then "Width " and
// finally "Width". Only one tail is taken off, so "More...:" keeps its dots.
std::string LabelName(const std::string& caption) {
  std::string name;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" stands for one "&"
    name += caption[i];
  }
  const auto ends = [&](const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (const char* tail : {":-", ":", "..."}) {
    if (ends(tail)) {
      name.erase(name.size() - std::string(tail).size());
      break;
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Copies the caption as it is now. Unlike a description set by DescribeByLabel, the name does not
// follow later changes of the label, so call this again after one.
void NameByLabel(QWidget& control, const TLabel& label) { SetAccessibleName(control, LabelName(label.Caption())); }

void ReadHeadingsWithoutMark(TListBox& list) {
  list.OnAccessibleText = [&list](int index) {
    const std::string& row = list.Item(index);
    return row.starts_with('~') ? row.substr(1) : row;
  };
}

}  // namespace kuc::ui
