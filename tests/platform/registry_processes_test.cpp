// Several programs writing one hive at once, and a writer killed at any moment: no change is lost and the
// hive always parses. The writers are real processes (fork), started together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/registry/hive_file.h"
#include "platform/registry/hive_reports.h"
#include "platform/registry/registry.h"
#include "tests/platform/temporary_prefix.h"

namespace kuc::registry {
namespace {

constexpr const char* kKey = "\\Software\\BrevaneNewMedia\\Convert";

std::string NameOf(int process, int value) { return "P" + std::to_string(process) + "V" + std::to_string(value); }
std::string DataOf(int process, int value) { return "data of " + NameOf(process, value); }

// Forks a child that waits for the gate to open (its write end closed by the parent), runs body and exits
// with its status.
template <class Body>
pid_t StartAtGate(int gate[2], Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(gate[1]);
    char byte = 0;
    (void)::read(gate[0], &byte, 1);
    ::_exit(body());
  }
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RegistryProcesses, ManyWritersAtOnceLoseNoValue) {
  test::TemporaryPrefix prefix;
  constexpr int kProcesses = 16;
  constexpr int kValuesEach = 25;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> writers;
  for (int p = 0; p < kProcesses; ++p) {
    writers.push_back(StartAtGate(gate, [p] {
      Registry registry;
      if (p % 2 == 1) registry.SetRoot(RootKey::LocalMachine);  // both hives at once
      if (!registry.OpenKey(kKey, true)) return 3;
      for (int v = 0; v < kValuesEach; ++v) {
        if (!registry.WriteString(NameOf(p, v), DataOf(p, v))) return 4;
      }
      return 0;
    }));
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (const pid_t writer : writers) EXPECT_EQ(ExitStatus(writer), 0);

  for (const RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
    Registry registry;
    registry.SetRoot(root);
    ASSERT_TRUE(registry.OpenKey(kKey, false));
    EXPECT_EQ(registry.Values().size(), static_cast<std::size_t>(kProcesses / 2 * kValuesEach));
    for (int p = root == RootKey::CurrentUser ? 0 : 1; p < kProcesses; p += 2) {
      for (int v = 0; v < kValuesEach; ++v) {
        const Result<std::string, RegistryError> data = registry.ReadString(NameOf(p, v));
        ASSERT_TRUE(data) << NameOf(p, v);
        EXPECT_EQ(*data, DataOf(p, v));
      }
    }
  }
  EXPECT_TRUE(TakeHiveReports().empty());
}

// Sets "First" and "Second" to n in one change of the hive, for n = from, from + 1, ..., telling the
// parent each n once it is saved; never returns.
[[noreturn]] void CountForever(std::uint32_t from, int progress) {
  const HiveFile hive(RootKey::CurrentUser);
  for (std::uint32_t n = from;; ++n) {
    const auto saved = hive.Change([n](HiveTree& tree) -> Result<bool, RegistryError> {
      Key& key = tree.Create({"Software", "BrevaneNewMedia", "Convert"});
      key.SetValue(IntegerValue("First", n));
      key.SetValue(IntegerValue("Second", n));
      return true;
    });
    if (!saved || ::write(progress, &n, sizeof n) != sizeof n) ::_exit(5);
  }
}

TEST(RegistryProcesses, AWriterKilledAtAnyMomentLeavesTheOldHiveOrTheNew) {
  test::TemporaryPrefix prefix;
  // Thousands of other values, so that a save takes long enough to be cut into.
  ASSERT_TRUE(HiveFile(RootKey::CurrentUser).Change([](HiveTree& tree) -> Result<bool, RegistryError> {
    for (int k = 0; k < 40; ++k) {
      Key& key = tree.Create({"Software", "Filler", "Key" + std::to_string(k)});
      for (int v = 0; v < 50; ++v) key.SetValue(StringValue("Value" + std::to_string(v), "C:\\Some\\Path\\file.kcs"));
    }
    return true;
  }));

  std::mt19937 random(20240611);  // a fixed seed: the same kill points at every run of the test
  std::uint32_t stored = 0;
  int cutIntoASave = 0;
  for (int round = 0; round < 40; ++round) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
      ::close(progress[0]);
      CountForever(stored + 1, progress[1]);
    }
    ::close(progress[1]);
    // Let the writer save a random number of times, then kill it a random while into its next save.
    std::uint32_t acknowledged = stored;
    const int saves = std::uniform_int_distribution<int>(1, 4)(random);
    for (int s = 0; s < saves; ++s) ASSERT_EQ(::read(progress[0], &acknowledged, sizeof acknowledged), 4);
    volatile std::uint64_t spin = 0;
    const int spins = std::uniform_int_distribution<int>(0, 3'000'000)(random);
    for (int i = 0; i < spins; ++i) spin = spin + static_cast<std::uint64_t>(i);
    ::kill(writer, SIGKILL);
    EXPECT_EQ(ExitStatus(writer), -1);
    for (std::uint32_t n = 0; ::read(progress[0], &n, sizeof n) == 4;) acknowledged = n;  // saves not yet read
    ::close(progress[0]);
    for (const auto& entry : std::filesystem::directory_iterator(prefix.Path())) {
      cutIntoASave += entry.path().filename().string().starts_with(".user.reg.");  // a new hive not yet in place
    }

    Registry registry;
    ASSERT_TRUE(registry.OpenKey(kKey, false)) << "round " << round;
    const Result<std::int32_t, RegistryError> first = registry.ReadInteger("First");
    const Result<std::int32_t, RegistryError> second = registry.ReadInteger("Second");
    ASSERT_TRUE(first && second) << "round " << round;
    EXPECT_EQ(*first, *second) << "round " << round;
    const auto value = static_cast<std::uint32_t>(*first);
    EXPECT_TRUE(value == acknowledged || value == acknowledged + 1) << value << " after " << acknowledged;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Filler\\Key39", false));
    EXPECT_EQ(registry.Values().size(), 50u);
    stored = value;
  }
  EXPECT_TRUE(TakeHiveReports().empty());
  EXPECT_FALSE(std::filesystem::exists(prefix.UserHive() + ".broken-1"));
  RecordProperty("killsDuringASave", cutIntoASave);
}

}  // namespace
}  // namespace kuc::registry
