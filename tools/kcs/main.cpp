// kcs: packs a skin manifest and its pictures into a skin file (.kcs), and writes a skin file's pictures
// and manifest back out.
//
//   kcs build MANIFEST -o FILE
//   kcs dump FILE DIR
//   kcs preview SKIN --window input|output|preferences|advanced [--inactive] -o PNG
#include <algorithm>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/whole_file.h"
#include "product/product_description.h"
#include "tools/kcs/preview.h"
#include "tools/kcs/skin_commands.h"

namespace {

using Arguments = std::span<const std::string>;

// The skin is packed in memory before FILE is touched, so an error in the manifest leaves an
// existing FILE as it was. Such an error gives status 1, a failed write 2.
int Build(Arguments args) {
  if (args.size() != 3 || args[1] != "-o") return -1;
  const kuc::Result<std::vector<std::byte>, std::string> bytes = kuc::kcs::BuildSkin(args[0]);
  if (!bytes) {
    std::cerr << bytes.error() << "\n";
    return 1;
  }
  if (kuc::files::WriteWholeFile(args[2], *bytes) != 0) {
    std::cerr << "kcs: cannot write " << args[2] << "\n";
    return 2;
  }
  return 0;
}

// An unreadable file and one that DumpSkin refuses both give status 2. Warnings are printed but
// leave the status at 0.
int Dump(Arguments args) {
  if (args.size() != 2) return -1;
  const std::optional<std::vector<std::byte>> file = kuc::files::ReadWholeFileBytes(args[0]);
  if (!file) {
    std::cerr << "kcs: cannot read " << args[0] << "\n";
    return 2;
  }
  const auto report = kuc::kcs::DumpSkin(*file, args[1]);
  if (!report) {
    std::cerr << "kcs: " << args[0] << ": " << report.error() << "\n";
    return 2;
  }
  for (const std::string& warning : report->warnings)
    std::cerr << "kcs: warning: " << args[0] << ": " << warning << "\n";
  return 0;
}

int Preview(Arguments args) {
  // The switch counts only in its fixed place, between the window's name and -o.
  const bool inactive = args.size() == 6 && args[3] == "--inactive";
  // The count is tested first, so the indices after it exist. The second last argument must be -o:
  // index 3 of five arguments, or index 4 of six with --inactive.
  if (args.size() != (inactive ? 6u : 5u) || args[1] != "--window" || args[args.size() - 2] != "-o") return -1;
  using kuc::kcs::PreviewWindow;
  const std::pair<const char*, PreviewWindow> kWindows[] = {{"input", PreviewWindow::Input},
                                                            {"output", PreviewWindow::Output},
                                                            {"preferences", PreviewWindow::Preferences},
                                                            {"advanced", PreviewWindow::Advanced}};
  const auto named =
      std::find_if(std::begin(kWindows), std::end(kWindows), [&](const auto& w) { return args[2] == w.first; });
  // An unknown window name counts as wrong usage, so main prints the usage text rather than an
  // error.
  if (named == std::end(kWindows)) return -1;
  const PreviewWindow window = named->second;
  const auto previewed = kuc::kcs::PreviewSkin(args[0], window, inactive, args.back());
  if (!previewed) {
    std::cerr << "kcs: " << args[0] << ": " << previewed.error() << "\n";
    return 2;
  }
  return 0;
}

// The commands; each returns -1 when its arguments do not fit its usage.
struct Command {
  const char* name;
  const char* usage;
  int (*run)(Arguments);
};

// main looks up the name here and PrintUsage prints the usage texts in this order, so a new
// command needs its function and an entry.
constexpr Command kCommands[] = {
    {"build", "kcs build MANIFEST -o FILE   pack a skin manifest and its pictures into a skin file", Build},
    {"dump", "kcs dump FILE DIR            write a skin file's pictures and manifest into a folder", Dump},
    {"preview",
     "kcs preview SKIN --window input|output|preferences|advanced [--inactive] -o PNG\n"
     "                              a window painted with the skin, as a picture (advanced: the\n"
     "                              preferences window's Advanced page; inactive: its inactive\n"
     "                              title strip)",
     Preview},
};

void PrintUsage() {
  // The second lead is seven blanks, as wide as "usage: ", so the commands line up.
  const char* lead = "usage: ";
  for (const Command& command : kCommands) {
    std::cerr << lead << command.usage << "\n";
    lead = "       ";
  }
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) {
    for (const Command& command : kCommands) {
      if (args[0] != command.name) continue;
      // The command's own name is cut off, so args[0] is the first argument behind it in the
      // functions above.
      const int status = command.run(Arguments(args).subspan(1));
      // A negative status leaves the loop and ends at the usage text with exit status 1, as a
      // missing or unknown command does.
      if (status >= 0) return status;
      break;
    }
  }
  PrintUsage();
  return 1;
}
