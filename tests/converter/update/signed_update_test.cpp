// The signed update over a network in memory: where the program looks for the maker's key, and that a
// failure of the transfer itself while the signature is fetched ends the update as a failure of the
// file's own transfer does, where a missing or wrong signature only fails its site.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "files/paths.h"
#include "net/memory_network.h"
#include "support/update_fixture.h"
#include "update/data_file_update.h"
#include "update/update_signature.h"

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

  void ServeFile() {
    network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"));
    network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n" + AsText(file)));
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
  network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"));
  network.peers.push_back(MemoryNetwork::Peer::ResetAfter("HTTP/1.0 200 OK\r\n\r\n" + signatureText.substr(0, 20)));
  Run();
  ASSERT_EQ(view.events.size(), 4u);
  EXPECT_EQ(view.events[2], "panel hidden");
  EXPECT_TRUE(view.events[3].starts_with("raised The connection to site1.example broke off")) << view.events[3];
  EXPECT_EQ(DataFileText(), AsText(OldDataFile()));
  EXPECT_EQ(Stored("EMail"), "old@kavrin.example");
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
