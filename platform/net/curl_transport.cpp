#include "platform/net/curl_transport.h"

#include "platform/net/download_file.h"
#include "platform/net/http_encoding.h"

#include <curl/curl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool isRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

HttpError errorOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
      return HttpError::Tls;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::BadRequest;
    default:
      return HttpError::Connection;
  }
}

// Where this libcurl looks for the system's authorities, so that an extra CA
// file is trusted in addition to them rather than instead of them.
struct SystemTrust {
  std::string caInfo;
  std::string caPath;
};

const SystemTrust& systemTrust() {
  static const SystemTrust trust = [] {
    SystemTrust out;
    if (CURL* probe = curl_easy_init()) {
      char* value = nullptr;
      if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &value) == CURLE_OK && value) out.caInfo = value;
      value = nullptr;
      if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &value) == CURLE_OK && value) out.caPath = value;
      curl_easy_cleanup(probe);
    }
    std::error_code ec;
    if (out.caPath.empty() && std::filesystem::is_directory("/etc/ssl/certs", ec)) out.caPath = "/etc/ssl/certs";
    return out;
  }();
  return trust;
}

}  // namespace

struct CurlTransport::Worker {
  struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Callbacks callbacks;
    std::string requestBody;
    HttpReply reply;
    std::unique_ptr<detail::DownloadFile> file;  // downloads only
    bool fileFailed = false;
    bool tooLarge = false;
    bool replied = false;  // a status line arrived
    int64_t limit = 0;     // most body bytes; 0 none
    int64_t received = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      if (headerList) curl_slist_free_all(headerList);
    }
  };

  // Easy handles of ended exchanges, reset to libcurl's defaults, for the
  // next ones: making a handle costs more than a small exchange on a kept
  // connection. A reset handle keeps none of the options of its last
  // exchange (trust, redirects, limits, body), so begin() sets them all.
  static constexpr size_t kIdleHandles = 4;

  struct Command {
    enum class Kind { Start, Cancel } kind;
    uint64_t id = 0;
    HttpRequest request;
    Callbacks callbacks;
    std::string caFile;
  };

  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::deque<Command> commands;  // guarded by mutex
  std::string extraCaFile;       // guarded by mutex
  std::atomic<bool> stopping{false};
  std::atomic<bool> queued{false};  // a command waits; set under mutex
  std::atomic<bool> asleep{false};  // the worker waits on its sockets and the counter
  static constexpr std::chrono::microseconds kLookBeforeSleep{60};
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers;  // worker thread only
  std::vector<CURL*> idleHandles;                           // worker thread only

  // Wakes the worker from its wait on the sockets: a counter the wait
  // watches beside them. One write to wake and one read to clear it cost less
  // than libcurl's own wake-up pair, which takes a send and two receives.
  int wakeFd = -1;

  Worker() {
    multi = curl_multi_init();
    wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  }
  ~Worker() {
    transfers.clear();
    for (CURL* easy : idleHandles) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (wakeFd >= 0) ::close(wakeFd);
  }

  void wake() {
    if (wakeFd < 0) {
      curl_multi_wakeup(multi);
      return;
    }
    const uint64_t one = 1;
    while (::write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
  }

  // Waits until a socket of a running transfer is ready, a wake-up comes, or
  // libcurl's next timeout (at most a second).
  void wait() {
    if (wakeFd < 0) {
      // Without the counter the wake-up is libcurl's own, which only its poll hears.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
      return;
    }
    curl_waitfd woken{wakeFd, CURL_WAIT_POLLIN, 0};
    curl_multi_wait(multi, &woken, 1, 1000, nullptr);
    if (woken.revents & CURL_WAIT_POLLIN) {
      uint64_t count = 0;
      while (::read(wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
      }
    }
  }

  CURL* takeHandle() {
    if (idleHandles.empty()) return curl_easy_init();
    CURL* easy = idleHandles.back();
    idleHandles.pop_back();
    return easy;
  }

  // Takes the ended transfer's handle out of the multi handle and keeps it
  // for a later exchange.
  void recycle(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    if (idleHandles.size() >= kIdleHandles) return;  // the transfer cleans it up
    curl_easy_reset(transfer.easy);
    idleHandles.push_back(transfer.easy);
    transfer.easy = nullptr;
  }

  // Queues a command; a start takes the extra CA file set at this moment.
  void push(Command command) {
    {
      std::lock_guard lock(mutex);
      if (command.kind == Command::Kind::Start) command.caFile = extraCaFile;
      commands.push_back(std::move(command));
      queued.store(true, std::memory_order_relaxed);
    }
    // A worker that is still looking for work finds the command on its own.
    if (asleep.load()) wake();
  }

  bool hasCommands() {
    std::lock_guard lock(mutex);
    return !commands.empty();
  }

  // After its last exchange ended the worker looks for the next command a
  // little while before it sleeps: a reply's handler often sends the next
  // request at once, and a worker woken from sleep costs more than the wait.
  void lookForCommands() {
    const auto until = std::chrono::steady_clock::now() + kLookBeforeSleep;
    while (!queued.load(std::memory_order_relaxed) && !stopping.load(std::memory_order_relaxed) &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
  }

  void run() {
    bool justEnded = false;
    while (!stopping.load()) {
      std::deque<Command> batch;
      {
        std::lock_guard lock(mutex);
        batch.swap(commands);
        queued.store(false, std::memory_order_relaxed);
      }
      for (auto& command : batch) {
        if (stopping.load()) break;
        if (command.kind == Command::Kind::Start) begin(std::move(command));
        else abort(command.id);
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        uint64_t id = 0;
        char* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        id = reinterpret_cast<Transfer*>(privateData)->id;
        complete(id, message->data.result);
        justEnded = true;
        if (stopping.load()) break;
      }
      if (stopping.load()) break;
      if (justEnded && transfers.empty()) {
        justEnded = false;
        lookForCommands();
        if (queued.load(std::memory_order_relaxed)) continue;
      }
      asleep.store(true);
      // A command pushed before the flag was up did not wake us: take it now.
      if (hasCommands()) {
        asleep.store(false);
        continue;
      }
      wait();
      asleep.store(false);
    }
    for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
    transfers.clear();
  }

  void fail(Callbacks& callbacks, HttpError error, std::string message) {
    if (callbacks.done) callbacks.done(HttpResult::failure(error, std::move(message)));
  }

  void begin(Command command) {
    const HttpRequest& request = command.request;
    const std::string method = upper(request.method);
    if (method != "GET" && method != "POST") {
      fail(command.callbacks, HttpError::BadRequest, "unsupported method");
      return;
    }
    // A line break in a header would let the value smuggle in headers of its own.
    for (const auto& [name, value] : request.headers) {
      if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
        fail(command.callbacks, HttpError::BadRequest, "malformed request header");
        return;
      }
    }
    if (hasLineBreak(request.url) || request.url.find('\0') != std::string::npos) {
      fail(command.callbacks, HttpError::BadRequest, "malformed URL");
      return;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->id = command.id;
    transfer->callbacks = std::move(command.callbacks);
    CURL* easy = takeHandle();
    if (!easy) {
      fail(transfer->callbacks, HttpError::Connection, "cannot create a transfer");
      return;
    }
    transfer->easy = easy;
    Transfer* raw = transfer.get();

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(raw));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects: an exchange that started over HTTPS stays on HTTPS, and a
    // POST is never followed (its body would go to an address nobody chose;
    // complete() turns the redirect into a failure). A GET may follow.
    const bool secure = startsWithNoCase(request.url, "https://");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, method == "POST" ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A size limit: an announced length above it is refused at once; the
    // bytes are counted in onBody for replies without one.
    raw->limit = request.maxBodyBytes > 0 ? request.maxBodyBytes : 0;
    if (raw->limit > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(raw->limit));
    // Certificates are always checked: there is deliberately no way to turn this off.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!command.caFile.empty()) {
      curl_easy_setopt(easy, CURLOPT_CAINFO, command.caFile.c_str());
      const SystemTrust& trust = systemTrust();
      if (!trust.caPath.empty()) curl_easy_setopt(easy, CURLOPT_CAPATH, trust.caPath.c_str());
    }

    double timeout = request.timeout > 0 ? request.timeout : HttpRequest::kDefaultTimeout;
    long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);

    // The server answers at once or not at all; waiting for "100 Continue" only adds a second.
    raw->headerList = curl_slist_append(raw->headerList, "Expect:");
    if (method == "POST") {
      if (request.isMultipart()) {
        MultipartBody multipart = encodeMultipart(request.form);
        raw->requestBody = std::move(multipart.body);
        raw->headerList = curl_slist_append(raw->headerList, ("Content-Type: " + multipart.contentType).c_str());
      } else {
        raw->requestBody = formEncode(request.fields());
        raw->headerList =
            curl_slist_append(raw->headerList, "Content-Type: application/x-www-form-urlencoded");
      }
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->requestBody.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, raw->requestBody.data());
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers)
      raw->headerList = curl_slist_append(raw->headerList, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, raw->headerList);

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    if (request.isDownload()) raw->file = std::make_unique<detail::DownloadFile>(request.downloadPath, command.id);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      fail(raw->callbacks, HttpError::Connection, "cannot start the transfer");
      return;
    }
    transfers.emplace(command.id, std::move(transfer));
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A new reply (after a redirect or an interim reply) keeps only the last one's headers.
    if (readReplyHeaderLine(std::string_view(data, n), transfer->reply.headers)) transfer->replied = true;
    return n;
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (transfer->limit > 0 && static_cast<int64_t>(n) > transfer->limit - transfer->received) {
      transfer->tooLarge = true;
      return 0;  // makes libcurl stop with a write error
    }
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    if (transfer->file && status >= 200 && status <= 299) {
      if (!transfer->file->write(data, n)) {
        transfer->fileFailed = true;
        return 0;  // makes libcurl stop with a write error
      }
    } else {
      transfer->reply.body.append(data, n);
    }
    transfer->received += static_cast<int64_t>(n);
    if (transfer->callbacks.progress) {
      curl_off_t expected = -1;
      curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
      transfer->callbacks.progress(transfer->received, expected > 0 ? static_cast<int64_t>(expected) : -1);
    }
    return n;
  }

  void complete(uint64_t id, CURLcode code) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);

    HttpResult result;
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    char* method = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_METHOD, &method);
    const bool refusedRedirect =
        code == CURLE_OK && isRedirectStatus(status) && method && std::string_view(method) == "POST";
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      if (transfer->file) transfer->file->abort();
      result = HttpResult::failure(HttpError::TooLarge,
                                   "reply larger than " + std::to_string(transfer->limit) + " bytes");
    } else if (refusedRedirect) {
      result = HttpResult::failure(HttpError::Connection, "redirect of a POST refused");
    } else if (code != CURLE_OK) {
      HttpError error = transfer->fileFailed ? HttpError::File : errorOf(code);
      // A reply came and then a redirect led somewhere refused (HTTPS to
      // plain HTTP): the exchange failed on the way, the request was fine.
      if (error == HttpError::BadRequest && transfer->replied) error = HttpError::Connection;
      std::string detail = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
      if (transfer->file) transfer->file->abort();
      result = HttpResult::failure(error, std::move(detail));
    } else {
      result.reply = std::move(transfer->reply);
      result.reply.status = static_cast<int>(status);
      result.reply.bodySize = transfer->received;
      if (auto type = result.reply.header("Content-Type")) result.reply.mimeType = mimeTypeOf(*type);
      char* effective = nullptr;
      if (curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        result.reply.url = effective;
      if (transfer->file) {
        if (status >= 200 && status <= 299) {
          if (!transfer->file->commit()) result = HttpResult::failure(HttpError::File, "cannot write the download");
        } else {
          transfer->file->abort();
        }
      }
    }
    // The reply first, the handle's clean-up after: the caller waits on the one, not the other.
    if (transfer->callbacks.done) transfer->callbacks.done(std::move(result));
    recycle(*transfer);
  }

  void abort(uint64_t id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;  // already ended and reported
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    recycle(*transfer);
    if (transfer->file) transfer->file->abort();
    Callbacks callbacks = std::move(transfer->callbacks);
    transfer.reset();
    fail(callbacks, HttpError::Cancelled, "cancelled");
  }
};

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) {
  initCurlOnce();
  worker_ = std::make_shared<Worker>();
  worker_->extraCaFile = std::move(options.extraCaFile);
  std::shared_ptr<Worker> worker = worker_;
  worker_->thread = std::thread([worker] { worker->run(); });
}

CurlTransport::~CurlTransport() {
  worker_->stopping.store(true);
  worker_->wake();
  if (worker_->thread.get_id() == std::this_thread::get_id()) {
    // Dropped from inside one of its own reports: the thread ends on its own
    // and takes the worker with it.
    worker_->thread.detach();
  } else {
    worker_->thread.join();
  }
}

void CurlTransport::setExtraCaFile(std::string path) {
  std::lock_guard lock(worker_->mutex);
  worker_->extraCaFile = std::move(path);
}

void CurlTransport::start(uint64_t id, const HttpRequest& request, Callbacks callbacks) {
  worker_->push(Worker::Command{Worker::Command::Kind::Start, id, request, std::move(callbacks), {}});
}

void CurlTransport::cancel(uint64_t id) { worker_->push(Worker::Command{Worker::Command::Kind::Cancel, id, {}, {}, {}}); }

}  // namespace platform
