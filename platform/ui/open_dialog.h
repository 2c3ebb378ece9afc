// TOpenDialog: the file-open dialog. It is Qt's own dialog, never the desktop's (no portal is asked),
// so it works the same in a bare X session and under any desktop. Paths cross it in Windows form.
//
// The filter is written as the platform writes it, description and patterns in pairs separated by "|":
// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" ("*.*" is every file, as on Windows). A test replaces
// the dialog by a recorder that keeps every opening and answers with a chosen path, or cancels.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::ui {

enum TOpenOption : unsigned {
  ofHideReadOnly = 1,   // no read-only check box (Qt's dialog never has one)
  ofShowHelp = 2,       // a Help button that opens the help file at the dialog's help context
  ofPathMustExist = 4,  // the folder of the chosen file must exist
  ofFileMustExist = 8,  // only an existing file can be chosen
};
using TOpenOptions = unsigned;

class TOpenDialog {
 public:
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }
  // Added (after a dot) to a typed name that has no extension; without the dot.
  void SetDefaultExt(std::string extension) { defaultExt_ = std::move(extension); }
  // The folder the dialog opens in (Windows form); empty: the working folder.
  void SetInitialDir(std::string folder) { initialDir_ = std::move(folder); }
  // Folders offered beside the dialog's own places (Windows form), one click away; none at first.
  void SetPlaces(std::vector<std::string> folders) { places_ = std::move(folders); }
  void SetOptions(TOpenOptions options) { options_ = options; }
  void SetHelpContext(int context) { helpContext_ = context; }
  // Files the dialog does not list, by their names (Windows-1252, no folder), under every filter; a name
  // typed in full is still taken. Folders are always listed.
  using NameTest = std::function<bool(const std::string& fileName)>;
  void SetHiddenFiles(NameTest hidden) { hidden_ = std::move(hidden); }

  // Runs the dialog modally. True when the user chose a file: FileName() then holds its full path.
  bool Execute();
  const std::string& FileName() const { return fileName_; }

 private:
  std::string title_;
  std::string filter_;
  std::string defaultExt_;
  std::string initialDir_;
  std::vector<std::string> places_;
  TOpenOptions options_ = 0;
  int helpContext_ = 0;
  NameTest hidden_;
  std::string fileName_;
};

// The filter as Qt's dialog takes it: one "description (patterns)" per pair, the description's own
// parenthesised patterns replaced by the pair's, "*.*" written "*" (every file, with or without a dot).
std::vector<std::string> QtNameFilters(std::string_view filter);

struct OpenDialogRecord {
  std::string title;
  std::string filter;
  std::string defaultExt;
  std::string initialDir;
  std::vector<std::string> places;
  TOpenOptions options;
  int helpContext;
  TOpenDialog::NameTest hidden;  // empty when every file is listed
};

class OpenDialogRecorder {
 public:
  OpenDialogRecorder();
  ~OpenDialogRecorder();
  OpenDialogRecorder(const OpenDialogRecorder&) = delete;
  OpenDialogRecorder& operator=(const OpenDialogRecorder&) = delete;

  std::vector<OpenDialogRecord> opened;
  // The answers to the next openings, in turn: a Windows-form path, or nothing for Cancel. When none is
  // left, the dialog is cancelled.
  std::vector<std::optional<std::string>> answers;
};

}  // namespace kuc::ui
