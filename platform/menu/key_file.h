// A desktop entry's key file ("[Desktop Entry]", then Key=Value lines), read and written by GLib's
// GKeyFile, which applies the format's escapes of string values: a backslash as "\\", a line feed as
// "\n", a tab as "\t", a carriage return as "\r", a leading space as "\s". Values are UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace kuc::menu {

inline constexpr const char* kDesktopEntryGroup = "Desktop Entry";

class KeyFile {
 public:
  KeyFile();
  // The file at a Linux path; the error says why it could not be read as a key file.
  static Result<KeyFile, std::string> Load(const std::string& path);
  static Result<KeyFile, std::string> Parse(std::string_view text);

  // Sets a string value of "[Desktop Entry]"; keys keep the order they were first set in.
  void Set(const std::string& key, const std::string& value);
  // The unescaped value of "[Desktop Entry]", or nothing when the key is missing or badly escaped.
  std::optional<std::string> Get(const std::string& key) const;
  std::string Text() const;

  struct Free {
    void operator()(void* file) const;
  };

 private:
  std::unique_ptr<void, Free> file_;
};

}  // namespace kuc::menu
