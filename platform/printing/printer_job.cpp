// A job on the default printer. Qt's print support finds the printer and its page size and lays the
// lines out on pages of a PDF document in a private temporary file; when the channel is closed, CUPS
// takes that document as one job under the job's title. CUPS's answer is checked, so a job that the
// scheduler did not take is an error, never taken as printed; the temporary file goes on every path.
#include <cups/cups.h>

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>

#include "platform/base/product.h"
#include "platform/codepage/cp1252.h"
#include "platform/printing/print_job.h"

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
    document_.setFileTemplate(QDir::tempPath() + "/" + QString::fromStdString(Product().temporaryFilePrefix) +
                              "print-XXXXXX.pdf");
    if (!document_.open()) return Fail(std::string("The print job could not be started: no temporary file."));
    pdf_.setOutputFormat(QPrinter::PdfFormat);
    pdf_.setOutputFileName(document_.fileName());
    pdf_.setDocName(ToQt(title_));
    pdf_.setCreator(ToQt(Product().name));
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres);
    pdf_.setPageLayout(QPageLayout(media_, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
    if (!painter_.begin(&pdf_)) return Fail(std::string("The print job could not be started."));
    // The desktop's font (as on screen in Qt's own windows), in the family asked for.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!fontName.empty()) font.setFamily(ToQt(fontName));
    font.setPointSize(kFontPoints);
    painter_.setFont(font);
    metrics_.emplace(font, &pdf_);
    lineHeight_ = metrics_->lineSpacing();
    ascent_ = metrics_->ascent();
    const QRect paintRect = pdf_.pageLayout().paintRectPixels(pdf_.resolution());
    pageHeight_ = paintRect.height();
    pageWidth_ = paintRect.width();
    return Done{};
  }

  PrintResult WriteLine(const std::string& line, std::size_t continuationColumn) override {
    const QString text = ToQt(line);
    const qsizetype column = static_cast<qsizetype>(std::min<std::size_t>(continuationColumn, text.size()));
    qreal indent = metrics_->horizontalAdvance(text.left(column));
    if (indent > pageWidth_ / 2) indent = 0;
    qsizetype at = 0;
    qreal left = 0;
    do {
      const qsizetype count = RowLength(text, at, at == 0 ? column : 0, pageWidth_ - left);
      if (PrintResult drawn = DrawRow(left, text.mid(at, count)); !drawn) return drawn;
      at += count;
      left = indent;
    } while (at < text.size());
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
    const int jobId =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_.c_str(), file.c_str(), title.c_str(), optionCount, options);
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
  // How many characters from at make the next row in the room left: all that are left when they fit;
  // else up to the last blank that fits (after the first keep characters, so that a label stays whole),
  // else as many as fit, and at least one, so that every row moves on.
  qsizetype RowLength(const QString& text, qsizetype at, qsizetype keep, qreal room) const {
    const qsizetype left = text.size() - at;
    if (metrics_->horizontalAdvance(text.mid(at)) <= room) return left;
    qsizetype fits = 1;  // the longest prefix that fits, by halving
    for (qsizetype low = 1, high = left - 1; low <= high;) {
      const qsizetype middle = low + (high - low) / 2;
      if (metrics_->horizontalAdvance(text.mid(at, middle)) <= room) {
        fits = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    const qsizetype blank = text.lastIndexOf(' ', at + fits - 1);
    return blank >= at + keep && blank > at ? blank - at + 1 : fits;
  }

  PrintResult DrawRow(qreal left, const QString& row) {
    if (top_ > 0 && top_ + lineHeight_ > pageHeight_) {
      if (!pdf_.newPage()) return Fail(std::string("The printer could not start a new page."));
      top_ = 0;
    }
    painter_.drawText(QPointF(left, top_ + ascent_), row);
    top_ += lineHeight_;
    return Done{};
  }

  std::string queue_;
  std::string title_;
  QPageSize media_;
  QPrinter pdf_;
  QPainter painter_;
  QTemporaryFile document_;
  qreal lineHeight_ = 0;
  qreal ascent_ = 0;
  std::optional<QFontMetricsF> metrics_;
  qreal pageHeight_ = 0;
  qreal pageWidth_ = 0;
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
