// kuc-remote's command line: each command's options and operands, the usage and the exit statuses.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kuc::remote {

inline constexpr int kUsageError = 1;
inline constexpr int kFailure = 2;

struct Arguments {
  std::map<std::string, std::string> options;  // "--email" -> its value, "-o" -> the output
  std::vector<std::string> operands;
};

// Every option takes a value; an option that is not known, or is given twice, is a usage error (the
// problem said).
std::optional<Arguments> Split(const std::vector<std::string>& args, const std::vector<std::string>& known,
                               std::string& problem);

// The problem, when there is one, then the usage, on standard error; kUsageError.
int Usage(const std::string& problem);

// The Windows-1252 form of an argument, or nothing (with the problem said) when it has no such form.
std::optional<std::string> Cp1252Argument(const std::string& option, const std::string& value);

}  // namespace kuc::remote
