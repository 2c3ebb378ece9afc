// PrintJob: one open print job behind the printer text channel, either on the real printer (Qt's print
// support rendering, CUPS taking the job) or in the recorder.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/printing/printer.h"

namespace kuc::printing {

class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual PrintResult WriteLine(const std::string& line, std::size_t continuationColumn) = 0;
  virtual PrintResult Finish() = 0;
  virtual void Abort() = 0;
};

Result<std::unique_ptr<PrintJob>, std::string> StartPrinterJob(const std::string& title, const std::string& fontName);
Result<std::unique_ptr<PrintJob>, std::string> StartRecordedJob(PrinterRecorder& recorder, const std::string& title,
                                                                const std::string& fontName);

}  // namespace kuc::printing
