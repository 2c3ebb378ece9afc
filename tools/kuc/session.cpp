/*
 * Holds one data file's contents with the catalogue and name index made from them, and answers
 * text against them. Open builds the three in that order, each from the one before, and gives a
 * refusal in place of a session when the file or its catalogue cannot be read. Line sorts a text
 * into blank, question or command and sends questions to Ask. Both return an exit status and leave
 * the session unchanged, so one session serves many lines.
 */
#include "tools/kuc/session.h"

#include "platform/files/case_fold.h"
#include "platform/files/read_only_file.h"
#include "tools/kuc/blank.h"
#include "tools/kuc/listing.h"

namespace kuc::tool {
namespace {

// Narrows the view without copying, so the result lives no longer than the text behind it. A text
// of blanks alone ends up empty, which is why each round tests for that before looking at a
// character.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const char* const kPromptHelp =
    "Ask as on the command line: 34 cm in, 60 mph to km/h, 5 ft 11 in cm, 5'11\" cm, 100/3 km mi,\n"
    "30 mpg L/100km, 350 degF (every unit of the category). Also: categories, units CATEGORY, quit.\n"
    "Tab completes unit and category names; the history is kept in $XDG_STATE_HOME/kavrin-uc/history.";

Session::Session(data::DataFileSnapshot snapshot, char decimalSeparator)
    : snapshot_(std::move(snapshot)), decimalSeparator_(decimalSeparator) {}

Result<std::unique_ptr<Session>, Refusal> Session::Open(const std::string& dataPath, char decimalSeparator) {
  const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::OpenLinuxPath(dataPath);
  if (!file) return Fail(Refusal{kDataError, file.error(), {}, {}, true});
  // The snapshot goes into the session before the catalogue is read, because the catalogue must
  // refer to the bytes the session keeps and not to a passing copy.
  std::unique_ptr<Session> session(new Session(data::DataFileSnapshot::Of(*file), decimalSeparator));
  // The catalogue's names point into the snapshot's bytes, which stay where they are in the session.
  Result<data::Catalog, data::DataFileError> catalog = data::ReadCatalog(session->snapshot_.Source().HeldBytes());
  if (!catalog) return Fail(Refusal{kDataError, catalog.error().message, {}, {}, true});
  session->catalog_ = std::move(*catalog);
  // Built from the session's own catalogue, hence after the move, which leaves the local one
  // without its content.
  session->index_.emplace(session->catalog_, ShippedAliases());
  return session;
}

// Two steps can refuse, the reading of the question and the working out of its answer; either way
// the report gets the question's text and line number, and its status is returned.
int Session::Ask(std::string_view question, const Output& output, std::optional<std::size_t> line) const {
  const Result<Question, Refusal> read = ReadQuestion(question, *index_, ShippedReciprocals(), decimalSeparator_);
  if (!read) return output.Report(read.error(), question, line);
  const files::MemorySource file = snapshot_.Source();
  const Result<Answer, Refusal> answer = AnswerQuestion(file, ConversionOf(*read, catalog_), decimalSeparator_);
  if (!answer) return output.Report(answer.error(), question, line);
  return WriteAnswer(*answer, AnswerForm{}, question, decimalSeparator_, output);
}

// Questions are tried before command words. The flag leave is only ever set here, not cleared, so
// the caller must start it at false.
int Session::Line(std::string_view text, const Output& output, std::optional<std::size_t> line, bool& leave) const {
  const std::string_view command = Trimmed(text);
  if (command.empty() || command.front() == '#') return kDone;
  if (IsQuestion(command, decimalSeparator_)) return Ask(command, output, line);
  // With no blank in the command the search gives npos, which min turns into the length: "units
  // Length" splits at 5, while "quit" splits at 4 and leaves an empty rest.
  const std::size_t wordEnd = std::min(command.find_first_of(" \t"), command.size());
  const std::string_view word = command.substr(0, wordEnd);
  const std::string_view rest = Trimmed(command.substr(wordEnd));
  const std::vector<std::string> categories(catalog_.categories.begin(), catalog_.categories.end());
  // Further words are let pass here, so "quit now" leaves as well.
  if (files::EqualsIgnoringCase(word, "quit") || files::EqualsIgnoringCase(word, "exit")) {
    leave = true;
    return kDone;
  }
  if (files::EqualsIgnoringCase(word, "help") && rest.empty()) {
    // With JSON output the help text is left out, and the line still counts as done.
    if (!output.Json()) output.Answer(kPromptHelp);
    return kDone;
  }
  if (files::EqualsIgnoringCase(word, "categories") && rest.empty()) {
    WriteCategories(categories, output);
    return kDone;
  }
  if (files::EqualsIgnoringCase(word, "units") && !rest.empty()) {
    const Result<std::size_t, Refusal> category = FindCategory(categories, rest);
    if (!category) return output.Report(category.error(), command, line);
    std::vector<ListedUnit> units;
    for (const data::CatalogUnit& unit : catalog_.units) {
      // The index found in categories can be compared with a unit's category because the list was
      // copied from the catalogue in its own order.
      if (unit.category != *category) continue;
      units.push_back({unit.position, catalog_.NameOf(unit), catalog_.MinValueOf(unit), catalog_.MaxValueOf(unit)});
    }
    WriteUnits(categories[*category], units, output);
    return kDone;
  }
  return output.Report(
      Refusal{kUsageError,
              "\"" + std::string(word) +
                  "\" is neither a question (such as 34 cm in) nor a command (categories, units CATEGORY, help, quit)",
              {},
              {}},
      {}, line);
}

}  // namespace kuc::tool
