// kreg as a whole program: the reg command's syntax and output, its exit statuses, export and import, and
// many kreg processes writing at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>

#include "tests/platform/temporary_prefix.h"
#include "tests/support/process.h"

namespace kuc {
namespace {

using test::ProcessResult;

const std::string kKreg = std::string(KUC_TOOLS_DIR) + "/kreg";
constexpr const char* kConvert = "HKCU\\Software\\BrevaneNewMedia\\Convert";
constexpr const char* kDone = "The operation completed successfully.\n";
constexpr const char* kNotFound = "ERROR: The system was unable to find the specified registry key or value.\n";

// Every kreg run is a process of its own, so what one command leaves for the next passes through
// the hive files in the prefix. The tests judge exit status, output and those files.
class KregTool : public testing::Test {
 protected:
  // KUC_PREFIX points the program at the test's own folder instead of the user's registry.
  // http_proxy is set empty, whatever the environment of the test run holds.
  ProcessResult Kreg(const std::vector<std::string>& arguments) const {
    return test::RunProcess(kKreg, arguments, {}, {{"KUC_PREFIX", prefix_.Path()}, {"http_proxy", ""}});
  }
  // For commands whose whole output is the line of success. Queries print results instead and go
  // through Kreg directly.
  void ExpectDone(const std::vector<std::string>& arguments) const {
    const ProcessResult result = Kreg(arguments);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(arguments) << result.err;
    EXPECT_EQ(result.out, kDone);
  }

  // Shared by all runs within one test and new for the next, so the steps of a test build on each
  // other and their order matters.
  test::TemporaryPrefix prefix_;
};

TEST_F(KregTool, AddsAndQueriesValuesAsRegDoes) {
  // The argument is UTF-8, with C3 A9 for the accented letter; the hive keeps it as the single
  // byte E9, and the query below gives UTF-8 again.
  ExpectDone({"add", kConvert, "/v", "SkinName", "/t", "REG_SZ", "/d", "C:\\Skins\\caf\xC3\xA9.kcs"});
  ExpectDone({"add", kConvert, "/v", "MintoTray", "/t", "REG_DWORD", "/d", "0x1f"});
  // Command, type and options are accepted in either case, an option may start with a dash, and
  // the root may have its long name. The value lands in the same key as the others.
  ExpectDone({"ADD", "HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert", "-V", "Path", "/T", "reg_expand_sz", "/d",
              "%HOME%"});
  // Without /t the type is REG_SZ, and /ve addresses the value that the query shows as (Default).
  ExpectDone({"add", kConvert, "/ve", "/d", "default text"});
  ExpectDone({"add", "HKCU\\Software\\BrevaneNewMedia\\Convert\\Sub"});

  const ProcessResult all = Kreg({"query", kConvert});
  EXPECT_EQ(all.status, 0) << all.err;
  // Values come in the order they were added, then the subkeys by name only. Without /s the
  // content of Sub would not be listed.
  EXPECT_EQ(all.out,
            "\nHKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert\n"
            "    SkinName    REG_SZ    C:\\Skins\\caf\xC3\xA9.kcs\n"
            "    MintoTray    REG_DWORD    0x1f\n"
            "    Path    REG_EXPAND_SZ    %HOME%\n"
            "    (Default)    REG_SZ    default text\n"
            "\nHKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert\\Sub\n");
  // The path is printed as typed, with the root written out, while the value's name appears as it
  // was stored.
  const ProcessResult one = Kreg({"query", "hkcu\\software\\brevanenewmedia\\convert", "/v", "mintotray"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, "\nHKEY_CURRENT_USER\\software\\brevanenewmedia\\convert\n    MintoTray    REG_DWORD    0x1f\n\n");
  const ProcessResult recursive = Kreg({"query", "HKCU\\Software", "/s"});
  EXPECT_NE(recursive.out.find("\nHKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert\\Sub\n"), std::string::npos);
  EXPECT_NE(recursive.out.find("    Path    REG_EXPAND_SZ    %HOME%\n"), std::string::npos);

  // The hive is the registry editor's text, in Windows-1252.
  EXPECT_NE(
      prefix_.Read("user.reg").find("\"SkinName\"=\"C:\\\\Skins\\\\caf\xE9.kcs\"\r\n\"MintoTray\"=dword:0000001f\r\n"),
      std::string::npos);

  // An existing value is replaced only with /f.
  const ProcessResult again = Kreg({"add", kConvert, "/v", "skinname", "/d", "C:\\other.kcs"});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("/f"), std::string::npos);
  ExpectDone({"add", kConvert, "/v", "skinname", "/d", "C:\\other.kcs", "/f"});
  // Replacing through skinname changes the data but keeps the first spelling of the name.
  EXPECT_NE(Kreg({"query", kConvert, "/v", "SkinName"}).out.find("    SkinName    REG_SZ    C:\\other.kcs\n"),
            std::string::npos);
}

TEST_F(KregTool, DeletesValuesAndKeys) {
  ExpectDone({"add", kConvert, "/v", "A", "/d", "1"});
  ExpectDone({"add", kConvert, "/v", "B", "/d", "2"});
  ExpectDone({"add", "HKCU\\Software\\BrevaneNewMedia\\Convert\\Sub", "/v", "C", "/d", "3"});
  // Deletes the value stored as A, since names match in either case.
  ExpectDone({"delete", kConvert, "/v", "a", "/f"});
  EXPECT_EQ(Kreg({"query", kConvert, "/v", "A"}).status, 1);
  // /va empties the key of its values and leaves the key and its subkeys; the value C in Sub is
  // still found afterwards.
  ExpectDone({"delete", kConvert, "/va", "/f"});
  EXPECT_EQ(Kreg({"query", kConvert, "/v", "B"}).status, 1);
  EXPECT_EQ(Kreg({"query", "HKCU\\Software\\BrevaneNewMedia\\Convert\\Sub", "/v", "C"}).status, 0);
  // Deleting a key takes everything below it, so Convert, one level down, is gone as well.
  ExpectDone({"delete", "HKCU\\SOFTWARE\\BrevaneNewMedia", "/f"});
  const ProcessResult gone = Kreg({"query", kConvert});
  EXPECT_EQ(gone.status, 1);
  EXPECT_EQ(gone.err, kNotFound);
  EXPECT_TRUE(gone.out.empty());
  // Deleting something that is not there gives status 1, the same as a query that finds nothing.
  // Status 2 is kept for errors.
  EXPECT_EQ(Kreg({"delete", kConvert, "/f"}).status, 1);
  EXPECT_EQ(Kreg({"delete", "HKCU\\Software", "/v", "Missing", "/f"}).status, 1);
}

// Covers missing operands, an unsupported or absent root, unknown types and options that do not
// belong together or to the command. 4294967296 is 2 to the power of 32, one more than a REG_DWORD
// holds, and 12ab has hexadecimal digits without the 0x.
TEST_F(KregTool, RefusesBadArgumentsWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", kConvert},
      {"query"},
      {"query", "HKCR\\Software"},
      {"query", "Software\\BrevaneNewMedia"},
      {"add", kConvert, "/v", "N", "/t", "REG_BINARY", "/d", "00"},
      {"add", kConvert, "/v", "N", "/t", "REG_DWORD", "/d", "4294967296"},
      {"add", kConvert, "/v", "N", "/t", "REG_DWORD", "/d", "12ab"},
      {"add", kConvert, "/v", "snow \xE2\x98\x83"},  // no such character in Windows-1252
      {"add", kConvert, "/v"},
      {"add", kConvert, "/s"},
      {"delete", kConvert},  // kreg asks no questions: /f is needed
      {"delete", kConvert, "/v", "A", "/va", "/f"},
      {"delete", "HKCU", "/f"},
      {"export", kConvert},
      {"import"},
      {"import", "/nonexistent/file.reg"},
  };
  for (const std::vector<std::string>& args : cases) {
    const ProcessResult result = Kreg(args);
    EXPECT_EQ(result.status, 2) << testing::PrintToString(args) << result.err;
    EXPECT_NE(result.err.find("ERROR: "), std::string::npos) << testing::PrintToString(args);
  }
  // Several cases are adds with a single bad argument. That no hive file exists shows they were
  // refused before anything was written.
  EXPECT_FALSE(std::filesystem::exists(prefix_.UserHive()));
  // Asking for help is not an error.
  EXPECT_EQ(Kreg({"/?"}).status, 0);
}

TEST_F(KregTool, ExportsAndImportsRegistryEditorFiles) {
  const std::string file = prefix_.Path() + "/settings.reg";
  // The lines end in a bare LF here, while the export below writes CRLF: the reader takes both.
  prefix_.Write(
      "import.reg",
      "REGEDIT4\n\n"
      "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\n"
      "\"SkinName\"=\"C:\\\\Skins\\\\blue.kcs\"\n"
      "\"MintoTray\"=dword:00000000\n\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5]\n"
      "\"DisplayName\"=\"Kavrin Unit Converter 1.5\"\n");
  ExpectDone({"import", prefix_.Path() + "/import.reg"});
  // The second section belongs to HKEY_LOCAL_MACHINE, so one import file can fill both hives.
  EXPECT_NE(Kreg({"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5"})
                .out.find("DisplayName    REG_SZ    Kavrin Unit Converter 1.5"),
            std::string::npos);

  // The key is typed in lower case, but the file gets the stored spelling. BrevaneNewMedia has no
  // values and still gets a heading of its own, and nothing from the other root is included.
  ExpectDone({"export", "hkcu\\software\\brevanenewmedia", file});
  EXPECT_EQ(prefix_.Read("settings.reg"),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
            "\"SkinName\"=\"C:\\\\Skins\\\\blue.kcs\"\r\n"
            "\"MintoTray\"=dword:00000000\r\n\r\n");
  EXPECT_EQ(Kreg({"export", kConvert, file}).status, 2);  // not over a file without /y
  ExpectDone({"export", kConvert, file, "/y"});
  // With /y given, the missing key is what remains to be reported, hence 1 and not 2.
  EXPECT_EQ(Kreg({"export", "HKCU\\Software\\Nothing", file, "/y"}).status, 1);

  // An export imported into an empty prefix gives the same hive.
  const std::string hive = prefix_.Read("user.reg");
  // With the user's hive gone, the import has to create it anew. Equal bytes mean that the file
  // depends on its content and not on how it came about.
  std::filesystem::remove(prefix_.UserHive());
  ExpectDone({"import", prefix_.Path() + "/import.reg"});
  EXPECT_EQ(prefix_.Read("user.reg"), hive);

  // A file with a fault is refused whole, naming its line.
  prefix_.Write("bad.reg", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\New]\n\"Path\"=\"C:\\Temp\"\n");
  // The C++ literal puts a single backslash before Temp, while the format wants it doubled within
  // a string.
  const ProcessResult bad = Kreg({"import", prefix_.Path() + "/bad.reg"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("bad.reg: line 3: a backslash"), std::string::npos) << bad.err;
  EXPECT_EQ(Kreg({"query", "HKCU\\Software\\New"}).status, 1);
}

TEST_F(KregTool, ReportsAHiveItHadToKeepAside) {
  prefix_.Write("user.reg", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n");
  const ProcessResult result = Kreg({"query", kConvert});
  // The query goes on without the unreadable content and reports the key as not found; the trouble
  // with the file is told on stderr.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("kreg: The registry file \"" + prefix_.UserHive() + "\" could not be read whole (line 2: "),
            std::string::npos)
      << result.err;
  // The old text is kept unchanged under a new name, so nothing the user had is lost.
  EXPECT_EQ(prefix_.Read("user.reg.broken-1"), "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n");
}

// Hostile hives and names: a key 65,000 levels deep, names a hive cannot keep, a named pipe in the hive's
// place, imports that would make a hive larger than its reader accepts.
TEST_F(KregTool, StandsUpToDeepKeysBadNamesPipesAndHugeImports) {
  std::string deep = "HKCU";
  // Two characters a level make 130,004 with the root, just under the 131,072 bytes that Linux
  // allows for one argument.
  for (int level = 0; level < 65000; ++level) deep += "\\a";
  ExpectDone({"add", deep, "/v", "v", "/d", "deep"});
  // The limit holds only if the deep path is written once. A heading for each level would need
  // about 2 x (1 + 2 + ... + 65,000) bytes, more than 4 GB.
  EXPECT_LT(prefix_.Read("user.reg").size(), 140000u);
  const ProcessResult value = Kreg({"query", deep, "/v", "v"});
  EXPECT_EQ(value.status, 0) << value.err;
  EXPECT_NE(value.out.find("    v    REG_SZ    deep\n"), std::string::npos);
  // Deletes from the top, so all 65,000 levels go in one command.
  ExpectDone({"delete", "HKCU\\a", "/f"});
  EXPECT_EQ(Kreg({"query", "HKCU\\a"}).status, 1);
  // Shown with /s, every key below in full: 3,000 keys of up to 3,000 levels.
  std::string lessDeep = "HKCU";
  // Fewer levels than before because /s prints each path in full: 2 x (1 + ... + 3,000) is about 9
  // MB of output, where 65,000 levels would give gigabytes.
  for (int level = 0; level < 3000; ++level) lessDeep += "\\a";
  ExpectDone({"add", lessDeep});
  const ProcessResult all = Kreg({"query", "HKCU\\a", "/s"});
  EXPECT_EQ(all.status, 0) << all.err;
  // substr(4) drops HKCU so that the long root name can take its place. The newline makes sure the
  // deepest key itself is found and not a part of a longer line.
  EXPECT_NE(all.out.find("HKEY_CURRENT_USER" + lessDeep.substr(4) + "\n"), std::string::npos);

  // A hive is text with one entry to a line, so a name with a line break would be written as
  // something that does not read back.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"add", "HKCU\\Software\\bad\ny", "/v", "a", "/d", "b"},
                                             {"add", kConvert, "/v", "na\nme", "/d", "b"},
                                             {"add", kConvert, "/v", "na\rme", "/d", "b"}}) {
    const ProcessResult result = Kreg(bad);
    EXPECT_EQ(result.status, 2) << testing::PrintToString(bad);
    EXPECT_NE(result.err.find("holds a line break or a NUL, which a registry file cannot keep"), std::string::npos)
        << result.err;
  }
  // The refused adds must not leave the keys on the way to their target behind.
  EXPECT_EQ(Kreg({"query", "HKCU\\Software"}).status, 1);
  EXPECT_TRUE(Kreg({"query", "HKCU"}).err.empty());  // the hive still reads

  // A named pipe: reported, not waited on.
  std::filesystem::remove(prefix_.UserHive());
  // Opening a named pipe for reading normally blocks until somebody writes to it, so kreg has to
  // find out what it is first.
  ASSERT_EQ(::mkfifo(prefix_.UserHive().c_str(), 0600), 0);
  // timeout ends a hanging kreg after 20 seconds and then returns 124, so status 1 proves that
  // kreg came back by itself.
  const ProcessResult pipe = test::RunProcess("/usr/bin/timeout", {"20", kKreg, "query", kConvert}, {},
                                              {{"KUC_PREFIX", prefix_.Path()}, {"http_proxy", ""}});
  EXPECT_EQ(pipe.status, 1) << pipe.err;
  EXPECT_NE(pipe.err.find("it is not a file"), std::string::npos) << pipe.err;
  // The pipe has to go before the imports below can save a hive in its place.
  std::filesystem::remove(prefix_.UserHive());

  // Two imports of 35 MB: the first is taken, the second would pass the 64 MB a hive may hold and is
  // refused, leaving the hive as the first left it.
  const auto big = [&](const std::string& name) {
    // 35 MB is 36,700,160 bytes. One such value fits below the limit of 67,108,864, two make
    // 73,400,320 and do not.
    return "REGEDIT4\n[HKEY_CURRENT_USER\\Big]\n\"" + name + "\"=\"" + std::string(35u << 20, 'x') + "\"\n";
  };
  prefix_.Write("one.reg", big("One"));
  prefix_.Write("two.reg", big("Two"));
  ExpectDone({"import", prefix_.Path() + "/one.reg"});
  const std::string afterOne = prefix_.Read("user.reg");
  const ProcessResult second = Kreg({"import", prefix_.Path() + "/two.reg"});
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.err.find("larger than the 64 MB a registry file may hold"), std::string::npos) << second.err;
  EXPECT_EQ(prefix_.Read("user.reg"), afterOne);

  // An import into both hives changes neither when one of them cannot be saved.
  prefix_.Write("both.reg",
                "REGEDIT4\n[HKEY_CURRENT_USER\\Both]\n\"a\"=\"1\"\n"
                "[HKEY_LOCAL_MACHINE\\Both]\n\"b\"=\"2\"\n");
  std::filesystem::remove(prefix_.SystemHive() + ".lock");
  // A directory in the place of the lock file cannot be opened for writing, so saving the system
  // hive fails.
  std::filesystem::create_directory(prefix_.SystemHive() + ".lock");
  EXPECT_EQ(Kreg({"import", prefix_.Path() + "/both.reg"}).status, 2);
  // The user's part comes first in the file and could have been saved, yet its hive is unchanged.
  EXPECT_EQ(prefix_.Read("user.reg"), afterOne);
  std::filesystem::remove(prefix_.SystemHive() + ".lock");
  // The same import now succeeds, so the blocked lock was the sole cause of the failure above.
  ExpectDone({"import", prefix_.Path() + "/both.reg"});
  EXPECT_EQ(Kreg({"query", "HKCU\\Both", "/v", "a"}).status, 0);
  EXPECT_EQ(Kreg({"query", "HKLM\\Both", "/v", "b"}).status, 0);
}

// A file larger than a hive may be is refused before more of it than that is read: one that is only
// large, and a device without end, which would otherwise be read until memory runs out.
TEST_F(KregTool, ImportRefusesAFileLargerThanAHiveBeforeReadingIt) {
  const std::string sparse = prefix_.Path() + "/sparse.reg";
  prefix_.Write("sparse.reg", "REGEDIT4\n");
  // One byte more than 64 MB, the smallest size to be refused. The file is extended without
  // writing data, so it takes hardly any disk space where sparse files are supported.
  std::filesystem::resize_file(sparse, (64u << 20) + 1);
  for (const std::string& file : {sparse, std::string("/dev/zero")}) {
    // Reading /dev/zero to its end would never finish; the timeout turns that into a failed status
    // instead of a test that hangs.
    const ProcessResult refused = test::RunProcess("/usr/bin/timeout", {"20", kKreg, "import", file}, {},
                                                   {{"KUC_PREFIX", prefix_.Path()}, {"http_proxy", ""}});
    EXPECT_EQ(refused.status, 2) << file;
    EXPECT_EQ(refused.err, "ERROR: " + file + ": the file is larger than 64 MB, the most a hive can hold\n") << file;
  }
}

// Each add reads the whole hive and writes it back with one value more. If two processes did so at
// once without waiting for each other, the later save would drop the earlier one's value.
TEST_F(KregTool, ManyKregProcessesAtOnceLoseNoValue) {
  constexpr int kProcesses = 24;
  std::vector<std::unique_ptr<test::BackgroundProcess>> children;
  for (int p = 0; p < kProcesses; ++p) {
    // Starts the process and goes on without waiting, so that the 24 runs overlap.
    children.push_back(std::make_unique<test::BackgroundProcess>(
        kKreg,
        std::vector<std::string>{"add", kConvert, "/v", "Value" + std::to_string(p), "/d", "data " + std::to_string(p)},
        std::map<std::string, std::string>{{"KUC_PREFIX", prefix_.Path()}}));
    ASSERT_TRUE(children.back()->Started());
  }
  // All children must have finished before the query, or a value still on its way would look lost.
  for (const auto& child : children) EXPECT_EQ(child->Wait(), 0);
  const ProcessResult all = Kreg({"query", kConvert});
  for (int p = 0; p < kProcesses; ++p) {
    // The spaces behind the name keep Value1 from being found in the line of Value10.
    EXPECT_NE(all.out.find("    Value" + std::to_string(p) + "    REG_SZ    data " + std::to_string(p) + "\n"),
              std::string::npos)
        << p;
  }
}

}  // namespace
}  // namespace kuc
