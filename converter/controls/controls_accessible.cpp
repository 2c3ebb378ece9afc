// The custom controls as a screen reader reads them: the quantity field as a spin button with its
// value, limits and editable text; the result list with one list item per line, read as the clipboard
// would hold it and copied by its default action; the group box as a named group.
#include <QAccessibleValueInterface>
#include <limits>

#include "converter/controls/decimal_spin_edit.h"
#include "converter/controls/icon_list.h"
#include "converter/controls/transparent_group.h"
#include "platform/ui/accessible_edit.h"
#include "platform/ui/text.h"

namespace kuc::controls {
namespace {

class TFSpinEditAccessible : public ui::TEditAccessible, public QAccessibleValueInterface {
 public:
  explicit TFSpinEditAccessible(TFSpinEdit* field) : ui::TEditAccessible(field, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return ui::TEditAccessible::interface_cast(type);
  }

  QVariant currentValue() const override { return Field()->Value(); }
  // A value set by the screen reader is written as the arrows write one: brought within the limits.
  void setCurrentValue(const QVariant& value) override {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok && !Field()->isReadOnly()) Field()->SetValue(number);
  }
  // The values the field takes (its rule for limits): one inside each limit, none on a side whose limit
  // is 0, and none at all when the limits are equal. A unit stored with the limits -1 and 0 (no
  // negative quantity) is read as 0 and up, with no maximum.
  QVariant maximumValue() const override {
    if (Unlimited() || Field()->MaxValue() == 0) return std::numeric_limits<double>::max();
    return static_cast<double>(Field()->MaxValue()) - 1;
  }
  QVariant minimumValue() const override {
    if (Unlimited() || Field()->MinValue() == 0) return std::numeric_limits<double>::lowest();
    return static_cast<double>(Field()->MinValue()) + 1;
  }
  QVariant minimumStepSize() const override { return static_cast<double>(Field()->Increment()); }

 private:
  TFSpinEdit* Field() const { return static_cast<TFSpinEdit*>(widget()); }
  bool Unlimited() const { return Field()->MinValue() == Field()->MaxValue(); }
};

ui::TAccessibleRows ResultRows(TListLab* list) {
  ui::TAccessibleRows rows;
  rows.count = [list] { return static_cast<int>(list->Captions().size()); };
  rows.text = [list](int index) {
    const std::string& row = list->Captions().at(static_cast<std::size_t>(index));
    return ui::ToQt(list->LineText ? list->LineText(row) : row);
  };
  rows.rect = [list](int index) {
    const QRect row(0, (index - list->TopItem()) * list->LineHeight(), list->Width(), list->LineHeight());
    return index >= list->TopItem() && row.intersects(list->rect()) ? row : QRect();
  };
  rows.selected = [list] { return list->ItemIndex(); };
  rows.select = [list](int index) { list->SetItemIndex(index); };
  rows.activate = [list](int index) {
    if (list->OnCopyLine) list->OnCopyLine(index);
  };
  rows.activateDescription = QStringLiteral("Copies the line to the clipboard");
  return rows;
}

// A group box: a group named by its caption. It is disabled only so that it takes no clicks (they go to
// the window's picture behind it); its controls are not unavailable, and it is not read as disabled.
class TTransGroupAccessible : public QAccessibleWidget {
 public:
  explicit TTransGroupAccessible(TTransGroup* group) : QAccessibleWidget(group, QAccessible::Grouping) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return ui::ToQt(static_cast<TTransGroup*>(widget())->Caption());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.disabled = widget()->parentWidget() && !widget()->parentWidget()->isEnabled();
    return state;
  }
};

}  // namespace

QAccessibleInterface* TFSpinEdit::CreateAccessible() {
  auto* made = new TFSpinEditAccessible(this);
  // The value follows the text: every change is announced as a change of value.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, Value());
    QAccessible::updateAccessibility(&event);
  });
  return made;
}

QAccessibleInterface* TListLab::CreateAccessible() {
  return new ui::TAccessibleRowList(this, QAccessible::List, ResultRows(this));
}

QAccessibleInterface* TTransGroup::CreateAccessible() { return new TTransGroupAccessible(this); }

}  // namespace kuc::controls
