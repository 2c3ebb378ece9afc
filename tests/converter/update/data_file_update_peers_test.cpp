// The data-file update against servers that nobody here wrote: nginx serving remote files that
// kuc-remote built, tinyproxy as the proxy, and the scripted server for what they do not do (an
// "HTTP/1.0 404" status line, a connection closed half-way through the body). In every failure the old
// data file stays byte for byte, no temporary file is left in the program folder, and the converter still
// converts.
#include <gtest/gtest.h>

#include "converter/update/data_file_update.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/update/support/scripted_server.h"
#include "tests/converter/update/support/update_fixture.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/process.h"
#include "tests/support/tmpfs_mount.h"

namespace kuc::update {
namespace {

using test::AsBytes;
using test::AsText;
using test::NewDataFile;
using test::OldDataFile;

const std::string kKucRemote = std::string(KUC_TOOLS_DIR) + "/kuc-remote";
const std::string kPath = "/system/kuc1a.bin";
const std::string kHead = "\"HEAD /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n";
const std::string kGet = "\"GET /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n";
std::string Progress(int site) { return "progress Checking for Data File|(Site " + std::to_string(site) + " of 3)"; }
const std::string kFailureBox = "error box " + std::string(kFailureText);

class UpdateAgainstPeers : public ::testing::Test, protected test::UpdateFixture {
 protected:
  std::filesystem::path Www(int site) const { return files.Path() / ("www" + std::to_string(site)); }

  // kuc-remote build around a data file, into site n's /system/kuc1a.bin.
  void Publish(int site, const std::vector<std::byte>& data, const std::string& notice = "") {
    const std::filesystem::path source = files.Path() / ("data" + std::to_string(site) + ".kcd");
    test::WriteText(source, AsText(data));
    std::filesystem::create_directories(Www(site) / "system");
    const test::ProcessResult built = test::RunProcess(
        kKucRemote, test::RemoteBuildArguments(source, site, Www(site) / "system" / "kuc1a.bin", notice));
    ASSERT_EQ(built.status, 0) << built.err;
  }

  // Overwrites site n's file with other bytes.
  void PublishBytes(int site, const std::string& bytes) {
    std::filesystem::create_directories(Www(site) / "system");
    test::WriteText(Www(site) / "system" / "kuc1a.bin", bytes);
  }

  std::string RemoteFileOf(int site) const { return test::ReadText(Www(site) / "system" / "kuc1a.bin"); }

  // nginx with three sites (and a fourth for the fallback), each on an address of its own.
  void StartNginx() {
    for (int site = 1; site <= 4; ++site) std::filesystem::create_directories(Www(site));
    std::string problem;
    nginx = test::NginxServer::Start(files.Path() / "nginx",
                                     {{"", Www(1), ""}, {"", Www(2), ""}, {"", Www(3), ""}, {"", Www(4), ""}}, problem);
    ASSERT_TRUE(nginx) << problem;
  }
  std::string SiteUrl(int site) const { return nginx->Site(static_cast<std::size_t>(site - 1)).Url(kPath); }
  std::string Log(int site) const { return nginx->AccessLog(static_cast<std::size_t>(site - 1)); }

  void StoreNginxSites() { StoreDownloadUrls({SiteUrl(1), SiteUrl(2), SiteUrl(3)}); }

  void Run(const std::string& fallback = "http://fallback.invalid/system/kuc1a.bin") {
    RunDataFileUpdate(view, Places(fallback));
  }

  void ExpectOldDataFileIntact() {
    EXPECT_EQ(DataFileText(), AsText(OldDataFile()));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"datafile.kcd"});
    EXPECT_EQ(ConvertsWith(), "Length: metre(s) foot|feet");
  }

  test::TemporaryFolder files;
  std::unique_ptr<test::NginxServer> nginx;
};

TEST_F(UpdateAgainstPeers, AGoodFileAtSiteOneFromNginx) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(1, NewDataFile(), "Caf\xC3\xA9 rates of today"));
  ASSERT_NO_FATAL_FAILURE(Publish(2, NewDataFile()));
  StoreNginxSites();
  std::vector<std::string> order;
  view.onEvent = [&](const std::string& event) {
    if (event.starts_with("message")) order.push_back("notice, settings " + Stored("EMail"));
    if (event == "date")
      order.push_back("date, data file " + std::string(DataFileText() == AsText(NewDataFile()) ? "new" : "old"));
  };
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "message Caf\xE9 rates of today", "date",
                                                   "panel hidden"}));
  EXPECT_EQ(order, (std::vector<std::string>{"notice, settings s1@kavrin.example", "date, data file new"}));
  EXPECT_EQ(Stored("WebSiteURL"), "http://s1.kavrin.example/");
  EXPECT_EQ(Stored("Download1"), "http://d1.s1.example/system/kuc1a.bin");
  EXPECT_EQ(Stored("Download2"), "http://d2.s1.example/system/kuc1a.bin");
  EXPECT_EQ(Stored("Download3"), "http://d3.s1.example/system/kuc1a.bin");
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"datafile.kcd"});
  EXPECT_EQ(ConvertsWith(), "Length: metre(s) inch|inches foot|feet");
  EXPECT_EQ(Log(1), kHead + kGet);
  EXPECT_EQ(Log(2), "");
  EXPECT_EQ(Log(3), "");
}

TEST_F(UpdateAgainstPeers, AFileSizeOneTooLargeMovesToSiteTwo) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(1, NewDataFile()));
  std::string tooLarge = RemoteFileOf(1);
  tooLarge[16] = static_cast<char>(tooLarge[16] + 1);
  PublishBytes(1, tooLarge);
  ASSERT_NO_FATAL_FAILURE(Publish(2, NewDataFile()));
  StoreNginxSites();
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), "date", "panel hidden"}));
  EXPECT_EQ(Stored("EMail"), "s2@kavrin.example");
  EXPECT_EQ(Log(1), kHead + kGet);
  EXPECT_EQ(Log(2), kHead + kGet);
  EXPECT_EQ(Log(3), "");
}

TEST_F(UpdateAgainstPeers, APayloadThatIsNotADataFileMovesToSiteTwoAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(1, NewDataFile()));
  // The same remote file with its payload replaced by a page of text, FileSize made to match.
  const std::string good = RemoteFileOf(1);
  std::string bad = good.substr(0, good.size() - NewDataFile().size()) + "<html>This is not a data file</html>";
  const std::uint32_t size = static_cast<std::uint32_t>(bad.size());
  for (int i = 0; i < 4; ++i) bad[16 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  PublishBytes(1, bad);
  StoreNginxSites();  // sites 2 and 3 have no file: nginx's 404 page is a silent failure too

  std::vector<std::string> atSite2;
  view.onEvent = [&](const std::string& event) {
    if (event == Progress(2)) atSite2 = {DataFileText() == AsText(OldDataFile()) ? "old" : "changed", Stored("EMail")};
  };
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3), kFailureBox,
                                                   "panel hidden"}));
  EXPECT_EQ(atSite2, (std::vector<std::string>{"old", "old@kavrin.example"}));
  EXPECT_EQ(Log(2),
            "\"HEAD /system/kuc1a.bin HTTP/1.0\" 404 \"Kavrin Unit Convertor\"\n"
            "\"GET /system/kuc1a.bin HTTP/1.0\" 404 \"Kavrin Unit Convertor\"\n");
  ExpectOldDataFileIntact();
  EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
}

TEST_F(UpdateAgainstPeers, AMissingDownload2ShowsTheRegistryMessageOnceAndTriesTheFallbackLast) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  PublishBytes(1, "RemotKUnitConv1X, a wrong magic and more than thirty bytes");
  ASSERT_NO_FATAL_FAILURE(Publish(4, NewDataFile()));
  StoreDownloadUrls({SiteUrl(1), std::nullopt, SiteUrl(3)});
  Run(SiteUrl(4));
  ASSERT_EQ(view.events.size(), 6u);
  EXPECT_EQ(view.events[2], Progress(2));
  EXPECT_TRUE(view.events[3].starts_with("message Your registry does not contain information")) << view.events[3];
  EXPECT_EQ(view.events[4], "date");
  EXPECT_EQ(Log(4), kHead + kGet);
  EXPECT_EQ(Log(3), "");  // the loop ends with the fallback
  EXPECT_EQ(Stored("EMail"), "s4@kavrin.example");
}

TEST_F(UpdateAgainstPeers, AnHttp10NotFoundEndsTheUpdateWithTheErrorBox) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(2, NewDataFile()));
  test::ScriptedServer site1({{"HTTP/1.0 404 Not Found\r\n\r\n"}, {"HTTP/1.0 404 Not Found\r\n\r\nNo such file"}});
  StoreDownloadUrls({site1.Where().Url(kPath), SiteUrl(2), SiteUrl(3)});
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "panel hidden", "raised Not Found"}));
  EXPECT_EQ(site1.Requests().size(), 2u);
  EXPECT_EQ(Log(2), "");  // site 2 is never contacted
  ExpectOldDataFileIntact();
}

// nginx answers "HTTP/1.1 404 Not Found", which the client does not take for a status line: its page is
// the body, and a page is no remote file.
TEST_F(UpdateAgainstPeers, NginxsNotFoundIsASilentFailure) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(2, NewDataFile()));
  StoreNginxSites();
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), "date", "panel hidden"}));
  EXPECT_EQ(Log(1),
            "\"HEAD /system/kuc1a.bin HTTP/1.0\" 404 \"Kavrin Unit Convertor\"\n"
            "\"GET /system/kuc1a.bin HTTP/1.0\" 404 \"Kavrin Unit Convertor\"\n");
  EXPECT_EQ(Stored("EMail"), "s2@kavrin.example");
}

TEST_F(UpdateAgainstPeers, TinyproxysOwnErrorPageIsAnErrorToo) {
  std::string problem;
  const auto proxy = test::TinyproxyServer::Start(files.Path() / "tinyproxy", 0, problem);
  ASSERT_TRUE(proxy) << problem;
  const test::RefusingPort nowhere;
  StoreDownloadUrls({nowhere.Where().Url(kPath), "http://site2.invalid/system/kuc1a.bin"});
  view.proxy = proxy->Where().Text();
  Run();
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[2], "panel hidden");
  EXPECT_TRUE(view.events[3].starts_with("raised ")) << view.events[3];
  ExpectOldDataFileIntact();
}

TEST_F(UpdateAgainstPeers, TheSameUpdateThroughTinyproxy) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(1, NewDataFile()));
  std::string problem;
  const auto proxy = test::TinyproxyServer::Start(files.Path() / "tinyproxy", 0, problem);
  ASSERT_TRUE(proxy) << problem;
  StoreNginxSites();
  view.proxy = proxy->Where().Text();
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  // nginx saw tinyproxy's requests, which carry the path alone.
  EXPECT_NE(Log(1).find("\"GET /system/kuc1a.bin HTTP/1."), std::string::npos) << Log(1);
  EXPECT_NE(proxy->Log().find(SiteUrl(1)), std::string::npos) << proxy->Log();
}

// The server goes away before the whole file has come: what came is not a remote file of its FileSize.
TEST_F(UpdateAgainstPeers, ABodyCutShortFailsItsSite) {
  const std::string whole = AsText(test::RemoteBytes(test::RemoteFile("new", NewDataFile())));
  struct Case {
    const char* what;
    std::string reply;
  };
  const Case cases[] = {
      {"closed half-way through the body", "HTTP/1.0 200 OK\r\n\r\n" + whole.substr(0, whole.size() / 2)},
      {"closed inside the strings", "HTTP/1.0 200 OK\r\n\r\n" + whole.substr(0, 40)},
      {"short of its Content-Length by one byte", "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(whole.size()) +
                                                      "\r\n\r\n" + whole.substr(0, whole.size() - 1)},
      {"closed inside the header", "HTTP/1.0 200 OK\r\nContent-Len"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.events.clear();
    test::ScriptedServer site({{"HTTP/1.0 200 OK\r\n\r\n"}, {c.reply}});
    StoreDownloadUrls({site.Where().Url(kPath), "short", "http:"});
    Run();
    EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3), kFailureBox,
                                                     "panel hidden"}));
    ExpectOldDataFileIntact();
  }
}

// Mirrors back each other up: site 1 resets the connection half-way through the file, site 2 inside its
// header; each fails silently, and nginx's good file at site 3 is taken. A site that resets the
// connection before any byte of its reply ends the update with the error box, as a refused one does.
TEST_F(UpdateAgainstPeers, ASiteThatResetsTheConnectionFailsOverToTheNext) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(3, NewDataFile()));
  const std::string whole = AsText(test::RemoteBytes(test::RemoteFile("new", NewDataFile())));
  const test::ScriptedServer::Reply head{"HTTP/1.0 200 OK\r\n\r\n"};
  test::ScriptedServer site1(
      {head, {"HTTP/1.0 200 OK\r\n\r\n" + whole.substr(0, whole.size() / 2), false, {}, false, true}});
  test::ScriptedServer site2({head, {"HTTP/1.0 200 OK\r\nContent-Le", false, {}, false, true}});
  StoreDownloadUrls({site1.Where().Url(kPath), site2.Where().Url(kPath), SiteUrl(3)});
  Run();
  EXPECT_EQ(view.events,
            (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3), "date", "panel hidden"}));
  EXPECT_EQ(site1.Requests().size(), 2u);
  EXPECT_EQ(site2.Requests().size(), 2u);
  EXPECT_EQ(Log(3), kHead + kGet);
  EXPECT_EQ(Stored("EMail"), "s3@kavrin.example");
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"datafile.kcd"});

  test::WriteText(DataFile(), AsText(OldDataFile()));
  test::ScriptedServer resetting({head, {"", false, {}, false, true}});
  StoreDownloadUrls({resetting.Where().Url(kPath), SiteUrl(3), SiteUrl(3)});
  view.events.clear();
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "panel hidden",
                                                   "raised The connection to " + resetting.Where().address +
                                                       " broke off (WinSock error 10054)"}));
  EXPECT_EQ(Log(3), kHead + kGet);  // not asked again
  ExpectOldDataFileIntact();
}

// Sites that each trickle a useless body, every byte well within the waits' limits, share one time limit
// for the whole update: it ends when that is spent, whichever site holds it then, and the later sites
// are never asked. Meanwhile the window is kept painted.
TEST_F(UpdateAgainstPeers, TricklingSitesShareTheWholeUpdatesTimeLimit) {
  using namespace std::chrono_literals;
  const test::ScriptedServer::Reply head{"HTTP/1.0 200 OK\r\n\r\n"};
  const test::ScriptedServer::Reply trickle{"HTTP/1.0 200 OK\r\n\r\nnot a remote file, slowly", false, 20ms};
  test::ScriptedServer site1({head, trickle});
  test::ScriptedServer site2({head, trickle});
  test::ScriptedServer site3({head, trickle});
  StoreDownloadUrls({site1.Where().Url(kPath), site2.Where().Url(kPath), site3.Where().Url(kPath)});
  update::UpdatePlaces places = Places();
  places.timeLimit = 900ms;  // one site's trickle takes about 0.8 seconds
  RunDataFileUpdate(view, places);
  ASSERT_GE(view.events.size(), 3u);
  EXPECT_EQ(view.events.back(), "raised The download did not end within 0.9 seconds");
  EXPECT_EQ(view.events[view.events.size() - 2], "panel hidden");
  EXPECT_EQ(site3.Requests().size(), 0u);
  // Painted about every 100 ms of the 0.9 seconds, though a byte arrives every 20 ms.
  EXPECT_GE(view.paints, 5);
  ExpectOldDataFileIntact();
}

TEST_F(UpdateAgainstPeers, AFullDiskDuringTheWriteLeavesTheOldFile) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  std::vector<data::UnitRecord> units;
  for (int i = 0; i < 255; ++i) units.push_back(test::Unit("unit " + std::to_string(i), i + 1));
  ASSERT_NO_FATAL_FAILURE(Publish(1, test::DataFileBytes({{"Many", units}, {"More", units}})));
  StoreNginxSites();
  test::WithFileSizeLimit(20 * 1024, [&] { Run(); });
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[3], "raised Cannot create file \"C:\\Kavrin\\datafile.kcd\". File too large");
  ExpectOldDataFileIntact();
}

TEST_F(UpdateAgainstPeers, AFullSmallFileSystemLeavesTheOldFile) {
  // A tmpfs of 64 KB as the program folder, where the test may mount one.
  const std::filesystem::path folder = ProgramFolder();
  std::filesystem::remove_all(folder);
  const test::TmpfsMount mounted(folder, "64k");
  if (!mounted.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.Problem();
  test::WriteText(DataFile(), AsText(OldDataFile()));
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  std::vector<data::UnitRecord> units;
  for (int i = 0; i < 255; ++i) units.push_back(test::Unit("unit " + std::to_string(i), i + 1));
  ASSERT_NO_FATAL_FAILURE(Publish(1, test::DataFileBytes({{"Many", units}, {"More", units}, {"Most", units}})));
  StoreNginxSites();
  Run();
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[3], "raised Cannot create file \"C:\\Kavrin\\datafile.kcd\". No space left on device");
  ExpectOldDataFileIntact();
}

TEST_F(UpdateAgainstPeers, AProgramFolderThatCannotBeWrittenLeavesTheOldFile) {
  // The program folder on a file system mounted read-only, where the test may mount one (root ignores
  // the modes of files and folders).
  const std::filesystem::path folder = ProgramFolder();
  std::filesystem::remove_all(folder);
  const test::TmpfsMount mounted(folder, "1m");
  if (!mounted.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.Problem();
  test::WriteText(DataFile(), AsText(OldDataFile()));
  ASSERT_EQ(test::RunProcess("/bin/mount", {"-o", "remount,ro", folder.string()}).status, 0);
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(Publish(1, NewDataFile()));
  StoreNginxSites();
  Run();
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[3], "raised Cannot create file \"C:\\Kavrin\\datafile.kcd\". Read-only file system");
  ExpectOldDataFileIntact();
}

}  // namespace
}  // namespace kuc::update
