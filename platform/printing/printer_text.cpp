/*
 * Prints text through one job at a time: Open starts it, WriteLine feeds it, and Close finishes it
 * or Abort drops it. Open sends the job to the registered PrinterRecorder if there is one, else to
 * the printer.
 */
#include "platform/printing/print_job.h"
#include "platform/printing/printer.h"

namespace kuc::printing {
namespace {

PrinterRecorder* recorder = nullptr;

}  // namespace

PrinterRecorder* ActiveRecorder() { return recorder; }

PrinterRecorder::PrinterRecorder() { recorder = this; }

PrinterRecorder::~PrinterRecorder() { recorder = nullptr; }

PrinterText::PrinterText() = default;

PrinterText::~PrinterText() { Abort(); }

PrintResult PrinterText::Open(const std::string& title) {
  Abort();
  auto job = recorder ? StartRecordedJob(*recorder, title, fontName_) : StartPrinterJob(title, fontName_);
  if (!job) return Fail(job.error());
  job_ = std::move(*job);
  return Done{};
}

PrintResult PrinterText::WriteLine(const std::string& line, std::size_t continuationColumn) {
  if (!job_) return Fail(std::string("The printer is not open."));
  PrintResult written = job_->WriteLine(line, continuationColumn);
  // A failed line ends the job, so a later WriteLine or Close answers that the printer is not
  // open.
  if (!written) Abort();
  return written;
}

PrintResult PrinterText::Close() {
  if (!job_) return Fail(std::string("The printer is not open."));
  // Emptying job_ first leaves the printer closed even when Finish fails.
  std::unique_ptr<PrintJob> job = std::move(job_);
  PrintResult finished = job->Finish();
  if (!finished) job->Abort();
  return finished;
}

void PrinterText::Abort() {
  if (!job_) return;
  job_->Abort();
  job_.reset();
}

}  // namespace kuc::printing
