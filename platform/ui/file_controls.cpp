/*
 * Shows drives, folders and files as lists and turns what the user picks into a new drive or
 * folder. Folder paths go through NormalFolderForm before they are stored, so comparing them and
 * cutting them into levels can rely on one form. The drive and folder lists each keep a vector
 * parallel to their rows, rebuild both in Fill with signals blocked, and only then raise OnChange,
 * so a handler reads the new state.
 */
#include "platform/ui/file_controls.h"

#include <QKeyEvent>
#include <algorithm>
#include <cctype>

#include "platform/files/folder_listing.h"
#include "platform/files/paths.h"
#include "platform/ui/combo_box.h"

namespace kuc::ui {
namespace {

// The cast keeps a char above 127 from reaching toupper as a negative value, which is undefined.
char Capital(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

// A folder's levels: "C:\A\B" gives "C:\", "C:\A", "C:\A\B".
std::vector<std::string> Levels(const std::string& folder) {
  std::vector<std::string> levels{folder.substr(0, 3)};
  // Starts after the root's own backslash, so the root is not added twice; the last level has no
  // backslash after it and is added below.
  for (std::size_t i = 3; i < folder.size(); ++i) {
    if (folder[i] == '\\') levels.push_back(folder.substr(0, i));
  }
  if (folder.size() > 3) levels.push_back(folder);
  return levels;
}

// The rows of the folder list and the file list for a screen reader: each name without the spaces that
// draw a folder's depth, the depth said instead ("level 2"); a folder's default action opens it, as Enter
// or a double click does. A row reads as focused only while its list has the keyboard.
TAccessibleRows ItemListRows(QListWidget* list, TDirectoryListBox* folders) {
  const auto indent = [list](int index) {
    const QString text = list->item(index)->text();
    int spaces = 0;
    while (spaces < text.size() && text[spaces] == u' ') ++spaces;
    return spaces;
  };
  TAccessibleRows rows;
  rows.count = [list] { return list->count(); };
  rows.text = [list, indent](int index) { return list->item(index)->text().mid(indent(index)); };
  if (folders) {
    // Two spaces stand for one level: an indent of 2 gives 2 / 2 + 1, level 2, and the root with
    // none gives level 1.
    rows.description = [indent](int index) { return QStringLiteral("level %1").arg(indent(index) / 2 + 1); };
    rows.activate = [folders](int index) { folders->OpenRow(index); };
    rows.activateDescription = QStringLiteral("Opens the folder");
  }
  rows.rect = [list](int index) { return RowInControl(*list, list->visualItemRect(list->item(index))); };
  rows.selected = [list] { return list->currentRow(); };
  rows.select = [list](int index) {
    if (list->isEnabled()) list->setCurrentRow(index);
  };
  return rows;
}

}  // namespace

// Doubled backslashes become one and a bare drive gains its root: "c:" gives "C:\", and "c:\\a\"
// gives "C:\a". Stopping at 3 characters keeps a root's backslash.
std::string NormalFolderForm(const std::string& windowsFolder) {
  std::string folder;
  for (const char c : windowsFolder) {
    if (c == '\\' && folder.ends_with('\\')) continue;
    folder += c;
  }
  if (folder.size() >= 2 && folder[1] == ':') {
    folder[0] = Capital(folder[0]);
    if (folder.size() == 2) folder += '\\';
  }
  while (folder.size() > 3 && folder.ends_with('\\')) folder.pop_back();
  return folder;
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : TWinControl<QComboBox>(parent) {
  setEditable(false);
  UsePlatformDropDown(*this);
  connect(this, &QComboBox::activated, [this](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < drives_.size())
      SetDrive(drives_[static_cast<std::size_t>(index)]);
  });
  Refresh();
}

void TDriveComboBox::Refresh() {
  drives_ = files::DriveLetters();
  // A selected drive that is no longer reported stays in the list, so Fill has a row to select.
  if (std::find(drives_.begin(), drives_.end(), drive_) == drives_.end()) {
    drives_.push_back(drive_);
    std::sort(drives_.begin(), drives_.end());
  }
  Fill();
}

void TDriveComboBox::Fill() {
  const QSignalBlocker quiet(this);
  clear();
  for (const char letter : drives_) addItem(ToQt(std::string(1, static_cast<char>(std::tolower(letter))) + ":"));
  const auto at = std::find(drives_.begin(), drives_.end(), drive_);
  setCurrentIndex(static_cast<int>(at - drives_.begin()));
}

void TDriveComboBox::SetDrive(char letter) {
  const char drive = Capital(letter);
  // Picking the row already shown, which Qt also reports as activated, ends here and raises
  // nothing.
  if (drive == drive_) return;
  drive_ = drive;
  if (std::find(drives_.begin(), drives_.end(), drive_) == drives_.end()) {
    drives_.push_back(drive_);
    std::sort(drives_.begin(), drives_.end());
  }
  Fill();
  if (OnChange) Application().Guarded(OnChange);
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : TWinControl<QListWidget>(parent) {
  connect(this, &QListWidget::itemActivated, [this](QListWidgetItem* item) { OpenRow(row(item)); });
  // directory_ is still empty, so the root counts as a change and the rows are filled.
  SetDirectory("C:\\");
}

void TDirectoryListBox::SetDirectory(const std::string& windowsFolder) {
  // The copy is needed: OpenRow passes an element of targets_, which Fill clears before this
  // function is done.
  const std::string folder = NormalFolderForm(windowsFolder);
  if (folder.size() < 3 || folder[1] != ':' || folder == directory_) return;
  directory_ = folder;
  files::SetCurrentFolder(directory_);
  Fill();
  if (OnChange) Application().Guarded(OnChange);
}

void TDirectoryListBox::SetDrive(char letter) {
  if (Capital(letter) == Drive()) return;
  SetDirectory(files::CurrentFolderOn(letter));
}

// Row i opens targets_[i], so each addItem has its push_back. For "C:\A\B" there are three levels,
// indented by 0, 2 and 4 spaces; subfolders follow with 6, and row 3 - 1 = 2, the current folder,
// is selected.
void TDirectoryListBox::Fill() {
  const QSignalBlocker quiet(this);
  clear();
  targets_.clear();
  const std::vector<std::string> levels = Levels(directory_);
  for (std::size_t depth = 0; depth < levels.size(); ++depth) {
    const std::string& level = levels[depth];
    const std::string name = depth == 0 ? level : level.substr(level.rfind('\\') + 1);
    addItem(QString(static_cast<int>(depth) * 2, QChar(' ')) + ToQt(name));
    targets_.push_back(level);
  }
  for (const std::string& sub : files::ListFolder(directory_).folders) {
    addItem(QString(static_cast<int>(levels.size()) * 2, QChar(' ')) + ToQt(sub));
    targets_.push_back(files::AppendFileName(directory_, sub));
  }
  setCurrentRow(static_cast<int>(levels.size()) - 1);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
  // Enter opens the folder the user moved to; on the current folder there is nothing to open, and Enter
  // goes on to the window (its default button).
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const int row = currentRow();
  if (enter && row >= 0 && static_cast<std::size_t>(row) < targets_.size() &&
      targets_[static_cast<std::size_t>(row)] != directory_) {
    OpenRow(row);
    return;
  }
  if (enter) return event->ignore();
  TWinControl<QListWidget>::keyPressEvent(event);
}

std::vector<std::string> TDirectoryListBox::Rows() const {
  std::vector<std::string> rows;
  for (int i = 0; i < count(); ++i) rows.push_back(FromQt(item(i)->text()));
  return rows;
}

// Activation, Enter and the screen reader all come here. An index outside the rows is ignored, and
// the current folder's own row changes nothing, since SetDirectory returns on an equal folder.
void TDirectoryListBox::OpenRow(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= targets_.size()) return;
  SetDirectory(targets_[static_cast<std::size_t>(index)]);
}

// Lists nothing yet: the rows stay empty until SetDirectory, SetMask or Update is called.
TFileListBox::TFileListBox(QWidget* parent) : TWinControl<QListWidget>(parent) {}

QAccessibleInterface* TDirectoryListBox::CreateAccessible() {
  return new TAccessibleRowList(this, QAccessible::List, ItemListRows(this, this));
}

QAccessibleInterface* TFileListBox::CreateAccessible() {
  return new TAccessibleRowList(this, QAccessible::List, ItemListRows(this, nullptr));
}

void TFileListBox::SetDirectory(const std::string& windowsFolder) {
  directory_ = NormalFolderForm(windowsFolder);
  Update();
}

void TFileListBox::SetMask(const std::string& mask) {
  mask_ = mask;
  Update();
}

// Reads the folder again even when neither it nor the mask has changed, so files made or deleted
// since are noticed. Row i shows files_[i].
void TFileListBox::Update() {
  files_.clear();
  for (const std::string& name : files::ListFolder(directory_).files) {
    if (files::MatchesMask(name, mask_)) files_.push_back(name);
  }
  clear();
  for (const std::string& name : files_) addItem(ToQt(name));
}

}  // namespace kuc::ui
