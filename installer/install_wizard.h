// TForm1: the installer's wizard window "Kavrin Unit Converter v1.5 Installer". Six pages (Intro,
// Folder, Icons, Step3, Installing, Complete) with Back, Next and Cancel along the bottom; the Folder
// page's check, the summary, the installation run (installation_run.cpp), and the program group and
// registration steps (program_group_step.cpp).
//
// The destination folder, the group name and the icon choice live only in the controls PathBox,
// GroupName and CreateIcons.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "installer/folder_name_check.h"
#include "installer/missing_file_dialog.h"
#include "platform/dde/dde_client.h"
#include "platform/ui/buttons.h"
#include "platform/ui/containers.h"
#include "platform/ui/edit.h"
#include "platform/ui/file_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"

namespace kuc::installer {

// The picture on the left of the wizard.
class TWizardPicture : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TForm1 : public ui::TForm {
 public:
  // Pages by index.
  enum Page { Intro = 0, Folder = 1, Icons = 2, Step3 = 3, Installing = 4, Complete = 5 };

  // installerFolder: where the product's source files are (the installer program's folder).
  TForm1(Tmissingfile& missingfile, std::string installerFolder,
         dde::DdeServiceDirectory& services = dde::DdeServiceDirectory::System());

  TWizardPicture Image1{this};  // the product's picture on the left
  ui::TNotebook Notebook{this};
  ui::TButton CancelBut{this};
  ui::TButton BackBut{this};
  ui::TButton NextBut{this};

  // Page 0 "Intro".
  QWidget* const IntroPage = Notebook.AddPage();
  ui::TLabel IntroText1{IntroPage};
  ui::TLabel IntroText2{IntroPage};
  ui::TLabel StepCollect{IntroPage};
  ui::TLabel StepCopy{IntroPage};
  // Page 1 "Folder".
  QWidget* const FolderPage = Notebook.AddPage();
  ui::TLabel FolderText{FolderPage};
  ui::TLabel PathLabel{FolderPage};
  ui::TEdit PathBox{FolderPage};
  ui::TLabel DirLabel{FolderPage};
  ui::TDirectoryListBox DirBox{FolderPage};
  ui::TLabel DriveLabel{FolderPage};
  ui::TDriveComboBox DriveBox{FolderPage};
  // Page 2 "Icons".
  QWidget* const IconsPage = Notebook.AddPage();
  ui::TCheckBox CreateIcons{IconsPage};
  ui::TLabel GroupLabel{IconsPage};
  ui::TEdit GroupName{IconsPage};
  ui::TLabel GroupListLabel{IconsPage};
  ui::TListBox GroupList{IconsPage};
  // Page 3 "Step3".
  QWidget* const SummaryPage = Notebook.AddPage();
  ui::TLabel SummaryText1{SummaryPage};
  ui::TLabel SummaryText2{SummaryPage};
  ui::TListBox SummaryList{SummaryPage};
  // Page 4 "Installing".
  QWidget* const InstallingPage = Notebook.AddPage();
  ui::TLabel InstallingText{InstallingPage};
  ui::TGroupBox Group1{InstallingPage};  // "Installation Progress", round the whole run's bar
  ui::TProgressBar Prog1{&Group1};       // the whole installation's progress
  ui::TGroupBox Group2{InstallingPage};  // captioned with the step being done
  ui::TProgressBar Prog2{&Group2};       // the progress of the step being done
  // Page 5 "Complete".
  QWidget* const CompletePage = Notebook.AddPage();
  ui::TLabel CompleteText1{CompletePage};
  ui::TLabel CompleteText2{CompletePage};
  ui::TButton Button1{CompletePage};  // "Launch Program...": starts the installed converter
  ui::TButton Button2{CompletePage};  // "Program Help...": opens the installed help file

  dde::TDdeClientConv DdeClient;

  void FormCreate();
  void NextButClick();
  void BackButClick();
  void Button3Click();
  void DriveBoxChange();
  void DirBoxChange();
  void CreateIconsClick();
  void GroupListClick();
  void SummaryListDrawItem(ui::TCanvas& canvas, int index, const QRect& rect, bool selected);
  void Button1Click();
  void Button2Click();

  // The folder-name check; it acts only for the Enter character and moves on only for the Next button.
  void PathBoxKeyPress(const QObject* sender, char key);

  // The installation run (the summary page's Next) and its parts.
  void InstallationRun();
  bool InstallFile(std::string_view sourceName, std::string_view installedName, int weight);
  void IconStep();
  void RegistrationStep();
  // The Complete page's words for the run as it went: which files it skipped, whether the icons failed.
  void ShowCompletion();

  bool CancelAllowed() const { return cancelAllowed_; }
  // Whether the run ended the installer (a folder that could not be made, an abort).
  bool Ended() const { return ended_; }
  const std::string& InstallerFolder() const { return installerFolder_; }

 private:
  // Places every control and gives it its designed caption and properties (install_wizard_layout.cpp).
  void Design();
  void MovePage(int delta);
  // What the free-space check asks for: the medium's files as they will be expanded, at least 1,700,000.
  std::uint64_t MediumBytes() const;
  void Advance(int weight);
  void SetStepCaption(std::string_view caption);
  void End();

  Tmissingfile& missingfile_;
  std::string installerFolder_;
  bool cancelAllowed_ = false;
  bool ended_ = false;
  std::vector<std::string> skippedFiles_;  // installed names, in the table's order
  bool iconsFailed_ = false;
};

}  // namespace kuc::installer
