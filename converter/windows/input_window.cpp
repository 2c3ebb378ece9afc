#include "windows/input_window.h"

#include "data/data_file.h"
#include "data/data_file_reader.h"
#include "data/wording.h"
#include "files/paths.h"
#include "files/read_only_file.h"
#include "registry/hive_reports.h"
#include "settings/converter_settings.h"
#include "ui/accessible.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "windows/window_skins.h"
#include "windows/output_window.h"

namespace kuc::windows {

TInForm::TInForm(ConverterState& state) : TFramedForm(state, 1), FSpinEdit1(this, state.decimalSeparator) {
  SetCaption("Enter Known Data");
  SetClientSize(263, 83);
  Image1.SetBounds(0, 0, 263, 83);
  Image1.SetAutoSize(true);
  FSpinEdit1.SetBounds(8, 24, 97, 21);
  FSpinEdit1.SetMinValue(-16777200);
  FSpinEdit1.SetMaxValue(16777200);
  FSpinEdit1.SetIncrement(1);
  FSpinEdit1.SetHint("Enter the quantity of the\nknown information here");
  ItemList.SetBounds(112, 24, 145, 21);
  ItemList.SetHint("Select here what scale the\ncurrent information is in");
  CatList.SetBounds(56, 56, 129, 21);
  CatList.SetSorted(true);
  CatList.SetHint("Select the type of data that you\nare converting between here");
  Button1.SetBounds(192, 57, 64, 19);
  Button1.SetNumGlyphs(2);
  Button1.SetHint("Click here to show this quanity in other scales");
  // The labels of the quantity and the lists are part of the skin's picture: named here for screen readers.
  ui::SetAccessibleName(FSpinEdit1, "Quantity");
  ui::SetAccessibleName(ItemList, "Unit");
  ui::SetAccessibleName(CatList, "Category");
  ui::SetAccessibleName(Button1, "Convert");
  FSpinEdit1.SetShowHint(true);
  ItemList.SetShowHint(true);
  CatList.SetShowHint(true);
  Button1.SetShowHint(true);
  GreyHead.raise();
  setTabOrder(&CatList, &ItemList);
  setTabOrder(&ItemList, &FSpinEdit1);

  CatList.OnChange = [this] { CatListChange(); };
  ItemList.OnChange = [this] { ItemListChange(); };
  Button1.OnClick = [this] { Button1Click(); };
  CatList.OnKeyDown = [this](int key) { ListKeyDown(key); };
  ItemList.OnKeyDown = [this](int key) { ListKeyDown(key); };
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
  for (const std::string& report : registry::TakeHiveReports()) ui::MessageDlg(report, ui::TMsgDlgType::Warning, ui::mbOK, 4);
}

std::string TInForm::DataFile() const { return data::DataFilePath(state_.programFolder); }

void TInForm::FormCreate() {
  ResetDrag();
  state_.settings = settings::ReadStartupSettings(state_.programFolder);
  ShowHiveReports();
  if (const auto painted = ReadSkin(state_.settings.CurrentSkin()); !painted) {
    ui::ShowErrorBox(painted.error().message);
    PaintFromBuiltInSkin(*this);
  }
  unitIndex_.clear();
  ui::Application().SetHelpFile(files::AppendFileName(state_.programFolder, "kavrin_uc.hlp"));

  if (!files::FileExists(DataFile())) {
    ui::ShowErrorBox(data::MakeError(data::ReadError::NoDataFile).message);
    SetDataControlsEnabled(false);
    return;
  }
  const data::CategoryNames read = data::ReadCategories(DataFile());
  for (const std::string& name : read.names) CatList.Add(name);
  if (read.error) ui::ShowErrorBox(read.error->message);
  if (CatList.Count() > 0) {
    CatList.SetItemIndex(0);
    CatListChange();
  }
}

void TInForm::CatListChange() {
  if (Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(DataFile()); !file) {
    ui::ShowErrorBox(file.error());
    return;
  }
  ItemList.Clear();
  unitIndex_.clear();
  const auto units = data::ReadUnits(DataFile(), CatList.Text(), CatList.ItemIndex());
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
  FSpinEdit1.SetValue(FSpinEdit1.Value());
}

void TInForm::Button1Click() {
  const int selected = ItemList.ItemIndex();
  // With no unit to convert from, the command does nothing: the window stays.
  if (selected < 0 || selected >= static_cast<int>(unitIndex_.size()) || !output_) return;
  const UnitIndexEntry& unit = unitIndex_[static_cast<std::size_t>(selected)];
  const double quantity = FSpinEdit1.Value();
  output_->Label1.SetCaption(
      data::ResultSentence(CatList.Text(), quantity, unit.storedName, state_.decimalSeparator));
  state_.request = {unit.position, quantity};
  Hide();
  output_->move(pos());
  output_->Show();
}

void TInForm::ListKeyDown(int key) {
  // Enter in either list converts, as the Convert button does (the quantity field refuses Enter).
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Button1.Enabled()) Button1Click();
}

void TInForm::Configure1Click() {
  ShowPreferencesWindow();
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
