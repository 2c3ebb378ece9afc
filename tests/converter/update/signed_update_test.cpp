// The signed update over a network in memory: where the program looks for the maker's key; that only a
// file whose signature is the key's over its very bytes is taken, and only when its data is no older than
// the data file in use, every other failing its site silently with nothing written and no address taken;
// and that a failure of the transfer itself while the signature is fetched ends the update as a failure
// of the file's own transfer does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "converter/update/data_file_update.h"
#include "converter/update/update_signature.h"
#include "platform/files/paths.h"
#include "platform/net/memory_network.h"
#include "tests/converter/update/support/update_fixture.h"
#include "tests/support/data_file_builder.h"

namespace kuc::update {
namespace {

using net::Ipv4Address;
using net::MemoryNetwork;
using test::AsText;
using test::NewDataFile;
using test::OldDataFile;

const std::string kSite1 = "http://site1.example/system/kuc1a.bin";
const std::string kSite2 = "http://site2.example/system/kuc1a.bin";
std::string Progress(int site) { return "progress Checking for Data File|(Site " + std::to_string(site) + " of 3)"; }

TEST(UpdatePlaces, TheMakersKeyIsUpdatePubInTheProgramFolder) {
  const UpdatePlaces places = DefaultUpdatePlaces();
  EXPECT_EQ(places.publicKeyPath, files::InProgramFolder("update.pub"));
  EXPECT_EQ(files::FolderOf(places.publicKeyPath), files::FolderOf(places.dataFilePath));
}

class SignedUpdateInMemory : public ::testing::Test, protected test::UpdateFixture {
 protected:
  SignedUpdateInMemory() {
    network.hosts = {{"site1.example", Ipv4Address{{10, 0, 0, 1}}}, {"site2.example", Ipv4Address{{10, 0, 0, 2}}}};
    const auto made = GenerateKeyPair();
    EXPECT_TRUE(made);
    pair = *made;
    prefix.Write("drive_c/Kavrin/update.pub", AsText(std::as_bytes(std::span(pair.publicKey.bytes))));
    file = test::RemoteBytes(test::RemoteFile("new", NewDataFile()));
    const auto signature = Sign(pair.secretKey, file);
    EXPECT_TRUE(signature);
    signatureText = AsText(std::as_bytes(std::span(signature->bytes)));
  }

  void ServeFile() { Serve(AsText(file)); }
  // The HEAD's and the GET's answers of one transfer, the GET's with this body.
  void Serve(const std::string& body) {
    network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"));
    network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n" + body));
  }
  // A site's remote file around the payload, with addresses of the tag, and the maker's signature of it.
  void ServeSigned(const std::string& tag, const std::vector<std::byte>& payload) {
    const std::vector<std::byte> bytes = test::RemoteBytes(test::RemoteFile(tag, payload));
    Serve(AsText(bytes));
    Serve(SignatureOf(bytes));
  }
  std::string SignatureOf(std::span<const std::byte> bytes) const {
    const auto signature = Sign(pair.secretKey, bytes);
    EXPECT_TRUE(signature);
    return signature ? AsText(std::as_bytes(std::span(signature->bytes))) : std::string();
  }
  void Restart() {
    network.peers.clear();
    network.connections.clear();
    view.events.clear();
    prefix.Write("drive_c/Kavrin/datafile.kcd", AsText(OldDataFile()));
    StoreDownloadUrls({kSite1, kSite2});
  }

  void Run() { RunDataFileUpdate(view, Places(), network); }

  MemoryNetwork network;
  KeyPair pair;
  std::vector<std::byte> file;
  std::string signatureText;
};

TEST_F(SignedUpdateInMemory, ASignatureServedWithHttp10Updates) {
  StoreDownloadUrls({kSite1, kSite2});
  ServeFile();
  network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"));
  network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n" + signatureText, 7));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  ASSERT_EQ(network.connections.size(), 4u);
  EXPECT_TRUE(network.SentOn(3).starts_with("GET /system/kuc1a.bin.sig HTTP/1.0\r\n")) << network.SentOn(3);
}

TEST_F(SignedUpdateInMemory, ATransferErrorWhileTheSignatureComesEndsTheUpdate) {
  StoreDownloadUrls({kSite1, kSite2});
  ServeFile();
  network.peers.push_back(MemoryNetwork::Peer::Refusing({false, 10061}));
  Run();
  EXPECT_EQ(view.events,
            (std::vector<std::string>{"panel shown", Progress(1), "panel hidden", "raised Error creating socket"}));
  EXPECT_EQ(DataFileText(), AsText(OldDataFile()));
  EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
}

// Site 1's file is well formed and would be taken without the key; its signature is not the key's over
// it, or none that could be one. Site 1 fails without a word, its addresses are in the settings at no
// moment, and site 2's signed file is taken.
TEST_F(SignedUpdateInMemory, AFileWhoseSignatureIsNotTheKeysOverItFailsItsSite) {
  const auto stranger = GenerateKeyPair();
  ASSERT_TRUE(stranger);
  const std::vector<std::byte> site1 = test::RemoteBytes(test::RemoteFile("one", NewDataFile()));
  const auto strangers = Sign(stranger->secretKey, site1);
  ASSERT_TRUE(strangers);
  const std::string makers = SignatureOf(site1);
  std::string flipped = makers;
  flipped[10] = static_cast<char>(flipped[10] ^ 0x01);
  std::string changedFile = AsText(site1);
  changedFile.back() = static_cast<char>(changedFile.back() ^ 0x01);  // the payload's last byte
  struct Case {
    const char* what;
    std::string file;
    std::vector<MemoryNetwork::Peer> signature;
  };
  const auto answered = [](const std::string& reply) {
    return std::vector<MemoryNetwork::Peer>{MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"),
                                            MemoryNetwork::Peer::Replying(reply)};
  };
  const Case cases[] = {
      {"another key's", AsText(site1),
       answered("HTTP/1.0 200 OK\r\n\r\n" + AsText(std::as_bytes(std::span(strangers->bytes))))},
      {"one bit of it changed", AsText(site1), answered("HTTP/1.0 200 OK\r\n\r\n" + flipped)},
      {"the maker's, of the file before a byte changed", changedFile, answered("HTTP/1.0 200 OK\r\n\r\n" + makers)},
      {"cut short by a byte", AsText(site1), answered("HTTP/1.0 200 OK\r\n\r\n" + makers.substr(0, 63))},
      {"a byte too many", AsText(site1), answered("HTTP/1.0 200 OK\r\n\r\n" + makers + "x")},
      {"none: HTTP/1.0 404", AsText(site1), answered("HTTP/1.0 404 Not Found\r\n\r\n")},
      {"broken off half-way",
       AsText(site1),
       {MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"),
        MemoryNetwork::Peer::ResetAfter("HTTP/1.0 200 OK\r\n\r\n" + makers.substr(0, 20))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Serve(c.file);
    network.peers.insert(network.peers.end(), c.signature.begin(), c.signature.end());
    ServeSigned("two", NewDataFile());
    std::vector<std::string> stored;
    view.onEvent = [&](const std::string&) { stored.push_back(Stored("EMail")); };
    Run();
    EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), "date", "panel hidden"}));
    EXPECT_EQ(stored, (std::vector<std::string>{"old@kavrin.example", "old@kavrin.example", "old@kavrin.example",
                                                "two@kavrin.example", "two@kavrin.example"}));
    EXPECT_EQ(network.connections.size(), 8u);
    EXPECT_EQ(DataFileText(), AsText(NewDataFile()));
  }
}

// A signed file whose data is older than the data in use is an old file of the maker's served again: its
// site fails silently, nothing is written and its addresses are not taken. The same date again, or a
// later one, is taken; so is any file when the data in use is not a usable data file.
TEST_F(SignedUpdateInMemory, ASignedFileOlderThanTheDataInUseFailsItsSite) {
  const double inUse = 44809.0;  // 5 September 2022
  struct Case {
    const char* what;
    std::string dataInUse;
    double offered;
    bool taken;
  };
  const Case cases[] = {
      {"a day older", AsText(test::Dated(OldDataFile(), inUse)), inUse - 1, false},
      {"an hour older", AsText(test::Dated(OldDataFile(), inUse)), inUse - 1.0 / 24, false},
      {"two years older", AsText(test::Dated(OldDataFile(), inUse)), inUse - 730, false},
      {"the same date", AsText(test::Dated(OldDataFile(), inUse)), inUse, true},
      {"a day newer", AsText(test::Dated(OldDataFile(), inUse)), inUse + 1, true},
      {"older than a data file that is not usable", AsText(test::Dated(OldDataFile(), inUse)).substr(0, 100),
       inUse - 730, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StoreDownloadUrls({kSite1, "short", "http:"});  // sites 2 and 3 fail without a connection
    prefix.Write("drive_c/Kavrin/datafile.kcd", c.dataInUse);
    const std::vector<std::byte> offered = test::Dated(NewDataFile(), c.offered);
    ServeSigned("one", offered);
    Run();
    if (c.taken) {
      EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
      EXPECT_EQ(DataFileText(), AsText(offered));
      EXPECT_EQ(Stored("EMail"), "one@kavrin.example");
    } else {
      EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), Progress(2), Progress(3),
                                                       "error box " + std::string(kFailureText), "panel hidden"}));
      EXPECT_EQ(DataFileText(), c.dataInUse);
      EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
      EXPECT_EQ(Stored("Download1"), kSite1);
    }
  }

  // Without the key nothing is refused for its date: the older file is taken, as a file always was.
  std::filesystem::remove(ProgramFolder() / "update.pub");
  Restart();
  prefix.Write("drive_c/Kavrin/datafile.kcd", AsText(test::Dated(OldDataFile(), inUse)));
  Serve(AsText(test::RemoteBytes(test::RemoteFile("one", test::Dated(NewDataFile(), inUse - 730)))));
  Run();
  EXPECT_EQ(view.events, (std::vector<std::string>{"panel shown", Progress(1), "date", "panel hidden"}));
  EXPECT_EQ(Stored("EMail"), "one@kavrin.example");
}

// On a system-wide installation the update writes the user's own copy, which does not exist yet, while
// the program folder's file is in use: an offered file is dated against the file in use.
TEST_F(SignedUpdateInMemory, AnOlderFileIsRefusedAlsoWhenTheUpdateWritesAnotherFile) {
  const double inUse = 44809.0;
  UpdatePlaces places = Places();
  places.dataFileInUse = places.dataFilePath;
  places.dataFilePath = "C:\\Kavrin\\copy\\datafile.kcd";
  std::filesystem::create_directories(ProgramFolder() / "copy");
  for (const double offered : {inUse - 730, inUse + 1}) {
    Restart();
    StoreDownloadUrls({kSite1, "short", "http:"});
    prefix.Write("drive_c/Kavrin/datafile.kcd", AsText(test::Dated(OldDataFile(), inUse)));
    ServeSigned("one", test::Dated(NewDataFile(), offered));
    RunDataFileUpdate(view, places, network);
    EXPECT_EQ(std::filesystem::exists(ProgramFolder() / "copy" / "datafile.kcd"), offered > inUse) << offered;
  }
}

// A key put there that is no file to read (a link that leads nowhere, or to a device; a pipe) is a key
// that cannot be used, never the absence of one: no site's file is taken, signed or not.
TEST_F(SignedUpdateInMemory, AKeyNameThatIsNoFileRefusesEveryFile) {
  namespace fs = std::filesystem;
  const fs::path key = ProgramFolder() / "update.pub";
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a link that leads nowhere", [&] { fs::create_symlink(ProgramFolder() / "gone.pub", key); }},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", key); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(key.c_str(), 0600), 0); }},
  };
  StoreDownloadUrls({kSite1, kSite2});
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    fs::remove(key);
    make();
    network.peers.clear();
    network.connections.clear();
    ServeFile();
    ServeFile();
    view.events.clear();
    Run();
    EXPECT_EQ(DataFileText(), AsText(OldDataFile()));
    EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
  }
}

}  // namespace
}  // namespace kuc::update
