// "&Print" in the offscreen wizard on a real printer queue (a private CUPS scheduler whose queue keeps
// each job as a PDF file), read back with pdftotext -layout: the job's title, every line of the form, and
// the columns lining up in the fixed-pitch font. Then with the scheduler stopped: the error box, the
// wizard on the Final page and no job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "ordering/order_form.h"
#include "ordering/order_wizard.h"
#include "platform/ui/message_box.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/process.h"

namespace kuc::ordering {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string Utf8(const std::string& cp1252) {
  std::string text;
  for (const char c : cp1252) text += c == '\xA3' ? std::string("\xC2\xA3") : std::string(1, c);
  return text;
}

std::string RightTrimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The document's lines as pdftotext lays them out (the font's characters are 6 points wide at 10 points,
// so each character has a column of its own), without the left margin that all of them share and
// without trailing spaces.
Lines LaidOutLines(const fs::path& pdf) {
  std::istringstream text(test::RunProcess("/usr/bin/pdftotext", {"-layout", "-fixed", "6", pdf.string(), "-"}).out);
  Lines lines;
  for (std::string line; std::getline(text, line);) lines.push_back(RightTrimmed(line));
  while (!lines.empty() && (lines.back().empty() || lines.back() == "\f")) lines.pop_back();
  std::size_t margin = std::string::npos;
  for (const std::string& line : lines) {
    if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
  }
  for (std::string& line : lines) line = line.size() > margin ? line.substr(margin) : std::string();
  return lines;
}

// The column (from 1) where a text begins in a line, by characters (the pound sign is one).
std::size_t ColumnOf(const std::string& line, const std::string& text) {
  const std::size_t at = line.find(text);
  if (at == std::string::npos) return 0;
  std::size_t column = 1;
  for (std::size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
  return column;
}

class RealPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    wizard_.FullName.SetText("Ann Smith");
    wizard_.EMail.SetText("ann@example.org");
    wizard_.Phone.SetText("0113 496 0000");
    wizard_.StreetAddress.SetText("1 High Street\nFlat 2");
    wizard_.City.SetText("Leeds");
    wizard_.State.SetText("West Yorkshire");
    wizard_.ZipCode.SetText("LS1 1AA");
    while (wizard_.Notebook1.PageIndex() != kFinalPage) wizard_.NextButClick();
  }

  test::CupsScheduler scheduler_;
  ui::MessageBoxRecorder boxes_;
  TForm1 wizard_;
};

TEST_F(RealPrint, PrintTheOrderFormOnTheDefaultQueue) {
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  wizard_.NextButClick();
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  const std::optional<test::PrintedJob> job = scheduler_.WaitForJob();
  ASSERT_TRUE(job) << "no job reached the queue";
  EXPECT_EQ(job->title, "Brevane Media Registration Form");
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kFinalPage);

  const OrderFormEntries entries = wizard_.OrderEntries();
  const Lines expected = OrderFormLines(entries, PayeeFor(Country::UnitedKingdom));
  const Lines printed = LaidOutLines(job->pdf);
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(printed[i], RightTrimmed(Utf8(expected[i]))) << "line " << i + 1;
  }
  // Values from column 19; amounts ending in column 43 under "Cost".
  for (const auto& labelled : std::vector<std::pair<std::string, std::string>>{{"City : ", "Leeds"},
                                                                               {"Zip/Postal Code : ", "LS1 1AA"},
                                                                               {"Daytime Phone : ", "0113 496 0000"},
                                                                               {"Shipping Cost : ",
                                                                                "\xC2\xA3"
                                                                                "0.50"}}) {
    const std::string text = labelled.first + labelled.second;
    const auto line = std::find_if(printed.begin(), printed.end(),
                                   [&](const std::string& l) { return l.find(text) != std::string::npos; });
    ASSERT_NE(line, printed.end()) << text;
    EXPECT_EQ(ColumnOf(*line, labelled.second), 19u) << *line;
  }
  const auto heading = std::find(printed.begin(), printed.end(), "Product Name              Quantity     Cost");
  ASSERT_NE(heading, printed.end());
  EXPECT_EQ(ColumnOf(*heading, "Cost"), 40u);
  for (const std::string amount : {"\xC2\xA3"
                                   "10.00",
                                   "\xC2\xA3"
                                   "0.50",
                                   "\xC2\xA3"
                                   "0.00",
                                   "--------",
                                   "\xC2\xA3"
                                   "10.50"}) {
    const auto line = std::find_if(heading + 1, heading + 6, [&](const std::string& l) {
      return l.size() >= amount.size() && l.compare(l.size() - amount.size(), amount.size(), amount) == 0;
    });
    ASSERT_NE(line, heading + 6) << amount;
    EXPECT_EQ(ColumnOf(*line + "|", "|") - 1, 43u) << *line;
  }
}

TEST_F(RealPrint, WithTheSchedulerStoppedAnErrorBoxAndNoJob) {
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  scheduler_.Stop();
  wizard_.NextButClick();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "No printer is installed.");
  EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Error);
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kFinalPage);
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Print");
  EXPECT_EQ(scheduler_.JobCount(), 0);
  // The wizard goes on: with the scheduler back, the next press prints.
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  wizard_.NextButClick();
  EXPECT_TRUE(scheduler_.WaitForJob());
  EXPECT_EQ(boxes_.boxes.size(), 1u);
}

TEST_F(RealPrint, ALineTooWideForThePageGoesOnBelowWithNothingLost) {
  // An 89-character address after its 18-character label, and a street line of words wider than the page.
  const std::string email = "ann.margaret.smithson-oldfield.accounts-payable@northern-region.example-domain-name.org.u";
  ASSERT_EQ(email.size(), 89u);
  std::string street;
  while (street.size() < 120) street += "Long Lane ";
  street.pop_back();
  wizard_.EMail.SetText(email);
  wizard_.StreetAddress.SetText(street);
  wizard_.BackButClick();
  wizard_.NextButClick();  // the Final page built again from the new entries
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  wizard_.NextButClick();
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  const std::optional<test::PrintedJob> job = scheduler_.WaitForJob();
  ASSERT_TRUE(job) << "no job reached the queue";
  const Lines printed = LaidOutLines(job->pdf);

  // The 77-character closing line fits; no printed row is wider than the page allows.
  for (const std::string& line : printed) EXPECT_LE(line.size(), 87u) << line;
  // The address: its label's row, then rows that start under its first character, together the whole.
  const auto labelled = std::find_if(printed.begin(), printed.end(),
                                     [](const std::string& l) { return l.starts_with(" E-Mail Address : "); });
  ASSERT_NE(labelled, printed.end());
  std::string value = labelled->substr(18);
  EXPECT_LT(value.size(), email.size()) << "the address was not wrapped";
  const std::string underValue(18, ' ');
  for (auto row = labelled + 1;
       row != printed.end() && row->starts_with(underValue) && row->size() > 18 && (*row)[18] != ' '; ++row) {
    value += row->substr(18);
  }
  EXPECT_EQ(value, email);
  // The street line breaks between its words and goes on at the left edge, under both headings.
  for (const std::string heading : {"Mailing Address:-", "Street Address:-"}) {
    const auto at = std::find(printed.begin(), printed.end(), heading);
    ASSERT_NE(at, printed.end()) << heading;
    ASSERT_GE(printed.end() - at, 3);
    EXPECT_TRUE(at[1].starts_with("Long Lane")) << at[1];
    EXPECT_TRUE(at[2].starts_with("Long Lane")) << at[2];
    EXPECT_EQ(at[1] + " " + at[2], street) << heading;
  }
}

}  // namespace
}  // namespace kuc::ordering
