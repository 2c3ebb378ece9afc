// kuc as a whole program: its commands over the shipped data and over damaged files, its exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "converter/data/data_file.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc {
namespace {

using test::ProcessResult;

const std::string kKuc = std::string(KUC_PROGRAM_DIR) + "/kuc";

ProcessResult Kuc(const std::vector<std::string>& arguments) { return test::RunProcess(kKuc, arguments); }

// The pieces between newlines, without them. A newline at the end adds no empty last line, but an
// empty line in the middle is kept: "a\n\nb\n" gives "a", "" and "b". Empty text gives an empty
// vector, which has no front() and no [0], so a caller that indexes the result depends on the
// command having printed something.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // The loop has no step of its own; the body moves start on.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    // A last line without its newline has to end the loop here: npos + 1 would wrap round to 0 and
    // start again at the first line. The substr above needs no such care, since it cuts an
    // overlong count to the end of the text.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(KucTool, ListsCategoriesAndUnitsOfTheShippedData) {
  const ProcessResult categories = Kuc({"categories"});
  ASSERT_EQ(categories.status, 0) << categories.err;
  EXPECT_EQ(Lines(categories.out).front(), "Length");
  // A lower bound, so a data file that gains categories still passes.
  EXPECT_GE(Lines(categories.out).size(), 16u);

  const ProcessResult units = Kuc({"units", "Length"});
  ASSERT_EQ(units.status, 0) << units.err;
  const std::vector<std::string> lines = Lines(units.out);
  EXPECT_EQ(lines[0], "125\tmetre(s)\tmetres\t-1\t0");  // the first unit follows the header and category
  // The tabs at both ends make this match whole fields, not a part of some longer name.
  EXPECT_NE(units.out.find("\tmicrometre(s) (µm)\tmicrometres (µm)\t"), std::string::npos);  // UTF-8 out
}

TEST(KucTool, ConvertsAsTheOutputWindowShows) {
  const ProcessResult result = Kuc({"convert", "34", "Length", "centimetres"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  EXPECT_EQ(lines[0], "The length 34 centimetres can also be expressed as the following:-");
  EXPECT_EQ(lines[1], "metres|0.34_");
  // The newlines around the text tie the match to one whole line wherever it stands in the list.
  // 34 cm is 13.38583 inches, and the next check shows the same length split: 12 inches make the
  // foot, and the remaining 1.38583 is shown as 1.4.
  EXPECT_NE(result.out.find("\ninches|13.38583_\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nfeet and inches|1 ft 1.4 in\n"), std::string::npos);

  // With --clipboard a line reads "0.3048 metres" where the plain form has "metres|0.34_". The
  // unit is given here as both its forms joined by a bar, and the sentence takes "foot" because
  // the quantity is 1, where 34 above takes the plural.
  const ProcessResult clipboard = Kuc({"convert", "--clipboard", "1", "Length", "foot|feet"});
  ASSERT_EQ(clipboard.status, 0) << clipboard.err;
  EXPECT_EQ(Lines(clipboard.out)[0], "The length 1 foot can also be expressed as the following:-");
  EXPECT_EQ(Lines(clipboard.out)[1], "0.3048 metres");

  // A negative quantity is an operand, also after "--"; a name with a Windows-1252 letter is found.
  for (const auto& args : {std::vector<std::string>{"convert", "-40", "Temperature", "degrees Celsius"},
                           std::vector<std::string>{"convert", "--", "-40", "Temperature", "degree(s) Celsius"}}) {
    const ProcessResult negative = Kuc(args);
    ASSERT_EQ(negative.status, 0) << negative.err;
    // -40 is where the two scales meet: -40 × 9/5 + 32 = -72 + 32 = -40. A minus sign lost on the
    // way in would show as 104 instead.
    EXPECT_NE(negative.out.find("\ndegrees Fahrenheit|-40_\n"), std::string::npos) << negative.out;
  }
  EXPECT_EQ(Kuc({"convert", "1", "Length", "micrometres (µm)"}).status, 0);
}

// Case is ignored in category and unit names, singular, plural and "(s)" forms all match, and --to
// cuts the output to the one line of the target, with neither the sentence nor the bar.
TEST(KucTool, FindsNamesAsUsersTypeThemAndShowsOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The first two rows convert one distance: 26.2 × 1.609344 is 42.1648128, shown to five
  // decimals, and 26.2 × 5280 is 138336 feet with no inches left over. The parsecs row puts --to
  // before the operands, which must not shift them. The last row types "(pb)" and gets the name
  // back as the data spells it, "(PB)".
  const Case cases[] = {
      {{"convert", "26.2", "Length", "miles", "--to", "kilometres"}, "42.16481 kilometres\n"},
      {{"convert", "26.2", "length", "Mile", "--to", "FEET AND INCHES"}, "138336 ft 0 in\n"},
      {{"convert", "1", "LENGTH", "foot", "--to", "metre(s)"}, "0.3048 metres\n"},
      {{"convert", "--to", "parsecs", "26.2", "Length", "mile(s)"}, "1.36647E-12 parsecs\n"},
      {{"convert", "1", "Data storage", "byte", "--to", "petabytes (pb)"}, "1E-15 petabytes (PB)\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Kuc(c.args);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(c.args) << result.err;
    EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.args);
  }
  const ProcessResult units = Kuc({"units", "length"});
  EXPECT_EQ(units.status, 0);
  EXPECT_EQ(Lines(units.out)[0], "125\tmetre(s)\tmetres\t-1\t0");
}

// The message depends on how near the typed name is to a known one: "milez" and "Lenght" get a
// suggestion, while "parsnips" resembles no length unit and gets the command that lists them. An
// unknown unit is reported together with its category, an unknown category alone.
TEST(KucTool, SuggestsTheNearestNamesForAnUnknownOne) {
  const ProcessResult unit = Kuc({"convert", "26.2", "Length", "milez"});
  EXPECT_EQ(unit.status, 1);
  EXPECT_EQ(unit.err, "kuc: unknown unit \"milez\" in \"Length\"; did you mean \"miles\"?\n");
  const ProcessResult category = Kuc({"units", "Lenght"});
  EXPECT_EQ(category.status, 1);
  EXPECT_EQ(category.err, "kuc: unknown category \"Lenght\"; did you mean \"Length\"?\n");
  const ProcessResult target = Kuc({"convert", "1", "Length", "metres", "--to", "kilometers"});
  EXPECT_EQ(target.status, 1);
  // The searched text stops before the question mark, so the check also holds if further names are
  // suggested after this one.
  EXPECT_NE(target.err.find("did you mean \"kilometres\""), std::string::npos) << target.err;
  // The quantity and the source unit were valid, yet nothing may be printed before the target is
  // known as well.
  EXPECT_TRUE(target.out.empty());
  const ProcessResult far = Kuc({"convert", "1", "Length", "parsnips"});
  EXPECT_EQ(far.err, "kuc: unknown unit \"parsnips\" in \"Length\"; kuc units lists them\n");
  // A hostile name is reported as typed and suggests nothing it does not hold.
  const ProcessResult hostile = Kuc({"convert", "1", "Length", "$(rm -rf /)\n\"" + std::string(5000, 'x')});
  EXPECT_EQ(hostile.status, 1);
  EXPECT_EQ(hostile.err.find("did you mean"), std::string::npos);
}

TEST(KucTool, HelpTellsTheCommandsAndExitsZero) {
  const ProcessResult help = Kuc({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so this means "begins with". Help that
  // was asked for goes to the standard output, and the error output stays empty.
  EXPECT_EQ(help.out.rfind("usage: kuc", 0), 0u);
  EXPECT_NE(help.out.find("--to UNIT"), std::string::npos);
  EXPECT_TRUE(help.err.empty());
}

// Status 1 stands for a mistake in the command line, status 2 for trouble with the data file. The
// cases range from an unknown command and missing operands to a quantity that is no number, an
// option without its value and --to given to a command that does not take it. In each one the
// output must stay empty, so that a script never reads half a result.
TEST(KucTool, ReportsUsageErrorsAndUnknownNamesWithStatusOne) {
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"units"},
      {"convert", "1", "Length"},
      {"convert", "abc", "Length", "metres"},
      {"convert", "1", "Lengths", "metres"},
      {"convert", "1", "Length", "parsnips"},
      {"units", "No such category"},
      {"--colour", "categories"},
      {"convert", "1", "Length", "metres", "--to"},
      {"units", "Length", "--to", "metres"},
  };
  for (const std::vector<std::string>& args : cases) {
    const ProcessResult result = Kuc(args);
    EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
    EXPECT_FALSE(result.err.empty()) << testing::PrintToString(args);
    EXPECT_TRUE(result.out.empty()) << testing::PrintToString(args);
  }
}

TEST(KucTool, LooksUpNoDriveForTheLinuxPathsItIsGiven) {
  // kuc names its files by Linux paths (its own folder's datafile.kcd, or --data): the prefix, where the
  // drives are, is not even made. Only a message that names a file in Windows form looks a drive up.
  const test::TemporaryFolder folder("kuc-no-drives");
  // The test only names this folder and never makes it, so if it exists after a run, kuc has made
  // it.
  const std::string prefix = (folder / "prefix").string();
  const std::string data =
      test::WriteTemporaryFile("drive-free.kcd", test::DataFileBytes({{"Length", {test::Unit("metre(s)")}}}));
  const std::vector<std::vector<std::string>> cases = {
      {"convert", "34", "Length", "centimetres", "--to", "inches"},
      {"--data", data, "convert", "2", "Length", "metres"},
      {"--data", data, "units", "Length"},
      {"--data", data, "categories"},
  };
  // The first case has no --data and so reads the file in kuc's own folder; the others read the
  // small file written above. The checks are EXPECT and not ASSERT, so a failing case still
  // reaches the removal of that file below.
  for (const std::vector<std::string>& args : cases) {
    const ProcessResult result = test::RunProcess(kKuc, args, {}, {{"KUC_PREFIX", prefix}});
    EXPECT_EQ(result.status, 0) << testing::PrintToString(args) << result.err;
    EXPECT_FALSE(std::filesystem::exists(prefix)) << testing::PrintToString(args);
  }
  std::remove(data.c_str());
}

TEST(KucTool, ReportsDataFileErrorsWithTheirMessageAndStatusTwo) {
  const std::vector<data::CategoryRecord> categories = {{"Area", {test::Unit("square metre(s)")}},
                                                        {"Length", {test::Unit("metre(s)")}}};
  std::vector<std::byte> truncated = test::DataFileBytes(categories);
  // The count now promises three categories while only two follow, so reading runs off the end
  // after "Length".
  truncated[data::kCategoryCountOffset] = std::byte{3};
  const std::string truncatedPath = test::WriteTemporaryFile("truncated.kcd", truncated);
  const ProcessResult names = Kuc({"--data", truncatedPath, "categories"});
  EXPECT_EQ(names.status, 2);
  EXPECT_EQ(names.out, "Area\nLength\n");  // names read before the truncation are still printed
  EXPECT_EQ(names.err, "Invalid data file.  Please download an update.\n");

  std::vector<std::byte> later = test::DataFileBytes(categories);
  // This one changed byte makes kuc take the file for a later release's and refuse it before
  // converting anything.
  later[14] = std::byte{'b'};
  const std::string laterPath = test::WriteTemporaryFile("later.kcd", later);
  const ProcessResult version = Kuc({"--data", laterPath, "convert", "1", "Length", "metres"});
  EXPECT_EQ(version.status, 2);
  EXPECT_EQ(version.err.rfind("The current data file is intended for a later release", 0), 0u);

  const ProcessResult missing = Kuc({"--data", "/nonexistent/datafile.kcd", "units", "Length"});
  EXPECT_EQ(missing.status, 2);
  // The Linux path is shown in its Windows form, with the root folder as drive Z:. This is the
  // kind of message that the test of the drives leaves out.
  EXPECT_EQ(missing.err, "Cannot open file \"Z:\\nonexistent\\datafile.kcd\". No such file or directory.\n");
  std::remove(truncatedPath.c_str());
  std::remove(laterPath.c_str());
}

// The manual page formats without a warning and tells every command and option --help names, and where
// the user's own data file is.
TEST(KucManual, FormatsCleanlyAndTellsEveryCommandAndOption) {
  // The -ww option turns on all of groff's warnings. They do not change its exit status, so the
  // check that the error output is empty is the one that catches them. The line length is fixed
  // because the phrases below are searched as plain text, and a line break inside one would hide
  // it.
  const ProcessResult formatted = test::RunProcess(
      "/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-rLL=100n", KUC_MANUAL_PAGE}, {}, {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(formatted.status, 0);
  EXPECT_EQ(formatted.err, "");
  std::string text;  // without groff's overstriking (bold, underline)
  for (std::size_t i = 0; i < formatted.out.size(); ++i) {
    // Bold comes as a letter, a backspace and the letter again, underlining as "_", a backspace
    // and the letter. Dropping the first character and the backspace leaves the letter: "N\bN"
    // becomes "N" and "_\bA" becomes "A".
    if (i + 1 < formatted.out.size() && formatted.out[i + 1] == '\b') {
      ++i;
      continue;
    }
    text += formatted.out[i];
  }
  // This list is written by hand and not read from --help, so a new command or option needs its
  // word added here.
  const char* const words[] = {
      "categories",  "units CATEGORY",        "convert",        "names",         "--data",         "--json",
      "--help",      "--clipboard",           "--to",           "5 ft 11 in cm", "30 mpg L/100km", "XDG_STATE_HOME",
      "EXIT STATUS", "outside the limits",    "exchange rates", "\\x1b",         "rates update",   "--from",
      "--ca-file",   "kavrin-uc/datafile.kcd"};
  for (const char* word : words) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace kuc
