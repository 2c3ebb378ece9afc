// Certificates made for a test with openssl: a certificate authority of the test's own, and server
// certificates it signs for the names given. Nothing here is trusted by the system: a client trusts
// them only when handed CaFile().
//
//   std::string problem;
//   const auto certificates = TestCertificates::Make(folder / "tls", problem);
//   const ServerCertificate server = certificates->Server("rates", "IP:127.4.5.6");
//   // nginx: server.certificate, server.key; the client: --ca-file certificates->CaFile()
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kuc::test {

struct ServerCertificate {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

class TestCertificates {
 public:
  // A new authority named commonName in the folder; nothing (and the reason in problem) when openssl
  // is missing or fails.
  static std::unique_ptr<TestCertificates> Make(const std::filesystem::path& folder, std::string& problem,
                                                const std::string& commonName = "Kavrin Test CA");

  const std::filesystem::path& CaFile() const { return caFile_; }
  // A certificate for the subject's alternative names ("IP:127.4.5.6,DNS:localhost"), signed by this
  // authority, valid from now for three days; stem names its files. Empty paths when openssl fails.
  ServerCertificate Server(const std::string& stem, const std::string& alternativeNames) const;

 private:
  TestCertificates() = default;
  std::filesystem::path folder_;
  std::filesystem::path caFile_;
  std::filesystem::path caKey_;
};

}  // namespace kuc::test
