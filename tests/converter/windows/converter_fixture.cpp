/*
 * Gives a window test its own program folder, prefix and windows, and undoes the process-wide
 * changes afterwards. The constructor prepares the folder, KUC_PREFIX and the help handler; the
 * test then writes its files, and Start builds, creates and shows the windows. Convert drives the
 * input window as a user would. The environment and the application object outlive the fixture, so
 * the destructor resets them.
 */
#include "tests/converter/windows/converter_fixture.h"

#include <cstdlib>

#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/first_paint.h"
#include "tests/support/file_contents.h"

namespace kuc::test {

ConverterFixture::ConverterFixture() {
  folder_ = root_ / "program";
  std::filesystem::create_directories(folder_);
  // Copied into a string before setenv replaces the variable, since getenv's pointer need not stay
  // valid after that.
  if (const char* prefix = std::getenv("KUC_PREFIX")) oldPrefix_ = prefix;
  ::setenv("KUC_PREFIX", (root_ / "prefix").c_str(), 1);
  state_.programFolder = files::ToWindowsPath(folder_.string());
  ui::Application().ClearTerminated();
  ui::Application().SetHelpHandler([this](const std::string&, int context) { help_.push_back(context); });
}

ConverterFixture::~ConverterFixture() {
  // The windows go first, while the prefix and the help handler they ran with are still in place.
  windows_.reset();
  ui::Application().SetHelpHandler(nullptr);
  if (oldPrefix_.empty()) {
    ::unsetenv("KUC_PREFIX");
  } else {
    ::setenv("KUC_PREFIX", oldPrefix_.c_str(), 1);
  }
  ui::Application().ClearTerminated();
}

void ConverterFixture::WriteDataFile(const std::vector<data::CategoryRecord>& categories) {
  WriteBytes(folder_ / "datafile.kcd", DataFileBytes(categories));
}

void ConverterFixture::WriteSkin(const TestSkin& skin, const std::string& fileName) {
  WriteBytes(folder_ / fileName, SkinBytes(skin));
}

std::string ConverterFixture::ProgramFile(const std::string& name) const {
  return files::AppendFileName(state_.programFolder, name);
}

void ConverterFixture::MakeWindows(bool buildPreferences) {
  windows_ = std::make_unique<windows::ConverterWindows>(state_);
  input_ = &windows_->input;
  output_ = &windows_->output;
  preferences_ = buildPreferences ? &windows_->Preferences() : nullptr;
  about_ = &windows_->about;
}

void ConverterFixture::Start() {
  MakeWindows();
  windows_->Create();
  input_->Show();
}

void ConverterFixture::StartAsTheProgramDoes() {
  MakeWindows(false);
  windows_->CreateShownWindows();
  input_->Show();
  ui::AfterFirstPaint(*input_, [this] { windows_->CreateHiddenWindows(); });
}

void ConverterFixture::Convert(double quantity, int category, int unit) {
  // The category is set before the unit because the unit's position counts within that category's
  // list.
  input_->CatList.SetItemIndex(category);
  input_->CatListChange();
  input_->ItemList.SetItemIndex(unit);
  input_->ItemListChange();
  input_->FSpinEdit1.SetValue(quantity);
  input_->Button1Click();
}

data::CategoryRecord CategoryOf(const std::string& name, int units) {
  data::CategoryRecord category{name, {}};
  for (int i = 0; i < units; ++i) category.units.push_back(Unit("unit " + std::to_string(i), i + 1.0));
  return category;
}

}  // namespace kuc::test
