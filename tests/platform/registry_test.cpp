// The registry class over the hive files: the TRegistry calls, names without regard to case, types, the
// two roots, and what happens to a hive that cannot be parsed.
#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/registry/hive_file.h"
#include "platform/registry/hive_reports.h"
#include "platform/registry/hive_tree.h"
#include "platform/registry/internet_settings.h"
#include "platform/registry/reg_file_reader.h"
#include "tests/platform/temporary_prefix.h"
#include "tests/support/durable_calls_recorder.h"

namespace kuc::registry {
namespace {

namespace fs = std::filesystem;

constexpr const char* kConvert = "\\Software\\BrevaneNewMedia\\Convert";

class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("http_proxy");
    (void)TakeHiveReports();
  }

  test::TemporaryPrefix prefix_;
  Registry registry_;
};

TEST_F(RegistryTest, OpensKeysOnlyIfTheyExistOrMakesThem) {
  EXPECT_FALSE(registry_.OpenKey(kConvert, false));
  EXPECT_FALSE(fs::exists(prefix_.UserHive()));  // reading makes no hive
  EXPECT_FALSE(registry_.HasOpenKey());
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  EXPECT_EQ(registry_.CurrentPath(), "Software\\BrevaneNewMedia\\Convert");
  EXPECT_TRUE(registry_.KeyExists("\\SOFTWARE\\brevanenewmedia"));  // keys above are made too

  // A path without a leading backslash is taken from the open key.
  ASSERT_TRUE(registry_.OpenKey("Sub\\Deeper", true));
  EXPECT_EQ(registry_.CurrentPath(), "Software\\BrevaneNewMedia\\Convert\\Sub\\Deeper");
  EXPECT_TRUE(Registry().KeyExists("\\Software\\BrevaneNewMedia\\Convert\\Sub\\Deeper"));
  EXPECT_FALSE(registry_.OpenKey("\\Nowhere", false));
  EXPECT_EQ(registry_.CurrentPath(), "Software\\BrevaneNewMedia\\Convert\\Sub\\Deeper");  // still open
  EXPECT_FALSE(registry_.OpenKey("\\" + std::string(256, 'k'), true));

  struct stat info {};
  ASSERT_EQ(::stat(prefix_.UserHive().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(prefix_.Read("user.reg"),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert\\Sub\\Deeper]\r\n\r\n");
}

TEST_F(RegistryTest, ReadsAndWritesValuesByTypeWithoutRegardToCase) {
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("Download2", "http://www.kavrin.example/system/kuc1a.bin"));
  ASSERT_TRUE(registry_.WriteInteger("MintoTray", 0));
  ASSERT_TRUE(registry_.WriteExpandString("Skins", "%HOME%\\skins"));
  ASSERT_TRUE(registry_.WriteInteger("Negative", -2));

  Registry reader;  // another object, as another window or program would have
  ASSERT_TRUE(reader.OpenKey("\\software\\BREVANENEWMEDIA\\convert", false));
  EXPECT_TRUE(reader.ValueExists("DownLoad2"));
  EXPECT_FALSE(reader.ValueExists("Download3"));
  EXPECT_EQ(*reader.ReadString("DOWNLOAD2"), "http://www.kavrin.example/system/kuc1a.bin");
  EXPECT_EQ(*reader.ReadString("skins"), "%HOME%\\skins");  // expandable strings read as they stand
  EXPECT_EQ(*reader.ReadInteger("mintotray"), 0);
  EXPECT_EQ(*reader.ReadInteger("Negative"), -2);

  const Result<std::int32_t, RegistryError> stringAsInteger = reader.ReadInteger("Download2");
  ASSERT_FALSE(stringAsInteger);
  EXPECT_EQ(stringAsInteger.error().kind, RegistryError::Kind::WrongType);
  EXPECT_EQ(stringAsInteger.error().message, "Invalid data type for 'Download2'");
  const Result<std::string, RegistryError> integerAsString = reader.ReadString("MintoTray");
  ASSERT_FALSE(integerAsString);
  EXPECT_EQ(integerAsString.error().kind, RegistryError::Kind::WrongType);
  const Result<std::string, RegistryError> missing = reader.ReadString("Download3");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, RegistryError::Kind::NotFound);
  EXPECT_EQ(missing.error().message, "Failed to get data for 'Download3'");

  // A write under another case changes the value and keeps the name it was made with; a string write
  // changes the type.
  ASSERT_TRUE(registry_.WriteString("MINTOTRAY", "1"));
  const std::vector<Value> values = reader.Values();
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1], StringValue("MintoTray", "1"));
  ASSERT_TRUE(registry_.DeleteValue("negative"));
  EXPECT_FALSE(reader.ValueExists("Negative"));
  EXPECT_FALSE(registry_.DeleteValue("Negative"));
}

TEST_F(RegistryTest, DeletesKeysWithTheirSubkeysAndKeepsTheRootsApart) {
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("SkinName", "C:\\x.kcs"));
  ASSERT_TRUE(registry_.OpenKey("Sub", true));

  Registry machine;
  machine.SetRoot(RootKey::LocalMachine);
  ASSERT_TRUE(
      machine.OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5", true));
  ASSERT_TRUE(machine.WriteString("DisplayName", "Kavrin Unit Converter 1.5"));
  EXPECT_NE(prefix_.Read("system.reg")
                .find("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                      "Uninstall\\Kavrin Unit Converter 1.5]\r\n\"DisplayName\"="),
            std::string::npos);
  EXPECT_FALSE(machine.KeyExists(kConvert));
  EXPECT_FALSE(Registry().KeyExists("\\Software\\Microsoft"));

  EXPECT_TRUE(Registry().DeleteKey("\\SOFTWARE\\BrevaneNewMedia\\CONVERT"));
  EXPECT_FALSE(Registry().KeyExists(kConvert));
  EXPECT_FALSE(Registry().KeyExists("\\Software\\BrevaneNewMedia\\Convert\\Sub"));
  EXPECT_TRUE(Registry().KeyExists("\\Software\\BrevaneNewMedia"));
  EXPECT_FALSE(Registry().DeleteKey(kConvert));  // gone already
  EXPECT_FALSE(Registry().DeleteKey("\\"));      // the root stays
  EXPECT_TRUE(
      machine.KeyExists("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5"));

  // A key deleted while open: reads find nothing, writes fail and say why.
  EXPECT_FALSE(registry_.ValueExists("SkinName"));
  const Status written = registry_.WriteString("SkinName", "C:\\y.kcs");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, RegistryError::Kind::KeyDeleted);
  EXPECT_FALSE(Registry().KeyExists(kConvert));  // not made again behind the uninstaller's back
}

TEST_F(RegistryTest, SeesChangesOtherProgramsMakeAndWritesNothingUnchanged) {
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("Proxy", "one:8080"));
  EXPECT_EQ(*registry_.ReadString("Proxy"), "one:8080");
  // Another program (or the user's editor) replaces the hive.
  prefix_.Write("user.reg",
                "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
                "\"Proxy\"=\"two:3128\"\r\n");
  EXPECT_EQ(*registry_.ReadString("Proxy"), "two:3128");

  struct stat before {};
  ASSERT_EQ(::stat(prefix_.UserHive().c_str(), &before), 0);
  ASSERT_TRUE(registry_.WriteString("proxy", "two:3128"));
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  struct stat after {};
  ASSERT_EQ(::stat(prefix_.UserHive().c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // not rewritten
}

// A value given twice in a hive (an import added to by hand) reads alike alone and with its key: the
// last data under the name as first written, before and after the hive is saved again.
TEST_F(RegistryTest, AValueGivenTwiceReadsAlikeAloneAndWithItsKey) {
  prefix_.Write("user.reg",
                "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
                "\"Proxy\"=\"one:8080\"\r\n\"PROXY\"=\"two:3128\"\r\n"
                "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n\"proxy\"=dword:00000003\r\n");
  ASSERT_TRUE(registry_.OpenKey(kConvert, false));
  for (const bool saved : {false, true}) {
    const std::vector<Value> values = registry_.Values();
    ASSERT_EQ(values.size(), saved ? 2u : 1u);
    EXPECT_EQ(values[0], IntegerValue("Proxy", 3));
    const Result<Value, RegistryError> alone = registry_.ReadValue("pRoXy");
    ASSERT_TRUE(alone);
    EXPECT_EQ(*alone, values[0]) << alone->name;
    ASSERT_TRUE(registry_.WriteString("Other", "x"));  // the hive saved from its tree
  }
}

// A key name of 255 characters, the longest, is made, saved and read back; one more is refused.
TEST_F(RegistryTest, AKeyNameOfTheLongestLengthIsKept) {
  const std::string longest(kMaxKeyNameLength, 'k');
  ASSERT_TRUE(registry_.OpenKey("\\Software\\" + longest, true));
  ASSERT_TRUE(registry_.WriteString("Value", "kept"));
  Registry again;
  ASSERT_TRUE(again.OpenKey("\\SOFTWARE\\" + longest, false));
  EXPECT_EQ(*again.ReadString("value"), "kept");
  EXPECT_TRUE(RegFileText::Parse(prefix_.Read("user.reg")));
  EXPECT_FALSE(registry_.OpenKey("\\Software\\" + longest + "k", true));
  EXPECT_FALSE(Registry().KeyExists("\\Software\\" + longest + "k"));
}

// A line typed by hand that cannot be read is left out, as the registry editor's import leaves it out;
// the rest of the settings stay, the file as it was is kept beside, and the user hears of it once.
TEST_F(RegistryTest, LeavesOutALineThatCannotBeReadKeepsTheRestAndACopy) {
  const std::string broken =
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
      "\"SkinName\"=\"C:\\Skins\\mine.kcs\"\r\n"  // a single backslash, typed by hand
      "\"Proxy\"=\"proxy.example:8080\"\r\n";
  prefix_.Write("user.reg", broken);
  prefix_.Write("user.reg.broken-1", "an older one");
  ASSERT_TRUE(registry_.OpenKey(kConvert, false));  // its [key] lines are sound
  EXPECT_FALSE(registry_.ValueExists("SkinName"));  // the value lines are checked here
  EXPECT_EQ(*registry_.ReadString("Proxy"), "proxy.example:8080");
  EXPECT_EQ(prefix_.Read("user.reg.broken-2"), broken);
  EXPECT_EQ(prefix_.Read("user.reg.broken-1"), "an older one");
  EXPECT_EQ(prefix_.Read("user.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
            "\"Proxy\"=\"proxy.example:8080\"\r\n\r\n");  // saved again without the line
  std::vector<std::string> reports = TakeHiveReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("\"" + prefix_.UserHive() + "\" could not be read whole (line 3: a backslash"),
            std::string::npos)
      << reports[0];
  EXPECT_NE(reports[0].find(prefix_.UserHive() + ".broken-2"), std::string::npos) << reports[0];
  EXPECT_TRUE(TakeHiveReports().empty());

  // A line in a key that no reader looks into is found by the next writer, before it saves; a key whose
  // [key] line cannot be read is left out with its values, and a writer to it makes it again.
  const std::string elsewhere =
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
      "\"SkinName\"=\"C:\\\\Skins\\\\mine.kcs\"\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Bad\"=dword:xyz\r\n\"Good\"=\"1\"\r\n";
  prefix_.Write("user.reg", elsewhere);
  Registry reader;
  ASSERT_TRUE(reader.OpenKey(kConvert, false));
  EXPECT_EQ(*reader.ReadString("SkinName"), "C:\\Skins\\mine.kcs");
  EXPECT_TRUE(TakeHiveReports().empty());
  ASSERT_TRUE(registry_.WriteString("Proxy", "p:1"));
  EXPECT_EQ(prefix_.Read("user.reg.broken-3"), elsewhere);
  reports = TakeHiveReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("(line 5: dword: must be followed by one to eight hex digits): that line is left out"),
            std::string::npos)
      << reports[0];
  EXPECT_EQ(*registry_.ReadString("Proxy"), "p:1");
  EXPECT_EQ(*reader.ReadString("SkinName"), "C:\\Skins\\mine.kcs");
  ASSERT_TRUE(reader.OpenKey("\\Software\\Other", false));
  EXPECT_EQ(reader.Values(), std::vector<Value>{StringValue("Good", "1")});
  // (a key line without its bracket, and a key under the other root)
  prefix_.Write("user.reg",
                "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert\r\n\"Proxy\"=\"\"\r\n"
                "[HKEY_LOCAL_MACHINE\\Software]\r\n\"Elsewhere\"=\"x\"\r\n");
  ASSERT_TRUE(registry_.WriteString("Proxy", "p:2"));  // the key open before, made again
  EXPECT_TRUE(Registry().KeyExists(kConvert));
  EXPECT_EQ(*registry_.ReadString("Proxy"), "p:2");
  reports = TakeHiveReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("(line 2: a key's line must end with ]; and 1 more line): those lines are left out"),
            std::string::npos)
      << reports[0];

  // A file that is no registry file at all is set aside whole, and the programs go on with an empty hive.
  prefix_.Write("user.reg", "Windows Registry Editor Version 5.00\r\n");
  EXPECT_FALSE(registry_.OpenKey(kConvert, false));
  EXPECT_FALSE(fs::exists(prefix_.UserHive()));
  EXPECT_EQ(prefix_.Read("user.reg.broken-5"), "Windows Registry Editor Version 5.00\r\n");
  reports = TakeHiveReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("line 1: the first line must be REGEDIT4"), std::string::npos) << reports[0];

  // A hive that cannot be opened at all is reported and left alone; a named pipe in its place does not
  // hold the reader.
  fs::create_directory(prefix_.UserHive());
  EXPECT_FALSE(registry_.OpenKey(kConvert, false));
  EXPECT_FALSE(registry_.OpenKey(kConvert, true));
  ASSERT_EQ(TakeHiveReports().size(), 1u);
  EXPECT_TRUE(fs::is_directory(prefix_.UserHive()));
  fs::remove(prefix_.UserHive());
  ASSERT_EQ(::mkfifo(prefix_.UserHive().c_str(), 0600), 0);
  EXPECT_FALSE(registry_.OpenKey(kConvert, false));
  EXPECT_FALSE(registry_.OpenKey(kConvert, true));
  reports = TakeHiveReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("it is not a file"), std::string::npos) << reports[0];
}

// Names that no [key] line or quoted name could carry are refused before anything is written; what is
// saved always reads back.
// A change of both hives is all or nothing even when the second hive cannot be renamed into place after
// the first was: the first is put back as it was, the message says so, and no second name is left.
TEST_F(RegistryTest, AChangeOfBothHivesThatFailsHalfWayPutsTheFirstBack) {
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("Before", "1"));
  Registry machine;
  machine.SetRoot(RootKey::LocalMachine);
  ASSERT_TRUE(machine.OpenKey("\\Software\\Kept", true));
  const std::string userBefore = prefix_.Read("user.reg");
  const HiveFile::Edit addUser = [](HiveTree& tree) -> Result<bool, RegistryError> {
    tree.Create({"Software", "Imported"}).SetValue(StringValue("a", "1"));
    return true;
  };
  // Once the machine hive is read, a folder that is not empty takes its place: its rename must fail.
  const std::string systemHive = prefix_.SystemHive();
  const HiveFile::Edit addMachine = [&](HiveTree& tree) -> Result<bool, RegistryError> {
    tree.Create({"Software", "Imported"}).SetValue(StringValue("b", "2"));
    fs::remove(systemHive);
    fs::create_directories(fs::path(systemHive) / "in the way");
    return true;
  };
  const Result<bool, RegistryError> changed = HiveFile::ChangeBoth(addUser, addMachine);
  ASSERT_FALSE(changed);
  EXPECT_NE(changed.error().message.find("could not be saved"), std::string::npos) << changed.error().message;
  EXPECT_NE(changed.error().message.find("The registry file \"" + prefix_.UserHive() + "\" was put back as it was."),
            std::string::npos)
      << changed.error().message;
  EXPECT_EQ(prefix_.Read("user.reg"), userBefore);
  EXPECT_FALSE(Registry().KeyExists("\\Software\\Imported"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(prefix_.Path())) names.push_back(entry.path().filename().string());
  for (const std::string& name : names) EXPECT_FALSE(name.starts_with(".user.reg.")) << name;

  // With the machine hive back in place, the same change takes both.
  fs::remove_all(systemHive);
  const HiveFile::Edit addMachineOnly = [](HiveTree& tree) -> Result<bool, RegistryError> {
    tree.Create({"Software", "Imported"}).SetValue(StringValue("b", "2"));
    return true;
  };
  ASSERT_TRUE(HiveFile::ChangeBoth(addUser, addMachineOnly));
  EXPECT_TRUE(Registry().KeyExists("\\Software\\Imported"));
  for (const auto& entry : fs::directory_iterator(prefix_.Path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".user.reg.")) << entry.path();
  }
}

// A change of both hives is all or nothing on disk too: both new hives are flushed whole before either
// is renamed over its file.
TEST_F(RegistryTest, AChangeOfBothHivesFlushesBothBeforeRenamingEither) {
  using Kind = test::DurableCallsRecorder::Kind;
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("Before", "1"));
  const HiveFile::Edit addUser = [](HiveTree& tree) -> Result<bool, RegistryError> {
    tree.Create({"Software", "Imported"}).SetValue(StringValue("a", "1"));
    return true;
  };
  const HiveFile::Edit addMachine = [](HiveTree& tree) -> Result<bool, RegistryError> {
    tree.Create({"Software", "Imported"}).SetValue(StringValue("b", "2"));
    return true;
  };
  test::DurableCallsRecorder recorder;
  ASSERT_TRUE(HiveFile::ChangeBoth(addUser, addMachine));
  EXPECT_TRUE(recorder.UndurableRenames().empty());
  std::vector<const test::DurableCallsRecorder::Call*> renames;
  std::set<ino_t> flushedBeforeAnyRename;
  for (const auto& call : recorder.calls) {
    if (call.kind == Kind::Rename) renames.push_back(&call);
    if (call.kind == Kind::SyncFile && renames.empty()) flushedBeforeAnyRename.insert(call.inode);
  }
  ASSERT_EQ(renames.size(), 2u);
  EXPECT_EQ(renames[0]->to, prefix_.UserHive());
  EXPECT_EQ(renames[1]->to, prefix_.SystemHive());
  EXPECT_TRUE(flushedBeforeAnyRename.contains(renames[0]->inode));
  EXPECT_TRUE(flushedBeforeAnyRename.contains(renames[1]->inode));

  // And a single value written is saved so as well.
  recorder.calls.clear();
  ASSERT_TRUE(registry_.WriteString("After", "2"));
  EXPECT_EQ(recorder.Count(Kind::Rename), 1u);
  EXPECT_TRUE(recorder.UndurableRenames().empty());
}

TEST_F(RegistryTest, RefusesNamesThatAHiveCannotKeep) {
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  for (const std::string& bad : {std::string("bad\ny"), std::string("bad\ry"), std::string("bad\0y", 5)}) {
    EXPECT_FALSE(registry_.OpenKey(bad, true)) << bad;
    EXPECT_FALSE(registry_.KeyExists("\\Software\\" + bad));
    const Status written = registry_.WriteString("na" + bad, "b");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, RegistryError::Kind::InvalidName);
    ASSERT_TRUE(registry_.WriteString("ok", bad));                          // data may hold them (written as hex)
    EXPECT_EQ(*registry_.ReadString("ok"), bad.substr(0, bad.find('\0')));  // a string ends at a NUL
  }
  EXPECT_EQ(registry_.WriteString("na\nme", "b").error().message,
            "Failed to set data for 'na\\nme': the value name \"na\\nme\" holds a line break or a NUL, which a "
            "registry file cannot keep");
  EXPECT_EQ(registry_.CurrentPath(), "Software\\BrevaneNewMedia\\Convert");
  EXPECT_TRUE(RegFileText::Parse(prefix_.Read("user.reg")));
}

// A hive never grows past what its reader accepts: such a write fails, says why, and leaves the hive.
TEST_F(RegistryTest, AWriteThatWouldMakeTheHiveTooLargeFailsAndChangesNothing) {
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("Big", std::string(kMaxRegFileSize / 2 - 1000, 'x')));
  const std::string before = prefix_.Read("user.reg");
  const Status second = registry_.WriteString("Bigger", std::string(kMaxRegFileSize / 2 + 1000, 'y'));
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().kind, RegistryError::Kind::WriteFailed);
  EXPECT_NE(second.error().message.find("larger than the 64 MB a registry file may hold"), std::string::npos)
      << second.error().message;
  EXPECT_EQ(prefix_.Read("user.reg"), before);
  EXPECT_FALSE(registry_.ValueExists("Bigger"));
  EXPECT_TRUE(registry_.ValueExists("Big"));
  EXPECT_EQ(std::distance(fs::directory_iterator(prefix_.Path()), fs::directory_iterator()), 4);  // no file left
}

// A hive holding one key 40,000 levels deep (80 KB) is read, written to and written back small.
TEST_F(RegistryTest, ADeepKeyIsReadAndWrittenAndTheHiveStaysSmall) {
  std::string deep = "HKEY_CURRENT_USER";
  for (int level = 0; level < 40000; ++level) deep += "\\a";
  prefix_.Write("user.reg", "REGEDIT4\r\n\r\n[" + deep + "]\r\n\"v\"=\"1\"\r\n");
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("SkinName", "C:\\x.kcs"));
  const std::string deepPath = deep.substr(std::string("HKEY_CURRENT_USER").size());
  ASSERT_TRUE(registry_.OpenKey(deepPath + "\\b\\c", true));
  EXPECT_LT(prefix_.Read("user.reg").size(), 200000u);
  ASSERT_TRUE(registry_.OpenKey(deepPath, false));
  EXPECT_EQ(*registry_.ReadString("v"), "1");
  EXPECT_TRUE(registry_.DeleteKey("\\a\\a"));
  EXPECT_FALSE(Registry().KeyExists(deepPath));
  EXPECT_TRUE(TakeHiveReports().empty());
}

TEST_F(RegistryTest, OffersHttpProxyAsTheSystemsProxyServer) {
  EXPECT_FALSE(registry_.OpenKey(kInternetSettingsKey, false));
  ::setenv("http_proxy", "http://ann:secret@proxy.example:3128/", 1);
  ASSERT_TRUE(registry_.OpenKey(kInternetSettingsKey, false));
  EXPECT_EQ(*registry_.ReadString("proxyserver"), "proxy.example:3128");
  EXPECT_FALSE(fs::exists(prefix_.UserHive()));  // never written
  EXPECT_FALSE(Registry().OpenKey("\\Software\\Microsoft", false));

  // The hive's own value comes first.
  ASSERT_TRUE(registry_.OpenKey(kInternetSettingsKey, true));
  ASSERT_TRUE(registry_.WriteString("ProxyServer", "stored.example:80"));
  EXPECT_EQ(*registry_.ReadString("ProxyServer"), "stored.example:80");
  EXPECT_EQ(registry_.Values().size(), 1u);

  struct Case {
    const char* url;
    std::optional<std::string> server;
  };
  const Case cases[] = {
      {"http://proxy.example:3128", "proxy.example:3128"},
      {"proxy.example:8080", "proxy.example:8080"},
      {"HTTP://proxy.example/", "proxy.example:80"},
      {"http://user@10.0.0.1:81/path?x", "10.0.0.1:81"},
      {"  http://[::1]:3128  ", "[::1]:3128"},
      {"https://proxy.example:443", std::nullopt},
      {"socks5://proxy.example:1080", std::nullopt},
      {"http://:3128", std::nullopt},
      {"http://proxy.example:port", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ProxyServerOf(c.url), c.server) << c.url;
}

}  // namespace
}  // namespace kuc::registry
