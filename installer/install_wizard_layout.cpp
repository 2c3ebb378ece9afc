// The installer wizard's controls as designed: one table a page of control, bounds and caption. The
// window's client area is 459 x 279: the picture on the left, the notebook of pages on the right, Back,
// Next and Cancel along the bottom.
#include "installer/install_wizard.h"
#include "installer/installation_plan.h"
#include "installer/installer_texts.h"
#include "platform/ui/placement.h"

namespace kuc::installer {
namespace {

// A list drawn on the window's white, as the platform's list boxes are.
void WhiteBackground(QWidget& list) {
  QPalette palette = list.palette();
  palette.setColor(QPalette::Window, Qt::white);
  list.setPalette(palette);
  list.setAutoFillBackground(true);
}

void Bold(ui::TLabel& label) {
  ui::TFont font = label.Font();
  font.bold = true;
  label.SetFont(font);
}

}  // namespace

void TForm1::Design() {
  SetCaption(std::string(texts::kWizardCaption));
  SetClientSize(459, 279);
  const std::string completion = CompletionText({}, false);
  // clang-format off
  const ui::Placement window[] = {
      {Image1, 8, 8, 137, 225},
      {Notebook, 152, 8, 299, 225},
      {BackBut, 210, 246, 75, 25, "< &Back"},
      {NextBut, 287, 246, 75, 25, "&Next >"},
      {CancelBut, 376, 246, 75, 25, "Cancel"},
  };
  const ui::Placement intro[] = {
      {IntroText1, 0, 0, 299, 56,
       "Welcome to the Kavrin Unit Converter installation program.  This software will copy Kavrin Unit Converter "
       "v1.5 to your computer and configure it ready for use."},
      {IntroText2, 0, 64, 299, 42,
       "This program will go through the following steps to install Kavrin Unit Converter to your computer."},
      {StepCollect, 16, 116, 280, 16, "Collect installation details"},
      {StepCopy, 16, 136, 280, 16, "Copy software to the computer"},
  };
  const ui::Placement folder[] = {
      {FolderText, 0, 0, 299, 28, "Specify a destination directory for the application."},
      {PathLabel, 0, 32, 299, 14, "Destination &Path:-"},
      {PathBox, 0, 48, 299, 21},
      {DirLabel, 0, 76, 160, 14, "&Directories:-"},
      {DirBox, 0, 92, 180, 133},
      {DriveLabel, 190, 76, 109, 14, "D&rives:-"},
      {DriveBox, 190, 92, 109, 21},
  };
  const ui::Placement icons[] = {
      {CreateIcons, 0, 0, 200, 20, "&Create Icons"},
      {GroupLabel, 0, 28, 299, 14, "&Group Name:-"},
      {GroupName, 0, 44, 299, 21},
      {GroupListLabel, 0, 72, 299, 14, "&Existing Groups:-"},
      {GroupList, 0, 88, 299, 137},
  };
  const ui::Placement summary[] = {
      {SummaryText1, 0, 0, 299, 42,
       "All necessary information has been collected, and you are now ready to begin the installation of the "
       "software."},
      {SummaryText2, 0, 46, 299, 56,
       "Clicking Next below will being the copying of files to your computer.  To change any of the following "
       "settings click the Back button below."},
      {SummaryList, 0, 106, 299, 119},
  };
  const ui::Placement installing[] = {
      {InstallingText, 0, 0, 299, 56,
       "Kavrin Unit Converter is currently being copied to your computer and configured to run.  Please wait. . ."},
      {Group1, 0, 70, 299, 56, "Installation Progress"},
      {Prog1, 10, 22, 279, 20},
      {Group2, 0, 140, 299, 56},
      {Prog2, 10, 22, 279, 20},
  };
  const ui::Placement complete[] = {
      {CompleteText1, 0, 0, 299, 56, completion},
      {CompleteText2, 0, 62, 299, 84,
       "If this is your first time using the program, it is advisable to have a brief read through of the "
       "introductory sections of the help file.  However, this software does have built in online help which "
       "should guide you through its initial usage."},
      {Button1, 0, 160, 140, 25, "Launch Program..."},
      {Button2, 150, 160, 140, 25, "Program Help..."},
  };
  // clang-format on
  ui::Lay(window);
  ui::Lay(intro);
  ui::Lay(folder);
  ui::Lay(icons);
  ui::Lay(summary);
  ui::Lay(installing);
  ui::Lay(complete);

  // Every text of the pages wraps within its width; "&" marks the access key that moves the focus to the
  // label's control ("Destination &Path:-").
  for (ui::TLabel* label :
       {&IntroText1, &IntroText2, &StepCollect, &StepCopy, &FolderText, &PathLabel, &DirLabel, &DriveLabel, &GroupLabel,
        &GroupListLabel, &SummaryText1, &SummaryText2, &InstallingText, &CompleteText1, &CompleteText2}) {
    label->SetWordWrap(true);
    label->SetShowAccelChar(true);
  }
  Bold(StepCollect);  // the step the wizard is on
  BackBut.SetVisible(false);
  NextBut.SetDefault(true);
  CancelBut.SetCancel(true);
  PathBox.SetMaxLength(255);
  CreateIcons.SetChecked(true);
  GroupName.SetText("Kavrin Unit Converter v1.5");
  WhiteBackground(GroupList);
  SummaryList.SetItemHeight(16);
  WhiteBackground(SummaryList);
}

}  // namespace kuc::installer
