// The signature of a remote file: its readers take exactly their sizes, a signature verifies over the
// very bytes it was made for and no others, and kuc-remote keygen, sign and verify make and check the
// files the update reads.
#include "converter/update/update_signature.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "converter/update/sodium_library.h"
#include "tests/converter/update/support/loopback.h"
#include "tests/support/process.h"

namespace kuc::update {
namespace {

// The tool runs as a process of its own, so the tests below see its exit status, output and files
// just as a caller would.
const std::string kKucRemote = std::string(KUC_TOOLS_DIR) + "/kuc-remote";

// Copies by the string's size rather than up to a terminator, so zero bytes inside a key or a
// signature survive the conversion.
std::vector<std::byte> Bytes(const std::string& text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  return {first, first + text.size()};
}

TEST(UpdateSignature, EachReaderTakesExactlyItsSize) {
  struct Case {
    std::size_t size;
    const char* publicKey;  // the problem, or "" when taken
    const char* signature;
  };
  // The sizes lie on and beside the two accepted ones, so 32 passes as a key and fails as a
  // signature, while 64 does the opposite. Size 1 also checks the singular "byte" in the message.
  const Case cases[] = {
      {0, "the public key is 0 bytes, not 32", "the signature is 0 bytes, not 64"},
      {1, "the public key is 1 byte, not 32", "the signature is 1 byte, not 64"},
      {31, "the public key is 31 bytes, not 32", "the signature is 31 bytes, not 64"},
      {32, "", "the signature is 32 bytes, not 64"},
      {33, "the public key is 33 bytes, not 32", "the signature is 33 bytes, not 64"},
      {63, "the public key is 63 bytes, not 32", "the signature is 63 bytes, not 64"},
      {64, "the public key is 64 bytes, not 32", ""},
      {65, "the public key is 65 bytes, not 32", "the signature is 65 bytes, not 64"},
      {1 << 20, "the public key is 1048576 bytes, not 32", "the signature is 1048576 bytes, not 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The readers judge size alone, so a filler that is no real key or signature is still taken at
    // the right length.
    const std::vector<std::byte> bytes(c.size, std::byte{0x5A});
    const auto key = ReadPublicKey(bytes);
    // A taken value is compared as an empty string, so a single comparison covers both outcomes
    // and a wrong refusal prints its message.
    EXPECT_EQ(key ? "" : key.error(), c.publicKey);
    const auto signature = ReadSignature(bytes);
    EXPECT_EQ(signature ? "" : signature.error(), c.signature);
  }
}

// Looks through the process's own memory map, where Linux lists each mapped library by its path. A
// library opened at run time therefore shows up as well as one linked in.
bool SodiumIsLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("libsodium") != std::string::npos) return true;
  }
  return false;
}

// The library is loaded at the first signature, not with the program (checked in a process of its own,
// which no earlier test has had make a signature).
TEST(UpdateSignature, TheLibraryIsLoadedOnlyWhenASignatureIsFirstNeeded) {
  // The threadsafe style starts the test program afresh for the child. A plain fork would inherit
  // a library that an earlier test had already loaded, and the check before the first use would
  // fail.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit status: 0 needs the library absent at first, a key pair
  // made, and the library present afterwards. Any other combination exits with 1.
  EXPECT_EXIT(
      {
        const bool before = SodiumIsLoaded();
        const auto pair = GenerateKeyPair();
        std::_Exit(!before && pair && SodiumIsLoaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A library that cannot be opened, or that lacks libsodium's functions, is none.
TEST(UpdateSignature, OnlyALibraryWithAllTheFunctionsIsTaken) {
  EXPECT_EQ(SodiumLibrary::Open("libkuc-no-such-library.so.1"), nullptr);
  // The C maths library does open, so the null here comes from the missing functions and not from
  // a failed open as in the case above.
  EXPECT_EQ(SodiumLibrary::Open("libm.so.6"), nullptr);
  EXPECT_NE(Sodium(), nullptr);
}

TEST(UpdateSignature, VerifiesOverTheWholeFileAndNothingElse) {
  const auto pair = GenerateKeyPair();
  ASSERT_TRUE(pair);
  // The file is 1016 bytes long: a 16-byte opening text and 1000 filler bytes of value 1.
  const std::vector<std::byte> file = Bytes(std::string("RemotKUnitConv1a") + std::string(1000, '\x01'));
  const auto signature = Sign(pair->secretKey, file);
  ASSERT_TRUE(signature);
  EXPECT_TRUE(VerifySignature(pair->publicKey, *signature, file));

  std::vector<std::byte> changed = file;
  // Byte 500 lies in the filler and goes from 1 to 0, so a single changed bit far from either end
  // must be enough to fail the check.
  changed[500] ^= std::byte{0x01};
  EXPECT_FALSE(VerifySignature(pair->publicKey, *signature, changed));
  // Dropping the last byte, and below adding a zero byte, leaves all the other bytes as signed.
  // Both must fail, which shows that the signature covers the length too.
  EXPECT_FALSE(VerifySignature(pair->publicKey, *signature, std::span(file).first(file.size() - 1)));
  std::vector<std::byte> longer = file;
  longer.push_back(std::byte{0});
  EXPECT_FALSE(VerifySignature(pair->publicKey, *signature, longer));

  Signature flipped = *signature;
  // Index 63 is the last byte of the 64, so a reader or verifier that stopped short of the end
  // would miss this change.
  flipped.bytes[63] ^= std::byte{0x01};
  EXPECT_FALSE(VerifySignature(pair->publicKey, flipped, file));
  const auto other = GenerateKeyPair();
  ASSERT_TRUE(other);
  EXPECT_FALSE(VerifySignature(other->publicKey, *signature, file));
  EXPECT_FALSE(VerifySignature(PublicKey{}, Signature{}, file));  // all zeros: a key of small order

  // The secret key reads back as written, and a signature or a key of another pair is no secret key.
  const auto read = ReadSecretKey(std::as_bytes(std::span(pair->secretKey.bytes)));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->bytes, pair->secretKey.bytes);
  // A signature has the 64 bytes of a secret key and so passes the size check; it is the
  // comparison of the two halves that has to refuse it.
  EXPECT_FALSE(ReadSecretKey(std::as_bytes(std::span(signature->bytes))));
  SecretKey mixed = pair->secretKey;
  // The second 32 bytes of a secret key hold its public key. Putting the other pair's there keeps
  // the size right but leaves halves from two different pairs.
  std::copy(other->publicKey.bytes.begin(), other->publicKey.bytes.end(), mixed.bytes.begin() + 32);
  const auto refused = ReadSecretKey(std::as_bytes(std::span(mixed.bytes)));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the secret key's two halves do not belong together");
}

class SigningTool : public ::testing::Test {
 protected:
  test::TemporaryFolder folder;
  std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
  test::ProcessResult Run(const std::vector<std::string>& arguments) const {
    return test::RunProcess(kKucRemote, arguments);
  }
};

TEST_F(SigningTool, KeygenSignVerifyRoundTrip) {
  // A name that a shell would take apart.
  const std::string name = Path("maker $(touch x) \"q\"\nline");
  ASSERT_EQ(Run({"keygen", "-o", name}).status, 0);
  struct stat secret {};
  ASSERT_EQ(::stat((name + ".key").c_str(), &secret), 0);
  // The mask keeps the permission and special bits and drops the file type, so the secret key must
  // be readable and writable by its owner and open to nobody else.
  EXPECT_EQ(secret.st_mode & 07777, 0600u);
  EXPECT_EQ(std::filesystem::file_size(name + ".key"), 64u);
  EXPECT_EQ(std::filesystem::file_size(name + ".pub"), 32u);
  EXPECT_FALSE(std::filesystem::exists(Path("x")));

  test::WriteText(Path("kuc1a.bin"), "RemotKUnitConv1a and the rest of a remote file");
  const test::ProcessResult signed_ = Run({"sign", "--key", name + ".key", Path("kuc1a.bin")});
  ASSERT_EQ(signed_.status, 0) << signed_.err;
  EXPECT_EQ(std::filesystem::file_size(Path("kuc1a.bin.sig")), 64u);
  // Only the public key and the signed file are named: the tool finds the signature itself, under
  // the file's name with ".sig" added.
  const test::ProcessResult verified = Run({"verify", "--pub", name + ".pub", Path("kuc1a.bin")});
  EXPECT_EQ(verified.status, 0) << verified.err;
  EXPECT_EQ(verified.out, Path("kuc1a.bin") + ": the signature is good\n");

  // What the tool signed, the converter's reader verifies.
  const auto key = ReadPublicKey(Bytes(test::ReadText(name + ".pub")));
  const auto signature = ReadSignature(Bytes(test::ReadText(Path("kuc1a.bin.sig"))));
  ASSERT_TRUE(key && signature);
  EXPECT_TRUE(VerifySignature(*key, *signature, Bytes(test::ReadText(Path("kuc1a.bin")))));
}

// The tool's two failure statuses are kept apart here: 1 for a command line that is incomplete or
// has too much, 2 for files that it refuses or cannot read.
TEST_F(SigningTool, Refusals) {
  ASSERT_EQ(Run({"keygen", "-o", Path("maker")}).status, 0);
  ASSERT_EQ(Run({"keygen", "-o", Path("other")}).status, 0);
  const std::string makersKey = test::ReadText(Path("maker.key"));
  test::WriteText(Path("f"), "a file");
  ASSERT_EQ(Run({"sign", "--key", Path("maker.key"), Path("f")}).status, 0);
  const std::string signature = test::ReadText(Path("f.sig"));

  // keygen never writes over a key, nor a public key beside it.
  const test::ProcessResult again = Run({"keygen", "-o", Path("maker")});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
  EXPECT_EQ(test::ReadText(Path("maker.key")), makersKey);
  // With other.pub gone, other.key is still there, and that alone must stop keygen.
  std::filesystem::remove(Path("other.pub"));
  EXPECT_EQ(Run({"keygen", "-o", Path("other")}).status, 2);
  std::filesystem::remove(Path("maker.pub"));
  // The link's target does not exist, so a check that follows links would find the name free and
  // the write would create elsewhere.key through it. The run must leave neither that file nor a
  // public key behind.
  std::filesystem::create_symlink(Path("elsewhere.key"), Path("dangling.key"));
  EXPECT_EQ(Run({"keygen", "-o", Path("dangling")}).status, 2);
  EXPECT_FALSE(std::filesystem::exists(Path("elsewhere.key")));
  EXPECT_FALSE(std::filesystem::exists(Path("dangling.pub")));

  // The file was signed with the maker's key, so this third pair is valid in itself but never
  // matches the signature.
  ASSERT_EQ(Run({"keygen", "-o", Path("third")}).status, 0);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string sigFile;  // f.sig before the run
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"another key", {"verify", "--pub", Path("third.pub"), Path("f")}, signature, 2, "is not this key's signature"},
      {"a truncated signature",
       {"verify", "--pub", Path("third.pub"), Path("f")},
       signature.substr(0, 63),
       2,
       "the signature is 63 bytes, not 64"},
      {"no signature", {"verify", "--pub", Path("third.pub"), Path("f")}, "", 2, "cannot read"},
      {"a secret key as the public one",
       {"verify", "--pub", Path("maker.key"), Path("f")},
       signature,
       2,
       "the public key is 64 bytes, not 32"},
      {"a signature as the secret key",
       {"sign", "--key", Path("f.sig"), Path("f")},
       signature,
       2,
       "the secret key's two halves do not belong together"},
      {"a public key as the secret one",
       {"sign", "--key", Path("third.pub"), Path("f")},
       signature,
       2,
       "the secret key is 32 bytes, not 64"},
      {"sign without a key", {"sign", Path("f")}, signature, 1, "sign needs --key"},
      {"verify of two files",
       {"verify", "--pub", Path("third.pub"), Path("f"), Path("f")},
       signature,
       1,
       "verify takes one file"},
      {"keygen without a name", {"keygen"}, signature, 1, "keygen needs -o"},
      // A file of no end, or one far larger than a key, is refused after one byte too many.
      {"a public key that never ends",
       {"verify", "--pub", "/dev/zero", Path("f")},
       signature,
       2,
       "the public key is more than 4096 bytes, not 32"},
      {"a secret key that never ends",
       {"sign", "--key", "/dev/zero", Path("f")},
       signature,
       2,
       "the secret key is more than 4096 bytes, not 64"},
      {"a huge public key",
       {"verify", "--pub", Path("huge.pub"), Path("f")},
       signature,
       2,
       "the public key is more than 4096 bytes, not 32"},
      {"a signature of a page and more",
       {"verify", "--pub", Path("third.pub"), Path("f")},
       std::string(5000, 's'),
       2,
       "the signature is more than 4096 bytes, not 64"},
  };
  // Sparse: its size costs no disk, only the time and memory of reading it whole.
  test::WriteText(Path("huge.pub"), "");
  // The size is 3 GiB. The shift is done in the wide type because 3 shifted by 30 does not fit a
  // 32-bit int.
  std::filesystem::resize_file(Path("huge.pub"), std::uintmax_t{3} << 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The signature file is set up anew before each run, since a case may leave it cut short,
    // oversized or absent. An empty string stands for no file at all.
    if (c.sigFile.empty()) {
      std::filesystem::remove(Path("f.sig"));
    } else {
      test::WriteText(Path("f.sig"), c.sigFile);
    }
    const test::ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace kuc::update
