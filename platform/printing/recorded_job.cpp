// The recorder's jobs: each keeps its lines in the recorder as they are written.
#include "platform/printing/print_job.h"

namespace kuc::printing {
namespace {

class RecordedPrintJob : public PrintJob {
 public:
  RecordedPrintJob(PrinterRecorder& recorder, std::size_t index) : recorder_(recorder), index_(index) {}

  PrintResult WriteLine(const std::string& line, std::size_t continuationColumn) override {
    RecordedJob& job = Job();
    // The number in lineError counts the lines already stored: with 2, two lines are kept and the
    // third call fails, storing nothing.
    if (recorder_.lineError && recorder_.lineError->first == static_cast<int>(job.lines.size())) {
      return Fail(recorder_.lineError->second);
    }
    job.lines.push_back(line);
    job.continuationColumns.push_back(continuationColumn);
    return Done{};
  }
  PrintResult Finish() override {
    if (recorder_.closeError) return Fail(*recorder_.closeError);
    Job().state = RecordedJob::State::Printed;
    return Done{};
  }
  void Abort() override {
    // A Printed job keeps its state. After a failed Finish the job is still Open, so the Abort
    // that follows in PrinterText::Close marks it Aborted.
    if (Job().state == RecordedJob::State::Open) Job().state = RecordedJob::State::Aborted;
  }

 private:
  // Looked up by index on each call, as a reference kept from before could dangle once another job
  // is appended.
  RecordedJob& Job() { return recorder_.jobs.at(index_); }

  // The recorder must outlive the job, since even an Abort from PrinterText's destructor goes
  // through this reference.
  PrinterRecorder& recorder_;
  std::size_t index_;
};

}  // namespace

Result<std::unique_ptr<PrintJob>, std::string> StartRecordedJob(PrinterRecorder& recorder, const std::string& title,
                                                                const std::string& fontName) {
  if (recorder.openError) return Fail(*recorder.openError);
  recorder.jobs.push_back({title, fontName, {}, {}, RecordedJob::State::Open});
  return std::unique_ptr<PrintJob>(std::make_unique<RecordedPrintJob>(recorder, recorder.jobs.size() - 1));
}

}  // namespace kuc::printing
