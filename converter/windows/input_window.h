// TInForm: the input window "Enter Known Data", the program's main window. The user types a quantity,
// chooses a category and the unit the quantity is in, and asks for the conversion; the window then hides
// and the output window takes its place. Its creation is the program's start-up: it reads the settings,
// paints itself from the skin, sets the help file and fills the category list from the data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/controls/decimal_spin_edit.h"
#include "converter/data/data_file_reader.h"
#include "converter/skins/skin_file.h"
#include "converter/windows/framed_form.h"
#include "platform/base/result.h"
#include "platform/ui/combo_box.h"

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

  controls::TFSpinEdit FSpinEdit1;  // the quantity to convert
  ui::TComboBox ItemList{this};
  ui::TComboBox CatList{this};
  controls::TColStyleSpeed Button1{this};  // "Convert": shows the quantity in the other units

  // Start-up, as the window's creation runs it.
  void FormCreate();
  void CatListChange();
  void ItemListChange();
  void Button1Click();
  // The window's key-down, for the keys its lists and its quantity field pass on: Enter converts.
  void ListKeyDown(int key);
  void Configure1Click() override;
  // The lists read again from the data file the exchange rates were taken into.
  void AfterRatesUpdate() override;

  // Paints the window from a skin file.
  Result<bool, skins::SkinProblem> ReadSkin(const std::string& path);

  const std::vector<UnitIndexEntry>& UnitIndex() const { return unitIndex_; }

  // Before the output window converts from the conversion request: when the data file has been replaced
  // since the request's position was read (a Download from the output window's menu), the lists are
  // read again and the request takes the chosen unit's position in the new file. Whether the request
  // names the unit the user chose, in the file as it is now.
  bool RequestFollowsDataFile();
  std::string SelectedCategory() const { return CatList.ItemIndex() >= 0 ? CatList.Text() : std::string(); }

 private:
  // Places every control and gives it its designed caption and properties (input_window_layout.cpp).
  void Design();
  void BindFrame();
  void SetDataControlsEnabled(bool enabled);
  // After the data file may have been replaced (or made): the lists read again from the file in use, and
  // the data controls enabled only while there is one.
  void FollowDataFile();
  // Fills CatList with the names read from the data file with this fingerprint; a read error is shown
  // after the names read before it are listed.
  void FillCategoryList(std::optional<std::uint64_t> fingerprint, const data::CategoryNames& read);
  // The first choice of the run: the last conversion's category and unit when the data still has them
  // (with its quantity), else the first category and its first unit.
  void SelectAtStartUp(const files::ByteSource& file);
  // Puts a stored quantity in the field, within the chosen unit's limits, with all its decimals.
  void RestoreQuantity(double quantity);
  // Chooses the category and, within it, the unit with these names as the user would; a category not
  // listed gives the first, a unit not listed the category's first. Whether both were found.
  bool SelectByName(const std::string& category, const std::string& unitName, const files::ByteSource& file);
  // When the data file is no longer the one the lists were read from, reads the lists again from it,
  // keeping the chosen category and unit by name and the quantity.
  enum class ListsAfterCheck {
    Unchanged,   // the file is the one the lists were read from (or has no lists to give)
    ReadAgain,   // read again, and the unit chosen before is chosen, with its new position
    ChoiceLost,  // read again, and the unit chosen before is gone: chosen as at start-up
  };
  ListsAfterCheck CheckListsAgainstDataFile();
  bool ListsMatchDataFile() { return CheckListsAgainstDataFile() != ListsAfterCheck::ChoiceLost; }
  void ShowHiveReports();
  std::string DataFile() const;
  // The category change's work on the data file it has opened.
  void ListUnitsOf(const files::ByteSource& file);

  TOutForm* output_ = nullptr;
  std::vector<UnitIndexEntry> unitIndex_;
  std::optional<std::uint64_t> listsRead_;  // the fingerprint of the data file the lists were read from
};

}  // namespace kuc::windows
