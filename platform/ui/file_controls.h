// The platform's file-system controls over the drive mapping: a drive selector (TDriveComboBox), a
// directory tree list (TDirectoryListBox) and a file list with a mask (TFileListBox). Paths are Windows
// form ("C:\Program Files"); names compare without regard to case.
//
// As in the component library, each change of a control's drive or folder raises its OnChange, whether
// the user made it or the program did, and setting the value it already has raises nothing, so two
// controls that follow each other through their OnChange handlers settle at once:
//
//   DriveBox.OnChange = [&] { DirBox.SetDrive(DriveBox.Drive()); };
//   DirBox.OnChange   = [&] { DriveBox.SetDrive(DirBox.Drive()); PathBox.SetText(DirBox.Directory()); };
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/accessible.h"
#include "platform/ui/win_control.h"

namespace kuc::ui {

class TDriveComboBox : public TWinControl<QComboBox> {
 public:
  explicit TDriveComboBox(QWidget* parent);

  // The selected drive, a capital letter.
  char Drive() const { return drive_; }
  // Selects a drive of the list (a letter the list does not hold is added, as a drive made since).
  void SetDrive(char letter);
  // Reads the drives of the prefix again.
  void Refresh();
  std::vector<char> Drives() const { return drives_; }

  std::function<void()> OnChange;

 private:
  void Fill();

  std::vector<char> drives_;
  char drive_ = 'C';
};

class TDirectoryListBox : public TWinControl<QListWidget>, public TAccessibleSource {
 public:
  explicit TDirectoryListBox(QWidget* parent);

  // The current folder: "C:\" or "C:\Program Files" (no trailing backslash but at a root; the drive
  // letter a capital).
  const std::string& Directory() const { return directory_; }
  // Goes to a folder, which becomes its drive's current folder (files::SetCurrentFolder).
  void SetDirectory(const std::string& windowsFolder);
  char Drive() const { return directory_.empty() ? 'C' : directory_[0]; }
  // Goes to the drive's current folder when it is another drive.
  void SetDrive(char letter);

  // The rows as shown: the levels from the root down to the current folder, then its subfolders.
  std::vector<std::string> Rows() const;
  // Opens row index as a double click does: a level goes up to it, a subfolder down into it.
  void OpenRow(int index);

  std::function<void()> OnChange;

  // Read by a screen reader as a list of the folders' names, each with its depth ("level 2").
  QAccessibleInterface* CreateAccessible() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();

  std::string directory_;
  std::vector<std::string> targets_;  // the folder each row opens
};

class TFileListBox : public TWinControl<QListWidget>, public TAccessibleSource {
 public:
  explicit TFileListBox(QWidget* parent);

  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& windowsFolder);
  // One or more masks separated by ";" ("*.*", "Default.kc_"), matched without regard to case.
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& mask);
  // The files shown, in case-insensitive order.
  const std::vector<std::string>& Files() const { return files_; }
  void Update();

  QAccessibleInterface* CreateAccessible() override;

 private:
  std::string directory_ = "C:\\";
  std::string mask_ = "*.*";
  std::vector<std::string> files_;
};

// A folder in the controls' form: drive letter a capital, no trailing backslash except at a drive's root.
std::string NormalFolderForm(const std::string& windowsFolder);

}  // namespace kuc::ui
