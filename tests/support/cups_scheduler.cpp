/*
 * Runs a private CUPS scheduler whose single queue turns print jobs into PDF files in a folder.
 * Start() writes the configuration, launches cupsd on its own socket, waits until it answers and
 * then adds the queue. A job passes through the kucpass filter to the kucpdf backend, which leaves
 * a PDF and its title in "out", where JobCount() and WaitForJob() look for them. A false return
 * from Start() leaves its reason in problem_.
 */
#include "tests/support/cups_scheduler.h"

#include <cups/cups.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/support/file_contents.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The stream is a temporary, so the file is written and closed before its permissions are set. The
// parent folder must exist.
void WriteFile(const fs::path& path, const std::string& text, fs::perms perms = fs::perms(0644)) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

// Writes each job, and then its title, under the folder of the device URI "kucpdf:/folder". The PDF is
// renamed into place last, so that a file that is there is whole.
constexpr const char* kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'file kucpdf "Unknown" "Test PDF file"'; exit 0; fi
dir=${DEVICE_URI#kucpdf:}
out="$dir/job-$1"
if [ -n "$6" ]; then cat "$6" > "$out.tmp" || exit 1; else cat > "$out.tmp" || exit 1; fi
printf '%s' "$3" > "$out.title"
mv "$out.tmp" "$out.pdf"
)";

// CUPS passes a file name as the sixth argument or else sends the data on standard input; either
// way the bytes go on unchanged.
constexpr const char* kFilter = R"(#!/bin/sh
if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
)";

// Both cupsFilter2 lines name kucpass, which must match the file name written under bin/filter.
// They let PDF and plain text reach the backend as they are, so a text job also ends up in a file
// named .pdf.
constexpr const char* kPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KUCPDF.PPD"
*Manufacturer: "Kavrin Tests"
*Product: "(PDF file)"
*ModelName: "PDF file"
*ShortNickName: "PDF file"
*NickName: "PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 kucpass"
*cupsFilter2: "text/plain application/vnd.cups-pdf 0 kucpass"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

}  // namespace

CupsScheduler::CupsScheduler() {
  // The scheduler runs filters and backends as its own user, which writes the jobs here.
  fs::permissions(folder_, fs::perms(0755));
  socket_ = (folder_ / "cups.sock").string();
}

CupsScheduler::~CupsScheduler() { Stop(); }

void CupsScheduler::WriteConfiguration() const {
  const std::string root = folder_.string();
  for (const char* sub : {"bin/backend", "bin/filter", "bin/daemon", "spool", "tmp", "cache", "state", "log", "out"}) {
    fs::create_directories(folder_ / sub);
  }
  // The backend runs as another user and creates its files here, so everyone may write.
  fs::permissions(folder_ / "out", fs::perms(0777));
  fs::permissions(folder_ / "tmp", fs::perms(01777));
  WriteFile(folder_ / "cupsd.conf", "Listen " + socket_ +
                                        "\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                        "  </Limit>\n</Policy>\n");
  // ServerBin points at the private bin folder, which is why the backend, the filter and the
  // helper link must all be placed there. DataDir stays the system's own.
  WriteFile(folder_ / "cups-files.conf",
            "ServerRoot " + root + "\nServerBin " + root + "/bin\nDataDir /usr/share/cups\nRequestRoot " + root +
                "/spool\nTempDir " + root + "/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                "/state\nErrorLog " + root + "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n");
  WriteFile(folder_ / "bin/backend/kucpdf", kBackend, fs::perms(0755));
  WriteFile(folder_ / "bin/filter/kucpass", kFilter, fs::perms(0755));
  // The scheduler starts every filter and backend through its helper.
  std::error_code exists;
  // With an error code passed, a link left by an earlier Start() does not throw.
  fs::create_symlink("/usr/lib/cups/daemon/cups-exec", folder_ / "bin/daemon/cups-exec", exists);
  WriteFile(folder_ / "kucpdf.ppd", kPpd);
}

bool CupsScheduler::Start() {
  if (folder_.empty()) {
    problem_ = "no temporary folder";
    return false;
  }
  WriteConfiguration();
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  // cupsSetServer covers the calling thread, while the environment variable reaches child
  // processes.
  cupsSetServer(socket_.c_str());
  // The -f option keeps cupsd in the foreground, so the id held by BackgroundProcess stays that of
  // the scheduler and Running() and Stop() act on it.
  cupsd_ = std::make_unique<BackgroundProcess>(
      "/usr/sbin/cupsd", std::vector<std::string>{"-f", "-c", (folder_ / "cupsd.conf").string(), "-s",
                                                  (folder_ / "cups-files.conf").string()});
  if (!cupsd_->Started()) {
    problem_ = "cupsd did not start: is the package cups-daemon installed?";
    return false;
  }
  const std::map<std::string, std::string> environment = {{"CUPS_SERVER", socket_}};
  const auto end = Clock::now() + std::chrono::seconds(20);
  // The text "is not running" does not contain "is running", so only a scheduler that answers ends
  // the loop. It gives up after 20 seconds, or at once when cupsd has exited.
  while (RunProcess("/usr/bin/lpstat", {"-r"}, {}, environment).out.find("is running") == std::string::npos) {
    if (Clock::now() > end || !cupsd_->Running()) {
      problem_ = "the scheduler did not answer: " + ReadText(folder_ / "log/error_log");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // After -p, the -E option enables the queue and makes it accept jobs; placed before -p it would
  // ask for encryption instead.
  const ProcessResult added = RunProcess(
      "/usr/sbin/lpadmin",
      {"-p", "kuc", "-E", "-v", "kucpdf:" + (folder_ / "out").string(), "-P", (folder_ / "kucpdf.ppd").string()}, {},
      environment);
  // As the default, the queue also receives jobs that name no printer.
  const ProcessResult chosen = RunProcess("/usr/sbin/lpadmin", {"-d", "kuc"}, {}, environment);
  if (added.status != 0 || chosen.status != 0) {
    problem_ = "lpadmin: " + added.err + chosen.err;
    return false;
  }
  return true;
}

// Destroying the process object waits for cupsd to end. A second call does nothing, and the
// finished PDFs stay in place.
void CupsScheduler::Stop() { cupsd_.reset(); }

int CupsScheduler::JobCount() const {
  int count = 0;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / "out", missing)) {
    // A job still being written ends in .tmp and is not counted; a missing folder gives 0.
    count += entry.path().extension() == ".pdf";
  }
  return count;
}

// Returns the lowest finished job number above taken_, up to 999, so each job is handed out once:
// with taken_ at 1, job-1 is passed over and job-2 is returned. A deadline of zero returns nothing
// without looking.
std::optional<PrintedJob> CupsScheduler::WaitForJob(std::chrono::seconds deadline) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end) {
    for (int id = 1; id < 1000; ++id) {
      const fs::path pdf = folder_ / "out" / ("job-" + std::to_string(id) + ".pdf");
      if (id <= taken_ || !fs::exists(pdf)) continue;
      taken_ = id;
      // The backend writes the title before it renames the PDF, so the title is complete by now.
      return PrintedJob{pdf, ReadText(fs::path(pdf).replace_extension(".title"))};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

}  // namespace kuc::test
