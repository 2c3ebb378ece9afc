/*
 * Makes a throwaway certificate authority and server certificates signed by it, by running the
 * openssl program on files in one folder. Make has to succeed first, as Server signs with the
 * authority's key and certificate that it left there. Both create a new key in the same openssl
 * call as the certificate or signing request.
 */
#include "tests/converter/https/support/test_certificates.h"

#include "tests/converter/update/support/loopback.h"
#include "tests/converter/update/support/server_process.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

// Elliptic-curve keys: made in a moment, as nginx and libcurl take them.
const std::vector<std::string> kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// The problem text is written only on failure; after a success it keeps whatever it held.
bool Openssl(const std::vector<std::string>& arguments, std::string& problem) {
  const std::string openssl = FindProgram("openssl");
  if (openssl.empty()) {
    problem = "openssl is not installed (scripts/bootstrap installs it)";
    return false;
  }
  const ProcessResult run = RunProcess(openssl, arguments);
  if (run.status != 0) problem = "openssl failed: " + run.err;
  return run.status == 0;
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

std::unique_ptr<TestCertificates> TestCertificates::Make(const std::filesystem::path& folder, std::string& problem,
                                                         const std::string& commonName) {
  std::filesystem::create_directories(folder);
  std::unique_ptr<TestCertificates> made(new TestCertificates);
  made->folder_ = folder;
  made->caFile_ = folder / "ca.pem";
  made->caKey_ = folder / "ca.key";
  // With -x509, req writes a self-signed certificate instead of a signing request, which makes
  // this the root that tests can trust.
  const std::vector<std::string> request = {"req",     "-x509",
                                            "-days",   "3",
                                            "-subj",   "/CN=" + commonName,
                                            "-keyout", made->caKey_.string(),
                                            "-out",    made->caFile_.string()};
  if (!Openssl(Joined(request, kNewKey), problem)) return nullptr;
  return made;
}

// The stem names all the files, so a second call with the same stem overwrites the first
// certificate and key.
ServerCertificate TestCertificates::Server(const std::string& stem, const std::string& alternativeNames) const {
  const ServerCertificate server{folder_ / (stem + ".pem"), folder_ / (stem + ".key")};
  const std::filesystem::path signingRequest = folder_ / (stem + ".csr");
  const std::filesystem::path extensions = folder_ / (stem + ".ext");
  // The names go in through a file given at signing, because x509 does not by default take
  // extensions over from the request.
  WriteText(extensions, "subjectAltName=" + alternativeNames + "\n");
  std::string problem;
  const std::vector<std::string> request = {
      "req", "-subj", "/CN=" + stem, "-keyout", server.key.string(), "-out", signingRequest.string()};
  // Signing runs only if the request was made, since it reads that file.
  if (!Openssl(Joined(request, kNewKey), problem) ||
      !Openssl({"x509", "-req", "-in", signingRequest.string(), "-CA", caFile_.string(), "-CAkey", caKey_.string(),
                "-CAcreateserial", "-days", "3", "-extfile", extensions.string(), "-out", server.certificate.string()},
               problem)) {
    // Empty paths are the caller's only sign of failure; openssl's message stays in the local
    // string.
    return {};
  }
  return server;
}

}  // namespace kuc::test
