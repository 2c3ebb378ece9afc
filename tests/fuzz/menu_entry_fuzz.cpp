// Fuzz target: the menu files that "PROGMAN" reads back (desktop entries and directory entries a user
// may have edited), on any bytes, and the Exec= line of its desktop entries:
//   - reading never fails other than by saying "not ours";
//   - arguments (the input split at 0x01 bytes) written as an Exec= value through the key file, read
//     back and split as GLib's launcher splits them, with "%%" undone, are the very same arguments.
#include <glib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/menu/exec_line.h"
#include "platform/menu/key_file.h"
#include "platform/menu/menu_entries.h"

namespace {

using namespace kuc::menu;

std::string Undoubled(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    plain += text[i];
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
  }
  return plain;
}

void CheckExecLine(const std::string& bytes) {
  if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return;
  if (bytes.find('\0') != std::string::npos) return;
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = bytes.find('\x01', start);
    arguments.push_back(bytes.substr(start, cut - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  KeyFile written;
  written.Set("Exec", ExecLine(arguments));
  const auto read = KeyFile::Parse(written.Text());
  if (!read) std::abort();
  const std::optional<std::string> exec = read->Get("Exec");
  if (!exec) std::abort();
  gint argc = 0;
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(exec->c_str(), &argc, &argv, nullptr)) std::abort();
  std::vector<std::string> split;
  for (gint i = 0; i < argc; ++i) split.push_back(Undoubled(argv[i]));
  g_strfreev(argv);
  if (split != arguments) std::abort();
}

}  // namespace

// Before the first input: GLib's slice allocator keeps the blocks it frees in caches of its own, so an
// input that parsed a command line looked to the fuzzer like a leak and cost a scan of the whole heap
// (nine tenths of the time). With plain malloc what GLib frees is freed; GLib reads that setting when it
// is loaded, so the target starts itself again with it once. GLib's one-time tables (the language names,
// quarks) are made here too, by one entry of each kind.
extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  const char* slices = std::getenv("G_SLICE");
  if (slices == nullptr || std::string_view(slices) != "always-malloc") {
    ::setenv("G_SLICE", "always-malloc", 1);
    ::execv("/proc/self/exe", *argv);  // returns only when it failed: then the fuzzing goes on, slower
  }
  (void)ReadDesktopEntry("[Desktop Entry]\nType=Application\nName=a\n");
  (void)ReadDirectoryEntry("[Desktop Entry]\nType=Directory\n");
  CheckExecLine("a\x01b c");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)ReadDesktopEntry(bytes);
  (void)ReadDirectoryEntry(bytes);
  CheckExecLine(bytes);
  return 0;
}
