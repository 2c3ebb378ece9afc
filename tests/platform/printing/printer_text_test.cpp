// The printer text channel: the recorder, and a real printer queue on a private CUPS scheduler, read back
// with pdftotext: the job's title and lines, new pages, "Courier New" through fontconfig, and the errors
// that leave no job behind.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <algorithm>
#include <filesystem>

#include "platform/printing/printer.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/process.h"

namespace kuc::printing {
namespace {

namespace fs = std::filesystem;

// The recorder is never handed to a channel: while it is in scope, jobs opened on any PrinterText
// here land in it, and PrinterFonts answers from its list.
TEST(PrinterRecorder, KeepsEveryJobAndEndsAJobLeftOpen) {
  PrinterRecorder recorder;
  recorder.fonts = {"Arial"};
  EXPECT_EQ(PrinterFonts(), std::vector<std::string>{"Arial"});
  {
    PrinterText channel;
    channel.SetFontName("Courier New");
    ASSERT_TRUE(channel.Open("First"));
    ASSERT_TRUE(channel.WriteLine("one"));
    ASSERT_TRUE(channel.WriteLine(""));
    ASSERT_TRUE(channel.Close());
    EXPECT_FALSE(channel.IsOpen());
    // A closed channel refuses the line, and the first job's list checked below still holds just
    // "one" and the empty line.
    EXPECT_FALSE(channel.WriteLine("after"));
    ASSERT_TRUE(channel.Open("Second"));
    ASSERT_TRUE(channel.WriteLine("two"));
  }
  // Leaving the block destroyed the channel with "Second" still open, which ends that job as
  // Aborted, not Printed.
  ASSERT_EQ(recorder.jobs.size(), 2u);
  EXPECT_EQ(recorder.jobs[0].title, "First");
  EXPECT_EQ(recorder.jobs[0].fontName, "Courier New");
  EXPECT_EQ(recorder.jobs[0].lines, (std::vector<std::string>{"one", ""}));
  EXPECT_EQ(recorder.jobs[0].state, RecordedJob::State::Printed);
  EXPECT_EQ(recorder.jobs[1].state, RecordedJob::State::Aborted);

  recorder.lineError = {{1, "Out of paper."}};
  PrinterText channel;
  ASSERT_TRUE(channel.Open("Third"));
  ASSERT_TRUE(channel.WriteLine("a"));
  const PrintResult failed = channel.WriteLine("b");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "Out of paper.");
  // The failed write has itself ended the job, without a call to Close.
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_EQ(recorder.jobs[2].state, RecordedJob::State::Aborted);
}

TEST(PrinterFonts, CourierNewIsTheFixedPitchFamilyFontconfigGivesForIt) {
  const std::vector<std::string> fonts = PrinterFonts();
  ASSERT_NE(std::find(fonts.begin(), fonts.end(), "Courier New"), fonts.end());
  QFont font(QString::fromStdString(PrintedFamilyOf("Courier New")));
  // QFontInfo describes the font that was actually matched, whereas QFont would only repeat what
  // was asked for.
  EXPECT_TRUE(QFontInfo(font).fixedPitch()) << PrintedFamilyOf("Courier New");
  // With Debian's fonts-liberation2, Courier New's metric twin.
  EXPECT_EQ(PrintedFamilyOf("Courier New"), "Liberation Mono");
}

TEST(PrinterPage, The77CharacterLineFitsA4AndLetter) {
  QFont font(QString::fromStdString(PrintedFamilyOf("Courier New")));
  font.setPointSize(kFontPoints);
  // The line's width in points, measured at 1200 dots per inch.
  font.setPixelSize(kFontPoints * 1200 / 72);
  const QString line = QString(77, QChar('M'));
  // Measuring at a high resolution keeps rounding small. 77 characters of 100 dots make 7700 dots,
  // and 7700 * 72 / 1200 gives 462 points.
  const double width = QFontMetricsF(font).horizontalAdvance(line) * 72.0 / 1200.0;
  EXPECT_NEAR(width, 462.0, 3.0);  // 6 points a character
  for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres);
    const QPageLayout page(QPageSize(size), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
    // paintRect is the page less its margins. A4 is the narrower of the two, about 595 points
    // against Letter's 612, so it is the tighter case.
    EXPECT_LT(width, page.paintRect(QPageLayout::Point).width()) << QPageSize(size).name().toStdString();
  }
}

// Gives each test a CUPS scheduler of its own, which the test starts itself, and an empty folder
// as TMPDIR. Temporary files the client leaves behind then show up there, apart from those of
// other programs.
class RealPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = scheduler_.Folder() / "client-tmp";
    fs::create_directories(temp_);
    ::setenv("TMPDIR", temp_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("TMPDIR"); }
  // is_empty throws if the folder is missing, so this relies on SetUp having created it.
  bool NoTemporaryFileLeft() const { return fs::is_empty(temp_); }
  std::string TextOf(const fs::path& pdf) const {
    // The "-" sends the text to standard output, where RunProcess collects it, and -layout keeps
    // the lines as they stand on the page.
    return test::RunProcess("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).out;
  }

  test::CupsScheduler scheduler_;
  fs::path temp_;
};

TEST_F(RealPrinter, PrintsTheLinesAsOneTitledJobOnAsManyPagesAsTheyNeed) {
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  PrinterText channel;
  channel.SetFontName("Courier New");
  ASSERT_TRUE(channel.Open("Test \xA3 Job"));
  // The literal is split after \xA3 because a hex escape takes in every hex digit that follows,
  // and would swallow the 1 of the price.
  for (int i = 1; i <= 150; ++i)
    ASSERT_TRUE(channel.WriteLine("Line " + std::to_string(i) +
                                  " costs \xA3"
                                  "1.00"));
  const PrintResult closed = channel.Close();
  ASSERT_TRUE(closed) << closed.error();
  const std::optional<test::PrintedJob> job = scheduler_.WaitForJob();
  ASSERT_TRUE(job) << "no job reached the queue";
  // The title went in with the pound sign as the single byte A3 and comes back as UTF-8, C2 A3.
  EXPECT_EQ(job->title, "Test \xC2\xA3 Job");
  const std::string text = TextOf(job->pdf);
  for (int i = 1; i <= 150; ++i) {
    EXPECT_NE(text.find("Line " + std::to_string(i) +
                        " costs \xC2\xA3"
                        "1.00\n"),
              std::string::npos)
        << i;
  }
  // pdftotext ends each page with a form feed, so two of them mean at least two pages.
  EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2);
  const std::string fonts = test::RunProcess("/usr/bin/pdffonts", {job->pdf.string()}).out;
  // PDF font names have no spaces and may carry a subset prefix, hence a search for the joined
  // name.
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  EXPECT_TRUE(NoTemporaryFileLeft());
}

TEST_F(RealPrinter, WithoutASchedulerThereIsNoPrinterAndNoJob) {
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  scheduler_.Stop();
  PrinterText channel;
  const PrintResult opened = channel.Open("Nowhere");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "No printer is installed.");
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_TRUE(NoTemporaryFileLeft());
}

// Opening and writing succeed while the scheduler runs, and it stops before Close. The loss is
// therefore reported by Close, which must still close the channel and remove its temporary file.
TEST_F(RealPrinter, AJobTheSchedulerDidNotTakeIsAnError) {
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  PrinterText channel;
  ASSERT_TRUE(channel.Open("Lost"));
  ASSERT_TRUE(channel.WriteLine("a line"));
  scheduler_.Stop();
  const PrintResult closed = channel.Close();
  ASSERT_FALSE(closed);
  EXPECT_NE(closed.error().find("did not take the print job"), std::string::npos) << closed.error();
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_TRUE(NoTemporaryFileLeft());
  EXPECT_EQ(scheduler_.JobCount(), 0);
}

TEST_F(RealPrinter, AnAbandonedJobLeavesNothing) {
  ASSERT_TRUE(scheduler_.Start()) << scheduler_.Problem();
  {
    PrinterText channel;
    ASSERT_TRUE(channel.Open("Abandoned"));
    ASSERT_TRUE(channel.WriteLine("never printed"));
    // An open job does keep a file in the folder, which proves that the same check after the block
    // can fail.
    EXPECT_FALSE(NoTemporaryFileLeft());
  }
  EXPECT_TRUE(NoTemporaryFileLeft());
  // The wait gives a job that arrives late time to show; an empty result means none came within
  // two seconds.
  EXPECT_FALSE(scheduler_.WaitForJob(std::chrono::seconds(2)));
}

}  // namespace
}  // namespace kuc::printing
