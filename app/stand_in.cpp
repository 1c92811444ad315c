#include "app/stand_in.h"

#include "sim/handlers.h"

#include <cstdlib>
#include <future>

namespace nuvrel::app {

namespace {

// The origins the built-in configuration names for the stand-in.
constexpr const char* kDefaultHttpOrigin = "http://127.0.0.1:18080";
constexpr const char* kDefaultHttpsOrigin = "https://127.0.0.1:18443";

void moveOrigin(std::string& address, const std::string& from, const std::string& to) {
  if (address.rfind(from, 0) != 0) return;
  // Only a whole origin: "http://127.0.0.1:18080" but not ":180801".
  if (address.size() > from.size() && address[from.size()] != '/') return;
  address = to + address.substr(from.size());
}

// `word` as the shell reads it back: as it is when it holds nothing the
// shell would read otherwise, else between single quotes.
std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789/._-:@+=,") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::unique_ptr<StandIn> startStandIn(int httpPort, int httpsPort, bool anyPortIfBusy) {
  // The authority's keys are made while the demo data goes in.
  auto authority = std::async(std::launch::async, [] { return std::make_shared<sim::CertificateAuthority>(); });
  auto standIn = std::make_unique<StandIn>();
  standIn->server = std::make_shared<sim::ApiServer>();
  // Every request the app sends, deciphered, for comparing two builds' runs.
  if (const char* file = std::getenv("NUVREL_RECORD_REQUESTS"); file && *file) standIn->server->recordRequestsTo(file);
  // The demo data and the routes go in on a thread of their own while the
  // ports are bound and the client starts; the listeners take their first
  // connection once they are in.
  standIn->filled =
      std::async(std::launch::async, [server = standIn->server] { server->installDemo(); }).share();
  sim::LoopbackServer::Options options;
  options.httpPort = httpPort;
  options.httpsPort = httpsPort;
  options.authority = authority.get();
  options.servesAfter = standIn->filled;
  standIn->loopback = std::make_unique<sim::LoopbackServer>(standIn->server, options);
  if (standIn->loopback->start()) return standIn;
  if (!anyPortIfBusy) return nullptr;
  options.httpPort = 0;
  options.httpsPort = 0;
  standIn->loopback = std::make_unique<sim::LoopbackServer>(standIn->server, options);
  if (standIn->loopback->start()) return standIn;
  return nullptr;
}

std::optional<std::filesystem::path> writeStandInCaFile(StandIn& standIn, const std::filesystem::path& folder) {
  const std::filesystem::path path =
      folder / ("stand-in-ca-" + std::to_string(standIn.loopback->httpsPort()) + ".pem");
  if (!standIn.loopback->writeCaFile(path)) return std::nullopt;
  return path;
}

platform::Config configForStandIn(platform::Config config, const sim::LoopbackServer& loopback) {
  std::string http = loopback.httpOrigin();
  std::string https = loopback.httpsOrigin();
  for (std::string* address : {&config.apiBase, &config.apiSecureBase, &config.pushBase, &config.shareSiteUrl,
                               &config.expressTrackingBase, &config.expreSasLogin, &config.expreSasPreLogin,
                               &config.expreSasRefreshKey, &config.expreEcomMain, &config.expreEcomWare,
                               &config.expreEcomOrderList}) {
    moveOrigin(*address, kDefaultHttpOrigin, http);
    moveOrigin(*address, kDefaultHttpsOrigin, https);
  }
  config.caFile = loopback.caFile().string();
  return config;
}

std::string standInOptions(const platform::Config& config) {
  return "--api-base " + shellWord(config.apiBase) + " --secure-base " + shellWord(config.apiSecureBase) +
         " --ca-file " + shellWord(config.caFile);
}

}  // namespace nuvrel::app
