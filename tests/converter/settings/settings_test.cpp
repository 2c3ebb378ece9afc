// The settings store: every value of the settings key with its default, the start-up, Save, Cancel and
// Detect of the converter, the update's and the About window's addresses, and the installer's and
// uninstaller's registry steps.
#include <gtest/gtest.h>

#include <filesystem>

#include "converter/settings/converter_settings.h"
#include "kuc/maker.h"
#include "platform/registry/registry.h"
#include "product_settings/installation_entries.h"
#include "product_settings/remote_addresses.h"
#include "product_settings/settings_key.h"
#include "tests/platform/temporary_prefix.h"

namespace kuc::settings {
namespace {

constexpr const char* kProgramFolder = "C:\\Program Files\\Kavrin_UC";
constexpr const char* kDefaultSkin = "C:\\Program Files\\Kavrin_UC\\default.kcs";
constexpr const char* kOtherSkin = "C:\\Skins\\blue.kcs";

// The user hive holding the settings key with the given value lines.
std::string HiveWithSettings(const std::string& valueLines) {
  // The lines go in as they stand, so the caller ends each with \r\n and doubles the backslashes
  // inside strings. An empty argument still gives a hive with the key in it, which is not the same
  // case as having no hive.
  return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n" + valueLines;
}

// Every test gets a prefix of its own with two skin files in it. Their paths under drive_c mirror
// kDefaultSkin and kOtherSkin, and blue.kcs has to exist because a stored skin whose file is
// missing gives way to the default.
class SettingsStore : public testing::Test {
 protected:
  // An http_proxy from the user's environment, or left by the Detect test, would answer
  // ReadSystemProxy where no proxy is expected, so it is cleared before each test.
  void SetUp() override {
    ::unsetenv("http_proxy");
    prefix_.Write("drive_c/Program Files/Kavrin_UC/default.kcs", "skin");
    prefix_.Write("drive_c/Skins/blue.kcs", "skin");
  }

  // Looks past the settings functions at the value itself. A missing key or a failed read comes
  // back in parentheses, so it cannot be mistaken for a value stored as an empty string, as an
  // empty proxy is.
  std::string Stored(std::string_view name) const {
    registry::Registry key;
    if (!key.OpenKey(kSettingsKey, false)) return "(no key)";
    Result<std::string, registry::RegistryError> text = key.ReadString(name);
    return text ? *text : "(" + text.error().message + ")";
  }

  test::TemporaryPrefix prefix_;
};

TEST_F(SettingsStore, StartUpReadsEachValueOrItsDefault) {
  struct Case {
    // Names the case in the failure message, as one loop runs them all.
    const char* what;
    std::optional<std::string> hive;  // nothing: no hive at all
    InMemorySettings expected;
  };
  const std::string longProxy(300, 'p');
  // The expected settings are the skin, the proxy and the MintoTray flag, in that order; with
  // nothing usable stored they are the default skin, no proxy and true. Each value falls back by
  // itself. A skin path is found whatever its case, but is returned as it was spelled in the
  // registry.
  const Case cases[] = {
      {"never installed", std::nullopt, {kDefaultSkin, "", true}},
      {"another key only", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n", {kDefaultSkin, "", true}},
      {"empty settings key", HiveWithSettings(""), {kDefaultSkin, "", true}},
      {"all three stored",
       HiveWithSettings("\"SkinName\"=\"C:\\\\Skins\\\\blue.kcs\"\r\n\"MintoTray\"=dword:00000000\r\n"
                        "\"Proxy\"=\"ann:pw@proxy.example:8080\"\r\n"),
       {kOtherSkin, "ann:pw@proxy.example:8080", false}},
      {"names in another case",
       HiveWithSettings(
           "\"skinname\"=\"C:\\\\Skins\\\\blue.kcs\"\r\n\"MINTOTRAY\"=dword:00000000\r\n\"pROXY\"=\"p:1\"\r\n"),
       {kOtherSkin, "p:1", false}},
      {"any non-zero is true", HiveWithSettings("\"MintoTray\"=dword:ffffffff\r\n"), {kDefaultSkin, "", true}},
      {"a deleted skin file",
       HiveWithSettings("\"SkinName\"=\"C:\\\\Skins\\\\gone.kcs\"\r\n"),
       {kDefaultSkin, "", true}},
      {"a skin path in another case",
       HiveWithSettings("\"SkinName\"=\"c:\\\\SKINS\\\\Blue.KCS\"\r\n"),
       {"c:\\SKINS\\Blue.KCS", "", true}},
      {"an empty proxy", HiveWithSettings("\"Proxy\"=\"\"\r\n"), {kDefaultSkin, "", true}},
      {"a proxy cut to 255",
       HiveWithSettings("\"Proxy\"=\"" + longProxy + "\"\r\n"),
       {kDefaultSkin, longProxy.substr(0, 255), true}},
      {"an expandable proxy", HiveWithSettings("\"Proxy\"=hex(2):70,3a,31,00\r\n"), {kDefaultSkin, "p:1", true}},
      // Values of the wrong type count as missing.
      {"MintoTray a string", HiveWithSettings("\"MintoTray\"=\"0\"\r\n"), {kDefaultSkin, "", true}},
      {"MintoTray binary", HiveWithSettings("\"MintoTray\"=hex:00,00,00,00\r\n"), {kDefaultSkin, "", true}},
      {"SkinName an integer", HiveWithSettings("\"SkinName\"=dword:00000001\r\n"), {kDefaultSkin, "", true}},
      {"Proxy an integer", HiveWithSettings("\"Proxy\"=dword:00000001\r\n"), {kDefaultSkin, "", true}},
  };
  for (const Case& c : cases) {
    // Without this a case with no hive would read the one the case before it wrote. Removing a
    // file that is not there is no error, so the first case passes here too.
    std::filesystem::remove(prefix_.UserHive());
    if (c.hive) prefix_.Write("user.reg", *c.hive);
    EXPECT_EQ(ReadStartupSettings(kProgramFolder), c.expected) << c.what;
  }
  // The stored skin that names a deleted file stays until the user saves.
  prefix_.Write("user.reg", HiveWithSettings("\"SkinName\"=\"C:\\\\Skins\\\\gone.kcs\"\r\n"));
  (void)ReadStartupSettings(kProgramFolder);
  EXPECT_EQ(Stored(kSkinNameValue), "C:\\Skins\\gone.kcs");
}

TEST_F(SettingsStore, TheDefaultSkinIsInTheProgramFolder) {
  // One backslash stands before the file name whether or not the folder ends in one, as a drive's
  // root does.
  EXPECT_EQ(DefaultSkinPath("C:\\Program Files\\Kavrin_UC"), kDefaultSkin);
  EXPECT_EQ(DefaultSkinPath("C:\\Program Files\\Kavrin_UC\\"), kDefaultSkin);
  EXPECT_EQ(DefaultSkinPath("C:\\"), "C:\\default.kcs");
  // A default skin path longer than 255 characters is cut, as every setting is.
  const std::string deep = "C:\\" + std::string(260, 'd');
  // The folder has 263 characters and the whole path 275, so the cut at 255 falls inside the
  // folder's name and default.kcs is lost. The default is returned although no such file exists:
  // only a stored skin is looked for on the disk.
  EXPECT_EQ(ReadStartupSettings(deep).CurrentSkin(), (deep + "\\default.kcs").substr(0, 255));
}

TEST_F(SettingsStore, InMemorySettingsKeep255Characters) {
  // The constructor and the setters both cut, so no way in leaves a longer value: 256 characters
  // lose one, and 255 stay whole.
  InMemorySettings settings(std::string(256, 's'), std::string(255, 'p'), false);
  EXPECT_EQ(settings.CurrentSkin(), std::string(255, 's'));
  EXPECT_EQ(settings.CurrentProxy(), std::string(255, 'p'));
  settings.SetCurrentProxy(std::string(1000, 'q'));
  EXPECT_EQ(settings.CurrentProxy(), std::string(255, 'q'));
  // An empty skin stays empty here; the default comes in only when the settings are read at
  // start-up.
  settings.SetCurrentSkin("");
  EXPECT_EQ(settings.CurrentSkin(), "");
}

TEST_F(SettingsStore, SaveStoresSkinAndProxyAndCancelGoesBackToThem) {
  // Save takes the skin and the proxy only. MintoTray is not written, so the start-up below still
  // finds its default, true.
  const Result<bool, registry::RegistryError> saved = SaveSettings(kOtherSkin, "");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(*saved);
  EXPECT_EQ(Stored(kSkinNameValue), kOtherSkin);
  // An empty proxy is stored as an empty value, not left out. Cancel depends on the difference: a
  // stored empty proxy replaces what was typed, a missing one does not.
  EXPECT_EQ(Stored(kProxyValue), "");
  EXPECT_EQ(ReadStartupSettings(kProgramFolder), InMemorySettings(kOtherSkin, "", true));
  EXPECT_NE(prefix_.Read("user.reg").find("\"SkinName\"=\"C:\\\\Skins\\\\blue.kcs\"\r\n\"Proxy\"=\"\"\r\n"),
            std::string::npos);

  // The user picks another skin and types a proxy; Cancel returns to what is stored.
  InMemorySettings settings = ReadStartupSettings(kProgramFolder);
  settings.SetCurrentSkin(kDefaultSkin);
  settings.SetCurrentProxy("typed:8080");
  // Cancel overwrites the settings it is given, and only with values it finds stored. Unlike the
  // start-up, it puts no default in place of a missing one.
  ReadCancelSettings(settings);
  EXPECT_EQ(settings, InMemorySettings(kOtherSkin, "", true));

  // Without a stored "Proxy", Cancel leaves the proxy in effect; without the key, it leaves both.
  prefix_.Write("user.reg", HiveWithSettings("\"SkinName\"=\"C:\\\\Skins\\\\blue.kcs\"\r\n"));
  settings.SetCurrentSkin(kDefaultSkin);
  settings.SetCurrentProxy("typed:8080");
  ReadCancelSettings(settings);
  EXPECT_EQ(settings, InMemorySettings(kOtherSkin, "typed:8080", true));
  std::filesystem::remove(prefix_.UserHive());
  settings.SetCurrentSkin(kDefaultSkin);
  // With the hive gone nothing is read, so the skin picked just above and the proxy typed before
  // both stay.
  ReadCancelSettings(settings);
  EXPECT_EQ(settings, InMemorySettings(kDefaultSkin, "typed:8080", true));

  // A key that cannot be made: nothing is written, and the window shows nothing.
  std::filesystem::remove(prefix_.UserHive() + ".lock");
  // A directory under the lock's name keeps the lock file from being opened. A lock file left by
  // the earlier save is removed first, since the directory could not be made over it.
  std::filesystem::create_directory(prefix_.UserHive() + ".lock");  // the hive cannot be locked for the save
  // This refusal is not an error: the result holds a value, and that value is false. A caller that
  // checks the result alone would take it for a save.
  const Result<bool, registry::RegistryError> refused = SaveSettings(kOtherSkin, "x:1");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(*refused);
  EXPECT_FALSE(std::filesystem::exists(prefix_.UserHive()));
}

TEST_F(SettingsStore, TheUpdateReadsDownloadUrlsAndRewritesTheAddresses) {
  EXPECT_EQ(ReadDownloadUrl(1), std::nullopt);  // never installed: no download URL
  prefix_.Write("user.reg", HiveWithSettings("\"Download1\"=\"http://a.example/system/kuc1a.bin\"\r\n"
                                             "\"DOWNLOAD3\"=dword:00000003\r\n"));
  // The name looked up is spelled with a capital L, while the stored ones are Download1 and
  // DOWNLOAD3. It finds them because value names match in any case.
  EXPECT_EQ(DownloadLookupName(2), "DownLoad2");
  EXPECT_EQ(ReadDownloadUrl(1), "http://a.example/system/kuc1a.bin");
  EXPECT_EQ(ReadDownloadUrl(2), std::nullopt);
  EXPECT_EQ(ReadDownloadUrl(3), std::nullopt);  // of the wrong type: as missing

  // The e-mail address comes first, then the web site, then the three download addresses in their
  // order.
  const RemoteAddresses downloaded = {"new@kavrin.example", "http://new.kavrin.example/",
                                      "http://d1.example/system/kuc1a.bin", "http://d2.example/system/kuc1a.bin",
                                      "http://d3.example/system/kuc1a.bin"};
  const Result<bool, registry::RegistryError> written = WriteRemoteAddresses(downloaded);
  ASSERT_TRUE(written);
  EXPECT_TRUE(*written);
  EXPECT_EQ(ReadDownloadUrl(2), "http://d2.example/system/kuc1a.bin");
  EXPECT_EQ(Stored("Download3"), "http://d3.example/system/kuc1a.bin");  // replaced, type and all
  EXPECT_EQ(Stored(kEMailValue), "new@kavrin.example");
  EXPECT_EQ(ReadWebSiteUrl(), "http://new.kavrin.example/");
  // The whole hive is compared to fix where values go. A value already there keeps its place and
  // its spelling, as DOWNLOAD3 does, even when its type changes; new ones follow at the end,
  // EMail, WebSiteURL and then Download2.
  EXPECT_EQ(prefix_.Read("user.reg"),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
            "\"Download1\"=\"http://d1.example/system/kuc1a.bin\"\r\n"
            "\"DOWNLOAD3\"=\"http://d3.example/system/kuc1a.bin\"\r\n"
            "\"EMail\"=\"new@kavrin.example\"\r\n"
            "\"WebSiteURL\"=\"http://new.kavrin.example/\"\r\n"
            "\"Download2\"=\"http://d2.example/system/kuc1a.bin\"\r\n\r\n");
}

TEST_F(SettingsStore, TheAboutWindowUsesTheStoredWebSiteOrTheBuiltInOne) {
  EXPECT_EQ(ReadWebSiteUrl(), maker::kWebSiteUrl);
  // The argument is what to return when nothing usable is stored; left out, it is the maker's own
  // address.
  EXPECT_EQ(ReadWebSiteUrl("http://built.in/"), "http://built.in/");
  prefix_.Write("user.reg", HiveWithSettings("\"WebSiteURL\"=dword:00000001\r\n"));
  EXPECT_EQ(ReadWebSiteUrl("http://built.in/"), "http://built.in/");
  const std::string longUrl = "http://" + std::string(300, 'w') + "/";
  prefix_.Write("user.reg", HiveWithSettings("\"websiteurl\"=\"" + longUrl + "\"\r\n"));
  EXPECT_EQ(ReadWebSiteUrl("http://built.in/"), longUrl.substr(0, 255));
}

TEST_F(SettingsStore, DetectReadsTheSystemsProxyServer) {
  EXPECT_EQ(ReadSystemProxy(), std::nullopt);
  ::setenv("http_proxy", "http://proxy.example:3128", 1);
  // The scheme is taken off the variable's value, leaving host and port in the form the Proxy
  // setting has.
  EXPECT_EQ(ReadSystemProxy(), "proxy.example:3128");
  prefix_.Write("user.reg",
                "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                "Internet Settings]\r\n\"ProxyServer\"=\"stored.example:80\"\r\n");
  // The variable is still set at this point, so this also shows that the registry's ProxyServer
  // goes before it.
  EXPECT_EQ(ReadSystemProxy(), "stored.example:80");
}

TEST_F(SettingsStore, TheInstallerRegistersAndTheUninstallerRemoves) {
  struct Command {
    const char* folder;
    std::optional<std::string_view> group;
    const char* command;
  };
  // A group name is added in quotes because it has spaces; without one the command has no
  // argument. Runs of backslashes become one, so the third folder, with two after the drive and
  // three at its end, gives C:\Kavrin\Remover.exe.
  const Command commands[] = {
      {"C:\\Program Files\\Kavrin_UC", "Kavrin Unit Converter v1.5",
       "C:\\Program Files\\Kavrin_UC\\Remover.exe \"Kavrin Unit Converter v1.5\""},
      {"C:\\Program Files\\Kavrin_UC\\", std::nullopt, "C:\\Program Files\\Kavrin_UC\\Remover.exe"},
      {"C:\\\\Kavrin\\\\\\", std::nullopt, "C:\\Kavrin\\Remover.exe"},
  };
  for (const Command& c : commands) EXPECT_EQ(UninstallCommand(c.folder, c.group), c.command) << c.folder;

  // With no hive at all the answer is Absent, not Failed, so removing what was never installed is
  // no failure.
  EXPECT_EQ(RemoveSettingsKey(), Removal::Absent);
  EXPECT_EQ(RemoveUninstallEntry(), Removal::Absent);
  const std::string command = UninstallCommand(kProgramFolder, "Kavrin Unit Converter v1.5");
  // The addresses go into the user's hive and the uninstall entry into the system's. Each has its
  // own flag, so one can fail without hiding how the other went.
  const Registration done = RegisterInstallation(MakerAddresses(), command);
  EXPECT_TRUE(done.settingsWritten);
  EXPECT_TRUE(done.uninstallEntryWritten);
  EXPECT_EQ(Stored("Download1"), maker::kDownload1Url);
  EXPECT_EQ(Stored("WebSiteURL"), maker::kWebSiteUrl);
  // Inside the hive's strings backslashes are doubled and quotes get a backslash, so the command
  // is longer here than the one passed in.
  EXPECT_EQ(
      prefix_.Read("system.reg"),
      "REGEDIT4\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5]\r\n"
      "\"DisplayName\"=\"Kavrin Unit Converter 1.5\"\r\n"
      "\"UninstallString\"=\"C:\\\\Program Files\\\\Kavrin_UC\\\\Remover.exe \\\"Kavrin Unit Converter v1.5\\\"\"\r\n"
      "\r\n");
  // The converter then starts with the installer's addresses and its own defaults.
  EXPECT_EQ(ReadStartupSettings(kProgramFolder), InMemorySettings(kDefaultSkin, "", true));

  // A subkey the user added goes with the settings key.
  registry::Registry user;
  // The second argument asks for the key to be made when it is missing; Stored passes false so
  // that looking never creates one.
  ASSERT_TRUE(user.OpenKey("\\Software\\BrevaneNewMedia\\Convert\\Extra", true));
  EXPECT_EQ(RemoveSettingsKey(), Removal::Removed);
  EXPECT_EQ(RemoveUninstallEntry(), Removal::Removed);
  EXPECT_FALSE(registry::Registry().KeyExists(kSettingsKey));
  // Removal stops at the Convert key: its parent stays, even when nothing else is left in it.
  EXPECT_TRUE(registry::Registry().KeyExists("\\Software\\BrevaneNewMedia"));
  EXPECT_EQ(RemoveSettingsKey(), Removal::Absent);  // a second run finds nothing

  // A key that cannot be deleted (its hive cannot be saved) fails.
  ASSERT_TRUE(WriteRemoteAddresses(MakerAddresses()));
  std::filesystem::remove(prefix_.UserHive() + ".lock");
  // The lock is blocked only after the addresses are written. The other way round that write could
  // not succeed, and there would be no key left to refuse.
  std::filesystem::create_directory(prefix_.UserHive() + ".lock");
  EXPECT_EQ(RemoveSettingsKey(), Removal::Failed);
  // A failed removal leaves the key in place, so it can be tried again.
  EXPECT_TRUE(registry::Registry().KeyExists(kSettingsKey));
}

}  // namespace
}  // namespace kuc::settings
