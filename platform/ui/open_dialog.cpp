/*
 * Runs Qt's file-open dialog from settings kept in Windows form and hands the chosen path back in
 * that form. Execute first looks for a recorder; when one is alive no dialog is made, and its next
 * answer decides the result. Otherwise the stored settings are turned into Qt's terms, and the
 * dialog runs again until the user cancels or picks a path that Windows-1252 can hold.
 */
#include "platform/ui/open_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QUrl>
#include <filesystem>

#include "platform/codepage/cp1252.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace kuc::ui {
namespace {

OpenDialogRecorder* recorder = nullptr;

// Keeps empty parts and returns at least one: "a||b" gives "a", "" and "b", and an empty text
// gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find(separator); bar != std::string_view::npos; bar = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string QtPatterns(std::string_view patterns) {
  std::string joined;
  for (const std::string& pattern : Split(patterns, ';')) {
    // A doubled or trailing ';' adds nothing: "*.txt;;*.*" becomes "*.txt *".
    if (pattern.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += pattern == "*.*" ? "*" : pattern;
  }
  return joined;
}

// The description without a parenthesised part at its end ("All Files (*.*)" gives "All Files").
std::string BareDescription(std::string description) {
  // The last '(' is taken, so only the final group goes: "Text (old) (*.txt)" gives "Text (old)".
  const std::size_t open = description.rfind('(');
  if (open != std::string::npos && description.ends_with(')')) description.erase(open);
  while (!description.empty() && description.back() == ' ') description.pop_back();
  return description;
}

// Finds the button box among the dialog's child widgets, which Qt builds only for its own dialog,
// not for a native one.
void AddHelpButton(QFileDialog& dialog, int helpContext) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (!buttons) return;
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  QObject::connect(help, &QAbstractButton::clicked, [helpContext] { Application().HelpContext(helpContext); });
}

// Said over the dialog, which stays open for another choice, as Qt's dialog says a file is not there.
void WarnOfUnusableName(QFileDialog& dialog, const std::string& path) {
  QMessageBox box(QMessageBox::Warning, dialog.windowTitle(),
                  QString::fromStdString(std::filesystem::path(path).filename().string()) +
                      "\nThis file's name holds characters that the program cannot use.\n"
                      "Please rename the file or choose another one.",
                  QMessageBox::Ok, &dialog);
  // Plain text keeps a file name that looks like markup from being rendered as such.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The dialog's view of the folder without the files whose names the test hides.
class HiddenFiles final : public QSortFilterProxyModel {
 public:
  HiddenFiles(TOpenDialog::NameTest hidden, QObject* parent)
      : QSortFilterProxyModel(parent), hidden_(std::move(hidden)) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    // A name without a Windows-1252 form cannot be put to the test, so it stays listed; choosing
    // it brings the warning in Execute.
    const std::optional<std::string> name = codepage::Utf8ToCp1252(files->fileName(index).toStdString());
    return !name || !hidden_(*name);
  }

 private:
  TOpenDialog::NameTest hidden_;
};

}  // namespace

std::vector<std::string> QtNameFilters(std::string_view filter) {
  std::vector<std::string> filters;
  const std::vector<std::string> parts = Split(filter, '|');
  // A last description without patterns is dropped: "A|*.a|B" splits into three parts and yields
  // one filter. An empty filter is one part and yields none.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    filters.push_back(BareDescription(parts[i]) + " (" + QtPatterns(parts[i + 1]) + ")");
  }
  return filters;
}

// The newest recorder takes over; once it is destroyed, Execute opens the real dialog again.
OpenDialogRecorder::OpenDialogRecorder() { recorder = this; }
OpenDialogRecorder::~OpenDialogRecorder() { recorder = nullptr; }

bool TOpenDialog::Execute() {
  if (recorder) {
    recorder->opened.push_back({title_, filter_, defaultExt_, initialDir_, places_, options_, helpContext_, hidden_});
    std::optional<std::string> answer;
    if (!recorder->answers.empty()) {
      answer = recorder->answers.front();
      recorder->answers.erase(recorder->answers.begin());
    }
    // An empty list of answers and a stored nullopt both end as a cancel, and fileName_ keeps its
    // earlier value.
    if (!answer) return false;
    fileName_ = *answer;
    return true;
  }
  QFileDialog dialog(QApplication::activeWindow(), ToQt(title_));
  // The sidebar places, the Help button and the proxy model below need Qt's widget dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((options_ & (ofFileMustExist | ofPathMustExist)) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
  QStringList filters;
  for (const std::string& one : QtNameFilters(filter_)) filters << ToQt(one);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(ToQt(defaultExt_));
  if (!initialDir_.empty()) {
    if (const std::optional<std::string> folder = files::ToLinuxPath(initialDir_)) {
      dialog.setDirectory(QString::fromStdString(*folder));
    }
  }
  QList<QUrl> places = dialog.sidebarUrls();
  for (const std::string& place : places_) {
    if (const std::optional<std::string> folder = files::ToLinuxPath(place)) {
      places << QUrl::fromLocalFile(QString::fromStdString(*folder));
    }
  }
  dialog.setSidebarUrls(places);
  if (options_ & ofShowHelp) AddHelpButton(dialog, helpContext_);
  // The dialog owns the proxy and deletes it; hidden_ is copied, so it serves the next Execute
  // too.
  if (hidden_) dialog.setProxyModel(new HiddenFiles(hidden_, &dialog));
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    if (codepage::Utf8ToCp1252(chosen)) {
      fileName_ = files::ToWindowsPath(chosen);
      return true;
    }
    WarnOfUnusableName(dialog, chosen);  // it would come back with '?' in it: another file's name
  }
  return false;
}

}  // namespace kuc::ui
