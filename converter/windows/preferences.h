// TPrefForm: the preferences window "Program Configuration", shown modally from the menu item
// "Co&nfigure..." of the input and output windows. On its "General" page the user chooses the skin (all
// three windows repaint at once), sees the date of the conversion data and starts the data-file update;
// on its "Advanced" page the user enters or detects the proxy. Save stores the skin and the proxy; Cancel
// returns to the stored ones; the close button leaves the choices in effect for the run, unstored.
//
// It is skinned and dragged like the other two windows, but its frame is its own: a window menu of five
// items, a close button that closes only this window, no minimise button and no notification-area icon.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "converter/controls/glyph_button.h"
#include "converter/controls/transparent_group.h"
#include "converter/skins/skin_file.h"
#include "converter/windows/converter_state.h"
#include "converter/windows/window_frame.h"
#include "platform/base/result.h"
#include "platform/ui/containers.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/open_dialog.h"
#include "platform/ui/popup_menu.h"

namespace kuc::windows {

class TAboutFrm;
class TInForm;
class TOutForm;

// The zones a release at (x, y) of the preferences window's grey header falls in, in the order they are
// tested: close when 328 < x < 339 and 2 < y < 13, the menu when 6 < x < 23 and 2 < y < 16.
std::vector<HeaderZone> PreferencesHeaderZonesAt(int x, int y);

class TPrefForm : public ui::TForm {
 public:
  TPrefForm(ConverterState& state, TInForm& input, TOutForm& output);

  void SetAboutWindow(TAboutFrm* about) { about_ = about; }
  // Stands in for the data-file update that DLButtonClick runs (update/data_file_update.h), for a test.
  void SetDataFileUpdate(std::function<void()> update) { dataFileUpdate_ = std::move(update); }

  // The controls, in the order they stack (later ones above).
  ui::TImage Image1{this};  // the skin's picture of the window, by which it is dragged
  controls::TColStyleSpeed QButton{this};
  controls::TColStyleSpeed CButton{this};
  controls::TColStyleSpeed TabA{this};
  controls::TColStyleSpeed TabB{this};
  ui::TNotebook Notebook{this};
  QWidget& General = *Notebook.AddPage();
  QWidget& Advanced = *Notebook.AddPage();
  // Page "General".
  ui::TImage PanelA{&General};
  controls::TTransGroup TransGroup1{&General};  // "Interface Skin"
  ui::TEdit Edit1{&General};                    // the skin in effect, its path (read-only)
  controls::TColStyleSpeed SkinButton{&General};
  ui::TLabel Label2{&General};                  // the skin's credits
  controls::TTransGroup TransGroup2{&General};  // "Conversion Data File"
  ui::TLabel Label3{&General};                  // "The current data file was last updated on:-"
  ui::TLabel Label1{&General};                  // the date of the conversion data (ReadDate)
  controls::TColStyleSpeed DLButton{&General};
  // Page "Advanced".
  ui::TImage PanelB{&Advanced};
  controls::TTransGroup TransGroup3{&Advanced};  // "Proxy Settings"
  ui::TEdit Proxy{&Advanced};
  controls::TColStyleSpeed Detect{&Advanced};
  ui::TLabel Label4{&Advanced};  // when to fill in the proxy, and that its format follows
  ui::TLabel Label5{&Advanced};  // the proxy's format
  controls::TColStyleSpeed HlpButton{this};
  controls::TColStyleSpeed SavButton{this};
  controls::TColStyleSpeed CncButton{this};
  // The progress of the data-file update: hidden and disabled except while one runs.
  ui::TPanel Panel1{this};     // the update's progress panel
  ui::TLabel Label6{&Panel1};  // the progress panel's heading: what the update is doing
  ui::TLabel Label7{&Panel1};  // the site being tried, "(Site 1 of 3)"
  ui::TImage GreyHead{this};
  ui::TPopupMenu PopupMenu1;    // the window menu
  ui::TOpenDialog OpenDialog1;  // chooses a skin file

  // Handlers.
  void FormCreate();
  // The window's creation when it has not happened yet: before the window is first shown, however soon
  // after the start-up the user asks for it.
  void CreateIfNotYet();
  bool Created() const { return created_; }
  void FormShow();
  void FormActivate();
  void AppActivate();
  void AppDeactivate();
  void QButtonClick();
  void GreyHeadMouseUp(int x, int y);
  void CButtonClick();
  void Help1Click();
  void About1Click();
  void HlpButtonClick();
  void TabAClick();
  void TabBClick();
  void SkinButtonClick();
  void SavButtonClick();
  void CncButtonClick();
  void DLButtonClick();
  void ProxyExit();
  void DetectClick();

  // Paints the window from a skin file (after the output window, whose header buttons it may borrow).
  Result<bool, skins::SkinProblem> ReadSkin(const std::string& path);
  // Label1 shows the date of the conversion data.
  void ReadDate();

  TOutForm& Output() { return output_; }
  DragState Drag() const { return drag_.State(); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  // Places every control and gives it its designed caption and properties (preferences_layout.cpp).
  void Design();
  void DesignFrame();
  void DesignGeneralPage();
  void DesignAdvancedPage();
  void DesignProgressPanel();
  // The two lines in bold, in the one font only this window uses: laid out at the window's creation.
  void DesignBoldLines();
  void NameForScreenReaders();
  void BindHandlers();
  void SetTabOrder();
  // The input window, the output window and this one painted from CurrentSkin, in that order.
  void RepaintWindows();

  ConverterState& state_;
  TInForm& input_;
  TOutForm& output_;
  TAboutFrm* about_ = nullptr;
  std::function<void()> dataFileUpdate_;
  WindowDrag drag_{*this};
  bool shownBefore_ = false;
  bool created_ = false;  // FormCreate has run
  // CurrentSkin and CurrentProxy as this showing found them: Cancel returns to them where the settings
  // key holds no value of its own.
  std::string skinWhenShown_;
  std::string proxyWhenShown_;
};

}  // namespace kuc::windows
