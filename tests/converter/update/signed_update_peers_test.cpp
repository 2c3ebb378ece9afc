// The data-file update with the maker's key in the program folder, against nginx serving remote files
// and signatures that kuc-remote made: only a file whose signature verifies is taken. A refused file
// changes nothing (the old data file stays byte for byte, its addresses are never stored) and the next
// site is tried; without the key the update fetches no signature and takes files as before.
#include <gtest/gtest.h>

#include <cstring>

#include "converter/update/data_file_update.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/update/support/scripted_server.h"
#include "tests/converter/update/support/update_fixture.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/process.h"

namespace kuc::update {
namespace {

using test::AsText;
using test::NewDataFile;
using test::OldDataFile;

const std::string kKucRemote = std::string(KUC_TOOLS_DIR) + "/kuc-remote";
const std::string kPath = "/system/kuc1a.bin";
std::string Request(const char* method, const std::string& path, int status) {
  return "\"" + std::string(method) + " " + path + " HTTP/1.0\" " + std::to_string(status) +
         " \"Kavrin Unit Convertor\"\n";
}
const std::string kFileFetched = Request("HEAD", kPath, 200) + Request("GET", kPath, 200);
const std::string kBothFetched =
    kFileFetched + Request("HEAD", kPath + ".sig", 200) + Request("GET", kPath + ".sig", 200);
std::string Progress(int site) { return "progress Checking for Data File|(Site " + std::to_string(site) + " of 3)"; }
const std::string kFailureBox = "error box " + std::string(kFailureText);

class SignedUpdate : public ::testing::Test, protected test::UpdateFixture {
 protected:
  void SetUp() override {
    for (int site = 1; site <= 3; ++site) std::filesystem::create_directories(Www(site) / "system");
    std::string problem;
    nginx = test::NginxServer::Start(files.Path() / "nginx", {{"", Www(1), ""}, {"", Www(2), ""}, {"", Www(3), ""}},
                                     problem);
    ASSERT_TRUE(nginx) << problem;
    StoreDownloadUrls({SiteUrl(1), SiteUrl(2), SiteUrl(3)});
    ASSERT_NO_FATAL_FAILURE(KeyPair("maker"));
    ASSERT_NO_FATAL_FAILURE(KeyPair("stranger"));
  }

  void KeyPair(const std::string& name) {
    const test::ProcessResult made = test::RunProcess(kKucRemote, {"keygen", "-o", (files.Path() / name).string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  std::filesystem::path Key(const std::string& name, const char* extension) const {
    return files.Path() / (name + extension);
  }
  void TrustMaker() const { std::filesystem::copy_file(Key("maker", ".pub"), ProgramFolder() / "update.pub"); }

  std::filesystem::path Www(int site) const { return files.Path() / ("www" + std::to_string(site)); }
  std::filesystem::path RemoteFile(int site) const { return Www(site) / "system" / "kuc1a.bin"; }
  std::filesystem::path SignatureFile(int site) const { return Www(site) / "system" / "kuc1a.bin.sig"; }
  std::string SiteUrl(int site) const { return nginx->Site(static_cast<std::size_t>(site - 1)).Url(kPath); }
  std::string Log(int site) const { return nginx->AccessLog(static_cast<std::size_t>(site - 1)); }

  // kuc-remote build around the new data file, with addresses that name the site ("s2@kavrin.example").
  void Publish(int site, const std::vector<std::byte>& data = NewDataFile()) {
    const std::filesystem::path source = files.Path() / ("data" + std::to_string(site) + ".kcd");
    test::WriteText(source, AsText(data));
    const test::ProcessResult built =
        test::RunProcess(kKucRemote, test::RemoteBuildArguments(source, site, RemoteFile(site)));
    ASSERT_EQ(built.status, 0) << built.err;
  }
  void SignAs(const std::string& name, int site) {
    const test::ProcessResult signed_ =
        test::RunProcess(kKucRemote, {"sign", "--key", Key(name, ".key").string(), RemoteFile(site).string()});
    ASSERT_EQ(signed_.status, 0) << signed_.err;
  }

  void Run() { RunDataFileUpdate(view, Places("http://fallback.invalid/system/kuc1a.bin")); }

  void ExpectOldDataFileIntact() {
    EXPECT_EQ(DataFileText(), AsText(OldDataFile()));
    EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"datafile.kcd", "update.pub"}));
    EXPECT_EQ(ConvertsWith(), "Length: metre(s) foot|feet");
  }

  test::TemporaryFolder files;
  std::unique_ptr<test::NginxServer> nginx;
};

TEST_F(SignedUpdate, AFileSignedWithTheMakersKeyUpdates) {
  TrustMaker();
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 1));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_EQ(Stored("EMail"), "s1@kavrin.example");
  EXPECT_EQ(Stored("Download3"), "http://d3.s1.example/system/kuc1a.bin");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"datafile.kcd", "update.pub"}));
  EXPECT_EQ(Log(1), kBothFetched);  // the signature from the same site, by the same client
  EXPECT_EQ(Log(2), "");
}

// One byte of a factor changed on the way (0.3048 for the foot no more), the maker's signature of the
// file as it was kept: a file the update would take without the key is refused with it.
TEST_F(SignedUpdate, AChangedFactorWithTheOldSignatureIsRefused) {
  TrustMaker();
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 1));
  std::string file = test::ReadText(RemoteFile(1));
  const double foot = 0.3048;
  char factor[sizeof foot];
  std::memcpy(factor, &foot, sizeof foot);
  const std::size_t at = file.find(std::string(factor, sizeof factor));
  ASSERT_NE(at, std::string::npos);
  file[at + 5] = static_cast<char>(file[at + 5] ^ 0x01);
  test::WriteText(RemoteFile(1), file);

  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3), kFailureBox,
                                                   "panel hidden"}));
  EXPECT_EQ(Log(1), kBothFetched);
  ExpectOldDataFileIntact();

  // The same file is a good one but for its signature.
  std::filesystem::remove(ProgramFolder() / "update.pub");
  view.events.clear();
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_NE(ConvertsWith(), "Length: metre(s) foot|feet");
}

TEST_F(SignedUpdate, AFileWithoutASignatureIsRefused) {
  TrustMaker();
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3), kFailureBox,
                                                   "panel hidden"}));
  // nginx answers "HTTP/1.1 404", whose page is no signature.
  EXPECT_EQ(Log(1), kFileFetched + Request("HEAD", kPath + ".sig", 404) + Request("GET", kPath + ".sig", 404));
  ExpectOldDataFileIntact();
}

// Site 1 serves a well-formed file with its own addresses and a signature that is not the maker's, or
// none that could be one; site 2 the maker's. The update takes site 2's, and site 1's addresses are in
// the settings at no moment of it.
TEST_F(SignedUpdate, ABadSignatureMovesToTheNextSiteWithoutTakingTheFirstsAddresses) {
  TrustMaker();
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  ASSERT_NO_FATAL_FAILURE(Publish(2));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 2));
  ASSERT_NO_FATAL_FAILURE(SignAs("stranger", 1));
  const std::string strangers = test::ReadText(SignatureFile(1));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 1));
  const std::string makers = test::ReadText(SignatureFile(1));
  std::string flipped = makers;
  flipped[10] = static_cast<char>(flipped[10] ^ 0x80);
  struct Case {
    const char* what;
    std::string signature;
  };
  const Case cases[] = {
      {"another key's", strangers},
      {"one bit changed", flipped},
      {"cut short by a byte", makers.substr(0, 63)},
      {"a byte too many", makers + "\n"},
      {"empty", ""},
      {"far too large (beyond the signature's bound)", std::string(20000, 'x') + makers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteText(SignatureFile(1), c.signature);
    test::WriteText(DataFile(), AsText(OldDataFile()));
    StoreDownloadUrls({SiteUrl(1), SiteUrl(2), SiteUrl(3)});
    view.events.clear();
    std::vector<std::string> stored;
    view.onEvent = [&](const std::string&) { stored.push_back(Stored("EMail")); };
    Run();
    EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), "date", "panel hidden"}));
    EXPECT_EQ(stored, (std::vector<std::string>{"old@kavrin.example", "old@kavrin.example", "old@kavrin.example",
                                                "s2@kavrin.example", "s2@kavrin.example"}));
    EXPECT_EQ(Stored("Download1"), "http://d1.s2.example/system/kuc1a.bin");
    EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"datafile.kcd", "update.pub"}));
  }
}

// An old file of the maker's, served again with its own valid signature, would take the data back to 2020
// and store its addresses: it fails its site silently. Site 2's file of a later date than the data in use
// is taken.
TEST_F(SignedUpdate, AnOlderSignedFileIsRefusedAndANewerOneTaken) {
  TrustMaker();
  const double inUse = 44809.0;  // 5 September 2022
  test::WriteText(DataFile(), AsText(test::Dated(OldDataFile(), inUse)));
  ASSERT_NO_FATAL_FAILURE(Publish(1, test::Dated(NewDataFile(), 43905.0)));  // 15 March 2020
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 1));
  const std::vector<std::byte> newer = test::Dated(NewDataFile(), inUse + 30);
  ASSERT_NO_FATAL_FAILURE(Publish(2, newer));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 2));
  std::vector<std::string> stored;
  view.onEvent = [&](const std::string&) { stored.push_back(Stored("EMail")); };
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), "date", "panel hidden"}));
  EXPECT_EQ(stored, (std::vector<std::string>{"old@kavrin.example", "old@kavrin.example", "old@kavrin.example",
                                              "s2@kavrin.example", "s2@kavrin.example"}));
  EXPECT_EQ(Log(1), kBothFetched);
  EXPECT_EQ(DataFileText(), AsText(newer));
  EXPECT_EQ(Stored("Download1"), "http://d1.s2.example/system/kuc1a.bin");
}

// "HTTP/1.0 404" for the signature, which the client raises for a file: for a signature it is a missing
// one, and the update goes on to the next site.
TEST_F(SignedUpdate, AnHttp10NotFoundForTheSignatureIsASilentFailure) {
  TrustMaker();
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  ASSERT_NO_FATAL_FAILURE(Publish(2));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 2));
  const std::string file = test::ReadText(RemoteFile(1));
  test::ScriptedServer site1({{"HTTP/1.0 200 OK\r\n\r\n"},
                              {"HTTP/1.0 200 OK\r\n\r\n" + file},
                              {"HTTP/1.0 404 Not Found\r\n\r\n"},
                              {"HTTP/1.0 404 Not Found\r\n\r\nNo such file"}});
  StoreDownloadUrls({site1.Where().Url(kPath), SiteUrl(2), SiteUrl(3)});
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), "date", "panel hidden"}));
  const std::vector<std::string> requests = site1.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_TRUE(requests[3].starts_with("GET /system/kuc1a.bin.sig HTTP/1.0\r\n")) << requests[3];
  EXPECT_EQ(Stored("EMail"), "s2@kavrin.example");
}

// A key file that is there but is not a key (cut short, longer, empty, a folder) refuses every file: a key once put in
// place is never passed over.
TEST_F(SignedUpdate, AnUnreadableKeyFileRefusesEveryFile) {
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 1));
  const std::string key = test::ReadText(Key("maker", ".pub"));
  for (const std::string& broken : {key.substr(0, 31), key + "\n", std::string()}) {
    SCOPED_TRACE(broken.size());
    test::WriteText(ProgramFolder() / "update.pub", broken);
    view.events.clear();
    Run();
    EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3), kFailureBox,
                                                     "panel hidden"}));
    ExpectOldDataFileIntact();
  }
  std::filesystem::remove(ProgramFolder() / "update.pub");
  std::filesystem::create_directory(ProgramFolder() / "update.pub");
  view.events.clear();
  Run();
  EXPECT_EQ(view.events.at(4), kFailureBox);
  ExpectOldDataFileIntact();
}

TEST_F(SignedUpdate, WithoutTheKeyNoSignatureIsFetchedAndAFileUpdatesAsBefore) {
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_EQ(Log(1), kFileFetched);
}

TEST_F(SignedUpdate, TheSignatureComesThroughTheSameProxy) {
  TrustMaker();
  ASSERT_NO_FATAL_FAILURE(Publish(1));
  ASSERT_NO_FATAL_FAILURE(SignAs("maker", 1));
  std::string problem;
  const auto proxy = test::TinyproxyServer::Start(files.Path() / "tinyproxy", 0, problem);
  ASSERT_TRUE(proxy) << problem;
  view.proxy = proxy->Where().Text();
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  EXPECT_NE(proxy->Log().find(SiteUrl(1) + ".sig"), std::string::npos) << proxy->Log();
}

}  // namespace
}  // namespace kuc::update
