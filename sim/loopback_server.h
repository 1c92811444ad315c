#pragma once
// Carries the stand-in over real sockets on 127.0.0.1: plain HTTP and HTTPS
// with a certificate from the stand-in's own authority, each on its own port
// and worker threads. The app and the integration tests use it; unit tests
// use FakeMount.
#include "sim/api_server.h"
#include "sim/certificate_authority.h"
#include "sim/loopback_listener.h"

#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace sim {

class LoopbackServer {
 public:
  struct Options {
    int httpPort = 0;   // 0: any free port
    int httpsPort = 0;  // 0: any free port; -1: no HTTPS
    // Where the authority's root is written for clients (PEM), once the
    // ports are bound; "" keeps it in memory only.
    std::filesystem::path caFile;
    // The authority whose certificate HTTPS shows; a new one is made at
    // start() when none is given.
    std::shared_ptr<CertificateAuthority> authority;
    // What one connection and one client may take (see loopback_listener.h).
    ListenerLimits limits;
    // When set, the listeners take their first connection only once it is
    // ready (connections wait in the backlog until then): the server's
    // routes may still be going in while the ports are already known. It
    // must become ready: stop() waits for it too.
    std::shared_future<void> servesAfter;
  };

  explicit LoopbackServer(std::shared_ptr<ApiServer> server);
  LoopbackServer(std::shared_ptr<ApiServer> server, Options options);
  // Stops both listeners and wakes calls held without reply.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds and starts listening; false when a port can not be bound.
  bool start();
  void stop();

  // Answers one request given as its raw bytes as the HTTP port would, but
  // without a socket (and without start()): the way the fuzz target puts
  // arbitrary requests to the stand-in's parsing of heads, forms and
  // envelopes. Gives the bytes of the answer ("" when none was written).
  std::string answerRequestBytes(std::string_view request);

  int httpPort() const { return httpPort_; }
  int httpsPort() const { return httpsPort_; }
  // "http://127.0.0.1:<port>" and "https://127.0.0.1:<port>".
  std::string httpOrigin() const;
  std::string httpsOrigin() const;
  // Writes the authority's root as PEM for clients (after start(), with
  // HTTPS); on success caFile() names it. False when it can not be written.
  bool writeCaFile(const std::filesystem::path& path);
  const std::filesystem::path& caFile() const { return options_.caFile; }
  const CertificateAuthority* authority() const { return authority_.get(); }

 private:
  void mount(httplib::Server& listener, const std::string& origin);
  // A listener thread's wait until Options::servesAfter is ready; then
  // whether it listens (not when stop() came first), also set in `listens`.
  bool waitServable(bool& listens);

  std::shared_ptr<ApiServer> server_;
  Options options_;
  std::shared_ptr<CertificateAuthority> authority_;
  std::shared_ptr<ClientConnections> clients_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<httplib::Server> https_;
  std::unique_ptr<httplib::Server> offline_;  // answerRequestBytes's listener
  std::thread httpThread_;
  std::thread httpsThread_;
  int httpPort_ = 0;
  int httpsPort_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool httpListens_ = false;   // its thread passed the gate to listen
  bool httpsListens_ = false;
};

}  // namespace sim
