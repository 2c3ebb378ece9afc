/*
 * Brings up, inside a test's X session, a session bus on a socket in the test's own folder and the
 * accessibility launcher on that bus, then questions programs there through a Python helper. SetUp
 * works in order of dependence, waiting for each bus before going on, and TearDown undoes it in
 * reverse. Environment() ties the parts together: the launcher, the readiness probe and the helper
 * get the bus address and folders from it. Each query runs the helper afresh and reads its exit
 * status or output lines.
 */
#include "tests/e2e/accessibility_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "tests/support/wait_for.h"

namespace kuc::test {

namespace fs = std::filesystem;

void AccessibilitySession::SetUp() {
  XSessionTest::SetUp();
  // A fatal assertion in the base returns only from the base's SetUp, so without this check the
  // set-up would carry on after a failure.
  if (HasFatalFailure()) return;
  fs::create_directories(root_ / "runtime");
  fs::create_directories(root_ / "prefix");
  ::chmod((root_ / "runtime").c_str(), 0700);
  const fs::path socket = root_ / "bus";
  // Has to be set before the launcher starts, because Environment() copies it into
  // DBUS_SESSION_BUS_ADDRESS.
  busAddress_ = "unix:path=" + socket.string();
  sessionBus_ = std::make_unique<BackgroundProcess>(
      "/usr/bin/dbus-daemon",
      std::vector<std::string>{"--session", "--nofork", "--print-address=1", "--address=" + busAddress_});
  ASSERT_TRUE(sessionBus_->Started()) << "is dbus-daemon (package dbus) installed?";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); })) << "the session bus did not start";
  launcher_ = std::make_unique<BackgroundProcess>("/usr/libexec/at-spi-bus-launcher",
                                                  std::vector<std::string>{"--launch-immediately"}, Environment());
  ASSERT_TRUE(launcher_->Started()) << "is at-spi-bus-launcher (package at-spi2-core) installed?";
  // The launcher is ready once it answers for the accessibility bus on the session bus.
  ASSERT_TRUE(WaitFor([&] {
    return RunProcess("/usr/bin/dbus-send",
                      {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                      {}, Environment())
               .status == 0;
  })) << "the accessibility bus did not start";
}

void AccessibilitySession::TearDown() {
  launcher_.reset();
  sessionBus_.reset();
  XSessionTest::TearDown();
}

std::map<std::string, std::string> AccessibilitySession::Environment() const {
  std::map<std::string, std::string> environment = XSessionTest::Environment();
  environment["DBUS_SESSION_BUS_ADDRESS"] = busAddress_;
  environment["XDG_RUNTIME_DIR"] = (root_ / "runtime").string();
  environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
  environment["KUC_PREFIX"] = (root_ / "prefix").string();
  return environment;
}

ProcessResult AccessibilitySession::Screen(const std::string& app, const std::vector<std::string>& command) const {
  std::vector<std::string> arguments{KUC_ACCESSIBLE_TREE, app};
  arguments.insert(arguments.end(), command.begin(), command.end());
  return RunProcess("/usr/bin/python3", arguments, {}, Environment());
}

std::vector<std::string> AccessibilitySession::Unnamed(const std::string& app) const {
  const ProcessResult walked = Screen(app, {"unnamed"});
  // A failed walk gives one entry, not none, so a test that expects an empty list fails and shows
  // the helper's error.
  if (walked.status != 0) return {"(no program on the bus) " + walked.err};
  std::vector<std::string> found;
  std::istringstream lines(walked.out);
  for (std::string line; std::getline(lines, line);) found.push_back(line);
  return found;
}

std::vector<std::string> AccessibilitySession::Focused(const std::string& app) const {
  const ProcessResult walked = Screen(app, {"focused"});
  if (walked.status != 0) return {"(no program on the bus) " + walked.err};
  std::vector<std::string> found;
  std::istringstream lines(walked.out);
  for (std::string line; std::getline(lines, line);) found.push_back(line);
  return found;
}

std::string AccessibilitySession::Description(const std::string& app, const std::string& role,
                                              const std::string& name) const {
  std::string said = Screen(app, {"description", role, name}).out;
  while (!said.empty() && said.back() == '\n') said.pop_back();
  return said;
}

std::string AccessibilitySession::TreeLine(const std::string& app, const std::string& role,
                                           const std::string& name) const {
  std::istringstream lines(Screen(app, {"tree"}).out);
  for (std::string line; std::getline(lines, line);) {
    // Only the first three fields are split off, and role and name must match exactly. For
    // "3\tpush button\tSave\tfocused\t" the role is "push button" and the name "Save"; the whole
    // line is returned, so callers can still search its states and value. The first match in tree
    // order wins.
    std::istringstream fields(line);
    std::string depth, lineRole, lineName;
    std::getline(fields, depth, '\t');
    std::getline(fields, lineRole, '\t');
    std::getline(fields, lineName, '\t');
    if (lineRole == role && lineName == name) return line;
  }
  return {};
}

}  // namespace kuc::test
