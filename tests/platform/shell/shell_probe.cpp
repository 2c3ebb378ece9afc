// A tiny program that the shell tests start for real: it writes what it was started with (its arguments,
// its working folder, its session, where its standard streams lead and which other descriptors it holds)
// to the file named by KUC_SHELL_PROBE_OUTPUT, whole or not at all (written aside, then renamed).
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool IsDevNull(int fd) {
  struct stat stream {};
  struct stat null {};
  return ::fstat(fd, &stream) == 0 && ::stat("/dev/null", &null) == 0 && stream.st_rdev == null.st_rdev &&
         S_ISCHR(stream.st_mode);
}

int OtherDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] == '.' || fd <= 2 || fd == ::dirfd(dir)) continue;
    ++count;
  }
  ::closedir(dir);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const char* output = std::getenv("KUC_SHELL_PROBE_OUTPUT");
  if (!output) return 2;
  // Looked at before the output file is opened, so that it is not among the descriptors counted.
  const int others = OtherDescriptors();
  const bool streamsNull = IsDevNull(0) && IsDevNull(1) && IsDevNull(2);
  char folder[4096] = {};
  const std::string cwd = ::getcwd(folder, sizeof folder) ? folder : "?";

  const std::string aside = std::string(output) + ".writing";
  {
    std::ofstream out(aside, std::ios::trunc);
    for (int i = 1; i < argc; ++i) out << "arg=" << argv[i] << "\n";
    out << "cwd=" << cwd << "\n";
    out << "session_leader=" << (::getsid(0) == ::getpid()) << "\n";
    out << "standard_streams_null=" << streamsNull << "\n";
    out << "other_descriptors=" << others << "\n";
    out << "parent=" << ::getppid() << "\n";
  }
  return std::rename(aside.c_str(), output) == 0 ? 0 : 1;
}
