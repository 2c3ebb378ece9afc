#include "ui/combo_box.h"

namespace kuc::ui {
namespace {

// Upper case of a Windows-1252 letter: a-z, the accented letters 0xE0-0xFE (not 0xF7), and the three of
// 0x9A, 0x9C, 0x9E, 0xFF that have capitals elsewhere in the code page.
unsigned char Folded(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

}  // namespace

bool SortsBefore(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Folded(static_cast<unsigned char>(a[i]));
    const unsigned char y = Folded(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

TComboBox::TComboBox(QWidget* parent) : TWinControl<QComboBox>(parent) {
  setEditable(false);
  setMaxVisibleItems(8);
  connect(this, &QComboBox::activated, [this](int) {
    if (OnChange) Application().Guarded(OnChange);
  });
}

int TComboBox::Add(const std::string& item) {
  int at = count();
  if (sorted_) {
    at = 0;
    while (at < count() && !SortsBefore(item, Item(at))) ++at;
  }
  insertItem(at, ToQt(item));
  return at;
}

void TComboBox::Clear() { clear(); }

std::string TComboBox::Item(int index) const { return FromQt(itemText(index)); }

std::string TComboBox::Text() const { return FromQt(currentText()); }

}  // namespace kuc::ui
