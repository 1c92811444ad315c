#pragma once
// The listeners under the stand-in's loopback server: cpp-httplib servers
// that take up each connection themselves, so that a client that is slow or
// greedy holds up nobody else:
//   - the listening socket is bound without SO_REUSEPORT, so a port that is
//     taken fails to bind (two stand-ins never share one and split its
//     connections between them);
//   - a connection must send its first byte within a second and its whole
//     request head (after the TLS handshake, for HTTPS) within a deadline;
//   - one client (one peer address) holds at most a few connections at a
//     time; more are closed unanswered.
// One exchange per connection.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace httplib {
class Server;
class TaskQueue;
}

namespace sim {

struct ListenerLimits {
  // Seconds until a new connection's first byte, and until the end of its
  // request head (TLS handshake included).
  double firstByteSeconds = 1;
  double headSeconds = 5;
  // Seconds each later read or write may wait.
  double ioSeconds = 5;
  // Connections one peer address may hold at a time, over both ports: more
  // than the client opens at once (its queue and a screenful of pictures,
  // some 25 in the tour), fewer than the workers of one port.
  size_t connectionsPerClient = 64;
};

// The connections each peer address holds, shared by the listeners of one
// server (its HTTP and HTTPS ports count together).
class ClientConnections {
 public:
  explicit ClientConnections(size_t perClient) : perClient_(perClient) {}
  // Counts one more connection of `address`; false (and nothing counted)
  // when it already holds its share.
  bool enter(const std::string& address);
  void leave(const std::string& address);
  size_t held(const std::string& address) const;

 private:
  const size_t perClient_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, size_t> held_;
};

// A plain-HTTP listener, and one for HTTPS with this certificate and key
// (kept by the caller while the listener lives).
std::unique_ptr<httplib::Server> makePlainListener(std::shared_ptr<ClientConnections> clients, ListenerLimits limits);
std::unique_ptr<httplib::Server> makeTlsListener(X509* certificate, EVP_PKEY* key,
                                                 std::shared_ptr<ClientConnections> clients, ListenerLimits limits);

// A worker pool for a listener that starts a worker only when a connection
// finds none free, up to `maxWorkers`, and keeps the ones it started until
// shutdown: a quiet listener holds a few threads, a busy one as many as a
// fixed pool of that size.
httplib::TaskQueue* makeGrowingWorkerPool(size_t maxWorkers);

// Runs one request given as its raw bytes through `plainListener` (made by
// makePlainListener) as if they came over a connection, and gives what it
// wrote back; no socket is involved.
std::string answerRequestBytes(httplib::Server& plainListener, std::string_view request);

}  // namespace sim
