/*
 * Brings up the test servers in the order they depend on each other: certificates first, then the
 * scripted servers, whose addresses go into the nginx configuration, and nginx last. A step that
 * fails returns null with the reason in the problem text, and what was already made is released
 * with the half-built object.
 */
#include "tests/converter/https/support/rates_servers.h"

namespace kuc::test {

std::unique_ptr<RatesServers> RatesServers::Start(const std::filesystem::path& folder, std::string& problem) {
  std::unique_ptr<RatesServers> servers(new RatesServers);
  servers->root_ = folder / "www";
  std::filesystem::create_directories(servers->root_);
  servers->certificates_ = TestCertificates::Make(folder / "tls", problem);
  if (!servers->certificates_) return nullptr;
  // The second authority needs a folder of its own, since Make writes to the same file names in
  // whichever folder it gets.
  servers->others_ = TestCertificates::Make(folder / "tls-other", problem, "Another CA");
  if (!servers->others_) return nullptr;
  // Enough cut answers for every request a test makes of /cut.
  const ScriptedServer::Reply cut{"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 5000\r\n\r\n" +
                                  std::string(100, ' ')};
  servers->cutting_ = std::make_unique<ScriptedServer>(std::vector<ScriptedServer::Reply>(8, cut));
  // A body without a length that never ends.
  ScriptedServer::Reply endless{"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + std::string(65536, ' ')};
  endless.endless = true;
  servers->endless_ = std::make_unique<ScriptedServer>(std::vector<ScriptedServer::Reply>(4, endless));

  // Chosen before nginx starts, because each certificate has to name the address its site will
  // listen on.
  const std::string trustedAddress = RandomLoopbackAddress();
  const std::string untrustedAddress = RandomLoopbackAddress();
  const ServerCertificate trusted = servers->certificates_->Server("trusted", "IP:" + trustedAddress);
  const ServerCertificate wrongHost = servers->certificates_->Server("wrong-host", "DNS:rates.example");
  const ServerCertificate untrusted = servers->others_->Server("untrusted", "IP:" + untrustedAddress);
  // Server reports failure only by empty paths, so the reason is worded here.
  if (trusted.certificate.empty() || wrongHost.certificate.empty() || untrusted.certificate.empty()) {
    problem = "openssl could not make the servers' certificates";
    return nullptr;
  }
  const std::string redirects =
      "location = /to-self { return 302 https://{ADDRESS0}:{PORT0}/rates.xml; }\n"
      "    location = /to-plain { return 302 http://{ADDRESS3}:{PORT3}/rates.xml; }\n"
      "    location = /loop { return 302 https://{ADDRESS0}:{PORT0}/loop; }\n"
      "    location = /cut { proxy_pass http://" +
      servers->cutting_->Where().Text() +
      "; }\n"
      "    location = /endless { proxy_pass http://" +
      servers->endless_->Where().Text() + "; proxy_buffering off; }";
  const std::filesystem::path& root = servers->root_;
  // The order fixes the site numbers: 0 to 3 are what Url, WrongHostUrl, UntrustedUrl and PlainUrl
  // ask for, and what the numbered placeholders in the redirects refer to. The last site has no
  // certificate and so speaks plain http.
  servers->nginx_ = NginxServer::Start(folder / "nginx",
                                       {{trustedAddress, root, redirects, trusted.certificate, trusted.key},
                                        {"", root, "", wrongHost.certificate, wrongHost.key},
                                        {untrustedAddress, root, "", untrusted.certificate, untrusted.key},
                                        {"", root, ""}},
                                       problem);
  if (!servers->nginx_) return nullptr;
  return servers;
}

// The name must not begin with a slash: joining an absolute path would replace the root instead of
// extending it.
void RatesServers::Serve(const std::string& name, const std::string& bytes) const { WriteText(root_ / name, bytes); }

}  // namespace kuc::test
