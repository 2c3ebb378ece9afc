#include "platform/shell/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kuc::shell {
namespace {

// posix_spawn's attributes and file actions, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // 0, or the errno of the first step that could not be set up.
  int Prepare(const std::string& workingFolder) {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    int failed =
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (!failed) failed = posix_spawnattr_setsigmask(&attributes_, &none);
    if (!failed) failed = posix_spawnattr_setsigdefault(&attributes_, &all);
    if (!failed) failed = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    if (!failed) failed = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    if (!failed) failed = posix_spawn_file_actions_adddup2(&actions_, 1, 2);
    if (!failed) failed = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    if (!failed && !workingFolder.empty()) {
      failed = posix_spawn_file_actions_addchdir_np(&actions_, workingFolder.c_str());
    }
    return failed;
  }

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

int StartDetached(const DetachedStart& start) {
  SpawnSetup setup;
  if (const int failed = setup.Prepare(start.workingFolder)) return failed;

  // Everything the intermediate process needs is made here, before the fork: after it, in a process that
  // may have had other threads, it only spawns and exits.
  std::vector<std::string> argvText = {start.program};
  argvText.insert(argvText.end(), start.arguments.begin(), start.arguments.end());
  std::vector<char*> argv;
  argv.reserve(argvText.size() + 1);
  for (std::string& argument : argvText) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t intermediate = ::fork();
  if (intermediate < 0) return errno;
  if (intermediate == 0) {
    pid_t program = 0;
    const int failed = start.searchPath
                           ? posix_spawnp(&program, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environ)
                           : posix_spawn(&program, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environ);
    ::_exit(failed & 0xFF);
  }

  int status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(intermediate, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) return errno == ECHILD ? 0 : errno;  // with SIGCHLD ignored the system reaped it already
  if (!WIFEXITED(status)) return ECHILD;
  return WEXITSTATUS(status);
}

}  // namespace kuc::shell
