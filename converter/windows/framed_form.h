// TFramedForm: what the input and output windows share in place of a system frame. Each is a borderless
// window painted from the skin, with a header strip holding the menu, minimise and close buttons, an
// inactive header (GreyHead) shown while another program is active, dragging by its picture, minimising
// to the notification area, and the window menu.
//
// The handlers keep the names the windows give them (FormActivate, GreyHeadMouseDown, CButtonClick, ...);
// each window binds its own picture controls to the drag handlers.
#pragma once

#include <functional>
#include <memory>

#include "converter/controls/glyph_button.h"
#include "converter/controls/tray_icon.h"
#include "converter/windows/converter_state.h"
#include "converter/windows/frame_rules.h"
#include "converter/windows/window_frame.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/popup_menu.h"

namespace kuc::windows {

class TAboutFrm;
class TPrefForm;
class TRatesProgress;

class TFramedForm : public ui::TForm {
 public:
  TFramedForm(ConverterState& state, int helpContext);
  ~TFramedForm() override;
  TFramedForm(const TFramedForm&) = delete;
  TFramedForm& operator=(const TFramedForm&) = delete;

  void SetAboutWindow(TAboutFrm* about) { about_ = about; }
  // The preferences window, made by the program the first time it is asked for.
  void SetPreferencesWindow(std::function<TPrefForm&()> preferences) { preferences_ = std::move(preferences); }

  // The controls of the frame, in the order they stack (later ones above).
  ui::TImage Image1{this};  // the skin's picture of the window, by which it is dragged
  controls::TColStyleSpeed QButton{this};
  controls::TColStyleSpeed MinButton{this};
  controls::TColStyleSpeed CButton{this};
  ui::TImage GreyHead{this};
  ui::TPopupMenu PopupMenu1;  // the window menu, also the notification icon's menu
  controls::TTrayIcon TrayIcon;

  // Frame handlers.
  void FormActivate();
  void AppActivate();
  void AppDeactivate();
  void GreyHeadMouseDown(int x, int y);
  void CButtonClick();
  void MinButtonClick();
  void TrayIconClick();
  void QButtonClick();
  void Help1Click();
  void About1Click();
  void Register1Click();
  virtual void Configure1Click() = 0;
  // "Update e&xchange rates...": the day's rates fetched into the data file (windows/rates_update.h), which
  // the window then reads again as after a Download.
  void UpdateRates1Click();

  DragState Drag() const { return drag_.State(); }

 protected:
  // Dragging by the window's picture: a left press arms it at a point of the window, the first move
  // makes the window follow the pointer, the click at the end (release over the same control) ends it.
  void DragDown(ui::TMouseButton button, int x, int y);
  void DragMove();
  void DragEnd();
  void ResetDrag() { drag_.Reset(); }

  // Shows another window modally over this one (show runs it), with the grey header shown meanwhile;
  // then this window takes the activation notices again.
  void ShowModalWindow(const std::function<void()>& show);
  // The preferences window, shown modally over this one.
  void ShowPreferencesWindow();
  void ShowGreyHead();
  // After the exchange-rate update has replaced the data file: the window follows the new file.
  virtual void AfterRatesUpdate() = 0;

  ConverterState& state_;

 private:
  // Places every control and gives it its designed caption and properties (framed_form_layout.cpp).
  void DesignFrame();
  void BuildMenu();

  TAboutFrm* about_ = nullptr;
  std::function<TPrefForm&()> preferences_;
  std::unique_ptr<TRatesProgress> ratesProgress_;  // made the first time the rates are updated
  // The window that receives the application's activate and deactivate notices.
  static inline TFramedForm* receiver_ = nullptr;
  WindowDrag drag_{*this};
};

}  // namespace kuc::windows
