/*
 * Links the four windows to one another and runs their creation in two steps over one shared
 * state, which must outlive them. CreateShownWindows comes first, because it fills the state's
 * startup files that CreateHiddenWindows drops once its windows are made.
 */
#include "converter/windows/converter_windows.h"

#include "platform/ui/application.h"

namespace kuc::windows {

ConverterWindows::ConverterWindows(ConverterState& state) : input(state), output(state, input), state_(state) {
  ui::Application().SetMainForm(&input);
  input.SetOutputWindow(&output);
  input.SetAboutWindow(&about);
  output.SetAboutWindow(&about);
  // Handed over as a function, so linking the windows does not yet build this one.
  input.SetPreferencesWindow([this]() -> TPrefForm& { return Preferences(); });
  output.SetPreferencesWindow([this]() -> TPrefForm& { return Preferences(); });
}

TPrefForm& ConverterWindows::Preferences() {
  if (!preferences_) {
    preferences_.emplace(state_, input, output);
    preferences_->SetAboutWindow(&about);
  }
  return *preferences_;
}

ConverterWindows::~ConverterWindows() {
  // Cleared only if it is still this input window, which is about to be destroyed.
  if (ui::Application().MainForm() == &input) ui::Application().SetMainForm(nullptr);
  ui::Application().OnActivate = nullptr;  // the notices went to one of these windows
  ui::Application().OnDeactivate = nullptr;
}

void ConverterWindows::ProgramEnding() {
  if (state_.lastConversion) settings::SaveLastConversion(*state_.lastConversion);
}

void ConverterWindows::Create() {
  CreateShownWindows();
  CreateHiddenWindows();
}

void ConverterWindows::CreateShownWindows() {
  state_.startup.emplace();
  input.FormCreate();
}

void ConverterWindows::CreateHiddenWindows() {
  output.CreateIfNotYet();
  Preferences().CreateIfNotYet();
  state_.startup.reset();
}

}  // namespace kuc::windows
