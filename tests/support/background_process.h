// A program that runs beside a test (a display server, the converter itself) and is stopped when the
// object goes.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kuc::test {

class BackgroundProcess {
 public:
  BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment = {});
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running();

 private:
  pid_t pid_ = -1;
};

}  // namespace kuc::test
