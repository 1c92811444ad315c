#pragma once
// A real HTTP(S) server on 127.0.0.1 for the transport's integration tests and
// benchmarks (cpp-httplib on its own threads), plus a self-signed certificate
// maker and a server that accepts connections and never answers.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace platform::testing {

class LoopbackServer {
 public:
  // Plain HTTP.
  LoopbackServer();
  // HTTPS with this certificate chain and key (PEM files).
  LoopbackServer(const std::filesystem::path& certFile, const std::filesystem::path& keyFile);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Add routes here before start().
  httplib::Server& server() { return *server_; }
  // Binds a free port on 127.0.0.1 and serves on a thread; false when it can not.
  bool start();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path (https for a TLS server); `host` replaces the address.
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool tls_ = false;
};

// A gate that server handlers wait at until the test opens it (or it is
// destroyed), so a test can hold exchanges open without sleeping.
class Gate {
 public:
  ~Gate() { open(); }
  void open();
  // Waits until open; false when `seconds` passed first.
  bool wait(double seconds = 30);
  bool isOpen() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// A listening socket that never accepts: connections are made by the kernel
// and then nothing is ever said.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A plain-HTTP server that answers every request with `total` zero bytes
// (announced with Content-Length), or with an endless chunked body when
// `total` is negative, writing from one fixed buffer: the server itself
// allocates nothing per byte sent, so a test can measure what the client
// holds. One connection at a time, on its own thread, until destroyed.
class ByteServer {
 public:
  explicit ByteServer(int64_t total);
  ~ByteServer();
  ByteServer(const ByteServer&) = delete;
  ByteServer& operator=(const ByteServer&) = delete;
  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  void serve();
  int64_t total_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Writes a self-signed certificate (which may sign others: it is its own CA)
// and its key into `folder` as cert.pem and key.pem. `names` are the DNS
// names and IP addresses it is valid for. True on success.
struct CertificateFiles {
  std::filesystem::path cert;
  std::filesystem::path key;
};
bool makeSelfSignedCertificate(const std::filesystem::path& folder, const std::string& commonName,
                               const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses,
                               CertificateFiles* out);

}  // namespace platform::testing
