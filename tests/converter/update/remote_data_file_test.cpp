// The remote data file's layout, from the encoder and from kuc-remote, and kuc-remote fetch as a whole
// program against a scripted server.
#include "converter/update/remote_data_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/converter/update/support/loopback.h"
#include "tests/converter/update/support/scripted_server.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/process.h"

namespace kuc::update {
namespace {

// The tool runs as a program of its own, so it has to be built into KUC_TOOLS_DIR before these
// tests start.
const std::string kKucRemote = std::string(KUC_TOOLS_DIR) + "/kuc-remote";

std::string AsText(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::byte> AsBytes(const std::string& text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  return std::vector<std::byte>(first, first + text.size());
}

TEST(RemoteDataFile, HasItsLayout) {
  const RemoteDataFile file{
      "ann@example.com",          "http://www.example.com", "http://a/system/kuc1a.bin", "", "d3", "Caf\xE9 rates", "",
      AsBytes("KUnitConvData...")};
  const auto bytes = EncodeRemoteDataFile(file);
  ASSERT_TRUE(bytes) << bytes.error();
  // The size field holds the whole file's length, least significant byte first: 16 bytes of magic
  // and version, 4 of size, 7 length bytes, 74 characters and 16 of payload make 117, or 0x75. An
  // empty string is still one zero byte, written as std::string(1, '\0') because a "\0" literal
  // appended as a C string would add nothing.
  const std::string expected = std::string("RemotKUnitConv1a") + std::string("\x75\0\0\0", 4) + "\x0F" +
                               "ann@example.com" + "\x16" + "http://www.example.com" + "\x19" +
                               "http://a/system/kuc1a.bin" + std::string(1, '\0') + "\x02" + "d3" + "\x0A" +
                               "Caf\xE9 rates" + std::string(1, '\0') + "KUnitConvData...";
  EXPECT_EQ(AsText(*bytes), expected);
  EXPECT_EQ(bytes->size(), 117u);
}

TEST(RemoteDataFile, TheSmallestFileAndTheLongestString) {
  RemoteDataFile file;
  // With all seven strings empty the file is 20 + 7 + 4 = 31 bytes, 0x1F. The payload need not be
  // a data file, since the encoder does not look into it.
  file.payload = AsBytes("1234");
  const auto smallest = EncodeRemoteDataFile(file);
  ASSERT_TRUE(smallest);
  EXPECT_EQ(smallest->size(), 31u);  // one more than a body the update refuses
  EXPECT_EQ(AsText(*smallest), std::string("RemotKUnitConv1a\x1F\0\0\0", 20) + std::string(7, '\0') + "1234");

  // The length is a single byte, so 255 characters fit and 256 do not. The long notice stays in
  // place for the second try, and the message still names Download2 alone.
  file.notice = std::string(255, 'n');
  EXPECT_TRUE(EncodeRemoteDataFile(file));
  file.download2 = std::string(256, 'u');
  const auto tooLong = EncodeRemoteDataFile(file);
  ASSERT_FALSE(tooLong);
  EXPECT_EQ(tooLong.error(), "Download2 is longer than 255 bytes");
}

TEST(RemoteDataFile, ItsDecoderReadsBackWhatTheEncoderWrote) {
  // The second file has 27 + 7 * 255 + 70000 = 71812 bytes, so its length needs a third byte of
  // the size field. Its strings differ by letter, which would show two fields swapped.
  const std::vector<RemoteDataFile> files = {
      {"ann@example.com", "http://www.example.com", "http://a/system/kuc1a.bin", "", "d3", "Caf\xE9 rates", "r",
       AsBytes("KUnitConvData...")},
      {std::string(255, 'e'), std::string(255, 'w'), std::string(255, '1'), std::string(255, '2'),
       std::string(255, '3'), std::string(255, 'n'), std::string(255, 'r'),
       std::vector<std::byte>(70000, std::byte{7})},
      {"", "", "", "", "", "", "", AsBytes("1234")},
      {"", "", "", "", "", "", "", AsBytes("")},  // 27 bytes: too short to be taken
  };
  for (const RemoteDataFile& file : files) {
    const auto bytes = EncodeRemoteDataFile(file);
    ASSERT_TRUE(bytes);
    const auto decoded = DecodeRemoteDataFile(*bytes);
    // The encoder also writes files too short for the decoder, so the expected outcome follows
    // from the encoded size and the table needs no flag for it.
    if (bytes->size() <= kRemoteTooShort) {
      ASSERT_FALSE(decoded);
      EXPECT_EQ(decoded.error(), RemoteFileProblem::TooShort);
      continue;
    }
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->eMail, file.eMail);
    EXPECT_EQ(decoded->webSiteURL, file.webSiteURL);
    EXPECT_EQ(decoded->download1, file.download1);
    EXPECT_EQ(decoded->download2, file.download2);
    EXPECT_EQ(decoded->download3, file.download3);
    EXPECT_EQ(decoded->notice, file.notice);
    EXPECT_EQ(decoded->remark, file.remark);
    EXPECT_EQ(decoded->payload, file.payload);
  }
}

TEST(RemoteDataFile, ItsDecoderNeverReadsPastTheBytes) {
  // The header announces 31 bytes and takes 20 itself, which leaves 11 for the strings and their
  // length bytes.
  const std::string header = std::string("RemotKUnitConv1a\x1F\0\0\0", 20);
  struct Case {
    const char* what;
    std::string bytes;
    RemoteFileProblem problem;
  };
  // Each row breaks one rule and keeps to those tested before it; the 30-byte file even states its
  // right size. A size with its top bit set would be negative as a signed 32-bit number. In the
  // last two rows a length of 5 meets only 4 bytes, and a sixth string that takes the final 5
  // bytes leaves none for the seventh's length.
  const Case cases[] = {
      {"30 bytes", std::string("RemotKUnitConv1a\x1E\0\0\0", 20) + std::string(10, '\0'), RemoteFileProblem::TooShort},
      {"another magic", "remotKUnitConv1a" + header.substr(16) + std::string(11, '\0'), RemoteFileProblem::BadMagic},
      {"FileSize 32 for 31 bytes", std::string("RemotKUnitConv1a\x20\0\0\0", 20) + std::string(11, '\0'),
       RemoteFileProblem::WrongFileSize},
      {"FileSize with its sign set", std::string("RemotKUnitConv1a\x1F\0\0\x80", 20) + std::string(11, '\0'),
       RemoteFileProblem::WrongFileSize},
      {"the first string runs past the end", header + "\xFF" + std::string(10, 'x'), RemoteFileProblem::StringPastEnd},
      {"the last string one byte too long", header + std::string(6, '\0') + "\x05" + "abcd",
       RemoteFileProblem::StringPastEnd},
      {"no room for the last length byte", header + std::string(5, '\0') + "\x05" + "abcde",
       RemoteFileProblem::StringPastEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This tests the table itself: a miscounted literal would be refused for its size and never
    // reach the rule it stands for. Comparing with a std::string compares the texts, not the
    // pointers.
    ASSERT_EQ(c.what == std::string("30 bytes") ? 30u : 31u, c.bytes.size());
    // A copy of exactly the bytes, so that a read beyond them shows under the address sanitizer.
    const std::vector<std::byte> exact = AsBytes(c.bytes);
    const auto decoded = DecodeRemoteDataFile(exact);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), c.problem);
  }
  // Six empty strings, a length byte and 4 characters fill the 11 bytes exactly. The decoder takes
  // an empty payload; whether a payload is a usable data file is not its concern.
  const auto exactFit = DecodeRemoteDataFile(AsBytes(header + std::string(6, '\0') + "\x04" + "abcd"));
  ASSERT_TRUE(exactFit);
  EXPECT_EQ(exactFit->remark, "abcd");
  EXPECT_TRUE(exactFit->payload.empty());
}

class KucRemoteTool : public ::testing::Test {
 protected:
  test::TemporaryFolder folder;
  std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
};

TEST_F(KucRemoteTool, BuildsTheRemoteFileAroundADataFile) {
  const std::vector<std::byte> data =
      test::DataFileBytes({{"Length", {test::Unit("metre(s)"), test::Unit("foot|feet", 0.3048)}}});
  test::WriteText(Path("datafile.kcd"), AsText(data));
  // The é of the notice reaches the tool as two bytes of UTF-8, and the tool has to turn it into
  // the single byte \xE9 that the file holds.
  const test::ProcessResult built =
      test::RunProcess(kKucRemote, {"build", "--datafile", Path("datafile.kcd"), "--email", "ann@example.com",
                                    "--website", "http://www.example.com", "--download1", "http://a/system/kuc1a.bin",
                                    "--download2", "http://b/system/kuc1a.bin", "--download3",
                                    "http://c/system/kuc1a.bin", "--notice", "Café", "-o", Path("kuc1a.bin")});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string file = test::ReadText(Path("kuc1a.bin"));
  // HasItsLayout pins the encoder's output byte by byte, so comparing with the encoder is enough
  // to show that each option lands in its field.
  const auto expected =
      EncodeRemoteDataFile({"ann@example.com", "http://www.example.com", "http://a/system/kuc1a.bin",
                            "http://b/system/kuc1a.bin", "http://c/system/kuc1a.bin", "Caf\xE9", "", data});
  ASSERT_TRUE(expected);
  EXPECT_EQ(file, AsText(*expected));  // the notice in Windows-1252, no remark, the data file to the end
}

TEST_F(KucRemoteTool, RefusesWhatWouldMakeABadFile) {
  test::WriteText(Path("not-data.kcd"), "not a data file");
  // This is all that build requires except --datafile, so that each run adds only what it is
  // about.
  const std::vector<std::string> common = {"--email",     "e", "--website",   "w", "--download1", "1",
                                           "--download2", "2", "--download3", "3", "-o",          Path("out.bin")};
  auto build = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"build"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), common.begin(), common.end());
    return test::RunProcess(kKucRemote, arguments);
  };
  const test::ProcessResult notData = build({"--datafile", Path("not-data.kcd")});
  // Status 2 stands for a file that cannot be used and status 1 for a wrong command line; an
  // overlong notice counts as the latter.
  EXPECT_EQ(notData.status, 2);
  EXPECT_NE(notData.err.find("not-data.kcd"), std::string::npos) << notData.err;

  test::WriteText(Path("datafile.kcd"), AsText(test::DataFileBytes({{"Length", {test::Unit("metre(s)")}}})));
  const test::ProcessResult longNotice = build({"--datafile", Path("datafile.kcd"), "--notice", std::string(256, 'n')});
  EXPECT_EQ(longNotice.status, 1);
  EXPECT_NE(longNotice.err.find("Notice is longer than 255 bytes"), std::string::npos) << longNotice.err;

  const test::ProcessResult missing = test::RunProcess(kKucRemote, {"build", "--datafile", Path("datafile.kcd")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("build needs --email"), std::string::npos) << missing.err;
  // The first two runs name out.bin as their output, and a refused build must leave nothing there.
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

TEST_F(KucRemoteTool, ChecksARemoteFileAsTheUpdateWould) {
  const std::vector<std::byte> data = test::DataFileBytes(
      {{"Length", {test::Unit("metre(s)"), test::Unit("foot|feet", 0.3048)}}, {"Mass", {test::Unit("kilogram(s)")}}});
  const RemoteDataFile file{
      "ann@example.com", "http://www.example.com", "http://a/system/kuc1a.bin", "", "d3", "Caf\xE9", "by hand", data};
  const auto bytes = EncodeRemoteDataFile(file);
  ASSERT_TRUE(bytes);
  test::WriteText(Path("kuc1a.bin"), AsText(*bytes));
  const test::ProcessResult checked = test::RunProcess(kKucRemote, {"check", Path("kuc1a.bin")});
  ASSERT_EQ(checked.status, 0) << checked.err;
  // The text is compared whole, blanks included: an empty Download2 prints its label with no
  // padding after it, and the notice comes back as UTF-8. Units are counted over both categories,
  // 2 + 1 = 3.
  EXPECT_EQ(checked.out, "FileSize    " + std::to_string(bytes->size()) +
                             "\n"
                             "EMail       ann@example.com\n"
                             "WebSiteURL  http://www.example.com\n"
                             "Download1   http://a/system/kuc1a.bin\n"
                             "Download2\n"
                             "Download3   d3\n"
                             "Notice      Café\n"
                             "Remark      by hand\n"
                             "Payload     " +
                             std::to_string(data.size()) +
                             " bytes, version 1a, updated 2022-09-05, 2 categories, 3 units\n");

  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  std::string zeroFactor = AsText(*EncodeRemoteDataFile(
      {"", "", "", "", "", "", "", test::DataFileBytes({{"Length", {test::Unit("nothing", 0)}}})}));
  // The encoder wraps a bad payload without complaint, so these files are sound on the outside and
  // are refused only once check looks into the data file.
  const auto remote = [](const std::vector<std::byte>& payload) {
    return AsText(*EncodeRemoteDataFile({"", "", "", "", "", "", "", payload}));
  };
  const Case cases[] = {
      {"cut short", AsText(*bytes).substr(0, bytes->size() - 1), "the file's FileSize is not its size"},
      {"tiny", "RemotKUnitConv1a", "the file is 30 bytes or shorter"},
      {"a factor of 0", zeroFactor,
       "category \"Length\", unit \"nothing\": the factor 0 is not a positive number from 1e-300 to 1e+300"},
      {"a factor of 1e308", remote(test::DataFileBytes({{"Length", {test::Unit("far", 1e308)}}})),
       "category \"Length\", unit \"far\": the factor 1e+308 is not a positive number from 1e-300 to 1e+300"},
      {"a category with no unit", remote(test::DataFileBytes({{"Length", {test::Unit("metre(s)")}}, {"Empty", {}}})),
       "category \"Empty\" holds no unit"},
      {"no category", remote(test::DataFileBytes({})), "the data file holds no category"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteText(Path("bad.bin"), c.bytes);
    const test::ProcessResult refused = test::RunProcess(kKucRemote, {"check", Path("bad.bin")});
    EXPECT_EQ(refused.status, 2);
    // The listing must not begin before the file has passed, so the output stays empty and the
    // reason stands alone on the error stream.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "kuc-remote: " + Path("bad.bin") + ": " + c.reason + "\n");
  }
  EXPECT_EQ(test::RunProcess(kKucRemote, {"check", Path("missing.bin")}).status, 2);
  EXPECT_EQ(test::RunProcess(kKucRemote, {"check"}).status, 1);
}

TEST_F(KucRemoteTool, FetchesWithTheConvertersClient) {
  // The client sends HEAD first and then GET, so the server needs one scripted reply for each, in
  // that order. The CR LF inside the body must reach the file unchanged.
  test::ScriptedServer server({{"HTTP/1.0 200 OK\r\n\r\n"}, {"HTTP/1.0 200 OK\r\n\r\nfile\r\nbytes"}});
  const test::ProcessResult fetched =
      test::RunProcess(kKucRemote, {"fetch", server.Where().Url("/system/kuc1a.bin"), "-o", Path("got.bin")});
  ASSERT_EQ(fetched.status, 0) << fetched.err;
  EXPECT_EQ(test::ReadText(Path("got.bin")), "file\r\nbytes");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1], "GET /system/kuc1a.bin HTTP/1.0\r\nUser-Agent: Kavrin Unit Convertor\r\n\r\n");

  const test::ScriptedServer proxy({{"HTTP/1.0 404 Not Found\r\n\r\n"}, {"HTTP/1.0 404 Not Found\r\n\r\n"}});
  const test::ProcessResult failed = test::RunProcess(
      kKucRemote, {"fetch", "http://www.example.com/x", "--proxy", proxy.Where().Text(), "-o", Path("none.bin")});
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.err, "kuc-remote: Not Found\n");
  EXPECT_FALSE(std::filesystem::exists(Path("none.bin")));
  // Through a proxy the request line carries the whole URL, not just the path as above. The 37
  // characters compared stop before the minor version digit, which is left open.
  EXPECT_EQ(proxy.Requests()[0].substr(0, 37), "HEAD http://www.example.com/x HTTP/1.");

  // A body that the server breaks off half-way is no file to write.
  const test::ScriptedServer resetting(
      {{"HTTP/1.0 200 OK\r\n\r\n"}, {"HTTP/1.0 200 OK\r\n\r\nthe first half", false, {}, false, true}});
  // The reply gives no Content-Length, so in HTTP/1.0 the body lasts until the connection closes,
  // and only the kind of close tells a whole file from a cut one. The reset, WinSock's 10054,
  // comes after the HEAD has succeeded and part of the body has been sent.
  const test::ProcessResult cut =
      test::RunProcess(kKucRemote, {"fetch", resetting.Where().Url("/a"), "-o", Path("cut.bin")});
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.err, "kuc-remote: the connection to " + resetting.Where().address +
                         " broke off before the reply ended (WinSock error 10054)\n");
  EXPECT_FALSE(std::filesystem::exists(Path("cut.bin")));
}

}  // namespace
}  // namespace kuc::update
