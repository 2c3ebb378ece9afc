/*
 * Sorts a target into a web address, a program or a help file, and answers kNoAssociation for the
 * rest. The scheme is tested first, then the file name's ending; programs and help files must be
 * found on disk before anything is started. Web addresses and programs meet in Start, which either
 * records the start or spawns it and turns the errno into a shell result. The recorder and the
 * help handler are shared by the whole process, without a lock.
 */
#include "platform/shell/shell_open.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/codepage/cp1252.h"
#include "platform/files/case_fold.h"
#include "platform/files/paths.h"
#include "platform/shell/command_line.h"
#include "platform/shell/detached_start.h"

namespace kuc::shell {
namespace {

// Not owned; null means that starts are real. It has room for one recorder, so only one should
// live at a time.
ShellRecorder* recorder = nullptr;

// Made on first use, so a handler can be set even while other files' static objects are being
// initialised.
HelpFileHandler& Handler() {
  static HelpFileHandler handler;
  return handler;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // The size test comes first because the subtraction would wrap for a text shorter than the
  // ending.
  return text.size() >= end.size() && files::StartsWithIgnoringCase(text.substr(text.size() - end.size()), end);
}

// An address's scheme as RFC 3986 writes it (a letter, then letters, digits, "+", "-" or "."), then ":".
// One letter and a colon is a drive ("C:"), not a scheme.
std::optional<std::string> SchemeOf(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(target[0]))) return std::nullopt;
  std::string scheme;
  for (const char c : target.substr(0, colon)) {
    // In "docs/a:b" the slash ends the search: the colon belongs to a path, not to a scheme.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme += Lower(c);
  }
  return scheme;
}

// "C:\..." or "C:/...": a drive and a path from its root. "C:name", "\name" and "name" depend on a current
// drive or folder that the programs never rely on.
bool IsFullPath(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& linuxPath) {
  struct stat info {};
  return ::stat(linuxPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& linuxPath) {
  struct stat info {};
  return ::stat(linuxPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string LinuxFolderOf(const std::string& linuxPath) {
  return std::filesystem::path(linuxPath).parent_path().string();
}

// The Linux path of an existing file at a full Windows-form path, or the reason there is none.
struct Located {
  std::string path;
  int error = 0;
};

Located LocateFile(const std::string& windowsPath) {
  if (!IsFullPath(windowsPath)) return {{}, kFileNotFound};
  const std::optional<std::string> linuxPath = files::ToLinuxPath(windowsPath);
  if (!linuxPath) return {{}, kPathNotFound};
  if (IsFile(*linuxPath)) return {*linuxPath, 0};
  // A folder whose name ends in ".exe" or ".hlp" comes here.
  if (IsFolder(*linuxPath)) return {{}, kAccessDenied};
  // A missing file in an existing folder gives 2; when the folder is missing too, 3.
  return {{}, IsFolder(LinuxFolderOf(*linuxPath)) ? kFileNotFound : kPathNotFound};
}

int ResultOfStart(int error, bool browser) {
  switch (error) {
    case 0: return kOpened;
    // For the browser, xdg-open was not found on PATH. A program can still get here after
    // LocateFile found it, for instance when it was removed in between.
    case ENOENT: return browser ? kNoAssociation : kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM: return kAccessDenied;
    case ETXTBSY: return kSharingViolation;
    case ENOMEM:
    case E2BIG: return kOutOfMemory;
    case EAGAIN: return kOutOfResources;
    // Takes ENOEXEC and whatever else is left, including the ECHILD that StartDetached gives when
    // its intermediate process did not exit normally.
    default: return kBadFormat;
  }
}

int Start(ShellStart start, bool browser) {
  if (recorder) {
    recorder->starts.push_back(std::move(start));
    return kOpened;
  }
  // The browser flag doubles as searchPath: "xdg-open" is a bare name, while a program comes with
  // its located path.
  const int error = StartDetached({start.file, start.arguments, start.workingFolder, browser});
  return ResultOfStart(error, browser);
}

int OpenWebAddress(const std::string& address, const std::string& scheme, int showCommand) {
  // The scheme in lower case, as the desktop's handlers are registered ("x-scheme-handler/http").
  const std::string normalised = scheme + address.substr(scheme.size());
  return Start({ShellStart::Kind::WebAddress, "xdg-open", {codepage::Cp1252ToUtf8(normalised)}, {}, showCommand}, true);
}

int OpenProgram(const std::string& program, const std::string& parameters, const std::string& directory,
                int showCommand) {
  const Located located = LocateFile(program);
  if (located.error) return located.error;
  std::string workingFolder = LinuxFolderOf(located.path);
  if (!directory.empty()) {
    const std::optional<std::string> folder = files::ToLinuxPath(directory);
    // Tested before the start, since a failed change of folder in the spawn would come back as
    // ENOENT and read as a missing program.
    if (!folder || !IsFolder(*folder)) return kPathNotFound;
    workingFolder = *folder;
    while (workingFolder.size() > 1 && workingFolder.ends_with('/')) workingFolder.pop_back();
  }
  std::vector<std::string> arguments;
  for (const std::string& argument : SplitCommandLine(parameters)) {
    arguments.push_back(codepage::Cp1252ToUtf8(argument));
  }
  return Start({ShellStart::Kind::Program, located.path, std::move(arguments), std::move(workingFolder), showCommand},
               false);
}

int OpenHelpFile(const std::string& helpFile, int showCommand) {
  const Located located = LocateFile(helpFile);
  if (located.error) return located.error;
  // Tested after the file, so a missing help file gives 2 even when no handler is set.
  if (!Handler()) return kNoAssociation;
  if (recorder) {
    recorder->starts.push_back({ShellStart::Kind::HelpFile, helpFile, {}, {}, showCommand});
    return kOpened;
  }
  // Runs within this call and reports nothing back, so 42 says only that the handler returned.
  Handler()(helpFile);
  return kOpened;
}

}  // namespace

int ShellOpen(const std::string& target, const std::string& parameters, const std::string& directory, int showCommand) {
  if (const std::optional<std::string> scheme = SchemeOf(target)) {
    const bool web = (*scheme == "http" || *scheme == "https") && target.compare(scheme->size(), 3, "://") == 0;
    return web ? OpenWebAddress(target, *scheme, showCommand) : kNoAssociation;
  }
  const std::string_view name = FileNameOf(target);
  if (EndsWithIgnoringCase(name, ".exe")) return OpenProgram(target, parameters, directory, showCommand);
  if (EndsWithIgnoringCase(name, ".hlp")) return OpenHelpFile(target, showCommand);
  return kNoAssociation;
}

// An empty function takes the handler away again, and help files then give kNoAssociation.
void SetHelpFileHandler(HelpFileHandler handler) { Handler() = std::move(handler); }

ShellRecorder::ShellRecorder() { recorder = this; }
ShellRecorder::~ShellRecorder() { recorder = nullptr; }

}  // namespace kuc::shell
