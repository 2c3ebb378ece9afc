// "&Print" on the Final page, with the printer recorded: one job per press with its title and font, the
// lines from the controls, the address box trimmed, and every error ending the job with a box while the
// wizard stays on the Final page.
#include <gtest/gtest.h>

#include "ordering/order_form.h"
#include "ordering/order_wizard.h"
#include "platform/printing/printer.h"
#include "platform/ui/message_box.h"
#include "tests/ordering/order_form_listings.h"

namespace kuc::ordering {
namespace {

using Lines = std::vector<std::string>;
using State = printing::RecordedJob::State;

class Printout : public ::testing::Test {
 protected:
  // E-mail, phone, state and contact country stay empty, so a test that needs them fills them
  // itself.
  void SetUp() override {
    wizard_.FullName.SetText("Ann Smith");
    wizard_.StreetAddress.SetText("1 High Street\nFlat 2");
    wizard_.City.SetText("Leeds");
    wizard_.ZipCode.SetText("LS1 1AA");
  }
  // Does nothing when the wizard is already on the Final page, where one more Next would print.
  void ToFinalPage() {
    while (wizard_.Notebook1.PageIndex() != kFinalPage) wizard_.NextButClick();
  }
  // The extra click prints, since Next on the Final page is "&Print".
  void Print() {
    ToFinalPage();
    wizard_.NextButClick();
  }

  // Both recorders are declared ahead of the wizard, so they exist before it is constructed and
  // are destroyed after it.
  ui::MessageBoxRecorder boxes_;
  printing::PrinterRecorder printer_;
  TForm1 wizard_;
};

TEST_F(Printout, OneJobInCourierNewWithTheFormOfTheControls) {
  // Entry 1 is "Other". Its handler prices the order again, 10.00 + 2.00 postage = 12.00, and
  // fills the contact country, which is still empty.
  wizard_.Country_Comb.SetItemIndex(1);
  wizard_.Country_Comb.OnChange();
  Print();
  ASSERT_EQ(printer_.jobs.size(), 1u);
  const printing::RecordedJob& job = printer_.jobs[0];
  EXPECT_EQ(job.title, "Brevane Media Registration Form");
  EXPECT_EQ(job.fontName, "Courier New");
  EXPECT_EQ(job.state, State::Printed);
  OrderFormEntries entries = wizard_.OrderEntries();
  EXPECT_EQ(entries.shipAddress, (Lines{"1 High Street", "Flat 2", "Leeds", "", "Other", "LS1 1AA"}));
  // The literal is split because a hex escape takes in every hex digit that follows, so "\xA312"
  // would not be the pound sign and a 1.
  EXPECT_EQ(entries.total,
            "\xA3"
            "12.00");
  EXPECT_EQ(job.lines, OrderFormLines(entries, PayeeFor(Country::Other)));
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kFinalPage);

  // Each press is a job of its own, with the entries as they are then.
  wizard_.Ship_Address.SetText("PO Box 7\n");
  wizard_.NextButClick();
  ASSERT_EQ(printer_.jobs.size(), 2u);
  // Index 5 is the "Mailing Address:-" heading, so the address starts at 6. The box's closing
  // newline adds no line: 7 is the empty line before the next heading.
  EXPECT_EQ(printer_.jobs[1].lines.at(6), "PO Box 7");
  EXPECT_EQ(printer_.jobs[1].lines.at(7), "");
  EXPECT_EQ(printer_.jobs[1].lines.at(8), "Street Address:-");
}

// The contact country is typed in, so choosing another entry leaves it alone and both listings
// carry the same contact details. With the 5.00 handling charge the totals are 15.50 and 17.00.
TEST_F(Printout, TheFormLineByLineForEitherCountry) {
  wizard_.EMail.SetText("ann@example.org");
  wizard_.Phone.SetText("0113 496 0000");
  wizard_.State.SetText("West Yorkshire");
  wizard_.Country.SetText("United Kingdom");
  wizard_.NonUK.SetChecked(true);
  const struct {
    int countryEntry;
    std::size_t payeeLines;
    const Lines& expected;
  } cases[] = {{0, 3, listings::kPrintedForTheUkPayee}, {1, 7, listings::kPrintedForTheOtherPayee}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.countryEntry);
    // Leaves only this case's job in the recorder, so the count of one and jobs[0] below refer to
    // it.
    printer_.jobs.clear();
    wizard_.Country_Comb.SetItemIndex(c.countryEntry);
    wizard_.Country_Comb.OnChange();
    // Back to the Payment page, where Next builds the Final page again.
    if (wizard_.Notebook1.PageIndex() == kFinalPage) wizard_.BackButClick();
    Print();
    const Payee payee = PayeeFor(c.countryEntry == 0 ? Country::UnitedKingdom : Country::Other);
    ASSERT_EQ(payee.address.size(), c.payeeLines);
    ASSERT_EQ(printer_.jobs.size(), 1u);
    const Lines& expected = c.expected;
    const Lines& printed = printer_.jobs[0].lines;
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
  }
}

// A missing font is no error: the job is recorded with an empty font name and still reaches
// Printed.
TEST_F(Printout, WithoutCourierNewTheDefaultFontPrints) {
  printer_.fonts = {"Arial", "Times New Roman"};
  Print();
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].fontName, "");
  EXPECT_EQ(printer_.jobs[0].state, State::Printed);
}

// Trimming also changes the box itself, not just the printed lines, so the user sees the address
// as it was printed.
TEST_F(Printout, TheAddressBoxIsTrimmedOfEmptyLastLinesAndKeepsThemOff) {
  ToFinalPage();
  wizard_.Ship_Address.SetLines({"1 High Street", "Leeds", "", "", ""});
  wizard_.NextButClick();
  EXPECT_EQ(wizard_.Ship_Address.Lines(), (Lines{"1 High Street", "Leeds"}));
  const Lines& lines = printer_.jobs.at(0).lines;
  EXPECT_EQ(Lines(lines.begin() + 5, lines.begin() + 10),
            (Lines{"Mailing Address:-", "1 High Street", "Leeds", "", "Street Address:-"}));

  // The first line stays even when empty, so the heading is followed by two empty lines: the
  // address's own and the one before "Street Address:-".
  wizard_.Ship_Address.SetLines({""});
  wizard_.NextButClick();
  EXPECT_EQ(wizard_.Ship_Address.Lines(), Lines{""});
  const Lines& again = printer_.jobs.at(1).lines;
  EXPECT_EQ(Lines(again.begin() + 5, again.begin() + 9), (Lines{"Mailing Address:-", "", "", "Street Address:-"}));
}

TEST_F(Printout, EveryErrorEndsTheJobWithABoxAndTheWizardStays) {
  ToFinalPage();
  wizard_.Ship_Address.SetLines({"1 High Street"});
  wizard_.NextButClick();
  // A job without errors gives the index of the form's last line. It holds for the cases below
  // because their box trims down to the same single address line.
  const int lastLine = static_cast<int>(printer_.jobs.at(0).lines.size()) - 1;
  const struct {
    const char* name;
    std::function<void(printing::PrinterRecorder&)> fault;
    // Jobs expected in the recorder, 0 when opening fails, and whether the box had been trimmed by
    // the time the error came.
    std::size_t jobs;
    bool trimmed;
  } cases[] = {
      {"no printer", [](auto& p) { p.openError = "No printer is installed."; }, 0, false},
      {"a head line",
       [](auto& p) {
         p.lineError = {{2, "The printer is out of paper."}};
       },
       1, false},
      {"an address line",
       [](auto& p) {
         p.lineError = {{7, "The printer is out of paper."}};
       },
       1, true},
      {"the last line",
       [&](auto& p) {
         p.lineError = {{lastLine, "The printer is out of paper."}};
       },
       1, true},
      {"closing", [](auto& p) { p.closeError = "The printer did not take the print job."; }, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    printer_.jobs.clear();
    // Each fault is cleared before the next is set, since the recorder is shared by all cases and
    // the choice of the expected message depends on which one is set.
    printer_.openError.reset();
    printer_.lineError.reset();
    printer_.closeError.reset();
    boxes_.boxes.clear();
    c.fault(printer_);
    // The empty second line shows whether trimming took place: the box ends with one line if it
    // did and two if not.
    wizard_.Ship_Address.SetLines({"1 High Street", ""});
    wizard_.NextButClick();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].type, ui::TMsgDlgType::Error);
    // With no job the open error is the one set; otherwise a line error is looked for first, which
    // leaves the close error for the last case.
    const std::string message = c.jobs == 0          ? *printer_.openError
                                : printer_.lineError ? printer_.lineError->second
                                                     : *printer_.closeError;
    EXPECT_EQ(boxes_.boxes[0].text, message);
    ASSERT_EQ(printer_.jobs.size(), c.jobs);
    if (c.jobs) {
      // Holds for the closing case too: a job whose lines all went through still counts as aborted
      // when closing fails.
      EXPECT_EQ(printer_.jobs[0].state, State::Aborted);
    }
    EXPECT_EQ(wizard_.Ship_Address.LineCount(), c.trimmed ? 1 : 2);
    EXPECT_EQ(wizard_.Notebook1.PageIndex(), kFinalPage);
    // The button keeps its caption, so the user can press it again after the error.
    EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Print");
  }
}

}  // namespace
}  // namespace kuc::ordering
