// The preferences window's controls as designed: one table a page of control, bounds and caption over
// the skin's pictures (the window's client area is 344 x 233), then the controls' designed properties.
// The progress panel's two lines are centred across it, so their bounds follow their text.
#include "converter/windows/preferences.h"
#include "converter/windows/progress_panel.h"
#include "platform/ui/placement.h"

namespace kuc::windows {

void TPrefForm::Design() {
  SetCaption("Program Configuration");
  SetClientSize(344, 233);
  DesignFrame();
  DesignGeneralPage();
  DesignAdvancedPage();
  DesignProgressPanel();
}

void TPrefForm::DesignFrame() {
  // clang-format off
  const ui::Placement window[] = {
      {QButton, 4, 2, 20, 13},
      {CButton, 328, 2, 13, 12},
      {TabA, 29, 20, 82, 20},
      {TabB, 108, 20, 82, 20},
      {Notebook, 9, 40, 327, 154},
      {HlpButton, 128, 204, 64, 20},
      {SavButton, 200, 205, 64, 19},
      {CncButton, 272, 205, 64, 19},
      {GreyHead, 0, 0, 344, 19},
  };
  // clang-format on
  Image1.SetAlignToParent(true);
  ui::Lay(window);
  TabA.SetUp(true);
  TabB.SetDown(true);
  Notebook.SetPageIndex(0);
  for (controls::TColStyleSpeed* button :
       {&QButton, &CButton, &TabA, &TabB, &HlpButton, &SavButton, &CncButton, &SkinButton, &DLButton, &Detect}) {
    button->SetNumGlyphs(2);
    button->SetShowHint(false);
  }
  // The group boxes take no clicks: they reach the page's picture behind them.
  for (controls::TTransGroup* group : {&TransGroup1, &TransGroup2, &TransGroup3}) {
    group->SetEnabled(false);
    group->SetHiLite(ui::clWhite);
    group->SetShadow(ui::clBlue);
  }
  GreyHead.SetVisible(false);
}

void TPrefForm::DesignGeneralPage() {
  // clang-format off
  const ui::Placement general[] = {
      {TransGroup1, 4, 0, 319, 89, "Interface Skin"},
      {Edit1, 14, 19, 227, 17},
      {SkinButton, 251, 17, 64, 19},
      {Label2, 13, 40, 299, 41},
      {TransGroup2, 4, 96, 319, 53, "Conversion Data File"},
      {Label3, 13, 112, 0, 13, "The current data file was last updated on:-"},
      {Label1, 13, 128, 0, 13},
      {DLButton, 251, 113, 64, 19},
  };
  // clang-format on
  PanelA.SetAlignToParent(true);
  ui::Lay(general);
  Edit1.SetReadOnly(true);
  Edit1.setFrame(false);
  Label2.SetFontColor(ui::clBlack);
  Label3.SetAutoSize(true);
  Label1.SetAutoSize(true);
}

void TPrefForm::DesignAdvancedPage() {
  // clang-format off
  const ui::Placement advanced[] = {
      {TransGroup3, 4, 0, 319, 105, "Proxy Settings"},
      {Proxy, 14, 19, 227, 17},
      {Detect, 251, 17, 64, 19},
      {Label4, 13, 40, 299, 41,
       "The above text-entry field should be left blank unless you are unable to access the remote data "
       "files.  This is typical of Intranets.  The format of entry is:-"},
      {Label5, 13, 85, 0, 13, "[username:password@]proxy_address:port_number"},
  };
  // clang-format on
  PanelB.SetAlignToParent(true);
  ui::Lay(advanced);
  Proxy.setFrame(false);
  Label4.SetWordWrap(true);
  Label4.SetFontColor(ui::clBlack);
  Label5.SetAutoSize(true);
  Label5.SetFontColor(ui::clBlack);
}

void TPrefForm::DesignProgressPanel() {
  const ui::Placement panel[] = {{Panel1, 80, 78, kProgressPanelWidth, kProgressPanelHeight}};
  ui::Lay(panel);
  Panel1.SetFilled(true);
  CentreLabel(Label7, kProgressPanelWidth, kProgressSiteTop, "(Site 1 of 3)");
  HidePanel(Panel1);
}

// The date and the progress panel's heading are bold: their font is loaded when they are first laid out,
// so the start-up, which paints the input window before this window's creation, does without it.
void TPrefForm::DesignBoldLines() {
  MakeBold(Label1);
  MakeBold(Label6);
  CentreLabel(Label6, kProgressPanelWidth, kProgressHeadingTop, "Checking for Data File");
}

}  // namespace kuc::windows
