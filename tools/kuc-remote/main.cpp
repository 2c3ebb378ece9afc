// kuc-remote: makes the remote data file that the data-file update fetches, and fetches a URL with the
// update's own HTTP client, so that a download site and the client can be tried by hand.
//
//   kuc-remote build --datafile FILE --email E --website URL --download1 URL --download2 URL
//                    --download3 URL [--notice TEXT] -o kuc1a.bin
//   kuc-remote check kuc1a.bin
//   kuc-remote fetch URL [--proxy TEXT] -o FILE
//   kuc-remote keygen -o NAME                          NAME.pub and NAME.key (mode 0600), never overwritten
//   kuc-remote sign --key NAME.key FILE                FILE.sig beside FILE
//   kuc-remote verify --pub NAME.pub FILE              whether FILE.sig is NAME's signature of FILE
//
// Arguments are UTF-8; the remote file's texts and the URLs the client sends are Windows-1252. Exit status:
// 0 success, 1 usage error or a text that does not fit, 2 a file that cannot be read or written, a file
// that the converter would not take, or a transfer that failed (the reason on standard error).
#include <string>
#include <vector>

#include "product/product_description.h"
#include "tools/kuc-remote/arguments.h"
#include "tools/kuc-remote/commands.h"

namespace {

using namespace kuc::remote;

// The commands, each with the options it takes.
struct Command {
  const char* name;
  std::vector<std::string> options;
  int (*run)(const Arguments&);
};

const Command kCommands[] = {
    {"build",
     {"--datafile", "--email", "--website", "--download1", "--download2", "--download3", "--notice", "-o"},
     Build},
    {"check", {}, Check},
    {"fetch", {"--proxy", "-o"}, Fetch},
    {"keygen", {"-o"}, Keygen},
    {"sign", {"--key"}, Sign},
    {"verify", {"--pub"}, Verify},
};

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    std::string problem;
    const std::optional<Arguments> arguments = Split(rest, command.options, problem);
    return arguments ? command.run(*arguments) : Usage(problem);
  }
  return Usage("unknown command " + args[0]);
}
