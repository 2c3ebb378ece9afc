/*
 * Sorts a command's words into options with values and plain operands, and holds the usage text
 * and the conversion of arguments to Windows-1252. Split prints nothing: it hands its problem back
 * for the caller to pass to Usage, while Cp1252Argument reports its own.
 */
#include "tools/kuc-remote/arguments.h"

#include <algorithm>
#include <iostream>

#include "platform/codepage/cp1252.h"

namespace kuc::remote {
namespace {

constexpr const char* kUsage =
    "usage: kuc-remote build --datafile FILE --email E --website URL --download1 URL --download2 URL\n"
    "                        --download3 URL [--notice TEXT] -o FILE\n"
    "       kuc-remote check FILE\n"
    "       kuc-remote fetch URL [--proxy TEXT] -o FILE\n"
    "       kuc-remote keygen -o NAME\n"
    "       kuc-remote sign --key NAME.key FILE\n"
    "       kuc-remote verify --pub NAME.pub FILE\n";

}  // namespace

std::optional<Arguments> Split(const std::vector<std::string>& args, const std::vector<std::string>& known,
                               std::string& problem) {
  Arguments result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as operands.
    if (arg.size() < 2 || arg[0] != '-') {
      result.operands.push_back(arg);
      continue;
    }
    if (std::find(known.begin(), known.end(), arg) == known.end()) {
      problem = "unknown option " + arg;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      problem = arg + " needs a value";
      return std::nullopt;
    }
    // The increment steps over the value, so it is not read as an argument of its own. It is taken
    // even when it starts with a dash: "-o -x" gives -o the value "-x". emplace keeps the first
    // value and reports a repeat.
    if (!result.options.emplace(arg, args[++i]).second) {
      problem = arg + " is given twice";
      return std::nullopt;
    }
  }
  return result;
}

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "kuc-remote: " << problem << "\n";
  std::cerr << kUsage;
  return kUsageError;
}

std::optional<std::string> Cp1252Argument(const std::string& option, const std::string& value) {
  std::optional<std::string> text = kuc::codepage::Utf8ToCp1252(value);
  if (!text) std::cerr << "kuc-remote: " << option << " holds a character that Windows-1252 lacks\n";
  return text;
}

}  // namespace kuc::remote
