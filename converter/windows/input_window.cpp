#include "converter/windows/input_window.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "converter/data/data_file.h"
#include "converter/data/data_file_fingerprint.h"
#include "converter/data/data_file_reader.h"
#include "converter/data/wording.h"
#include "converter/settings/converter_settings.h"
#include "converter/settings/last_conversion.h"
#include "converter/windows/output_window.h"
#include "converter/windows/window_skins.h"
#include "platform/files/buffered_source.h"
#include "platform/files/paths.h"
#include "platform/files/read_only_file.h"
#include "platform/registry/hive_reports.h"
#include "platform/ui/accessible.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

namespace kuc::windows {
namespace {

// After the data file was replaced under a chosen unit: what is gone, as the lists showed it.
std::string UnitGoneMessage(const std::string& category, const std::string& unit, bool categoryKept) {
  if (!categoryKept) {
    return "The data file has been replaced, and the category '" + category +
           "' is no longer in it.  Choose the category and the unit again.";
  }
  return "The data file has been replaced, and the unit '" + unit + "' of the category '" + category +
         "' is no longer in it.  Choose the unit again.";
}

}  // namespace

TInForm::TInForm(ConverterState& state) : TFramedForm(state, 1), FSpinEdit1(this, state.decimalSeparator) {
  Design();
  // The labels of the quantity and the lists are part of the skin's picture: named here for screen readers.
  ui::SetAccessibleName(FSpinEdit1, "Quantity");
  ui::SetAccessibleName(ItemList, "Unit");
  ui::SetAccessibleName(CatList, "Category");
  ui::SetAccessibleName(Button1, "Convert");
  GreyHead.raise();
  setTabOrder(&CatList, &ItemList);
  setTabOrder(&ItemList, &FSpinEdit1);

  CatList.OnChange = [this] { CatListChange(); };
  ItemList.OnChange = [this] { ItemListChange(); };
  Button1.OnClick = [this] { Button1Click(); };
  // Enter that the lists and the quantity field pass on reaches the window.
  OnKeyDown = [this](int key) { ListKeyDown(key); };
  BindFrame();
  CentreOnScreen();
}

void TInForm::BindFrame() {
  // Dragging by the window and its picture; other buttons are ignored.
  Image1.OnMouseDown = [this](ui::TMouseButton button, ui::TShiftState, int x, int y) { DragDown(button, x, y); };
  Image1.OnMouseMove = [this](ui::TShiftState, int, int) { DragMove(); };
  Image1.OnClick = [this] { DragEnd(); };
  OnMouseDown = Image1.OnMouseDown;
  OnMouseMove = Image1.OnMouseMove;
  OnClick = Image1.OnClick;
}

void TInForm::ShowHiveReports() {
  // A hive that could not be read was set aside and started afresh: the user hears of it once.
  for (const std::string& report : registry::TakeHiveReports())
    ui::MessageDlg(report, ui::TMsgDlgType::Warning, ui::mbOK, 4);
}

std::string TInForm::DataFile() const { return data::DataFilePath(state_.programFolder); }

void TInForm::FormCreate() {
  ResetDrag();
  state_.settings = settings::ReadStartupSettings(state_.programFolder);
  ShowHiveReports();
  if (const auto painted = ReadSkinAtCreation(*this, state_); !painted) {
    ui::ShowErrorBox(painted.error().message);
    PaintFromBuiltInSkin(*this);
  }
  unitIndex_.clear();
  ui::Application().SetHelpFile(files::AppendFileName(state_.programFolder, "kavrin_uc.hlp"));

  // Anything at the data file's name that cannot be read (a folder, say) is that file's error, below.
  if (!files::NameExists(DataFile())) {
    ui::ShowErrorBox(data::MakeError(data::ReadError::NoDataFile).message);
    SetDataControlsEnabled(false);
    return;
  }
  // The category list and the chosen category's units come from one read of the file.
  std::optional<StartupFiles> ownStartup;
  StartupFiles& startup = state_.startup ? *state_.startup : ownStartup.emplace();
  const Result<files::MemorySource, std::string> file = startup.DataFile(DataFile());
  if (!file) {
    ui::ShowErrorBox(file.error());
    return;
  }
  FillCategoryList(data::DataFileFingerprint(*file), data::ReadCategories(*file));
  SelectAtStartUp(*file);
}

void TInForm::SelectAtStartUp(const files::ByteSource& file) {
  if (CatList.Count() == 0) return;
  // Where the user left off, when the data still has that category and unit.
  if (const std::optional<settings::LastConversion> last = settings::ReadLastConversion();
      last && SelectByName(last->category, last->unitName, file)) {
    RestoreQuantity(last->quantity);
    return;
  }
  CatList.SetItemIndex(0);
  ListUnitsOf(file);
}

void TInForm::FillCategoryList(std::optional<std::uint64_t> fingerprint, const data::CategoryNames& read) {
  listsRead_ = fingerprint;
  CatList.AddAll(read.names);
  if (read.error) ui::ShowErrorBox(read.error->message);
}

void TInForm::RestoreQuantity(double quantity) {
  // The quantity as the user typed it, in plain decimals (0.004 rather than 0.00, 12.75431 rather than
  // 12.75), then the field's own rule for the unit's limits: only a quantity outside them changes.
  std::array<char, 400> text{};  // the longest plain form of a double, 5e-324, takes 327 characters
  const auto written = std::to_chars(text.data(), text.data() + text.size(), quantity, std::chars_format::fixed);
  if (written.ec != std::errc()) return;
  std::string typed(text.data(), written.ptr);
  std::replace(typed.begin(), typed.end(), '.', state_.decimalSeparator);
  FSpinEdit1.SetText(typed);
  FSpinEdit1.BringWithinLimits();
}

bool TInForm::SelectByName(const std::string& category, const std::string& unitName, const files::ByteSource& file) {
  if (CatList.Count() == 0) return false;
  int place = 0;
  while (place < CatList.Count() && CatList.Item(place) != category) ++place;
  const bool categoryFound = place < CatList.Count();
  CatList.SetItemIndex(categoryFound ? place : 0);
  ListUnitsOf(file);
  if (!categoryFound) return false;
  for (std::size_t i = 0; i < unitIndex_.size(); ++i) {
    if (unitIndex_[i].storedName != unitName) continue;
    if (ItemList.ItemIndex() != static_cast<int>(i)) {
      ItemList.SetItemIndex(static_cast<int>(i));
      ItemListChange();
    }
    return true;
  }
  return false;
}

TInForm::ListsAfterCheck TInForm::CheckListsAgainstDataFile() {
  // A file that cannot be opened has no positions to mix up: the next read reports it.
  const Result<files::ReadOnlyFile, std::string> opened = files::ReadOnlyFile::Open(DataFile());
  if (!opened) return ListsAfterCheck::Unchanged;
  const files::BufferedSource file(*opened);
  const std::uint64_t now = data::DataFileFingerprint(file);
  if (now == listsRead_) return ListsAfterCheck::Unchanged;
  data::CategoryNames read = data::ReadCategories(file);
  // Nor has one whose header is refused: every read stops at the header and says so.
  if (read.error && read.names.empty()) return ListsAfterCheck::Unchanged;
  const std::string category = SelectedCategory();
  const int selected = ItemList.ItemIndex();
  const std::string unitName = selected >= 0 && selected < static_cast<int>(unitIndex_.size())
                                   ? unitIndex_[static_cast<std::size_t>(selected)].storedName
                                   : std::string();
  CatList.Clear();
  ItemList.Clear();
  unitIndex_.clear();
  FillCategoryList(now, read);
  // The quantity's text is untouched: the unit now chosen brings it within its limits, if it must.
  const bool kept = SelectByName(category, unitName, file) && !unitName.empty();
  return kept ? ListsAfterCheck::ReadAgain : ListsAfterCheck::ChoiceLost;
}

bool TInForm::RequestFollowsDataFile() {
  switch (CheckListsAgainstDataFile()) {
    case ListsAfterCheck::Unchanged: return true;
    case ListsAfterCheck::ReadAgain:
      state_.request.sourcePosition = unitIndex_[static_cast<std::size_t>(ItemList.ItemIndex())].position;
      return true;
    case ListsAfterCheck::ChoiceLost: break;
  }
  return false;
}

void TInForm::CatListChange() {
  const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(DataFile());
  if (!file) {
    ui::ShowErrorBox(file.error());
    return;
  }
  ListUnitsOf(files::BufferedSource(*file));
}

void TInForm::ListUnitsOf(const files::ByteSource& file) {
  ItemList.Clear();
  unitIndex_.clear();
  const auto units = data::ReadUnits(file, CatList.Text(), CatList.ItemIndex());
  if (!units) {
    ui::ShowErrorBox(units.error().message);
    return;
  }
  for (const data::UnitEntry& unit : *units) {
    ItemList.Add(data::Plural(unit.name, 2));
    unitIndex_.push_back({unit.position, unit.minValue, unit.maxValue, unit.name});
  }
  if (ItemList.Count() > 0) {
    ItemList.SetItemIndex(0);
    ItemListChange();
  }
}

void TInForm::ItemListChange() {
  const int selected = ItemList.ItemIndex();
  if (selected < 0 || selected >= static_cast<int>(unitIndex_.size())) return;
  const UnitIndexEntry& unit = unitIndex_[static_cast<std::size_t>(selected)];
  FSpinEdit1.SetMinValue(static_cast<float>(unit.minValue));
  FSpinEdit1.SetMaxValue(static_cast<float>(unit.maxValue));
  // As leaving the field does: a quantity inside the new limits stays exactly as typed.
  FSpinEdit1.BringWithinLimits();
}

void TInForm::Button1Click() {
  const int selected = ItemList.ItemIndex();
  // With no unit to convert from, the command does nothing: the window stays.
  if (selected < 0 || selected >= static_cast<int>(unitIndex_.size()) || !output_) return;
  // A text that is no number (pasted "abc", "1e400") is never converted: the field refuses it as it
  // refuses a character, and keeps it for the user to mend.
  if (!FSpinEdit1.TypedValue()) {
    ui::Beep();
    FSpinEdit1.setFocus(Qt::OtherFocusReason);
    FSpinEdit1.SelectAll();
    return;
  }
  // A replaced data file is read again first; when the chosen unit is gone from it, the window says so
  // and stays with the new lists, and nothing is converted from another unit than the user chose.
  const std::string category = CatList.Text();
  const std::string unitShown = ItemList.Text();
  if (!ListsMatchDataFile()) {
    ui::ShowErrorBox(UnitGoneMessage(category, unitShown, SelectedCategory() == category));
    return;
  }
  // Enter in the field converts without leaving it: a quantity outside the unit's limits is brought
  // within them first, as leaving the field does, so that no unit is converted from a quantity it cannot
  // hold (-300 typed for kelvins, 0 and above, converts as 0.00, which the field then shows).
  FSpinEdit1.BringWithinLimits();
  const std::optional<double> quantity = FSpinEdit1.TypedValue();
  if (!quantity) return;
  const UnitIndexEntry& unit = unitIndex_[static_cast<std::size_t>(ItemList.ItemIndex())];
  output_->CreateIfNotYet();
  output_->ShowResultSentence(CatList.Text(), *quantity, unit.storedName);
  state_.request = {unit.position, *quantity};
  state_.lastConversion = settings::LastConversion{CatList.Text(), unit.storedName, *quantity};
  Hide();
  output_->move(pos());
  output_->Show();
}

void TInForm::ListKeyDown(int key) {
  // Enter in either list or in the quantity field converts, as the Convert button does.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Button1.Enabled()) Button1Click();
}

void TInForm::Configure1Click() {
  ShowPreferencesWindow();
  // A Download may have replaced the data file (or made the first one): the lists follow it at once.
  FollowDataFile();
}

void TInForm::AfterRatesUpdate() { FollowDataFile(); }

void TInForm::FollowDataFile() {
  ListsMatchDataFile();
  SetDataControlsEnabled(files::FileExists(DataFile()));
}

void TInForm::SetDataControlsEnabled(bool enabled) {
  FSpinEdit1.SetEnabled(enabled);
  ItemList.SetEnabled(enabled);
  CatList.SetEnabled(enabled);
  Button1.SetEnabled(enabled);
}

Result<bool, skins::SkinProblem> TInForm::ReadSkin(const std::string& path) { return ReadSkinFile(*this, path); }

}  // namespace kuc::windows
