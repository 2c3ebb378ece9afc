// The registry class over the hive files: the TRegistry calls, names without regard to case, types, the
// two roots, and what happens to a hive that cannot be parsed.
#include "registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "registry/hive_reports.h"
#include "registry/internet_settings.h"
#include "platform/temporary_prefix.h"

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
            "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert\\Sub]\r\n\r\n"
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
  ASSERT_TRUE(machine.OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5", true));
  ASSERT_TRUE(machine.WriteString("DisplayName", "Kavrin Unit Converter 1.5"));
  EXPECT_NE(prefix_.Read("system.reg").find("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\"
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
  EXPECT_TRUE(machine.KeyExists("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5"));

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
  prefix_.Write("user.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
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

TEST_F(RegistryTest, KeepsAHiveThatCannotBeParsedAsideAndSaysSo) {
  const std::string broken = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
                             "\"SkinName\"=\"C:\\Skins\\mine.kcs\"\r\n";  // a single backslash, typed by hand
  prefix_.Write("user.reg", broken);
  prefix_.Write("user.reg.broken-1", "an older one");
  ASSERT_TRUE(registry_.OpenKey(kConvert, false));  // its [key] lines are sound
  EXPECT_FALSE(registry_.ValueExists("SkinName"));   // the value lines are checked here
  EXPECT_EQ(prefix_.Read("user.reg.broken-2"), broken);
  EXPECT_EQ(prefix_.Read("user.reg.broken-1"), "an older one");
  EXPECT_FALSE(fs::exists(prefix_.UserHive()));
  const std::vector<std::string> reports = TakeHiveReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("line 3: a backslash"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find(prefix_.UserHive() + ".broken-2"), std::string::npos) << reports[0];

  // The programs go on with an empty hive, and a write begins a new one.
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  ASSERT_TRUE(registry_.WriteString("SkinName", "C:\\Skins\\mine.kcs"));
  EXPECT_TRUE(Registry().OpenKey(kConvert, false));
  EXPECT_TRUE(TakeHiveReports().empty());

  // A fault in a key that no reader looks into is found by the next writer, before it saves.
  const std::string elsewhere = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
                                "\"SkinName\"=\"C:\\\\Skins\\\\mine.kcs\"\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Bad\"=dword:xyz\r\n";
  prefix_.Write("user.reg", elsewhere);
  Registry reader;
  ASSERT_TRUE(reader.OpenKey(kConvert, false));
  EXPECT_EQ(*reader.ReadString("SkinName"), "C:\\Skins\\mine.kcs");
  EXPECT_TRUE(TakeHiveReports().empty());
  ASSERT_TRUE(registry_.WriteString("Proxy", "p:1"));  // into a new hive, which gets the open key
  EXPECT_EQ(prefix_.Read("user.reg.broken-3"), elsewhere);
  ASSERT_EQ(TakeHiveReports().size(), 1u);
  EXPECT_EQ(*registry_.ReadString("Proxy"), "p:1");
  EXPECT_FALSE(Registry().KeyExists("\\Software\\Other"));

  // A key under the wrong root makes a hive as unusable.
  prefix_.Write("user.reg", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n");
  ASSERT_TRUE(registry_.OpenKey(kConvert, true));
  EXPECT_EQ(prefix_.Read("user.reg.broken-4"), "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n");
  EXPECT_EQ(TakeHiveReports().size(), 1u);

  // A hive that cannot be opened at all is reported and left alone.
  fs::remove(prefix_.UserHive());
  fs::create_directory(prefix_.UserHive());
  EXPECT_FALSE(registry_.OpenKey(kConvert, false));
  EXPECT_FALSE(registry_.OpenKey(kConvert, true));
  ASSERT_EQ(TakeHiveReports().size(), 1u);
  EXPECT_TRUE(fs::is_directory(prefix_.UserHive()));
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
