// The data-file update over a network in memory: the sites in turn, what makes a site fail silently, the
// proxy and the registry's URLs, the settings and the data file it rewrites and in which order, and every
// way out of it (a raised error, a data file that cannot be written), each leaving the old data file as it
// was and no temporary file behind.
#include "converter/update/data_file_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/net/memory_network.h"
#include "platform/registry/registry.h"
#include "product_settings/remote_addresses.h"
#include "product_settings/settings_key.h"
#include "tests/converter/update/support/update_fixture.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/durable_calls_recorder.h"

namespace kuc::update {
namespace {

using net::Ipv4Address;
using net::MemoryNetwork;
using test::AsBytes;
using test::AsText;
using test::NewDataFile;
using test::OldDataFile;
using test::RemoteBytes;
using test::RemoteFile;

const std::string kSite1 = "http://site1.example/system/kuc1a.bin";
const std::string kSite2 = "http://site2.example/system/kuc1a.bin";
const std::string kSite3 = "http://site3.example/system/kuc1a.bin";
const std::string kFallback = "http://fallback.example/system/kuc1a.bin";

const std::string kPanelShown = "panel shown";
const std::string kPanelHidden = "panel hidden";
const std::string kDate = "date";
std::string Progress(int site) { return "progress Checking for Data File|(Site " + std::to_string(site) + " of 3)"; }
const std::string kFailureBox = "error box " + std::string(kFailureText);
const std::string kRegistryMessage =
    "message Your registry does not contain information that should have been added during program "
    "installation.  Therefore, if this message recurs, you may need to download a new version from "
    "http://www.kavrin.example/ to keep currency conversions up to date.";

// A site's two answers: the HEAD's and the GET's with the body.
void Serve(MemoryNetwork& network, const std::string& body) {
  network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"));
  network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\nContent-Type: x\r\n\r\n" + body, 1000));
}
void Serve(MemoryNetwork& network, const std::vector<std::byte>& body) { Serve(network, AsText(body)); }

class DataFileUpdate : public ::testing::Test, protected test::UpdateFixture {
 protected:
  DataFileUpdate() {
    network.hosts = {{"site1.example", Ipv4Address{{10, 0, 0, 1}}}, {"site2.example", Ipv4Address{{10, 0, 0, 2}}},
                     {"site3.example", Ipv4Address{{10, 0, 0, 3}}}, {"fallback.example", Ipv4Address{{10, 0, 0, 9}}},
                     {"proxy.example", Ipv4Address{{10, 0, 1, 1}}}, {" proxy.example", Ipv4Address{{10, 0, 1, 2}}}};
    // Every connection must be closed by the time the panel goes: the client is released first.
    view.onEvent = [this](const std::string& event) {
      if (event != kPanelHidden) return;
      for (const auto& connection : network.connections) closedAtHide = closedAtHide && connection.closed;
    };
  }

  void Run() { RunDataFileUpdate(view, Places(kFallback), network); }

  // The hosts connected to, in order, by their last address byte: "1 1 2 2" for two connections to each
  // of sites 1 and 2.
  std::string Contacted() const {
    std::string hosts;
    for (const auto& connection : network.connections) {
      hosts += (hosts.empty() ? "" : " ") + std::to_string(connection.address.octets[3]);
    }
    return hosts;
  }

  void ExpectOldDataFileIntact() {
    EXPECT_EQ(DataFileText(), AsText(OldDataFile()));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"datafile.kcd"});
    EXPECT_EQ(ConvertsWith(), "Length: metre(s) foot|feet");
  }

  MemoryNetwork network;
  bool closedAtHide = true;
};

TEST_F(DataFileUpdate, AGoodFileAtSiteOneWritesTheSettingsThenTheDataFileThenTheDate) {
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  RemoteDataFile file = RemoteFile("new", NewDataFile());
  file.notice = "Rates of 5 September";
  file.remark = "made by hand";
  Serve(network, RemoteBytes(file));

  std::vector<std::string> seen;  // what the settings and the data file hold at each box and at the date
  view.onEvent = [&](const std::string& event) {
    if (event.starts_with("message") || event == kDate) {
      seen.push_back(Stored("Download2") + " " + (DataFileText() == AsText(NewDataFile()) ? "new" : "old"));
    }
  };
  Run();

  EXPECT_EQ(view.events,
            (std::vector<std::string>{kPanelShown, Progress(1), "message Rates of 5 September", kDate, kPanelHidden}));
  EXPECT_EQ(seen, (std::vector<std::string>{"http://d2.new.example/system/kuc1a.bin old",
                                            "http://d2.new.example/system/kuc1a.bin new"}));
  EXPECT_EQ(Stored("EMail"), "new@kavrin.example");
  EXPECT_EQ(Stored("WebSiteURL"), "http://new.kavrin.example/");
  EXPECT_EQ(Stored("Download1"), "http://d1.new.example/system/kuc1a.bin");
  EXPECT_EQ(Stored("Download3"), "http://d3.new.example/system/kuc1a.bin");
  EXPECT_EQ(Stored("Remark"), "(none)");
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"datafile.kcd"});
  EXPECT_EQ(ConvertsWith(), "Length: metre(s) inch|inches foot|feet");
  EXPECT_EQ(Contacted(), "1 1");  // sites 2 and 3 are not contacted
  EXPECT_EQ(network.SentOn(1), "GET /system/kuc1a.bin HTTP/1.0\r\nUser-Agent: Kavrin Unit Convertor\r\n\r\n");
  EXPECT_TRUE(closedAtHide);
}

// Bodies that are not a remote data file with a usable payload: each makes its site fail without a word.
TEST_F(DataFileUpdate, ABodyThatIsNotAGoodFileFailsItsSiteSilently) {
  const std::vector<std::byte> good = RemoteBytes(RemoteFile("new", NewDataFile()));
  const auto withFileSize = [](std::vector<std::byte> bytes, std::int64_t size) {
    for (int i = 0; i < 4; ++i)
      bytes[16 + i] = static_cast<std::byte>((static_cast<std::uint64_t>(size) >> (8 * i)) & 0xFF);
    return AsText(bytes);
  };
  const auto payload = [](std::vector<std::byte> data) {
    return AsText(RemoteBytes(RemoteFile("bad", std::move(data))));
  };
  std::vector<std::byte> laterVersion = NewDataFile();
  laterVersion[14] = std::byte{'b'};
  std::vector<std::byte> cut = NewDataFile();
  cut.resize(cut.size() - 1);
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"an empty body", ""},
      {"30 bytes", std::string("RemotKUnitConv1a\x1E\0\0\0", 20) + std::string(10, '\0')},
      {"the magic's last letter", "RemotKUnitConv1b" + AsText(good).substr(16)},
      {"FileSize one too large", withFileSize(good, static_cast<std::int64_t>(good.size()) + 1)},
      {"FileSize one too small", withFileSize(good, static_cast<std::int64_t>(good.size()) - 1)},
      {"FileSize negative", withFileSize(good, -1)},
      {"a string past the end", std::string("RemotKUnitConv1a\x1F\0\0\0", 20) + std::string(6, '\0') + "\x05" + "abcd"},
      {"31 bytes with a 4-byte payload", std::string("RemotKUnitConv1a\x1F\0\0\0", 20) + std::string(7, '\0') + "1234"},
      {"no payload at all", payload({})},
      {"a payload that is not a data file", payload(AsBytes("<html>404 Not Found</html>"))},
      {"a payload of a later version", payload(laterVersion)},
      {"a payload cut inside a unit", payload(cut)},
      {"a factor of 0", payload(test::DataFileBytes({{"Length", {test::Unit("metre(s)", 0)}}}))},
      {"a factor that is no number",
       payload(test::DataFileBytes({{"Length", {test::Unit("metre(s)", std::numeric_limits<double>::quiet_NaN())}}}))},
      {"an infinite offset",
       payload(test::DataFileBytes({{"Heat", {test::Unit("kelvin", 1, std::numeric_limits<float>::infinity())}}}))},
      {"nginx's 404 page under an HTTP/1.1 status",
       "<html>\r\n<head><title>404 Not Found</title></head>\r\n<body>\r\n<center><h1>404 Not Found</h1></center>\r\n"
       "<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDownloadUrls({kSite1, "short", "http:"});  // sites 2 and 3 fail without a connection
    view.events.clear();
    network.connections.clear();
    network.peers.clear();
    Serve(network, c.body);
    Run();
    EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), Progress(2), Progress(3), kFailureBox,
                                                     kPanelHidden}));
    EXPECT_EQ(Contacted(), "1 1");
    EXPECT_EQ(Stored("EMail"), "old@kavrin.example");  // the addresses only come with a good payload
    EXPECT_EQ(Stored("Download1"), kSite1);
    ExpectOldDataFileIntact();
  }
}

TEST_F(DataFileUpdate, ASiteThatFailsSilentlyMovesTheUpdateOnToTheNext) {
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  std::vector<std::byte> tooLarge = RemoteBytes(RemoteFile("one", NewDataFile()));
  tooLarge[16] = static_cast<std::byte>(std::to_integer<int>(tooLarge[16]) + 1);
  Serve(network, tooLarge);
  Serve(network, AsBytes("not a remote file at all, but longer than thirty bytes"));
  Serve(network, RemoteBytes(RemoteFile("three", NewDataFile())));
  Run();
  EXPECT_EQ(view.events,
            (std::vector<std::string>{kPanelShown, Progress(1), Progress(2), Progress(3), kDate, kPanelHidden}));
  EXPECT_EQ(Contacted(), "1 1 2 2 3 3");
  EXPECT_EQ(Stored("EMail"), "three@kavrin.example");
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
}

// A site that breaks the connection off once it has begun to answer (a reset half-way through the file or
// inside a header) gives a reply cut short: it fails as a FileSize that does not match does, silently, and
// the next site is tried.
TEST_F(DataFileUpdate, ASiteThatBreaksOffHalfWayMovesTheUpdateOnToTheNext) {
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  const std::string ok = "HTTP/1.0 200 OK\r\n\r\n";
  const std::string whole = AsText(RemoteBytes(RemoteFile("one", NewDataFile())));
  network.peers = {MemoryNetwork::Peer::Replying(ok),
                   MemoryNetwork::Peer::ResetAfter(ok + whole.substr(0, whole.size() / 2), 1000),
                   MemoryNetwork::Peer::Replying(ok), MemoryNetwork::Peer::ResetAfter("HTTP/1.0 200 OK\r\nContent-Le")};
  Serve(network, RemoteBytes(RemoteFile("three", NewDataFile())));
  Run();
  EXPECT_EQ(view.events,
            (std::vector<std::string>{kPanelShown, Progress(1), Progress(2), Progress(3), kDate, kPanelHidden}));
  EXPECT_EQ(Contacted(), "1 1 2 2 3 3");
  EXPECT_EQ(Stored("EMail"), "three@kavrin.example");
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_TRUE(closedAtHide);
}

// The update's time limit counts its transfers only: a user who takes longer than all of it to close the
// registry message still gets the fallback's file.
TEST_F(DataFileUpdate, TheTimeAMessageBoxIsOpenDoesNotCountAgainstTheUpdatesLimit) {
  using namespace std::chrono_literals;
  std::filesystem::remove(prefix.UserHive());
  Serve(network, RemoteBytes(RemoteFile("fallback", NewDataFile())));
  view.onEvent = [](const std::string& event) {
    if (event.starts_with("message")) std::this_thread::sleep_for(300ms);  // the user reads the box
  };
  update::UpdatePlaces places = Places(kFallback);
  places.timeLimit = 200ms;
  RunDataFileUpdate(view, places, network);
  EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), kRegistryMessage, kDate, kPanelHidden}));
}

TEST_F(DataFileUpdate, AMissingUrlShowsTheRegistryMessageAndMakesTheFallbackTheLastTry) {
  // "Download1" but no "Download2": site 1 fails, the message, the fallback, and no site 3.
  StoreDownloadUrls({kSite1, std::nullopt, kSite3});
  Serve(network, AsBytes("RemotKUnitConv1X and more than thirty bytes of it"));
  Serve(network, AsBytes("RemotKUnitConv1X and more than thirty bytes of it"));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), Progress(2), kRegistryMessage, kFailureBox,
                                                   kPanelHidden}));
  EXPECT_EQ(Contacted(), "1 1 9 9");

  // No settings key at all: the message at once, and a good fallback updates.
  std::filesystem::remove(prefix.UserHive());
  view.events.clear();
  network.connections.clear();
  network.peers.clear();
  Serve(network, RemoteBytes(RemoteFile("fallback", NewDataFile())));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), kRegistryMessage, kDate, kPanelHidden}));
  EXPECT_EQ(Contacted(), "9 9");
  EXPECT_EQ(Stored("Download1"), "http://d1.fallback.example/system/kuc1a.bin");
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
}

TEST_F(DataFileUpdate, TheNameDownLoadFindsTheValuesInAnyCase) {
  registry::Registry key;
  ASSERT_TRUE(key.OpenKey(settings::kSettingsKey, true));
  ASSERT_TRUE(key.WriteString("DOWNLOAD1", kSite1));
  Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), kDate, kPanelHidden}));
  EXPECT_EQ(Stored("Download1"), "http://d1.new.example/system/kuc1a.bin");  // the same value, rewritten
}

TEST_F(DataFileUpdate, TheNoticeIsShownWhenLongerThanOneCharacter) {
  struct Case {
    std::string notice;
    bool shown;
  };
  for (const Case& c : {Case{"", false}, Case{"!", false}, Case{"OK", true}, Case{std::string(255, 'n'), true}}) {
    SCOPED_TRACE(c.notice);
    StoreDownloadUrls({kSite1, kSite2, kSite3});
    view.events.clear();
    network.peers.clear();
    RemoteDataFile file = RemoteFile("new", NewDataFile());
    file.notice = c.notice;
    Serve(network, RemoteBytes(file));
    network.connections.clear();
    Run();
    std::vector<std::string> expected = {kPanelShown, Progress(1), kDate, kPanelHidden};
    if (c.shown) expected.insert(expected.begin() + 2, "message " + c.notice);
    EXPECT_EQ(view.events, expected);
  }
}

TEST_F(DataFileUpdate, TheProxyIsUsedWhenItsTrimmedTextHasTwoCharacters) {
  struct Case {
    std::string proxy;
    std::string connectedTo;  // address and port
    std::string requestLine;
  };
  const std::string direct = "HEAD /system/kuc1a.bin HTTP/1.0\r\n";
  const std::string proxied = "HEAD " + kSite1 + " HTTP/1.0\r\n";
  const Case cases[] = {
      {"", "10.0.0.1:80", direct},
      {"p", "10.0.0.1:80", direct},
      {"   p  ", "10.0.0.1:80", direct},
      {"\tp\r\n", "10.0.0.1:80", direct},
      {"proxy.example:3128", "10.0.1.1:3128", proxied},
      {" proxy.example:3128", "10.0.1.2:3128", proxied},  // used untrimmed, space and all
      {"ann:secret@proxy.example", "10.0.1.1:8080", proxied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("proxy \"" + c.proxy + "\"");
    StoreDownloadUrls({kSite1, kSite2, kSite3});
    view.events.clear();
    network.connections.clear();
    network.peers.clear();
    view.proxy = c.proxy;
    Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
    Run();
    ASSERT_EQ(network.connections.size(), 2u);
    const auto& address = network.connections[0].address.octets;
    EXPECT_EQ(std::to_string(address[0]) + "." + std::to_string(address[1]) + "." + std::to_string(address[2]) + "." +
                  std::to_string(address[3]) + ":" + std::to_string(network.connections[0].port),
              c.connectedTo);
    EXPECT_EQ(network.connections[0].sends.at(0), c.requestLine);
    EXPECT_EQ(view.events.at(2), kDate);
  }
}

TEST_F(DataFileUpdate, AnErrorRaisedByTheTransferEndsTheUpdateAtOnce) {
  struct Case {
    const char* what;
    std::vector<MemoryNetwork::Peer> peers;
    std::string url;
    std::string message;
  };
  const Case cases[] = {
      {"a 404 on the GET",
       {MemoryNetwork::Peer::Replying("HTTP/1.0 404 Not Found\r\n\r\n"),
        MemoryNetwork::Peer::Replying("HTTP/1.0 404 Not Found\r\n\r\nno such file")},
       kSite1,
       "Not Found"},
      {"a refused connection", {MemoryNetwork::Peer::Refusing({false, 10061})}, kSite1, "Error creating socket"},
      {"a reset before the reply's first byte",
       {MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"), MemoryNetwork::Peer::ResetAfter("")},
       kSite1,
       "The connection to site1.example broke off (WinSock error 10054)"},
      {"an unknown host", {}, "http://nowhere.example/system/kuc1a.bin", "Couldn't resolve hostname nowhere.example"},
      {"a port that is no number", {}, "http://site1.example:8o/system/kuc1a.bin", "'8o' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDownloadUrls({c.url, kSite2, kSite3});
    view.events.clear();
    network.connections.clear();
    network.peers = c.peers;
    Serve(network, RemoteBytes(RemoteFile("two", NewDataFile())));  // would answer site 2
    closedAtHide = true;
    Run();
    EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), kPanelHidden, "raised " + c.message}));
    EXPECT_LE(network.connections.size(), 2u);  // site 2 is never contacted
    EXPECT_TRUE(closedAtHide);
    ExpectOldDataFileIntact();
    EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
  }
}

TEST_F(DataFileUpdate, ADataFileThatCannotBeWrittenEndsTheUpdateAndKeepsTheOldOne) {
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  ASSERT_EQ(::chmod(DataFile().c_str(), 0444), 0);
  Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
  Serve(network, RemoteBytes(RemoteFile("two", NewDataFile())));
  Run();
  EXPECT_EQ(view.events,
            (std::vector<std::string>{kPanelShown, Progress(1), kPanelHidden,
                                      "raised Cannot create file \"C:\\Kavrin\\datafile.kcd\". Permission denied"}));
  EXPECT_EQ(Stored("EMail"), "new@kavrin.example");  // the settings were rewritten before
  EXPECT_EQ(Contacted(), "1 1");
  ExpectOldDataFileIntact();
  ::chmod(DataFile().c_str(), 0644);
}

// What an update replaces (the settings' hive, then the data file) is flushed whole before each rename.
TEST_F(DataFileUpdate, TheFilesAnUpdateReplacesAreFlushedWholeBeforeTheirRenames) {
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
  test::DurableCallsRecorder recorder;
  Run();
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  ASSERT_FALSE(recorder.calls.empty());
  EXPECT_TRUE(recorder.UndurableRenames().empty());
  const auto& last = recorder.calls[recorder.calls.size() - 2];  // the data file's rename, then its folder
  EXPECT_EQ(last.kind, test::DurableCallsRecorder::Kind::Rename);
  EXPECT_TRUE(last.to.ends_with("/datafile.kcd")) << last.to;
  EXPECT_EQ(last.size, static_cast<std::int64_t>(NewDataFile().size()));
}

TEST_F(DataFileUpdate, AFullDiskLeavesTheOldDataFileAndNoTemporaryFile) {
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  // A payload larger than the limit: the hive (rewritten first) stays below it, the data file does not.
  std::vector<data::UnitRecord> units;
  for (int i = 0; i < 200; ++i) units.push_back(test::Unit("unit " + std::to_string(i), i + 1));
  const std::vector<std::byte> large = test::DataFileBytes({{"Many", units}});
  Serve(network, RemoteBytes(RemoteFile("new", large)));
  test::WithFileSizeLimit(16 * 1024, [&] { Run(); });
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[3], "raised Cannot create file \"C:\\Kavrin\\datafile.kcd\". File too large");
  ExpectOldDataFileIntact();
}

TEST_F(DataFileUpdate, ASettingsKeyThatCannotBeWrittenKeepsTheAddressesAndStillReplacesTheDataFile) {
  // No settings key, and a folder where the hive's file should be: the key is not made, so no address is
  // written and the notice is not shown; the data file is still replaced.
  std::filesystem::remove(prefix.UserHive());
  std::filesystem::create_directory(prefix.UserHive());
  const std::vector<std::byte> smallest = test::DataFileBytes({{"L", {test::Unit("u")}}});
  RemoteDataFile file = RemoteFile("new", smallest);
  file.notice = "Not shown";
  Serve(network, RemoteBytes(file));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{kPanelShown, Progress(1), kRegistryMessage, kDate, kPanelHidden}));
  EXPECT_EQ(Stored("EMail"), "(none)");
  EXPECT_EQ(DataFileText(), AsText(smallest));
}

TEST_F(DataFileUpdate, TheDataFileKeepsTheNameItHasOnDisk) {
  std::filesystem::rename(DataFile(), ProgramFolder() / "DataFile.KCD");
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
  Run();
  EXPECT_EQ(view.events.at(2), kDate);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"DataFile.KCD"});
  EXPECT_EQ(prefix.Read("drive_c/Kavrin/DataFile.KCD"), AsText(NewDataFile()));
}

// A writer killed just before its rename leaves its temporary file; the next update takes such files of
// the data file's name away, and only those.
TEST_F(DataFileUpdate, TemporaryFilesThatAKilledWriterLeftAreRemovedByTheNextUpdate) {
  std::filesystem::rename(DataFile(), ProgramFolder() / "DataFile.KCD");
  prefix.Write("drive_c/Kavrin/.DataFile.KCD.q3x0c9m2a7zz", std::string(70000, 'h'));
  prefix.Write("drive_c/Kavrin/.datafile.kcd.000000000000", "half");
  prefix.Write("drive_c/Kavrin/.default.kcs.q3x0c9m2a7zz", "not the data file's");
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
  Run();
  EXPECT_EQ(view.events.at(2), kDate);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{".default.kcs.q3x0c9m2a7zz", "DataFile.KCD"}));
}

TEST_F(DataFileUpdate, AProgramFolderThatCannotBeWrittenEndsTheUpdate) {
  // Root ignores file modes: a plain file where the program folder must be cannot hold a data file.
  std::filesystem::remove_all(ProgramFolder());
  prefix.Write("drive_c/Kavrin", "a plain file");
  StoreDownloadUrls({kSite1, kSite2, kSite3});
  Serve(network, RemoteBytes(RemoteFile("new", NewDataFile())));
  Run();
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[3].substr(0, 50), "raised Cannot create file \"C:\\Kavrin\\datafile.kcd\"");
  EXPECT_EQ(prefix.Read("drive_c/Kavrin"), "a plain file");
}

TEST(DataFileUpdatePlaces, TheFallbackIsTheSecondSiteTheInstallerWrites) {
  // A machine whose settings lost their addresses still reaches a site the maker keeps.
  EXPECT_EQ(DefaultUpdatePlaces().fallbackUrl, settings::MakerAddresses().Download2);
  EXPECT_TRUE(DefaultUpdatePlaces().fallbackUrl.ends_with("/system/kuc1a.bin"));
}

}  // namespace
}  // namespace kuc::update
