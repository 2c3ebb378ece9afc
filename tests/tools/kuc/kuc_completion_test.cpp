// Completion of kuc's names: at the prompt (the line up to the cursor) and in bash, by the completion
// script that ships with kuc, run by bash itself against the build's kuc and data file.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/data_file_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tools/kuc/completion.h"

namespace kuc {
namespace {

using tool::CompleteLine;

const std::vector<std::string> kUnits = {"centimetres",     "centilitres", "US customary cups",
                                         "US cups (legal)", "metres",      "kilometres"};
const std::vector<std::string> kCategories = {"Length", "Volume", "Data storage", "Data rate"};

TEST(PromptCompletion, CompletesTheNameTheTypedWordsBegin) {
  struct Case {
    std::string line;
    std::size_t from;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"34 centim", 3, {"centimetres"}},
      {"34 CENTI", 3, {"centimetres", "centilitres"}},
      {"1 US cu", 2, {"US customary cups", "US cups (legal)"}},  // the earliest words that begin a name
      {"1 US cust", 2, {"US customary cups"}},
      {"5 metres in kilo", 12, {"kilometres"}},
      {"5 metres to ", 0, {}},  // nothing typed of the name yet: nothing offered
      {"34 ", 0, {}},
      {"34 zz", 0, {}},
      {"units Da", 6, {"Data storage", "Data rate"}},
      {"units  Len", 7, {"Length"}},
      {"un", 0, {"units"}},
      {"", 0, {"categories", "units", "help", "quit"}},
      {"categories x", 0, {}},
  };
  for (const Case& c : cases) {
    const tool::Completion completion = CompleteLine(c.line, kUnits, kCategories, '.');
    EXPECT_EQ(completion.names, c.names) << c.line;
    if (!c.names.empty()) {
      EXPECT_EQ(completion.from, c.from) << c.line;
    }
  }
  EXPECT_EQ(tool::CommonBeginning({"US customary cups", "us cups (legal)"}), "US cu");
  EXPECT_EQ(tool::CommonBeginning({"metres"}), "metres");
  EXPECT_EQ(tool::CommonBeginning({}), "");
}

// bash's answer for the words typed so far (the last one being completed), one reply a line.
test::ProcessResult Complete(const std::vector<std::string>& words, const std::string& data = {}) {
  std::string script =
      "source '" + std::string(KUC_COMPLETION_SCRIPT) + "'\nCOMP_WORDS=('" + std::string(KUC_PROGRAM_DIR) + "/kuc'";
  if (!data.empty()) script += " --data '" + data + "'";
  for (const std::string& word : words) script += " '" + word + "'";
  script +=
      ")\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n_kuc kuc \"${COMP_WORDS[COMP_CWORD]}\"\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\ncomplete -p kuc\n";
  return test::RunProcess("/bin/bash", {"--norc", "--noprofile", "-c", script});
}

TEST(BashCompletion, CompletesCommandsOptionsCategoriesAndUnitsFromTheDataFile) {
  struct Case {
    std::vector<std::string> words;
    std::string replies;
  };
  const Case cases[] = {
      {{"c"}, "categories\nconvert\n"},
      {{"--j"}, "--json\n"},
      {{"units", "Len"}, "Length\n"},
      {{"units", "data"}, "Data\\ storage\nData\\ rate\n"},
      {{"34", "centim"}, "centimetres\n"},
      {{"1", "\"US cust"}, "\"US customary cups\"\n"},
      {{"convert", "1", "Length", "mil"}, "millimetres\nmiles\n"},
      {{"convert", "1", "\"Data storage\"", "kilob"}, "kilobits\\ \\(kbit\\)\nkilobytes\\ \\(kB\\)\n"},
      {{"convert", "1", "Length", "metres", "--to", "inc"}, "inches\n"},
      {{"convert", "--cl"}, "--clipboard\n"},
      {{"names", "u"}, "units\n"},
  };
  for (const Case& c : cases) {
    const test::ProcessResult result = Complete(c.words);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(c.words) << result.err;
    EXPECT_EQ(result.out, c.replies + "complete -F _kuc kuc\n") << testing::PrintToString(c.words);
  }
}

// A data file's names are matched and quoted, never expanded by the shell: a unit named as a command
// substitution is offered as that text, and nothing runs, whichever quote the user opened. Each reply is
// read back by the shell as the command line would read it: one word, the name as it stands.
TEST(BashCompletion, NeverExpandsANameFromTheDataFile) {
  const test::TemporaryFolder folder("kuc-completion");
  const std::string marker = (folder / "ran").string();
  const std::string hostile = "$(touch " + marker + ")";
  const std::string quotes = "it's \"q\" `id` \\ $HOME !x";  // `id` would be replaced by its output
  const std::string data = (folder / "hostile-names.kcd").string();
  test::WriteBytes(
      data, test::DataFileBytes({{"Length", {test::Unit("metre(s)"), test::Unit(hostile), test::Unit(quotes)}}}));
  const test::ProcessResult result = Complete({"1", "$"}, data);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "\\$\\(touch\\ " + marker + "\\)");

  struct Case {
    std::string typed;
    std::string name;
  };
  const Case cases[] = {
      {"$", hostile}, {"\"$", hostile}, {"'$", hostile}, {"it", quotes}, {"\"it", quotes}, {"'it", quotes},
  };
  for (const Case& c : cases) {
    const std::string script =
        "source '" + std::string(KUC_COMPLETION_SCRIPT) + "'\nset +H\nCOMP_WORDS=('" + std::string(KUC_PROGRAM_DIR) +
        "/kuc' --data \"$1\" 1 \"$2\")\nCOMP_CWORD=4\n_kuc\nfor reply in \"${COMPREPLY[@]}\"; do "
        "eval \"words=($reply)\"; printf '%s|%s\\n' \"${#words[@]}\" \"${words[0]}\"; done\n";
    const test::ProcessResult read =
        test::RunProcess("/bin/bash", {"--norc", "--noprofile", "-c", script, "bash", data, c.typed});
    EXPECT_EQ(read.out, "1|" + c.name + "\n") << c.typed << read.err;
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// The data file's name completes from the files there, each once and as it stands: a file whose name is a
// pattern is not expanded to the names it matches.
TEST(BashCompletion, CompletesTheDataFilesNameFromTheFilesThere) {
  const test::TemporaryFolder folder("kuc-completion-files");
  for (const char* name : {"a*b.kcd", "axb.kcd"}) std::ofstream(folder / name) << "";
  const std::string script = "source '" + std::string(KUC_COMPLETION_SCRIPT) + "'\ncd \"$1\"\nCOMP_WORDS=('" +
                             std::string(KUC_PROGRAM_DIR) +
                             "/kuc' --data a)\nCOMP_CWORD=2\n_kuc\nprintf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
  const test::ProcessResult result =
      test::RunProcess("/bin/bash", {"--norc", "--noprofile", "-c", script, "bash", folder.Path().string()});
  EXPECT_EQ(result.out, "a*b.kcd\naxb.kcd\n") << result.err;
}

}  // namespace
}  // namespace kuc
