/*
 * Turns a request for help into a page in the process's single help window. Both installed
 * handlers lead to ShowHelp, which reads the whole file, converts it to UTF-8 HTML and gives it to
 * the window before asking for a topic, since anchors are looked up in the page then loaded. A
 * failed read ends in a message box before the window is made or touched.
 */
#include "platform/help/help_viewer.h"

#include <vector>

#include "platform/files/read_only_file.h"
#include "platform/help/help_text.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kuc::help {
namespace {

// A help file is a few hundred kilobytes at most; anything far larger is not one.
constexpr std::uint64_t kLargestHelpFile = 16u << 20;

THelpWindow* window = nullptr;

Result<std::string, std::string> ReadHelpFile(const std::string& windowsPath) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(windowsPath);
  if (!file) return Fail(file.error());
  if (file->Size() == 0) return Fail("The help file \"" + windowsPath + "\" is empty.");
  // Tested before the buffer is allocated, so a wrong path to a huge file costs no memory; exactly
  // 16,777,216 bytes still passes.
  if (file->Size() > kLargestHelpFile) return Fail("The file \"" + windowsPath + "\" is too large to be a help file.");
  std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
  const std::size_t got = file->ReadAt(0, std::as_writable_bytes(std::span(bytes)));
  if (got != bytes.size()) return Fail("The help file \"" + windowsPath + "\" could not be read to its end.");
  return bytes;
}

}  // namespace

void ShowHelp(const std::string& windowsHelpFile, int context) {
  const Result<std::string, std::string> bytes = ReadHelpFile(windowsHelpFile);
  if (!bytes) {
    ui::MessageDlg(bytes.error(), ui::TMsgDlgType::Error, ui::mbOK, 0);
    return;
  }
  if (!window) window = new THelpWindow;  // lives as long as the program, as Qt's application does
  // The file is read again for each request, but SetPage ignores an unchanged path and text, so
  // asking twice keeps the Back history.
  window->SetPage(windowsHelpFile, HelpTextToUtf8(*bytes));
  window->ShowTopic(TopicAnchor(context));
}

THelpWindow* HelpWindow() { return window; }

void InstallHelpViewer() {
  ui::Application().SetHelpHandler([](const std::string& helpFile, int context) { ShowHelp(helpFile, context); });
  shell::SetHelpFileHandler([](const std::string& helpFile) { ShowHelp(helpFile, 0); });
}

}  // namespace kuc::help
