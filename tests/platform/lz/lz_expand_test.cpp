// The library's calls on files: names through the drives and without regard to case, a destination
// replaced only by a whole copy, the published codes for bad handles and styles.
#include "platform/lz/lz_expand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/files/paths.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace kuc::lz {
namespace {

namespace fs = std::filesystem;

// "abcabc" compressed: the literals "abc" and a match of them.
const std::string kCompressedAbcAbc(
    "SZDD\x88\xF0\x27\x33"
    "At\x06\x00\x00\x00"
    "\x07"
    "abc"
    "\xF0\xF0",
    20);

class LzFiles : public testing::Test {
 protected:
  std::string Linux(const std::string& name) const { return (folder_ / name).string(); }
  std::string Windows(const std::string& name) const { return files::ToWindowsPath(Linux(name)); }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Linux(name), std::ios::binary) << bytes;
  }
  // Counts files and folders directly in the folder, hidden ones too but nothing deeper, so a
  // temporary file left behind shows up as one entry too many.
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  // Opens, copies and closes as the installer does; the copy's result.
  static long Install(const std::string& from, const std::string& to) {
    OFSTRUCT in{}, out{};
    const int source = LZOpenFileA(from, in, OF_READ);
    const int destination = LZOpenFileA(to, out, OF_CREATE);
    // A failed open becomes the result in place of a copy, the source's code ahead of the
    // destination's.
    const long written = source < 0 ? source : destination < 0 ? destination : LZCopy(source, destination);
    // Both closes run even when the copy failed: closing the destination is part of what must
    // leave no unfinished file beside the old one.
    LZClose(source);
    LZClose(destination);
    return written;
  }

  // Declared before folder_, which is initialised from it.
  const test::TemporaryFolder temporary_{"kuc-lz"};
  const std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(LzFiles, ExpandsACompressedFileAndCopiesAPlainOneUnderNamesOfAnyCase) {
  Put("Kavrin_UC.hl_", kCompressedAbcAbc);
  Put("License.txt", "Licence text\r\n");
  fs::create_directories(folder_ / "Program Files");
  EXPECT_EQ(Install(Windows("KAVRIN_UC.HL_"), Windows("program files") + "\\Kavrin_UC.hlp"), 6);
  // Read under the spelling made above: a second folder named in lower case would leave this file
  // missing.
  EXPECT_EQ(test::ReadText(Linux("Program Files/Kavrin_UC.hlp")), "abcabc");
  // The plain file is copied unchanged: twelve characters and the CR LF make 14.
  EXPECT_EQ(Install(Windows("license.TXT"), Windows("Program Files\\License.txt")), 14);
  EXPECT_EQ(test::ReadText(Linux("Program Files/License.txt")), "Licence text\r\n");
}

TEST_F(LzFiles, TellsTheSizeASourceExpandsToWithoutExpandingIt) {
  Put("Kavrin_UC.hl_", kCompressedAbcAbc);
  // The size field holds its largest value, so the answer must come out unsigned as 4294967295 and
  // not as -1. With no data after the 14 header bytes, it can only come from the header.
  Put("Big.ex_", std::string("SZDD\x88\xF0\x27\x33"
                             "Ae\xFF\xFF\xFF\xFF",
                             14));  // a header alone
  Put("License.txt", "Licence text\r\n");
  // Eight signature bytes, two more and one byte of the size make 11. Without a whole header the
  // file counts as plain, and its size is its own length.
  Put("Short.tx_", std::string("SZDD\x88\xF0\x27\x33"
                               "At\x06",
                               11));  // cut inside the header
  Put("Empty.txt", "");
  fs::create_directories(folder_ / "Folder.ex_");
  struct Row {
    const char* name;
    std::optional<std::uint64_t> size;
  };
  // An empty file has a size, 0, which must stay distinct from the absent value given for a
  // missing file or a folder.
  const Row rows[] = {
      {"KAVRIN_UC.HL_", 6}, {"Big.ex_", 0xFFFFFFFFu},      {"License.txt", 14},          {"Short.tx_", 11},
      {"Empty.txt", 0},     {"Missing.ex_", std::nullopt}, {"Folder.ex_", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(LZExpandedSize(Windows(row.name)), row.size) << row.name;
  // Five files and one folder.
  EXPECT_EQ(EntriesInFolder(), 6u);  // nothing written beside
}

TEST_F(LzFiles, ReplacesAnExistingDestinationUnderItsOwnNameAndLeavesNothingBeside) {
  Put("Register.tx_", kCompressedAbcAbc);
  // Longer than the six bytes that replace it, so writing over it without cutting it short would
  // leave a tail of the old text.
  Put("register.txt", "old and longer contents");
  EXPECT_EQ(Install(Windows("Register.tx_"), Windows("Register.txt")), 6);
  EXPECT_EQ(test::ReadText(Linux("register.txt")), "abcabc");
  // The source and the one destination: a third entry would be a second spelling of the name or a
  // leftover temporary file.
  EXPECT_EQ(EntriesInFolder(), 2u);
}

TEST_F(LzFiles, ADamagedSourceLeavesTheOldDestinationAndNoTemporaryFile) {
  // Nineteen of the twenty bytes: the cut falls inside the two-byte match, after the literals, so
  // the error comes when part of the output can already be decoded.
  Put("Datafile.kc_", kCompressedAbcAbc.substr(0, 19));
  Put("Datafile.kcd", "old");
  EXPECT_EQ(Install(Windows("Datafile.kc_"), Windows("Datafile.kcd")), LZERROR_READ);
  EXPECT_EQ(test::ReadText(Linux("Datafile.kcd")), "old");
  // The same damage with no old destination: none may appear.
  Put("Default.kc_", kCompressedAbcAbc.substr(0, 19));
  EXPECT_EQ(Install(Windows("Default.kc_"), Windows("Default.kcs")), LZERROR_READ);
  EXPECT_FALSE(fs::exists(Linux("Default.kcs")));
  // The two damaged sources and the old Datafile.kcd.
  EXPECT_EQ(EntriesInFolder(), 3u);
}

TEST_F(LzFiles, AProgramStaysExecutableAndATextDoesNotBecomeOne) {
  Put("Kavrin_UC.ex_", kCompressedAbcAbc);
  fs::permissions(Linux("Kavrin_UC.ex_"), fs::perms(0755));
  Put("Register.tx_", kCompressedAbcAbc);
  fs::permissions(Linux("Register.tx_"), fs::perms(0444));
  ASSERT_EQ(Install(Windows("Kavrin_UC.ex_"), Windows("Kavrin_UC.exe")), 6);
  ASSERT_EQ(Install(Windows("Register.tx_"), Windows("Register.txt")), 6);
  // Just the owner's bit is checked, since the umask may take away the others.
  EXPECT_EQ(fs::status(Linux("Kavrin_UC.exe")).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  // No bit outside 0644 may be set, so neither execute nor write for group and others; a stricter
  // umask still passes.
  EXPECT_EQ(fs::status(Linux("Register.txt")).permissions() & fs::perms::all & ~fs::perms(0644), fs::perms::none);
  // The source is 0444, but its read-only mode must not carry over to the copy.
  EXPECT_NE(fs::status(Linux("Register.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(LzFiles, ADestinationClosedWithoutACopyLeavesTheOldFileAndNothingBeside) {
  Put("Default.kcs", "old skin");
  OFSTRUCT info{};
  const int destination = LZOpenFileA(Windows("default.KCS"), info, OF_CREATE);
  ASSERT_GE(destination, 0);
  EXPECT_EQ(EntriesInFolder(), 2u);  // the new file waits beside the old one
  LZClose(destination);
  EXPECT_EQ(test::ReadText(Linux("Default.kcs")), "old skin");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(LzFiles, NamesWithQuotesDollarsAndNewlinesAreOnlyNames) {
  // A shell would split, expand or run parts of these names, and the last could pass for an
  // option; here they must reach the file system unchanged.
  for (const std::string& name : {std::string("it's \"here\".tx_"), std::string("$(touch pwned).ex_"),
                                  std::string("a\nb;`id`.kc_"), std::string("-r .hl_")}) {
    Put(name, kCompressedAbcAbc);
    // Swaps the final underscore for an x, so "-r .hl_" gives "-r .hlx".
    const std::string target = name.substr(0, name.size() - 1) + "x";
    EXPECT_EQ(Install(Windows(name), Windows(target)), 6) << name;
    EXPECT_EQ(test::ReadText(Linux(target)), "abcabc") << name;
  }
  // A relative name, looked up in the working directory, where a shell started by the test would
  // have run the touch.
  EXPECT_FALSE(fs::exists("pwned"));
  // Four sources and their four copies.
  EXPECT_EQ(EntriesInFolder(), 8u);
}

TEST_F(LzFiles, SeveralThreadsCopyAtOnce) {
  constexpr int kThreads = 8;
  for (int i = 0; i < kThreads; ++i) Put("in" + std::to_string(i) + ".tx_", kCompressedAbcAbc);
  std::vector<std::thread> threads;
  // Atomic because all the threads add to it; it is compared only after the joins.
  std::atomic<int> copied{0};
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 50; ++round) {
        const std::string n = std::to_string(i);
        // Each thread has its own source and destination, so the threads meet only inside the
        // library. From the second round on, the copy replaces the file of the round before.
        if (Install(Windows("in" + n + ".tx_"), Windows("out" + n + ".txt")) == 6) ++copied;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(copied, kThreads * 50);
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(test::ReadText(Linux("out" + std::to_string(i) + ".txt")), "abcabc");
  EXPECT_EQ(EntriesInFolder(), 2u * kThreads);
}

TEST_F(LzFiles, OpeningFailuresGiveTheBadHandleCodesAndTheWindowsError) {
  Put("present.txt", "x");
  fs::create_directories(folder_ / "folder");
  struct Case {
    std::string name;
    unsigned style;
    int result;
    unsigned short error;
  };
  // The error is 2 when only the file is missing, 3 when the way to it fails (no such folder, a
  // file used as a folder, an unknown drive) and 5 when the name is a folder. An unsupported style
  // is refused with error 0 although the file exists.
  const Case cases[] = {
      {Windows("missing.ex_"), OF_READ, LZERROR_BADINHANDLE, 2},
      {Windows("no folder\\missing.ex_"), OF_READ, LZERROR_BADINHANDLE, 3},
      {Windows("folder"), OF_READ, LZERROR_BADINHANDLE, 5},
      {"Q:\\no drive\\file.ex_", OF_READ, LZERROR_BADINHANDLE, 3},
      {Windows("no folder\\out.exe"), OF_CREATE, LZERROR_BADOUTHANDLE, 3},
      {Windows("present.txt\\out.exe"), OF_CREATE, LZERROR_BADOUTHANDLE, 3},
      {Windows("folder"), OF_CREATE, LZERROR_BADOUTHANDLE, 5},
      {Windows("present.txt"), 0x0002 /* OF_READWRITE */, LZERROR_BADVALUE, 0},
  };
  for (const Case& c : cases) {
    // New for each row, so an error left by the row before cannot pass for this one's.
    OFSTRUCT info{};
    EXPECT_EQ(LZOpenFileA(c.name, info, c.style), c.result) << c.name;
    EXPECT_EQ(info.nErrCode, c.error) << c.name;
    // The name is recorded as it was given, even when the open fails.
    EXPECT_EQ(info.szPathName, c.name);
  }
  EXPECT_EQ(EntriesInFolder(), 2u);
}

TEST_F(LzFiles, APipeIsNotOpenedAsASource) {
  // Nothing writes to this pipe, so an ordinary blocking open for reading would wait for ever and
  // hang the test.
  ASSERT_EQ(::mkfifo(Linux("pipe").c_str(), 0644), 0);
  OFSTRUCT info{};
  EXPECT_EQ(LZOpenFileA(Windows("pipe"), info, OF_READ), LZERROR_BADINHANDLE);
}

TEST_F(LzFiles, HandlesOfTheWrongKindOrClosedAreBad) {
  Put("a.tx_", kCompressedAbcAbc);
  OFSTRUCT info{};
  const int source = LZOpenFileA(Windows("a.tx_"), info, OF_READ);
  const int destination = LZOpenFileA(Windows("a.txt"), info, OF_CREATE);
  ASSERT_GE(source, 0);
  ASSERT_GE(destination, 0);
  // The source handle is judged first: a destination in both places gives the input code, and so
  // does the last copy below, where both are closed.
  EXPECT_EQ(LZCopy(destination, destination), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(source, source), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(LZCopy(-1, destination), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(source, 123456), LZERROR_BADOUTHANDLE);
  // The refused calls above must not use up either handle, so this copy still succeeds.
  EXPECT_EQ(LZCopy(source, destination), 6);
  EXPECT_EQ(LZCopy(source, destination), LZERROR_BADOUTHANDLE);  // a destination takes one copy
  LZClose(source);
  LZClose(destination);
  LZClose(destination);  // closing twice is harmless
  EXPECT_EQ(LZCopy(source, destination), LZERROR_BADINHANDLE);
  EXPECT_EQ(test::ReadText(Linux("a.txt")), "abcabc");
}

TEST_F(LzFiles, ADestinationThatCannotTakeTheBytesIsAWriteErrorAndKeepsTheOldFile) {
  // Four times the limit set below, and plain, so the copy would need all 256 KiB.
  std::string big(256 * 1024, 'x');
  Put("big.txt", big);
  Put("out.txt", "old");
  // A file-size limit below the source's size, as a full disk would stop the copy.
  const long written = [&] {
    // Lives only inside the lambda, so it spans the copy and not the checks after it.
    const test::FileSizeLimit limit(64 * 1024);
    return Install(Windows("big.txt"), Windows("out.txt"));
  }();
  EXPECT_EQ(written, LZERROR_WRITE);
  EXPECT_EQ(test::ReadText(Linux("out.txt")), "old");
  EXPECT_EQ(EntriesInFolder(), 2u);
}

}  // namespace
}  // namespace kuc::lz
