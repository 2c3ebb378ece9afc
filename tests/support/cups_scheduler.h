// A private CUPS scheduler for printing tests: cupsd on a socket in a temporary folder, with a
// configuration of its own, and one queue "kuc" (the default) whose jobs land as PDF files in the folder.
//
// CUPS 2.4 runs no backend for a raw queue, so the queue has a small PPD of its own: a filter that passes
// the PDF (or a plain text) through and a backend "kucpdf" that writes each job to out/job-N.pdf with its title beside
// it in out/job-N.title. Both live in the scheduler's private ServerBin. Starting it points this process's CUPS client
// (CUPS_SERVER) at its socket; other helpers' schedulers and the system's are left alone.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {

struct PrintedJob {
  std::filesystem::path pdf;
  std::string title;
};

class CupsScheduler {
 public:
  CupsScheduler();
  ~CupsScheduler();
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  // Starts cupsd and adds the default queue; false with the reason in Problem() when that failed.
  bool Start();
  void Stop();
  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& Folder() const { return folder_; }
  const std::string& Socket() const { return socket_; }

  // The next job that arrives in the output folder, waiting for it up to the deadline.
  std::optional<PrintedJob> WaitForJob(std::chrono::seconds deadline = std::chrono::seconds(30));
  // How many jobs have arrived.
  int JobCount() const;

 private:
  void WriteConfiguration() const;

  const TemporaryFolder temporary_{"kuc-cups"};
  const std::filesystem::path folder_ = temporary_.Path();
  std::string socket_;
  std::string problem_;
  std::unique_ptr<BackgroundProcess> cupsd_;
  int taken_ = 0;
};

}  // namespace kuc::test
