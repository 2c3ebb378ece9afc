// The servers of the exchange-rate tests, on loopback addresses of their own: nginx with four sites, three
// of them HTTPS with certificates made in the test (support/test_certificates.h), and a scripted server
// behind the first for a body cut short. Every site serves one folder, which Serve puts files into.
//
//   Url("/rates.xml")           https, a certificate of the test's authority for the site's address
//   Url("/to-self")             a redirect to Url("/rates.xml")
//   Url("/to-plain")            a redirect to PlainUrl("/rates.xml")
//   Url("/loop")                a redirect to itself, for ever
//   Url("/cut")                 5000 bytes announced, 100 sent, then the connection closed (8 times)
//   Url("/endless")             a body of no announced length that never ends (4 times)
//   WrongHostUrl(path)          https, a certificate of the test's authority for "rates.example" only
//   UntrustedUrl(path)          https, a certificate of another authority for the site's address
//   PlainUrl(path)              plain http
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/converter/https/support/test_certificates.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/update/support/scripted_server.h"
#include "tests/support/rates_xml.h"  // the rates they serve

namespace kuc::test {

class RatesServers {
 public:
  static std::unique_ptr<RatesServers> Start(const std::filesystem::path& folder, std::string& problem);

  std::string Url(const std::string& path) const { return Https(0, path); }
  std::string WrongHostUrl(const std::string& path) const { return Https(1, path); }
  std::string UntrustedUrl(const std::string& path) const { return Https(2, path); }
  std::string PlainUrl(const std::string& path) const { return nginx_->Site(3).Url(path); }
  const Endpoint& Site(std::size_t index) const { return nginx_->Site(index); }
  std::string AccessLog() const { return nginx_->AccessLog(0); }

  const std::filesystem::path& CaFile() const { return certificates_->CaFile(); }
  void Serve(const std::string& name, const std::string& bytes) const;

 private:
  RatesServers() = default;
  std::string Https(std::size_t site, const std::string& path) const {
    return "https://" + nginx_->Site(site).Text() + path;
  }

  std::filesystem::path root_;
  std::unique_ptr<TestCertificates> certificates_;
  std::unique_ptr<TestCertificates> others_;
  std::unique_ptr<ScriptedServer> cutting_;
  std::unique_ptr<ScriptedServer> endless_;
  std::unique_ptr<NginxServer> nginx_;
};

}  // namespace kuc::test
