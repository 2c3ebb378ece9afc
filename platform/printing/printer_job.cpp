// A job on the default printer. Qt's print support finds the printer and its page size and lays the
// lines out on pages of a PDF document in a private temporary file; when the channel is closed, CUPS
// takes that document as one job under the job's title. CUPS's answer is checked, so a job that the
// scheduler did not take is an error, never taken as printed; the temporary file goes on every path.
#include <cups/cups.h>

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "codepage/cp1252.h"
#include "printing/print_job.h"

namespace kuc::printing {
namespace {

QString ToQt(const std::string& cp1252) { return QString::fromStdString(codepage::Cp1252ToUtf8(cp1252)); }

class PrinterJob : public PrintJob {
 public:
  PrinterJob(const QPrinterInfo& printer, const std::string& title)
      : queue_(printer.printerName().toStdString()), title_(title), pdf_(QPrinter::HighResolution) {
    media_ = printer.defaultPageSize().isValid() ? printer.defaultPageSize() : QPageSize(QPageSize::A4);
  }
  ~PrinterJob() override { Abort(); }

  PrintResult Begin(const std::string& fontName) {
    document_.setFileTemplate(QDir::tempPath() + "/kuc-print-XXXXXX.pdf");
    if (!document_.open()) return Fail(std::string("The print job could not be started: no temporary file."));
    pdf_.setOutputFormat(QPrinter::PdfFormat);
    pdf_.setOutputFileName(document_.fileName());
    pdf_.setDocName(ToQt(title_));
    pdf_.setCreator("Kavrin Unit Converter");
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres);
    pdf_.setPageLayout(QPageLayout(media_, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
    if (!painter_.begin(&pdf_)) return Fail(std::string("The print job could not be started."));
    QFont font = painter_.font();
    if (!fontName.empty()) font.setFamily(ToQt(fontName));
    font.setPointSize(kFontPoints);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &pdf_);
    lineHeight_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
    pageHeight_ = pdf_.pageLayout().paintRectPixels(pdf_.resolution()).height();
    return Done{};
  }

  PrintResult WriteLine(const std::string& line) override {
    if (top_ > 0 && top_ + lineHeight_ > pageHeight_) {
      if (!pdf_.newPage()) return Fail(std::string("The printer could not start a new page."));
      top_ = 0;
    }
    painter_.drawText(QPointF(0, top_ + ascent_), ToQt(line));
    top_ += lineHeight_;
    return Done{};
  }

  PrintResult Finish() override {
    if (!painter_.end() || pdf_.printerState() == QPrinter::Error) {
      return Fail(std::string("The print job could not be prepared for the printer."));
    }
    cups_option_t* options = nullptr;
    const int optionCount = cupsAddOption("media", media_.key().toStdString().c_str(), 0, &options);
    const std::string file = document_.fileName().toStdString();
    const std::string title = codepage::Cp1252ToUtf8(title_);
    const int jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_.c_str(), file.c_str(), title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    document_.remove();
    if (jobId == 0) return Fail("The printer " + queue_ + " did not take the print job: " + cupsLastErrorString());
    return Done{};
  }

  void Abort() override {
    if (painter_.isActive()) {
      pdf_.abort();
      painter_.end();
    }
    document_.remove();
  }

 private:
  std::string queue_;
  std::string title_;
  QPageSize media_;
  QPrinter pdf_;
  QPainter painter_;
  QTemporaryFile document_;
  qreal lineHeight_ = 0;
  qreal ascent_ = 0;
  qreal pageHeight_ = 0;
  qreal top_ = 0;
};

}  // namespace

Result<std::unique_ptr<PrintJob>, std::string> StartPrinterJob(const std::string& title, const std::string& fontName) {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return Fail(std::string("No printer is installed."));
    return Fail(std::string("There is no default printer currently selected."));
  }
  auto job = std::make_unique<PrinterJob>(printer, title);
  if (PrintResult begun = job->Begin(fontName); !begun) return Fail(begun.error());
  return std::unique_ptr<PrintJob>(std::move(job));
}

}  // namespace kuc::printing
