// The installation's benchmark, in two modes run by bench/run on the medium of make medium:
//
//   install_bench install MEDIUM ROOT         one whole installation from MEDIUM into a fresh prefix and
//                                             XDG folders under ROOT (a tmpfs), offscreen, with the
//                                             wizard driven through its pages; prints each step's time
//   install_bench mspack MEDIUM OUT ROUNDS    libmspack expanding the same files into OUT (the licence
//                                             text copied), the median of ROUNDS rounds in milliseconds
#include <mspack.h>
#include <stdlib.h>
#include <unistd.h>

#include <QEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "installer/file_table.h"
#include "installer/install_wizard.h"
#include "installer/missing_file_dialog.h"
#include "platform/dde/program_groups.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A duration over double keeps the fractions, so 1,500 microseconds come out as 1.5, not 1.
double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The moments the step caption changes, and those of the program group's execute.
struct Moments {
  // One entry for each change of caption, in the order painted, with the time of the first paint
  // that showed it.
  std::vector<std::pair<std::string, Clock::time_point>> captions;
  // Each Execute overwrites both, so after several calls they describe the last.
  Clock::time_point executeStart, executeEnd;
};

// Learns of a new step from the repaint of Group2, since the title is read only when a paint event
// reaches it. A caption replaced before any paint leaves no entry.
class CaptionWatcher : public QObject {
 public:
  CaptionWatcher(kuc::installer::TForm1& wizard, Moments& moments) : wizard_(wizard), moments_(moments) {
    wizard.Group2.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // False lets the event go on to the group box, which still has to draw itself.
    if (event->type() != QEvent::Paint) return false;
    const std::string caption = wizard_.Group2.title().toStdString();
    // Only the last entry is compared: repeated paints under one caption add nothing, while a
    // caption that comes back later gets a second entry.
    if (moments_.captions.empty() || moments_.captions.back().first != caption) {
      moments_.captions.emplace_back(caption, Clock::now());
    }
    return false;
  }

 private:
  kuc::installer::TForm1& wizard_;
  Moments& moments_;
};

// A file the medium lacks (a program of the suite the build does not make yet) is skipped, and said so.
class SkippingMissingFile : public kuc::installer::Tmissingfile {
 public:
  using Tmissingfile::Tmissingfile;
  // Answers Ignore at once instead of showing the dialog, so that the run never waits for a user.
  kuc::ui::TModalResult Ask() override {
    std::fprintf(stderr, "install_bench: %s skipped\n", FileName.Text().c_str());
    return kuc::ui::TModalResult::Ignore;
  }
};

// Stands in for the program group service and passes each call on to it, so the groups are really
// made and only the clock readings are added.
class TimedProgramManager : public kuc::dde::ProgramGroupService {
 public:
  explicit TimedProgramManager(Moments& moments) : moments_(moments) {}
  bool Execute(const std::string& topic, const std::string& data) override {
    moments_.executeStart = Clock::now();
    const bool taken = ProgramGroupService::Execute(topic, data);
    moments_.executeEnd = Clock::now();
    return taken;
  }

 private:
  Moments& moments_;
};

int Install(const fs::path& medium, const fs::path& root) {
  const auto started = Clock::now();
  char pattern[4096];
  // mkdtemp writes the unique name over the X's in place, hence a writable array and not a
  // constant. ROOT itself must already exist.
  std::snprintf(pattern, sizeof pattern, "%s/run-XXXXXX", root.c_str());
  if (!::mkdtemp(pattern)) return 2;
  const fs::path run = pattern;
  ::setenv("KUC_PREFIX", (run / "prefix").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (run / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (run / "config").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

  // Declared outside the block because the service and the watcher hold references to it, and it
  // is read after both are gone.
  Moments moments;
  double window = 0;
  Clock::time_point finished;
  {
    kuc::ui::TApplication::Initialise();
    kuc::dde::DdeServiceDirectory services;
    services.Register("PROGMAN", std::make_shared<TimedProgramManager>(moments));
    const std::string installer = kuc::files::ToWindowsPath((medium / "install.exe").string());
    SkippingMissingFile missingfile(installer);
    kuc::installer::TForm1 wizard(missingfile, kuc::files::FolderOf(installer), services);
    wizard.Show();
    kuc::ui::Application().ProcessMessages();
    // Counted from the start of Install, so it takes in the toolkit's start as well as the
    // wizard's first showing.
    window = Milliseconds(started, Clock::now());
    // Made after the wizard and so destroyed before it, which keeps its reference valid for as
    // long as it filters.
    CaptionWatcher watcher(wizard, moments);
    // click() returns only after its handlers have run, so the time taken after the loop includes
    // the work they did.
    for (int page = 0; page < 4; ++page) wizard.NextBut.click();
    finished = Clock::now();
    if (wizard.Notebook.PageIndex() != kuc::installer::TForm1::Complete) {
      std::fprintf(stderr, "install_bench: the installation did not complete\n");
      return 2;
    }
  }
  // Gives the first time a caption was seen. One never painted counts as the finish, so a missing
  // "Configuring Application" stretches the expansion to the end of the run.
  const auto at = [&](const std::string& caption) {
    for (const auto& [name, time] : moments.captions) {
      if (name == caption) return time;
    }
    return finished;
  };
  // The steps need not add up to the whole: the time from the "Configuring Application" caption to
  // the execute, for one, belongs to none of them.
  std::printf(
      "{\"window\": %.3f, \"folders\": %.3f, \"expansion\": %.3f, \"menu\": %.3f, \"registry\": %.3f, "
      "\"whole\": %.3f}\n",
      window, Milliseconds(at("Creating Destination Folder"), at("Installing Files")),
      Milliseconds(at("Installing Files"), at("Configuring Application")),
      Milliseconds(moments.executeStart, moments.executeEnd), Milliseconds(moments.executeEnd, finished),
      Milliseconds(started, finished));
  // With an error code the removal does not throw, so a leftover folder cannot spoil a result
  // already printed.
  std::error_code error;
  fs::remove_all(run, error);
  return 0;
}

int Mspack(const fs::path& medium, const fs::path& out, int rounds) {
  fs::create_directories(out);
  msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
  if (!szdd) return 2;
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    // The installer's own table, so both modes work through the same names.
    for (const kuc::installer::FileRow& row : kuc::installer::kFileTable) {
      const std::string source = (medium / std::string(row.sourceName)).string();
      const std::string target = (out / std::string(row.installedName)).string();
      if (!fs::exists(source)) continue;  // as the installation skips it
      // A trailing underscore in the source name marks a compressed file; the others are copied as
      // they are.
      if (row.sourceName.ends_with('_')) {
        if (szdd->decompress(szdd, source.c_str(), target.c_str()) != MSPACK_ERR_OK) {
          std::fprintf(stderr, "install_bench: libmspack could not expand %s\n", source.c_str());
          return 2;
        }
      } else {
        // From the second round on the target is already there, and without this option copy_file
        // would throw.
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
      }
    }
    times.push_back(Milliseconds(start, Clock::now()));
  }
  mspack_destroy_szdd_decompressor(szdd);
  std::sort(times.begin(), times.end());
  // With an even number of rounds this is the upper of the two middle times: for 4 rounds, index
  // 2, the third smallest.
  std::printf("%.3f\n", times[times.size() / 2]);
  return 0;
}

}  // namespace

// Exit status 0 is a finished run, 2 a failed one and 1 a wrong command line. The sizes compared
// count the mode word but not the program name.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "install") return Install(args[1], args[2]);
  if (args.size() == 4 && args[0] == "mspack") return Mspack(args[1], args[2], std::stoi(args[3]));
  std::fprintf(stderr, "usage: install_bench install MEDIUM ROOT | mspack MEDIUM OUT ROUNDS\n");
  return 1;
}
