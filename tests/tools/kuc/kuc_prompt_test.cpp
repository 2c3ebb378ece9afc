// kuc's interactive prompt, driven through a pseudo-terminal as a user's terminal drives it: Tab
// completes unit and category names, each line is answered, the history is kept in the user's state
// folder and comes back at the next start, Ctrl+D and "quit" leave.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/data_file_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace kuc {
namespace {

// kuc on the slave side of a pseudo-terminal; the test types on the master side and reads the screen.
class PromptSession {
 public:
  explicit PromptSession(const std::string& stateFolder, std::vector<std::string> arguments = {}) {
    const std::string kuc = std::string(KUC_PROGRAM_DIR) + "/kuc";
    arguments.insert(arguments.begin(), kuc);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      ::setenv("TERM", "vt100", 1);
      ::setenv("XDG_STATE_HOME", stateFolder.c_str(), 1);
      ::setenv("HOME", stateFolder.c_str(), 1);  // no ~/.editrc of the machine's user
      ::setenv("LANG", "C.UTF-8", 1);
      ::execv(kuc.c_str(), argv.data());
      ::_exit(127);
    }
  }
  PromptSession(const PromptSession&) = delete;
  PromptSession& operator=(const PromptSession&) = delete;
  ~PromptSession() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  bool Started() const { return pid_ > 0 && master_ >= 0; }

  void Type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the screen until it holds text `count` times after what was read before the last Type, or 20
  // seconds pass; whether it does.
  bool WaitFor(const std::string& text, std::size_t count = 1) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Count(text) < count && std::chrono::steady_clock::now() < end) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;  // the program ended
      screen_.append(buffer, static_cast<std::size_t>(got));
    }
    return Count(text) >= count;
  }

  // The exit status, once the program ends of itself within 20 seconds; -1 otherwise.
  int Status() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      WaitFor("\x01never\x01");  // drains the screen meanwhile
    }
    return -1;
  }

  const std::string& Screen() const { return screen_; }

 private:
  std::size_t Count(const std::string& text) const {
    std::size_t count = 0;
    for (std::size_t at = screen_.find(text); at != std::string::npos; at = screen_.find(text, at + 1)) ++count;
    return count;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  std::string screen_;
};

TEST(KucPrompt, CompletesAnswersKeepsItsHistoryAndLeavesOnCtrlD) {
  const test::TemporaryFolder state("kuc-prompt");
  {
    PromptSession prompt(state.String());
    ASSERT_TRUE(prompt.Started());
    ASSERT_TRUE(prompt.WaitFor("kuc> ")) << prompt.Screen();
    // Tab makes "centim" the whole name and a blank: the answer proves the line held "centimetres in".
    prompt.Type("34 centim\t");
    ASSERT_TRUE(prompt.WaitFor("etres ")) << prompt.Screen();
    prompt.Type("in\r");
    ASSERT_TRUE(prompt.WaitFor("13.38583 inches")) << prompt.Screen();
    ASSERT_TRUE(prompt.WaitFor("kuc> ", 2)) << prompt.Screen();
    // A name of several words, and a category after "units".
    prompt.Type("1 US cu\t");
    ASSERT_TRUE(prompt.WaitFor("stomary cups ")) << prompt.Screen();
    prompt.Type("mL\r");
    ASSERT_TRUE(prompt.WaitFor("236.58824 millilitres")) << prompt.Screen();
    ASSERT_TRUE(prompt.WaitFor("kuc> ", 3)) << prompt.Screen();
    prompt.Type("units Len\t\r");
    ASSERT_TRUE(prompt.WaitFor("\tmetre(s)\tmetres\t-1\t0")) << prompt.Screen();
    ASSERT_TRUE(prompt.WaitFor("kuc> ", 4)) << prompt.Screen();
    // An error is said and the prompt goes on.
    prompt.Type("1 parsecz m\r");
    ASSERT_TRUE(prompt.WaitFor("unknown unit \"parsecz\"")) << prompt.Screen();
    ASSERT_TRUE(prompt.WaitFor("kuc> ", 5)) << prompt.Screen();
    prompt.Type("\x04");  // Ctrl+D
    EXPECT_EQ(prompt.Status(), 0) << prompt.Screen();
  }
  const std::filesystem::path history = state / "kavrin-uc" / "history";
  ASSERT_TRUE(std::filesystem::exists(history));
  EXPECT_EQ(std::filesystem::status(history).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string saved = test::ReadText(history);
  EXPECT_NE(saved.find("34\\040centimetres\\040in"), std::string::npos) << saved;

  // The next start has the history: Ctrl+P recalls the last line but one, "units Length".
  PromptSession again(state.String());
  ASSERT_TRUE(again.WaitFor("kuc> ")) << again.Screen();
  again.Type("\x10\x10\r");
  ASSERT_TRUE(again.WaitFor("\tmetre(s)\tmetres\t-1\t0")) << again.Screen();
  ASSERT_TRUE(again.WaitFor("kuc> ", 2)) << again.Screen();
  again.Type("quit\r");
  EXPECT_EQ(again.Status(), 0) << again.Screen();
}

// A data file's name that holds a control character is never offered: Tab neither puts it in the line nor
// lists it, so the terminal never gets the raw character (here one that would set its title).
TEST(KucPrompt, NeverOffersANameHoldingAControlCharacter) {
  const test::TemporaryFolder state("kuc-prompt-controls");
  const std::string data = (state / "prompt-controls.kcd").string();
  test::WriteBytes(data,
                   test::DataFileBytes({{"Length",
                                         {test::Unit("metre(s)"), test::Unit("stab(s)", 2), test::Unit("stag(s)", 3),
                                          test::Unit("stalk\x1b]0;owned\x07"), test::Unit("star\n* unit")}}}));
  PromptSession prompt(state.String(), {"--data", data});
  ASSERT_TRUE(prompt.Started());
  ASSERT_TRUE(prompt.WaitFor("kuc> ")) << prompt.Screen();
  prompt.Type("1 sta\t\t");  // nothing to add to "sta": the second Tab lists the names
  ASSERT_TRUE(prompt.WaitFor("  stags")) << prompt.Screen();
  prompt.Type(
      "\x15"
      "1 stal\t"
      "m\r");  // Ctrl+U, then a name only the control character's unit has
  ASSERT_TRUE(prompt.WaitFor("unknown unit")) << prompt.Screen();
  prompt.Type(
      "1 stab\t"
      "m\r");
  ASSERT_TRUE(prompt.WaitFor("2 metres")) << prompt.Screen();
  prompt.Type("quit\r");
  EXPECT_EQ(prompt.Status(), 0) << prompt.Screen();
  EXPECT_EQ(prompt.Screen().find("]0;owned"), std::string::npos) << prompt.Screen();
  EXPECT_EQ(prompt.Screen().find("star\r\n* unit"), std::string::npos) << prompt.Screen();
  EXPECT_EQ(prompt.Screen().find("star\n"), std::string::npos) << prompt.Screen();
}

}  // namespace
}  // namespace kuc
