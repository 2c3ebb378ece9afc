/*
 * Writes a configuration for nginx or tinyproxy, starts the program through ServerProcess and
 * returns an object only once its endpoints accept connections. Both Start functions work in a
 * loop: choose endpoints, write the configuration, start, and after a failure begin again with
 * newly chosen endpoints, because a port found free may be gone by the time the server binds it.
 * The folder is kept in the object, since the log readers build their paths from it later.
 */
#include "tests/converter/update/support/peers.h"

#include <chrono>
#include <thread>

namespace kuc::test {
namespace {

// ServerProcess::Start can wait ten seconds on each try, so a server that runs but never accepts
// holds a Start here for about a minute.
constexpr int kAttempts = 6;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, as an empty one is found at every
  // position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string NginxConfiguration(const std::filesystem::path& folder, const std::vector<NginxSite>& sites,
                               const std::vector<Endpoint>& endpoints) {
  std::string servers;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    std::string directives = sites[i].directives;
    // Each site's directives may name any site's endpoint, so site 0 can redirect to site 1. The
    // closing brace in the searched text keeps {PORT1} from matching inside {PORT10}.
    for (std::size_t j = 0; j < endpoints.size(); ++j) {
      ReplaceAll(directives, "{ADDRESS" + std::to_string(j) + "}", endpoints[j].address);
      ReplaceAll(directives, "{PORT" + std::to_string(j) + "}", std::to_string(endpoints[j].port));
    }
    const bool tls = !sites[i].certificate.empty();
    const std::string secure = tls ? " ssl;\n    ssl_certificate " + Quoted(sites[i].certificate) +
                                         ";\n    ssl_certificate_key " + Quoted(sites[i].key)
                                   : "";
    // Endpoint i belongs to site i, so both lists need the same order and length. AccessLog opens
    // the log by the same "access-" name and index.
    servers += "  server {\n    listen " + endpoints[i].Text() + secure + ";\n    root " + Quoted(sites[i].root) +
               ";\n    access_log " + Quoted(folder / ("access-" + std::to_string(i) + ".log")) + " kuc;\n    " +
               directives + "\n  }\n";
  }
  // nginx makes these last folders itself but not their parent, so Start creates temp before the
  // first try.
  const auto temporary = [&folder](const char* name) { return Quoted(folder / "temp" / name); };
  // With no daemon and no master process, the process that was started is the one that serves, so
  // stopping it stops the server.
  return "daemon off;\nmaster_process off;\nworker_processes 1;\n"
         "pid " +
         Quoted(folder / "nginx.pid") + ";\nerror_log " + Quoted(folder / "error.log") +
         " info;\n"
         "events { worker_connections 64; }\n"
         "http {\n"
         "  types { text/plain txt; text/html html; }\n"
         "  default_type application/octet-stream;\n"
         "  log_format kuc '\"$request\" $status \"$http_user_agent\"';\n"
         "  client_body_temp_path " +
         temporary("body") + ";\n  proxy_temp_path " + temporary("proxy") +
         ";\n"
         "  fastcgi_temp_path " +
         temporary("fastcgi") + ";\n  uwsgi_temp_path " + temporary("uwsgi") +
         ";\n"
         "  scgi_temp_path " +
         temporary("scgi") + ";\n" + servers + "}\n";
}

}  // namespace

std::unique_ptr<NginxServer> NginxServer::Start(const std::filesystem::path& folder,
                                                const std::vector<NginxSite>& sites, std::string& problem) {
  const std::string nginx = FindProgram("nginx");
  if (nginx.empty()) {
    problem = "nginx is not installed (scripts/bootstrap installs it)";
    return nullptr;
  }
  std::filesystem::create_directories(folder / "temp");
  std::unique_ptr<NginxServer> server(new NginxServer);
  server->folder_ = folder;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The endpoints of a failed try have to go, or index i would no longer lead to site i.
    server->endpoints_.clear();
    for (const NginxSite& site : sites) {
      // A site with a fixed address keeps it on every try and gets only a new port.
      const std::string address = site.address.empty() ? RandomLoopbackAddress() : site.address;
      server->endpoints_.push_back({address, FreePort(address)});
    }
    WriteText(folder / "nginx.conf", NginxConfiguration(folder, sites, server->endpoints_));
    // The -e option sends what nginx reports before it has read the configuration to the same
    // error.log, in place of its built-in path, which an ordinary user may be unable to write.
    server->process_ = ServerProcess::Start(
        nginx,
        {"-p", folder.string() + "/", "-c", (folder / "nginx.conf").string(), "-e", (folder / "error.log").string()},
        folder / "nginx.out", server->endpoints_);
    if (server->process_) return server;
  }
  problem = "nginx did not start: " + ReadText(folder / "error.log") + ReadText(folder / "nginx.out");
  return nullptr;
}

// nginx writes a request's line after it has sent the reply, so a client that has read the whole reply
// can look before the line is there: the log is read once it has stayed the same for 200 ms (at most 3 s).
std::string NginxServer::AccessLog(std::size_t site) const {
  const std::filesystem::path log = folder_ / ("access-" + std::to_string(site) + ".log");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  std::string text = ReadText(log);
  while (std::chrono::steady_clock::now() < end) {
    // The pause comes before the first comparison, so a call takes at least 200 ms even when the
    // log is already complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string again = ReadText(log);
    if (again == text) break;
    text = std::move(again);
  }
  return text;
}

std::unique_ptr<TinyproxyServer> TinyproxyServer::Start(const std::filesystem::path& folder, std::uint16_t port,
                                                        std::string& problem) {
  const std::string tinyproxy = FindProgram("tinyproxy");
  if (tinyproxy.empty()) {
    problem = "tinyproxy is not installed (scripts/bootstrap installs it)";
    return nullptr;
  }
  std::filesystem::create_directories(folder);
  std::unique_ptr<TinyproxyServer> server(new TinyproxyServer);
  server->folder_ = folder;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string address = RandomLoopbackAddress();
    // A port given by the caller is used on every try. Only the address changes, and the same port
    // can be free on another loopback address.
    server->endpoint_ = {address, port != 0 ? port : FreePort(address)};
    WriteText(folder / "tinyproxy.conf", "Port " + std::to_string(server->endpoint_.port) + "\nListen " + address +
                                             "\nTimeout 30\nMaxClients 10\nLogLevel Info\nLogFile " +
                                             Quoted(folder / "tinyproxy.log") + "\nPidFile " +
                                             Quoted(folder / "tinyproxy.pid") + "\n");
    // The -d option keeps tinyproxy in the foreground, so that ServerProcess watches the serving
    // process itself.
    server->process_ = ServerProcess::Start(tinyproxy, {"-d", "-c", (folder / "tinyproxy.conf").string()},
                                            folder / "tinyproxy.out", {server->endpoint_});
    if (server->process_) return server;
  }
  problem = "tinyproxy did not start: " + ReadText(folder / "tinyproxy.log") + ReadText(folder / "tinyproxy.out");
  return nullptr;
}

std::string TinyproxyServer::Log() const { return ReadText(folder_ / "tinyproxy.log"); }

}  // namespace kuc::test
