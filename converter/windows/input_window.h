// TInForm: the input window "Enter Known Data", the program's main window. The user types a quantity,
// chooses a category and the unit the quantity is in, and asks for the conversion; the window then hides
// and the output window takes its place. Its creation is the program's start-up: it reads the settings,
// paints itself from the skin, sets the help file and fills the category list from the data file.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "controls/decimal_spin_edit.h"
#include "skins/skin_file.h"
#include "ui/combo_box.h"
#include "windows/framed_form.h"

namespace kuc::windows {

class TOutForm;

// One unit of the chosen category, as the window keeps it beside its list entry: the record position,
// the limits and the name as stored (for the result sentence).
struct UnitIndexEntry {
  std::uint32_t position = 0;
  std::int32_t minValue = 0;
  std::int32_t maxValue = 0;
  std::string storedName;
};

class TInForm : public TFramedForm {
 public:
  explicit TInForm(ConverterState& state);

  void SetOutputWindow(TOutForm* output) { output_ = output; }

  controls::TFSpinEdit FSpinEdit1;
  ui::TComboBox ItemList{this};
  ui::TComboBox CatList{this};
  controls::TColStyleSpeed Button1{this};

  // Start-up, as the window's creation runs it.
  void FormCreate();
  void CatListChange();
  void ItemListChange();
  void Button1Click();
  // The window's key-down, for the keys its lists and its quantity field pass on: Enter converts.
  void ListKeyDown(int key);
  void Configure1Click() override;

  // Paints the window from a skin file.
  Result<bool, skins::SkinProblem> ReadSkin(const std::string& path);

  const std::vector<UnitIndexEntry>& UnitIndex() const { return unitIndex_; }
  std::string SelectedCategory() const { return CatList.ItemIndex() >= 0 ? CatList.Text() : std::string(); }

 private:
  void BindFrame();
  void SetDataControlsEnabled(bool enabled);
  void ShowHiveReports();
  std::string DataFile() const;

  TOutForm* output_ = nullptr;
  std::vector<UnitIndexEntry> unitIndex_;
};

}  // namespace kuc::windows
