/*
 * Gives the controls of the wizard and of the missing-file dialog the names that assistive
 * software reads out, with one overload for each form.
 */
#include "installer/screen_reader_names.h"

#include "installer/install_wizard.h"
#include "installer/missing_file_dialog.h"
#include "platform/ui/accessible.h"

namespace kuc::installer {

// Fields with a visible label take their name from it, and the rest get fixed text. The page
// pointers are dereferenced, so the pages must exist before this is called.
void NameForScreenReaders(TForm1& form) {
  ui::NameByLabel(form.PathBox, form.PathLabel);
  ui::NameByLabel(form.DirBox, form.DirLabel);
  ui::NameByLabel(form.DriveBox, form.DriveLabel);
  ui::NameByLabel(form.GroupName, form.GroupLabel);
  ui::NameByLabel(form.GroupList, form.GroupListLabel);
  ui::SetAccessibleName(form.SummaryList, "Summary");
  ui::ReadHeadingsWithoutMark(form.SummaryList);
  ui::ReadAsPicture(form.Image1);
  ui::SetAccessibleName(form.Image1, "Kavrin Unit Converter");
  ui::SetAccessibleName(form.Prog1, "Installation Progress");
  ui::SetAccessibleName(form.Prog2, "Step Progress");
  ui::SetAccessibleName(form.Notebook, "Pages");
  ui::SetAccessibleName(*form.IntroPage, "Intro");
  ui::SetAccessibleName(*form.FolderPage, "Folder");
  ui::SetAccessibleName(*form.IconsPage, "Icons");
  ui::SetAccessibleName(*form.SummaryPage, "Summary");
  ui::SetAccessibleName(*form.InstallingPage, "Installing");
  ui::SetAccessibleName(*form.CompletePage, "Complete");
}

// The dialog's only label is its notice, so its field and lists are named by text here. The
// constructor calls this after Design.
void NameForScreenReaders(Tmissingfile& dialog) {
  ui::SetAccessibleName(dialog.FileName, "Missing file");
  ui::SetAccessibleName(dialog.FileBox, "Files");
  ui::SetAccessibleName(dialog.DirBox, "Directories");
  ui::SetAccessibleName(dialog.DriveBox, "Drives");
}

}  // namespace kuc::installer
