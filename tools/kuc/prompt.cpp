#include "tools/kuc/prompt.h"

#include <histedit.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/codepage/cp1252.h"
#include "platform/files/replacement_file.h"
#include "tools/kuc/completion.h"
#include "tools/kuc/listing.h"
#include "tools/kuc/shown_text.h"

namespace kuc::tool {
namespace {

constexpr int kHistoryEntries = 1000;
constexpr std::size_t kMostListed = 100;

struct EditLineEnd {
  void operator()(EditLine* editLine) const { el_end(editLine); }
};
struct HistoryEnd {
  void operator()(History* entries) const { history_end(entries); }
};

// What the completion needs, reached from the editor through its client data.
struct PromptState {
  std::vector<std::string> unitNames;
  std::vector<std::string> categoryNames;
  char decimalSeparator = '.';
};

const char* PromptText(EditLine*) { return "kuc> "; }

// The number of characters the editor counts in the UTF-8 text: characters in a UTF-8 locale, else bytes.
int EditorLength(const std::string& utf8) {
  if (MB_CUR_MAX == 1) return static_cast<int>(utf8.size());
  int count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Tab: the unit or category name the typed text begins; the common beginning of several, and on a
// second Tab with nothing more to add, the names themselves under the line.
unsigned char CompleteName(EditLine* editLine, int) {
  PromptState* state = nullptr;
  el_get(editLine, EL_CLIENTDATA, &state);
  const LineInfo* info = el_line(editLine);
  if (state == nullptr || info == nullptr) return CC_ERROR;
  const std::string typed = codepage::Utf8ToCp1252Lossy(std::string(info->buffer, info->cursor));
  const Completion completion = CompleteLine(typed, state->unitNames, state->categoryNames, state->decimalSeparator);
  if (completion.names.empty()) return CC_REFRESH_BEEP;
  const std::string already = typed.substr(completion.from);
  const std::string replacement =
      completion.names.size() == 1 ? completion.names.front() + " " : CommonBeginning(completion.names);
  if (replacement.size() > already.size() || (completion.names.size() == 1 && replacement != already)) {
    el_deletestr(editLine, EditorLength(codepage::Cp1252ToUtf8(already)));
    el_insertstr(editLine, codepage::Cp1252ToUtf8(replacement).c_str());
    return CC_REFRESH;
  }
  std::fputc('\n', stdout);
  for (std::size_t i = 0; i < completion.names.size() && i < kMostListed; ++i) {
    std::printf("  %s\n", codepage::Cp1252ToUtf8(completion.names[i]).c_str());
  }
  if (completion.names.size() > kMostListed) std::printf("  (and %zu more)\n", completion.names.size() - kMostListed);
  return CC_REDISPLAY;
}

// The history written beside its file and renamed over it, so that a failed write leaves the old one.
void SaveHistory(History* entries, const std::string& path) {
  Result<files::ReplacementFile, int> out = files::ReplacementFile::Create(path, 0600);
  if (!out) return;
  HistEvent event;
  // editline writes its own file format to the file beside (reopening it by its name); the replacement
  // then flushes it and renames it over the history.
  if (history(entries, &event, H_SAVE, out->TemporaryPath().c_str()) < 0) return;
  out->Commit();
}

// The folders of the history file, made as the user's own (0700) where they are missing.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace

std::optional<std::string> HistoryPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/kavrin-uc/history";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/kavrin-uc/history";
  return std::nullopt;
}

int RunPrompt(const Session& session, const Output& output, char decimalSeparator) {
  // The terminal's characters as the user's locale says (UTF-8), for the editor alone: numbers keep the
  // locale's decimal separator as the rest of kuc reads it.
  std::setlocale(LC_CTYPE, "");
  PromptState state{ListNames(session.Index().Catalog()), {}, decimalSeparator};
  for (const std::string_view name : session.Index().Catalog().categories) state.categoryNames.emplace_back(name);
  // A name holding a control character is never offered: completed, the line would hold it raw, and a
  // list of names would write it to the terminal ("a<ESC>[2J" clears the screen). Nobody types it either.
  const auto holdsControl = [](const std::string& name) { return HoldsControlCharacter(name); };
  std::erase_if(state.unitNames, holdsControl);
  std::erase_if(state.categoryNames, holdsControl);

  const std::unique_ptr<History, HistoryEnd> past(history_init());
  const std::unique_ptr<EditLine, EditLineEnd> editor(el_init("kuc", stdin, stdout, stderr));
  if (!past || !editor) return output.Report(Refusal{kDataError, "the prompt cannot be opened", {}, {}});
  HistEvent event;
  history(past.get(), &event, H_SETSIZE, kHistoryEntries);
  history(past.get(), &event, H_SETUNIQUE, 1);
  const std::optional<std::string> historyPath = HistoryPath();
  if (historyPath) history(past.get(), &event, H_LOAD, historyPath->c_str());

  EditLine* const el = editor.get();
  el_set(el, EL_EDITOR, "emacs");
  el_set(el, EL_SIGNAL, 1);
  el_set(el, EL_PROMPT, PromptText);
  el_set(el, EL_HIST, history, past.get());
  el_set(el, EL_CLIENTDATA, &state);
  // Given wide, as editline keeps them: its narrow form copies the texts and never frees the copies.
  el_wset(el, EL_ADDFN, L"kuc-complete", L"Complete a unit or category name", CompleteName);
  el_set(el, EL_BIND, "^I", "kuc-complete", nullptr);
  el_source(el, nullptr);  // the user's own ~/.editrc, as every editline program reads it

  std::printf("Kavrin Unit Converter: ask as on the command line (34 cm in); help, or quit.\n");
  while (true) {
    int count = 0;
    const char* typed = el_gets(el, &count);
    if (typed == nullptr || count <= 0) {
      std::fputc('\n', stdout);  // Ctrl+D leaves the prompt's line
      break;
    }
    std::string line(typed, static_cast<std::size_t>(count));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    history(past.get(), &event, H_ENTER, line.c_str());
    if (historyPath) {
      MakeFolders(*historyPath);
      SaveHistory(past.get(), *historyPath);
    }
    const std::optional<std::string> text = codepage::Utf8ToCp1252(line);
    if (!text) {
      output.Report(Refusal{kUsageError, "the line holds a character that the data file cannot hold", {}, {}});
      continue;
    }
    bool leave = false;
    session.Line(*text, output, std::nullopt, leave);
    std::fflush(stdout);
    if (leave) break;
  }
  return kDone;
}

}  // namespace kuc::tool
