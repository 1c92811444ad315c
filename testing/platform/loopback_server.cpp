/*
 * Runs small servers on the loopback interface for tests that need real sockets, and makes the
 * certificate a TLS one can use. The HTTP server wraps httplib on a thread of its own: start()
 * binds first, so the port is known before url() is called, and the destructor stops and joins.
 * Two others use raw sockets: one leaves connections unanswered, the other streams zero bytes of a
 * set or endless length. The gate lets one thread hold another until a test lets it go on.
 */
#include "testing/platform/loopback_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace platform::testing {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

// Both files must exist by now, as httplib loads them here. A pair it cannot use shows up later,
// when start() returns false.
LoopbackServer::LoopbackServer(const std::filesystem::path& certFile, const std::filesystem::path& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), tls_(true) {}

// The thread exists only after a successful start(). The wait has a limit because a listen call
// that failed at once would leave is_running() false for good.
LoopbackServer::~LoopbackServer() {
  if (thread_.joinable()) {
    // stop() only reaches a server that is already listening.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    server_->stop();
    thread_.join();
  }
}

bool LoopbackServer::start() {
  if (!server_->is_valid()) return false;
  // The server writes a reply's head and body separately: without NODELAY the
  // body waits for the client's delayed acknowledgement, some 40 ms a reply.
  // Accepted connections inherit the listening socket's setting.
  server_->set_socket_options([](socket_t sock) {
    // Setting a callback replaces httplib's own, so its defaults are applied by hand first.
    httplib::default_socket_options(sock);
    int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  // The socket already listens: connections wait in its backlog until the thread accepts them.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

std::string LoopbackServer::url(const std::string& path, const std::string& host) const {
  return std::string(tls_ ? "https://" : "http://") + host + ":" + std::to_string(port_) + path;
}

void Gate::open() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a waiter cannot check the flag, miss the notification and then sleep
    // on. Nothing here closes the gate again.
    open_ = true;
  }
  changed_.notify_all();
}

// Returns at once when the gate is already open, and false when the time runs out first. The
// predicate keeps a spurious wake-up from counting as opened.
bool Gate::wait(double seconds) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return open_; });
}

bool Gate::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

// Listens without accepting: the kernel completes the connection from the backlog, so a client
// connects and sends but gets no reply. If a step fails the port is not set, and the destructor
// still closes the socket.
SilentServer::SilentServer() {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  // Port 0 let the kernel choose; getsockname has put its choice into the address.
  port_ = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) close(fd_);
}

std::string SilentServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// A negative total means a body without end, 0 an empty one. The thread starts last, so a failed
// setup leaves none to join.
ByteServer::ByteServer(int64_t total) : total_(total) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

ByteServer::~ByteServer() {
  stopping_ = true;
  // Wakes the thread if it waits on the listening socket. The close comes after the join, so
  // serve() cannot use a descriptor number that has been given out again.
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) close(fd_);
}

std::string ByteServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Serves one client at a time and answers any request alike, whatever its path.
void ByteServer::serve() {
  static const char kBlock[64 * 1024] = {};
  char request[4096];
  while (!stopping_) {
    pollfd listening{fd_, POLLIN, 0};
    // The 100 ms limit brings the loop back to check the stop flag when no client comes.
    if (poll(&listening, 1, 100) <= 0) continue;
    const int client = accept(fd_, nullptr, nullptr);
    if (client < 0) continue;
    // Reads the request head (small, one read is enough on loopback).
    if (recv(client, request, sizeof request, 0) <= 0) {
      close(client);
      continue;
    }
    char head[160];
    const int headLength =
        total_ >= 0 ? std::snprintf(head, sizeof head, "HTTP/1.1 200 OK\r\nContent-Length: %lld\r\nConnection: close\r\n\r\n",
                                    static_cast<long long>(total_))
                    : std::snprintf(head, sizeof head,
                                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    // MSG_NOSIGNAL turns a client that hung up into a failed send; otherwise SIGPIPE would end the
    // test program.
    bool open = send(client, head, static_cast<size_t>(headLength), MSG_NOSIGNAL) == headLength;
    int64_t left = total_;
    while (open && !stopping_ && (total_ < 0 || left > 0)) {
      // A total of 100000 goes out as 65536 and then 34464 bytes. An endless body sends full
      // blocks, each announced in hex as 10000.
      const size_t n = total_ < 0 ? sizeof kBlock : static_cast<size_t>(std::min<int64_t>(left, sizeof kBlock));
      if (total_ < 0) {
        char size[16];
        const int sizeLength = std::snprintf(size, sizeof size, "%zx\r\n", n);
        open = send(client, size, static_cast<size_t>(sizeLength), MSG_NOSIGNAL) == sizeLength;
      }
      open = open && send(client, kBlock, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
      // Ends the chunk. The zero-length chunk that would end the body is not sent, so the stream
      // runs until the client leaves or the server stops.
      if (total_ < 0) open = open && send(client, "\r\n", 2, MSG_NOSIGNAL) == 2;
      left -= static_cast<int64_t>(n);
    }
    close(client);
  }
}

namespace {

bool addExtension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is its own issuer. Its public key must be set before this, as the "hash" key
  // identifier is computed from it.
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) return false;
  bool ok = X509_add_ext(cert, extension, -1) == 1;
  // X509_add_ext stores a copy, so this one is freed whether or not adding worked.
  X509_EXTENSION_free(extension);
  return ok;
}

bool writePem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = write(file) == 1;
  // fclose comes first in the test so the file is closed even after a failed write; its own
  // failure reveals data that was not flushed.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool makeSelfSignedCertificate(const std::filesystem::path& folder, const std::string& commonName,
                               const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses,
                               CertificateFiles* out) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!key || !cert) return false;
  // The field counts from zero: 2 means version 3, which extensions need.
  X509_set_version(cert.get(), 2);
  static std::atomic<long> serial{1};
  // Certificates made in one run share issuer names easily, so each gets its own serial number.
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
  // Valid from an hour ago, so a small clock difference does not reject it, for 30 days ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24 * 30);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                             -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  // Two names and one address give "DNS:a,DNS:b,IP:c". With none the extension is left out, as an
  // empty value could not be parsed.
  std::string alternatives;
  for (const auto& dns : dnsNames) alternatives += (alternatives.empty() ? "" : ",") + ("DNS:" + dns);
  for (const auto& ip : ipAddresses) alternatives += (alternatives.empty() ? "" : ",") + ("IP:" + ip);
  if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !addExtension(cert.get(), NID_subject_key_identifier, "hash") ||
      (!alternatives.empty() && !addExtension(cert.get(), NID_subject_alt_name, alternatives)))
    return false;
  // Comes after all fields and extensions, because the signature covers them.
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return false;

  std::error_code ec;
  // An error is not checked here: without the folder, opening the first file fails.
  std::filesystem::create_directories(folder, ec);
  CertificateFiles files{folder / "cert.pem", folder / "key.pem"};
  if (!writePem(files.cert, [&](FILE* f) { return PEM_write_X509(f, cert.get()); }) ||
      !writePem(files.key, [&](FILE* f) {
        // No cipher and no password, so the key can be loaded without a prompt.
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
      }))
    return false;
  if (out) *out = files;
  return true;
}

}  // namespace platform::testing
