/*
 * Gives httplib servers their own way of taking up a connection, with time limits and a quota per
 * peer address. A worker calls process_and_close_socket, which runs takeUp: it counts the peer,
 * waits for the first byte, then hands a head deadline to a callback that wraps the socket in a
 * PlainStream or TlsStream and passes it to process_request. GuardedStream does the buffering and
 * waiting, while its subclasses make single non-blocking attempts and report them as a Step.
 * Listeners built on the same ClientConnections share its counts across threads under its mutex.
 * MemoryStream feeds the same request processing without a socket.
 */
#include "sim/loopback_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  // The cast is required: a duration counted in doubles does not convert implicitly to the clock's
  // integer ticks.
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Waits until `fd` is ready for `events` or `deadline` passes; a hang-up or
// an error counts as ready, so that the next transfer sees it.
bool waitUntil(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Computed anew each round, so an interrupted poll does not extend the deadline. The cast
    // truncates, so less than one millisecond left already counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    // The cap keeps the value within int. A poll that ends with nothing ready goes round again:
    // with 150 seconds left the waits are 60, 60 and 30 seconds.
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// An address that is neither IPv4 nor IPv6 leaves the buffer zeroed and gives an empty string.
std::string addressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
  }
  return text;
}

int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return 0;
}

// A failed lookup gives an empty ip and port 0 rather than an error. takeUp then counts all such
// connections together under the empty address.
void describe(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ip = got == 0 ? addressText(address) : std::string();
  port = got == 0 ? portOf(address) : 0;
}

// One step of a non-blocking transfer: bytes moved, or what to wait for
// before trying again (0: the connection is over).
struct Step {
  ssize_t bytes = 0;
  short waitFor = 0;
};

// The stream httplib reads the request from and writes the answer to. Until
// the blank line that ends the request head every read is bounded by the
// head's deadline; after it each read or write by the per-step time.
class GuardedStream : public httplib::Stream {
 public:
  GuardedStream(int fd, const ListenerLimits& limits, Clock::time_point headDeadline)
      : fd_(fd), limits_(limits), headDeadline_(headDeadline) {}

  bool is_readable() const override {
    // Bytes already taken off the socket come first, here or inside the TLS layer: poll knows
    // nothing of them and could wait for data that has already arrived.
    return offset_ < filled_ || pending() || waitUntil(fd_, POLLIN, readDeadline());
  }
  bool is_writable() const override { return waitUntil(fd_, POLLOUT, after(limits_.ioSeconds)); }

  ssize_t read(char* ptr, size_t size) override {
    // The peer's orderly close, a timeout and a socket error all come out as -1 here, never as 0.
    if (offset_ == filled_ && !fill()) return -1;
    const size_t n = std::min(size, filled_ - offset_);
    std::memcpy(ptr, buffer_ + offset_, n);
    offset_ += n;
    // Counts what is handed over, not what was buffered, so body bytes that arrived along with the
    // head do not disturb the search for its end.
    noteHead(ptr, n);
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // Set once per call, so retries share one allowance. A partial write returns its short count,
    // and the caller's next call for the rest starts a new allowance.
    const auto deadline = after(limits_.ioSeconds);
    for (;;) {
      Step step = sendSome(ptr, size);
      if (step.bytes > 0) return step.bytes;
      if (step.waitFor == 0 || !waitUntil(fd_, step.waitFor, deadline)) return -1;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { describe(fd_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { describe(fd_, false, ip, port); }
  socket_t socket() const override { return fd_; }

 protected:
  virtual Step receiveSome(char* buffer, size_t size) = 0;
  virtual Step sendSome(const char* bytes, size_t size) = 0;
  virtual bool pending() const { return false; }

  // Until the head is complete this is one fixed instant, so a client that sends a byte now and
  // then gains no time. Afterwards each call gives a new deadline, ioSeconds from now.
  Clock::time_point readDeadline() const { return headDone_ ? after(limits_.ioSeconds) : headDeadline_; }

  const int fd_;
  const ListenerLimits limits_;
  const Clock::time_point headDeadline_;

 private:
  bool fill() {
    // Reached only when the buffer is used up, so nothing unread is lost. A failed fill leaves it
    // empty, and the next read tries again.
    offset_ = filled_ = 0;
    for (;;) {
      Step step = receiveSome(buffer_, sizeof buffer_);
      if (step.bytes > 0) {
        filled_ = static_cast<size_t>(step.bytes);
        return true;
      }
      if (step.waitFor == 0 || !waitUntil(fd_, step.waitFor, readDeadline())) return false;
    }
  }
  // Watches for the CR LF CR LF that ends the head in what httplib took.
  void noteHead(const char* bytes, size_t n) {
    static constexpr char kEnd[] = "\r\n\r\n";
    for (size_t i = 0; i < n && !headDone_; ++i) {
      // The match carries over between reads, so the ending may be split anywhere. On a mismatch a
      // CR may start a new match: for CR CR LF CR LF the count goes 1, 1, 2, 3, 4. The loop stops
      // at 4, so kEnd is never compared at its terminating zero.
      matched_ = bytes[i] == kEnd[matched_] ? matched_ + 1 : (bytes[i] == '\r' ? 1 : 0);
      headDone_ = matched_ == 4;
    }
  }

  char buffer_[4096];
  size_t offset_ = 0, filled_ = 0;
  size_t matched_ = 0;
  bool headDone_ = false;
};

class PlainStream final : public GuardedStream {
 public:
  using GuardedStream::GuardedStream;

 private:
  Step receiveSome(char* buffer, size_t size) override {
    // A result of 0 is the peer's close and falls through to the empty Step. An interrupted call
    // is treated like one that would block, since the poll that follows returns at once if data is
    // there.
    const ssize_t n = ::recv(fd_, buffer, size, MSG_DONTWAIT);
    if (n > 0) return {n, 0};
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return {0, POLLIN};
    return {};
  }
  Step sendSome(const char* bytes, size_t size) override {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would by default end the whole process.
    const ssize_t n = ::send(fd_, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) return {n, 0};
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return {0, POLLOUT};
    return {};
  }
};

// What to wait for after a TLS call that did not complete (0: give up).
short tlsWait(SSL* ssl, int result) {
  // The direction comes from OpenSSL, not from the call made: a read may have to wait for
  // writability and a write for readability. The result must be that of the call just made on this
  // thread.
  switch (SSL_get_error(ssl, result)) {
    case SSL_ERROR_WANT_READ:
      return POLLIN;
    case SSL_ERROR_WANT_WRITE:
      return POLLOUT;
    default:
      return 0;
  }
}

class TlsStream final : public GuardedStream {
 public:
  TlsStream(int fd, const ListenerLimits& limits, Clock::time_point headDeadline, SSL* ssl)
      : GuardedStream(fd, limits, headDeadline), ssl_(ssl) {}

  // The handshake, within the head's deadline.
  bool accept() {
    for (;;) {
      // Calling again after a wait resumes the handshake where it stopped. The deadline is the
      // fixed one, so time spent here is taken from what remains for the request head.
      const int result = SSL_accept(ssl_);
      if (result == 1) return true;
      const short wait = tlsWait(ssl_, result);
      if (wait == 0 || !waitUntil(fd_, wait, headDeadline_)) return false;
    }
  }

 private:
  Step receiveSome(char* buffer, size_t size) override {
    // OpenSSL takes the size as an int, so a larger request is clamped to 1 GiB and comes back as
    // a shorter transfer.
    const int n = SSL_read(ssl_, buffer, static_cast<int>(std::min<size_t>(size, 1 << 30)));
    if (n > 0) return {n, 0};
    return {0, tlsWait(ssl_, n)};
  }
  Step sendSome(const char* bytes, size_t size) override {
    // By default OpenSSL requires a retried write to repeat the same buffer and length. The loop
    // in GuardedStream::write does so, passing ptr and size unchanged until bytes move.
    const int n = SSL_write(ssl_, bytes, static_cast<int>(std::min<size_t>(size, 1 << 30)));
    if (n > 0) return {n, 0};
    return {0, tlsWait(ssl_, n)};
  }
  bool pending() const override { return SSL_pending(ssl_) > 0; }

  // Borrowed: TlsListener creates it and frees it after the last use of the stream.
  SSL* ssl_;
};

// A request held in memory, for answerRequestBytes: reads give its bytes,
// writes collect the answer.
class MemoryStream final : public httplib::Stream {
 public:
  // Keeps a view, not a copy, so the caller's bytes must outlive the stream.
  explicit MemoryStream(std::string_view request) : request_(request) {}
  bool is_readable() const override { return !request_.empty(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    // Once the request is used up this yields 0, which is the end of input.
    const size_t n = std::min(size, request_.size());
    std::memcpy(ptr, request_.data(), n);
    request_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    written_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  socket_t socket() const override { return -1; }
  std::string& written() { return written_; }

 private:
  std::string_view request_;
  std::string written_;
};

// Neither SO_REUSEPORT (which lets a second process bind the same port and
// take a share of its connections) nor anything else but SO_REUSEADDR, so a
// restarted stand-in can bind while old connections linger.
void listenerSocketOptions(socket_t sock) {
  int yes = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Takes up one accepted connection: the per-client share, the first byte,
// then `serve` with the connection made non-blocking. Closes it in the end.
template <class Serve>
bool takeUp(socket_t sock, ClientConnections& clients, const ListenerLimits& limits, Serve serve) {
  std::string peer;
  int peerPort = 0;
  describe(sock, true, peer, peerPort);
  bool served = false;
  // A peer over its share skips straight to the close, without a reply. leave must stay inside
  // this branch, or a refused connection would take away a count that belongs to another one.
  if (clients.enter(peer)) {
    const int flags = ::fcntl(sock, F_GETFL, 0);
    if (flags >= 0 && ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0 &&
        waitUntil(sock, POLLIN, after(limits.firstByteSeconds))) {
      // The head's time starts once the first byte is there, so the two limits add up: with the
      // defaults of 1 and 5 seconds, a head may end up to about 6 seconds after the connection is
      // taken up.
      served = serve(after(limits.headSeconds));
    }
    clients.leave(peer);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

class PlainListener final : public httplib::Server {
 public:
  PlainListener(std::shared_ptr<ClientConnections> clients, ListenerLimits limits)
      : clients_(std::move(clients)), limits_(limits) {
    set_socket_options(listenerSocketOptions);
  }

  std::string answer(std::string_view request) {
    MemoryStream stream(request);
    bool closed = false;
    // Goes directly to process_request, past takeUp, so neither the quota nor the time limits
    // apply. The true asks for the connection to be closed after this exchange.
    process_request(stream, true, closed, nullptr);
    return std::move(stream.written());
  }

 private:
  bool process_and_close_socket(socket_t sock) override {
    return takeUp(sock, *clients_, limits_, [&](Clock::time_point headDeadline) {
      PlainStream stream(sock, limits_, headDeadline);
      bool closed = false;
      return process_request(stream, true, closed, nullptr);
    });
  }

  std::shared_ptr<ClientConnections> clients_;
  ListenerLimits limits_;
};

class TlsListener final : public httplib::SSLServer {
 public:
  TlsListener(X509* certificate, EVP_PKEY* key, std::shared_ptr<ClientConnections> clients, ListenerLimits limits)
      : httplib::SSLServer(certificate, key), clients_(std::move(clients)), limits_(limits) {
    set_socket_options(listenerSocketOptions);
  }

 private:
  bool process_and_close_socket(socket_t sock) override {
    return takeUp(sock, *clients_, limits_, [&](Clock::time_point headDeadline) {
      // One SSL object per connection, made from the server's shared context. Without one, takeUp
      // still closes the socket.
      SSL* ssl = SSL_new(ssl_context());
      if (!ssl) return false;
      bool served = false;
      TlsStream stream(sock, limits_, headDeadline, ssl);
      if (SSL_set_fd(ssl, sock) == 1 && stream.accept()) {
        bool closed = false;
        // Puts the TLS session on the request, where handlers can get at it.
        served = process_request(stream, true, closed, [ssl](httplib::Request& request) { request.ssl = ssl; });
        SSL_shutdown(ssl);  // one try, without waiting for the peer's answer
      }
      // Runs whether or not the handshake succeeded. It does not close the descriptor, because
      // SSL_set_fd leaves that to the caller; takeUp does it afterwards.
      SSL_free(ssl);
      return served;
    });
  }

  std::shared_ptr<ClientConnections> clients_;
  ListenerLimits limits_;
};

class GrowingWorkerPool final : public httplib::TaskQueue {
 public:
  // At least one worker is allowed, since with none a queued job would never run.
  explicit GrowingWorkerPool(size_t maxWorkers) : maxWorkers_(std::max<size_t>(maxWorkers, 1)) {}
  ~GrowingWorkerPool() override { shutdown(); }

  void enqueue(std::function<void()> job) override {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    // Every queued job needs a free worker of its own: one woken but not yet
    // running counts as busy already.
    if (jobs_.size() > idle_ && workers_.size() < maxWorkers_) {
      try {
        workers_.emplace_back([this] { work(); });
        // No notify is needed: the new worker blocks on the mutex until this call releases it,
        // then finds the job before it ever sleeps. Example: with one idle worker the first job
        // just wakes it; a second job queued before it runs makes 2 > 1 and starts a thread.
        return;
      } catch (const std::system_error&) {
        // No thread to be had: the job waits for a worker already running.
      }
    }
    wake_.notify_one();
  }

  void shutdown() override {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      // The threads are taken out under the lock but joined outside it, because a worker needs the
      // mutex to finish. A second call, such as the destructor's, finds an empty list. A worker
      // must not call this itself, as it would join its own thread.
      workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& worker : workers) worker.join();
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      // The predicate is checked before sleeping, so a job queued earlier is not missed. While
      // stopping, workers still drain the queue and return only when it is empty.
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;  // stopping, and nothing left to run
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      // The job runs unlocked, so that other workers and enqueue can proceed during a long
      // exchange.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const size_t maxWorkers_;
  // Guards all the fields below it.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace

// The caller owns the returned pool; httplib's listener deletes it when it finishes listening.
httplib::TaskQueue* makeGrowingWorkerPool(size_t maxWorkers) { return new GrowingWorkerPool(maxWorkers); }

bool ClientConnections::enter(const std::string& address) {
  std::lock_guard lock(mutex_);
  // An address seen for the first time gets an entry starting at 0. With a share of 64, the 65th
  // simultaneous connection is refused and the count stays at 64.
  size_t& held = held_[address];
  if (held >= perClient_) return false;
  ++held;
  return true;
}

void ClientConnections::leave(const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = held_.find(address);
  if (it == held_.end()) return;
  // Dropping the entry at zero keeps the map from growing with every address that ever connected.
  if (--it->second == 0) held_.erase(it);
}

size_t ClientConnections::held(const std::string& address) const {
  std::lock_guard lock(mutex_);
  // Looks up with find, so asking about an unknown address adds no entry.
  auto it = held_.find(address);
  return it == held_.end() ? 0 : it->second;
}

std::unique_ptr<httplib::Server> makePlainListener(std::shared_ptr<ClientConnections> clients, ListenerLimits limits) {
  return std::make_unique<PlainListener>(std::move(clients), limits);
}

std::string answerRequestBytes(httplib::Server& plainListener, std::string_view request) {
  // Any other kind of server, a TlsListener included, fails the cast and gives an empty string.
  auto* listener = dynamic_cast<PlainListener*>(&plainListener);
  return listener ? listener->answer(request) : std::string();
}

std::unique_ptr<httplib::Server> makeTlsListener(X509* certificate, EVP_PKEY* key,
                                                 std::shared_ptr<ClientConnections> clients, ListenerLimits limits) {
  return std::make_unique<TlsListener>(certificate, key, std::move(clients), limits);
}

}  // namespace sim
