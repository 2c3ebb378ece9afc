// kuc for scripts: questions a line on standard input, answers and errors as JSON read back by a JSON
// parser, the rates' day of currency answers, and a data file's control characters never reaching the
// terminal raw.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "converter/data/day_number.h"
#include "converter/rates/rates_day.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc {
namespace {

using test::ProcessResult;

// Without the second argument kuc gets empty standard input, which with no arguments at all means
// no questions.
ProcessResult Kuc(const std::vector<std::string>& arguments, const std::string& input = {}) {
  return test::RunProcess(std::string(KUC_PROGRAM_DIR) + "/kuc", arguments, input);
}

// A last line without a line feed counts too, and a closing line feed adds no empty line: "a\nb"
// and "a\nb\n" both give two.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each line of the text as a JSON object; a line that is not one fails the test.
std::vector<QJsonObject> JsonLines(const std::string& text) {
  std::vector<QJsonObject> objects;
  for (const std::string& line : Lines(text)) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    EXPECT_TRUE(document.isObject()) << line;
    // The checks above do not stop the loop, and a bad line still adds an empty object, so the
    // positions keep matching the lines.
    objects.push_back(document.object());
  }
  return objects;
}

// A missing field, or one that is not a string, gives "", so comparing with the expected text
// fails instead of crashing.
std::string Text(const QJsonValue& value) { return value.toString().toStdString(); }

TEST(KucLines, AnswerEachLineAndNameTheLinesThatCannotBe) {
  const ProcessResult result =
      Kuc({}, "34 cm in\n60 mph kmz/h\n\n# a comment\r\n5 ft 11 in cm\r\n2*(3+ ft m\n-5 K degC\n1 km m");
  EXPECT_EQ(result.status, 2);  // the highest status of the lines not answered
  EXPECT_EQ(result.out, "13.38583 inches\n180.34 centimetres\n1000 metres\n");
  // In "2*(3+ ft m" the missing operand is noticed at the "f", column 7. The caret stands after
  // eight blanks: two of indent and six for the columns before it.
  EXPECT_EQ(result.err,
            "kuc: line 2: unknown unit \"kmz/h\"; did you mean \"km per hour\"?\n"
            "kuc: line 6: a number or \"(\" is expected at column 7\n  2*(3+ ft m\n        ^\n"
            "kuc: line 7: -5 is outside the limits of kelvins (0 and above)\n");

  const ProcessResult all = Kuc({}, "34 cm in\n60 mph km/h\n");
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out, "13.38583 inches\n96.56064 km per hour\n");
  EXPECT_EQ(Kuc({}, "").status, 0);  // nothing asked, nothing unanswered
}

TEST(KucLines, TakeTheCommandsOfThePromptAndStopAtQuit) {
  const ProcessResult result = Kuc({}, "categories\nunits Area\nquit\n34 cm in\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out).front(), "Length");
  // The fields are parted by tabs: after the position come the name as stored, the name as listed,
  // then two numbers, the first of which is the minimum.
  EXPECT_NE(result.out.find("\tsquare metre(s)\tsquare metres\t-1\t0\n"), std::string::npos);
  EXPECT_EQ(result.out.find("13.38583"), std::string::npos);  // after quit, nothing is read
  const ProcessResult unknown = Kuc({}, "frobnicate\nunits Lenght\n");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err,
            "kuc: line 1: \"frobnicate\" is neither a question (such as 34 cm in) nor a command (categories, units "
            "CATEGORY, help, quit)\n"
            "kuc: line 2: unknown category \"Lenght\"; did you mean \"Length\"?\n");
}

TEST(KucLines, RefuseALineTooLongOrNotUtf8AndGoOn) {
  const std::string input = std::string(20000, '9') + " m km\n\xff\xfe m km\n1 km m\n";
  const ProcessResult result = Kuc({}, input);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "1000 metres\n");
  EXPECT_EQ(result.err,
            "kuc: line 1: the line is longer than 16384 bytes\n"
            "kuc: line 2: the line is not UTF-8, or holds a character that the data file cannot hold\n");
}

TEST(KucJson, AnswersReadBackAsObjectsWithAllTheirDigits) {
  // Four questions are answered on standard output; the fifth fails and goes to standard error,
  // which alone makes the status 1.
  const ProcessResult result = Kuc({"--json"}, "34 cm in\n5 ft 11 in cm\n30 mpg L/100km\n60 mph\n60 mph kmz/h\n");
  EXPECT_EQ(result.status, 1);
  const std::vector<QJsonObject> answers = JsonLines(result.out);
  // Must stop the test on a wrong count, since the at() calls below would throw.
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(Text(answers.at(0)["question"]), "34 cm in");
  EXPECT_EQ(answers.at(0)["quantity"].toDouble(), 34);
  EXPECT_EQ(Text(answers.at(0)["from"]), "centimetres");
  EXPECT_EQ(Text(answers.at(0)["category"]), "Length");
  EXPECT_EQ(Text(answers.at(0)["to"]), "inches");
  // The value is compared exactly, about 13.385826771653543, while the text field keeps the
  // rounded 13.38583.
  EXPECT_EQ(answers.at(0)["value"].toDouble(), 0.34 / 0.0254);  // every digit of the double
  EXPECT_EQ(Text(answers.at(0)["text"]), "13.38583 inches");

  EXPECT_EQ(answers.at(1)["value"].toDouble(), 180.34);
  // A quantity in several units is also given part by part: 5 feet, then 11 inches.
  const QJsonArray parts = answers.at(1)["parts"].toArray();
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[1].toObject()["quantity"].toDouble(), 11);
  EXPECT_EQ(Text(parts[1].toObject()["unit"]), "inches");

  EXPECT_EQ(Text(answers.at(2)["reciprocal"]), "Fuel consumption");
  // 30 miles are 48.28032 km and a US gallon is 3.785411784 litres, which gives about 7.8405
  // litres per 100 km. The small tolerance allows for another order of rounding.
  EXPECT_NEAR(answers.at(2)["value"].toDouble(), 100 * 3.785411784 / (30 * 1.609344), 1e-13);
  EXPECT_EQ(Text(answers.at(2)["notes"].toArray()[0]), "reciprocal conversion: Fuel economy into Fuel consumption");

  // Without a target unit the answer holds a "results" array in place of a single value. 60 mph is
  // 26.8224 metres per second.
  const QJsonArray lines = answers.at(3)["results"].toArray();  // no unit to show: every unit's
  ASSERT_GT(lines.size(), 5);
  EXPECT_EQ(Text(lines[0].toObject()["to"]), "metres per second");
  EXPECT_EQ(lines[0].toObject()["value"].toDouble(), 60 * 1609.344 / 3600);

  const std::vector<QJsonObject> errors = JsonLines(result.err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(Text(errors.at(0)["error"]), "unknown unit \"kmz/h\"; did you mean \"km per hour\"?");
  EXPECT_EQ(errors.at(0)["status"].toInt(), 1);
  // The line number is that of the input, not the position among the errors: this is the only
  // error, yet it says 5.
  EXPECT_EQ(errors.at(0)["line"].toInt(), 5);
}

TEST(KucJson, ErrorsOfEveryKindAreObjectsOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string error;
  };
  // What kuc cannot understand gives status 1; a value outside a unit's limits or a file that
  // cannot be opened gives 2. The Unix path is named in the message in its Z: form.
  const Case cases[] = {
      {{"--json", "frobnicate"}, 1, "unknown command frobnicate"},
      {{"--json", "2*(3+", "ft", "m"}, 1, "a number or \"(\" is expected at column 7"},
      {{"--json", "-5", "K", "degC"}, 2, "-5 is outside the limits of kelvins (0 and above)"},
      {{"--json", "--data", "/nonexistent/datafile.kcd", "1", "m", "km"},
       2,
       "Cannot open file \"Z:\\nonexistent\\datafile.kcd\". No such file or directory."},
      {{"--json", "units", "Lenght"}, 1, "unknown category \"Lenght\"; did you mean \"Length\"?"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Kuc(c.args);
    EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.args);
    // A failed question leaves standard output empty, so a script reading answers never meets an
    // error object there.
    EXPECT_TRUE(result.out.empty()) << testing::PrintToString(c.args);
    const std::vector<QJsonObject> errors = JsonLines(result.err);
    ASSERT_EQ(errors.size(), 1u) << result.err;
    EXPECT_EQ(Text(errors.at(0)["error"]), c.error);
    EXPECT_EQ(errors.at(0)["status"].toInt(), c.status);
  }
  // The arguments are joined with blanks into one question, and the column counts within that
  // joined text.
  const std::vector<QJsonObject> column = JsonLines(Kuc({"--json", "2*(3+", "ft", "m"}).err);
  EXPECT_EQ(column.at(0)["column"].toInt(), 7);
  EXPECT_EQ(Text(column.at(0)["question"]), "2*(3+ ft m");
  // An ambiguous unit is refused and not guessed at: the error lists both candidates.
  const std::vector<QJsonObject> ambiguous = JsonLines(Kuc({"--json", "1", "mw"}).err);
  EXPECT_EQ(ambiguous.at(0)["candidates"].toArray().size(), 2);
}

TEST(KucJson, TheLongFormAndTheListsTooInOneObjectEach) {
  // Without --to the long form gives its sentence and a results array; with --to, below, it gives
  // one value as the short form does.
  const std::vector<QJsonObject> convert = JsonLines(Kuc({"--json", "convert", "34", "Length", "centimetres"}).out);
  ASSERT_EQ(convert.size(), 1u);
  EXPECT_EQ(Text(convert.at(0)["sentence"]), "The length 34 centimetres can also be expressed as the following:-");
  EXPECT_EQ(Text(convert.at(0)["results"].toArray()[0].toObject()["text"]), "0.34 metres");
  const std::vector<QJsonObject> one =
      JsonLines(Kuc({"--json", "convert", "1", "Length", "foot", "--to", "metres"}).out);
  EXPECT_EQ(one.at(0)["value"].toDouble(), 0.3048);
  const std::vector<QJsonObject> categories = JsonLines(Kuc({"--json", "categories"}).out);
  EXPECT_EQ(Text(categories.at(0)["categories"].toArray()[0]), "Length");
  const std::vector<QJsonObject> units = JsonLines(Kuc({"--json", "units", "Length"}).out);
  const QJsonObject metre = units.at(0)["units"].toArray()[0].toObject();
  // No data file is named here, so this position comes from the one kuc uses by default and
  // changes if units are moved in it.
  EXPECT_EQ(metre["position"].toInt(), 125);
  EXPECT_EQ(Text(metre["list_name"]), "metres");
  EXPECT_EQ(metre["min"].toInt(), -1);
}

// A data file of the given date with a currency category.
std::string CurrencyFile(const test::TemporaryFolder& folder, double updated) {
  const std::string path = (folder / "datafile.kcd").string();
  // The factor 0.8 is the dollar's worth in euros, the category's first unit, so 10 US dollars
  // give 8 euros. Each call in the same folder overwrites the file of the call before.
  test::WriteBytes(
      path, test::Dated(test::DataFileBytes({{"Currency", {test::Unit("euro(s)"), test::Unit("US dollar(s)", 0.8)}},
                                             {"Length", {test::Unit("metre(s)")}}}),
                        updated));
  return path;
}

TEST(KucRates, EveryCurrencyAnswerSaysItsRatesDayAndWhenTheyAreOld) {
  const ProcessResult shipped = Kuc({"100", "USD", "EUR"});
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  // The day goes to standard error, which leaves standard output with the answer alone.
  EXPECT_EQ(Lines(shipped.err).at(0), "kuc: exchange rates of 5 September 2022");
  EXPECT_NE(shipped.err.find("kuc: the exchange rates are "), std::string::npos);
  EXPECT_NE(shipped.err.find(" days old; kuc rates update fetches today's\n"), std::string::npos);
  const std::vector<QJsonObject> json = JsonLines(Kuc({"--json", "100", "USD", "EUR"}).out);
  EXPECT_EQ(Text(json.at(0)["rates_date"]), "2022-09-05");
  // The two notes match the two lines on standard error: the rates' day and their age.
  EXPECT_EQ(json.at(0)["notes"].toArray().size(), 2);
  // Only currency answers carry the rates' day; a length has neither the field nor a message.
  EXPECT_EQ(Kuc({"--json", "1", "km", "m"}).out.find("rates_date"), std::string::npos);
  EXPECT_EQ(Kuc({"1", "km", "m"}).err, "");
  const ProcessResult longForm = Kuc({"convert", "100", "Currency", "US dollars", "--to", "euros"});
  EXPECT_EQ(Lines(longForm.err).at(0), "kuc: exchange rates of 5 September 2022");

  // Today's rates and those of a week ago are fresh; eight days old they are not.
  const test::TemporaryFolder folder("kuc-rates-day");
  const double today = rates::LocalDayNumber(std::chrono::system_clock::now());
  // 7 and 8 lie on either side of the limit, so a comparison off by one day fails here.
  for (const int daysOld : {0, 7, 8}) {
    const std::string data = CurrencyFile(folder, today - daysOld);
    const ProcessResult answer = Kuc({"--data", data, "10", "US dollars", "euros"});
    ASSERT_EQ(answer.status, 0) << answer.err;
    EXPECT_EQ(answer.out, "8 euros\n");
    const std::string day =
        "kuc: exchange rates of " + *rates::RatesDayText(today - daysOld, data::EnglishDateNames()) + "\n";
    // The whole of standard error is compared, so a warning about rates 0 or 7 days old would fail
    // the test too.
    EXPECT_EQ(answer.err,
              daysOld <= 7 ? day : day + "kuc: the exchange rates are 8 days old; kuc rates update fetches today's\n")
        << daysOld;
  }
}

// Names with control characters (a downloaded file could hold them) are written escaped: the terminal
// never sees an escape sequence from the data file, and a line feed never splits a line.
TEST(KucOutput, WritesTheControlCharactersOfNamesEscaped) {
  // The category holds an escape sequence that sets a terminal's title, one unit holds a sequence
  // that clears the screen, and the other a line feed followed by what looks like a command.
  const std::vector<data::CategoryRecord> categories = {
      {"Evil\x1b]0;owned\x07", {test::Unit("metre(s)\x1b[2J"), test::Unit("foot|feet\nrm -rf", 0.3048)}}};
  const std::string data = test::WriteTemporaryFile("control.kcd", test::DataFileBytes(categories));
  EXPECT_EQ(Kuc({"--data", data, "categories"}).out, "Evil\\x1b]0;owned\\x07\n");
  // The category is asked for with its raw characters: escaping happens on output only, and names
  // are matched as the file holds them.
  const ProcessResult units = Kuc({"--data", data, "units", "Evil\x1b]0;owned\x07"});
  EXPECT_EQ(units.status, 0) << units.err;
  // Two units must give two lines; an unescaped line feed in the second name would make three.
  EXPECT_EQ(Lines(units.out).size(), 2u);
  // In "\x0arm -rf" the escape is \x0a and the "r" belongs to "rm". The listed name is the part
  // after the bar.
  EXPECT_NE(units.out.find("\tfoot|feet\\x0arm -rf\tfeet\\x0arm -rf\t"), std::string::npos) << units.out;
  // The unit is typed in the singular, with its control character after it, and answered in the
  // plural: "(s)" is resolved even in the middle of a name.
  const ProcessResult answer = Kuc({"--data", data, "1", "foot", "metre\x1b[2J"});
  EXPECT_EQ(answer.out, "0.3048 metres\\x1b[2J\n") << answer.err;
  const ProcessResult sentence = Kuc({"--data", data, "convert", "1", "Evil\x1b]0;owned\x07", "foot"});
  // The sentence writes the category in lower case, and its control characters are escaped there
  // as well.
  EXPECT_EQ(Lines(sentence.out).at(0), "The evil\\x1b]0;owned\\x07 1 foot can also be expressed as the following:-");
  EXPECT_EQ(sentence.out.find('\x1b'), std::string::npos);
  const std::vector<QJsonObject> json = JsonLines(Kuc({"--json", "--data", data, "1", "foot", "metre\x1b[2J"}).out);
  EXPECT_EQ(Text(json.at(0)["to"]), "metres\x1b[2J");  // JSON escapes it as \u001b, and reads it back
  EXPECT_NE(Kuc({"--json", "--data", data, "categories"}).out.find("Evil\\u001b]0;owned\\u0007"), std::string::npos);
  // This file is not in a TemporaryFolder, so the test removes it itself, after the last run that
  // reads it.
  std::remove(data.c_str());
}

}  // namespace
}  // namespace kuc
