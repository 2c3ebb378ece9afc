// An environment variable set (or, with no value, removed) while the object lives, then put back as it
// was: for what the code under test reads from the environment (KUC_PREFIX, XDG_DATA_HOME, LC_ALL, PATH).
//
//   const ScopedVariable home("HOME", "/home/ann");
//   std::optional<ScopedVariable> path_;  // a fixture's: path_.emplace("PATH", bin) in SetUp, reset in TearDown
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace kuc::test {

class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    Set(value);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) const {
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace kuc::test
