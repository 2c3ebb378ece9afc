// TEditableComboBox: a combo box whose text can also be typed (the platform's drop-down style), with the
// list's entries to choose from. Text() is what the field shows, chosen or typed.
#pragma once

#include "platform/ui/combo_box.h"

namespace kuc::ui {

class TEditableComboBox : public TComboBox {
 public:
  explicit TEditableComboBox(QWidget* parent) : TComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
  }
};

}  // namespace kuc::ui
