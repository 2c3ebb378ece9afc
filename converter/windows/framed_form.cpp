#include "converter/windows/framed_form.h"

#include "converter/resources/resources.h"
#include "converter/windows/about.h"
#include "converter/windows/preferences.h"
#include "converter/windows/rates_update.h"
#include "platform/files/paths.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/accessible.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/notify_icon.h"

namespace kuc::windows {

TFramedForm::TFramedForm(ConverterState& state, int helpContext) : state_(state) {
  SetHelpContext(helpContext);
  DesignFrame();
  // Named in the user's words for screen readers and other assistive tools.
  QButton.setAccessibleName("Window menu");
  MinButton.setAccessibleName("Minimise to the notification area");
  CButton.setAccessibleName("Close");
  // The skin's pictures carry nothing to read.
  ui::ReadAsDecoration(Image1);
  ui::ReadAsDecoration(GreyHead);
  GreyHead.raise();

  QButton.OnClick = [this] { QButtonClick(); };
  MinButton.OnClick = [this] { MinButtonClick(); };
  CButton.OnClick = [this] { CButtonClick(); };
  GreyHead.OnMouseDown = [this](ui::TMouseButton, ui::TShiftState, int x, int y) { GreyHeadMouseDown(x, y); };
  OnActivate = [this] { FormActivate(); };

  BuildMenu();
  BindWindowMenuKeys(*this, [this] { QButtonClick(); });
  TrayIcon.SetPopupMenu(&PopupMenu1);
  TrayIcon.OnDblClick = [this] { TrayIconClick(); };
}

TFramedForm::~TFramedForm() {
  // A notice on its way must not reach a window that is gone.
  if (receiver_ != this) return;
  // Only the window holding the notices gets here; destroying another leaves the holder's handlers
  // in place.
  receiver_ = nullptr;
  ui::Application().OnActivate = nullptr;
  ui::Application().OnDeactivate = nullptr;
}

void TFramedForm::BuildMenu() {
  PopupMenu1.Add("Help1", "&Help...", [this] { Help1Click(); });
  PopupMenu1.Add("N1", "-");
  PopupMenu1.Add("About1", "&About...", [this] { About1Click(); });
  PopupMenu1.Add("Register1", "&Register...", [this] { Register1Click(); });
  PopupMenu1.Add("N2", "-");
  PopupMenu1.Add("Configure1", "Co&nfigure...", [this] { Configure1Click(); });
  PopupMenu1.Add("UpdateRates1", "Update e&xchange rates...", [this] { UpdateRates1Click(); });
  PopupMenu1.Add("Close1", "&Close", [this] { CButtonClick(); });
}

void TFramedForm::FormActivate() {
  GreyHead.SetVisible(false);
  // Shared by all framed windows: claiming it takes the notices away from the previous holder,
  // whose destructor then leaves them alone.
  receiver_ = this;
  ui::Application().OnActivate = [this] { AppActivate(); };
  ui::Application().OnDeactivate = [this] { AppDeactivate(); };
}

void TFramedForm::AppActivate() { GreyHead.SetVisible(false); }

void TFramedForm::AppDeactivate() { ShowGreyHead(); }

void TFramedForm::ShowGreyHead() {
  GreyHead.SetVisible(true);
  GreyHead.raise();
}

void TFramedForm::GreyHeadMouseDown(int x, int y) {
  // The zones do not overlap (close takes x from 249 to 258, minimise 232 to 241, menu 7 to 22),
  // so a press runs one handler at most. GreyHead lies at 0, 0, so its coordinates are also the
  // window's.
  for (const HeaderZone zone : HeaderZonesAt(x, y)) {
    switch (zone) {
      case HeaderZone::Close: CButtonClick(); break;
      case HeaderZone::Minimise: MinButtonClick(); break;
      case HeaderZone::Menu: QButtonClick(); break;
    }
  }
}

// Ends the whole program, not just this window.
void TFramedForm::CButtonClick() { ui::Application().Terminate(); }

void TFramedForm::MinButtonClick() {
  ui::Application().Minimize();
  // Without a notification area the icon could not bring the program back: the taskbar button stays.
  if (state_.settings.MinimiseToTray() && ui::NotificationAreaAvailable()) {
    // The icon's picture is decoded the first time it is shown, not at every start (Qt's PNG reader
    // looks through the image plugins at its first use).
    if (TrayIcon.Icon().Empty()) TrayIcon.SetIcon(resources::Bitmap("ProgramIcon"));
    TrayIcon.SetActive(true);
    ui::Application().SetTaskbarButtonVisible(false);
  }
}

void TFramedForm::TrayIconClick() {
  TrayIcon.SetActive(false);
  ui::Application().SetTaskbarButtonVisible(true);
  ui::Application().Restore();
}

void TFramedForm::QButtonClick() { OpenWindowMenu(PopupMenu1, *this, QButton); }

void TFramedForm::Help1Click() { ui::Application().HelpContents(); }

void TFramedForm::About1Click() {
  // Does nothing until SetAboutWindow has supplied the window.
  if (about_) ShowModalWindow([this] { about_->ShowModal(); });
}

void TFramedForm::Register1Click() {
  // Nothing is reported when the wizard is missing; nothing waits for it.
  (void)shell::ShellOpen(files::AppendFileName(state_.programFolder, "breva_reg.exe"), "", "", shell::kShowNormal);
}

void TFramedForm::UpdateRates1Click() {
  if (!ratesProgress_) ratesProgress_ = std::make_unique<TRatesProgress>(*this);
  if (!RunRatesUpdate(state_, *ratesProgress_)) return;
  if (preferences_) {
    TPrefForm& preferences = preferences_();
    if (preferences.Created()) preferences.ReadDate();  // else it reads the date as it is made
  }
  AfterRatesUpdate();
}

void TFramedForm::ShowModalWindow(const std::function<void()>& show) {
  // FormActivate serves as the closing step because it both hides the grey header and claims the
  // notices again.
  ShowModalOver(GreyHead, show, [this] { FormActivate(); });
}

void TFramedForm::ShowPreferencesWindow() {
  if (!preferences_) return;
  TPrefForm& preferences = preferences_();
  preferences.CreateIfNotYet();
  ShowModalWindow([&preferences] { preferences.ShowModal(); });
}

void TFramedForm::DragDown(ui::TMouseButton button, int x, int y) { drag_.Down(button, x, y); }

void TFramedForm::DragMove() { drag_.Move(); }

void TFramedForm::DragEnd() { drag_.End(); }

}  // namespace kuc::windows
