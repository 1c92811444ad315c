/*
 * Runs HTTP exchanges over a transport, limits how many queued ones run together and hands the
 * outcomes to the main loop. send() wraps a request in a shared exchange and either launches it or
 * leaves it waiting. The transport reports through reportProgress() and reportDone(), perhaps on
 * another thread; these post to the loop, where deliver() runs the completion, while ended() gives
 * the slot to the next waiting exchange. The core's mutex guards stages, queue and counts, and is
 * released before calls into the transport. Exchanges hold the core weakly, so destroying the
 * client silences them.
 */
#include "platform/net/http_client.h"

#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/net/http_encoding.h"
#include "platform/store/config.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>

namespace platform {

// These texts also serve as the message of a failure created without any detail.
const char* toString(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Connection: return "connection";
    case HttpError::Timeout: return "timeout";
    case HttpError::Tls: return "tls";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::Status: return "status";
    case HttpError::File: return "file";
    case HttpError::BadRequest: return "bad request";
    case HttpError::TooLarge: return "too large";
  }
  return "unknown";
}

HttpFormPart HttpFormPart::field(std::string name, std::string value) {
  HttpFormPart part;
  part.name = std::move(name);
  part.value = std::move(value);
  return part;
}

HttpFormPart HttpFormPart::file(std::string name, std::string fileName, std::string contentType, std::string bytes) {
  HttpFormPart part;
  part.name = std::move(name);
  part.value = std::move(bytes);
  part.isFile = true;
  part.fileName = std::move(fileName);
  part.contentType = std::move(contentType);
  return part;
}

bool HttpRequest::isMultipart() const {
  return multipart || std::any_of(form.begin(), form.end(), [](const HttpFormPart& p) { return p.isFile; });
}

HttpFields HttpRequest::fields() const {
  HttpFields out;
  for (const auto& part : form)
    if (!part.isFile) out.emplace_back(part.name, part.value);
  return out;
}

std::optional<std::string> HttpRequest::field(std::string_view name) const {
  for (const auto& part : form)
    if (!part.isFile && part.name == name) return part.value;
  return std::nullopt;
}

std::vector<HttpFormPart> HttpRequest::files() const {
  std::vector<HttpFormPart> out;
  for (const auto& part : form)
    if (part.isFile) out.push_back(part);
  return out;
}

// The pointer leads into form and is valid only while that vector is unchanged.
const HttpFormPart* HttpRequest::file(std::string_view name) const {
  for (const auto& part : form)
    if (part.isFile && part.name == name) return &part;
  return nullptr;
}

std::optional<std::string> HttpReply::header(std::string_view name) const {
  auto same = [&](const std::string& other) {
    // Comparing sizes first keeps std::equal, which is given no end for name, from reading past
    // it. The casts to unsigned char matter because std::tolower is undefined for negative values.
    return other.size() == name.size() &&
           std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const auto& [key, value] : headers)
    if (same(key)) return value;
  return std::nullopt;
}

HttpResult HttpResult::failure(HttpError error, std::string message) {
  HttpResult result;
  result.error = error;
  result.message = message.empty() ? toString(error) : std::move(message);
  return result;
}

namespace detail {

// State of one exchange, shared by its handle, the waiting queue, the transport callbacks and the
// tasks posted to the loop. Apart from stage, no lock guards the changing fields: each belongs to
// one thread, as marked below.
struct HttpExchange {
  enum class Stage { Waiting, Running, Ended };

  uint64_t id = 0;
  HttpRequest request;
  HttpCompletion completion;
  HttpProgress progress;
  MainLoop* loop = nullptr;
  // Weak, so that a kept handle or a posted task does not keep a destroyed client's core alive,
  // and so that a waiting exchange and its core do not own each other.
  std::weak_ptr<HttpClientCore> core;
  Stage stage = Stage::Waiting;  // guarded by the core's mutex

  // deliver() clears progress on the main thread, so the reporting thread tests this flag instead
  // of the function itself.
  bool wantsProgress = false;  // fixed at creation; read by the reporting thread

  // Main thread only.
  bool cancelled = false;
  bool finished = false;

  // Only the transport's reporting thread touches these.
  double lastFraction = -1;
  int64_t expected = -1;

  // `self` must be the shared pointer to this same object; the posted task holds it to keep the
  // exchange alive. The flags are tested when the task runs, so progress posted before a cancel is
  // still dropped after it.
  void postProgress(double fraction, int64_t expectedBytes, const std::shared_ptr<HttpExchange>& self) {
    if (!wantsProgress) return;
    loop->post([self, fraction, expectedBytes] {
      if (!self->cancelled && !self->finished && self->progress) self->progress(fraction, expectedBytes);
    });
  }
};

struct HttpClientCore : std::enable_shared_from_this<HttpClientCore> {
  std::shared_ptr<HttpTransport> transport;
  MainLoop* loop = nullptr;
  mutable std::mutex mutex;
  std::deque<std::shared_ptr<HttpExchange>> waiting;
  // Counts the Queued exchanges in stage Running, at most HttpClient::kMaxRunning. While it is
  // below that, the waiting queue is empty, because ended() refills a freed slot under the same
  // lock.
  size_t running = 0;
  size_t standaloneRunning = 0;

  void launch(const std::shared_ptr<HttpExchange>& exchange);
  void ended(const std::shared_ptr<HttpExchange>& exchange);
  void cancel(const std::shared_ptr<HttpExchange>& exchange);
};

namespace {

// Shared by all clients of the process. Starting at 1 leaves 0 as the id of an empty handle.
std::atomic<uint64_t> nextExchangeId{1};

bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

// Runs on the main loop as the last step of an exchange, and does nothing the second time.
void deliver(const std::shared_ptr<HttpExchange>& exchange, HttpResult result) {
  // A client that is gone has dropped its exchanges: their completions never run.
  if (exchange->finished || exchange->core.expired()) return;
  // Set before the completion runs, so a cancel() from inside it has no effect.
  exchange->finished = true;
  // The reply may already have been posted when the caller cancelled; it is replaced here so that
  // a cancelled exchange never delivers one.
  if (exchange->cancelled && result.error != HttpError::Cancelled)
    result = HttpResult::failure(HttpError::Cancelled);
  // Moving the completion out and clearing progress releases whatever they captured, even if a
  // handle keeps the exchange for long.
  HttpCompletion completion = std::move(exchange->completion);
  exchange->progress = nullptr;
  if (completion) completion(result);
}

void reportProgress(const std::shared_ptr<HttpExchange>& exchange, int64_t received, int64_t expected) {
  exchange->expected = expected;
  if (expected <= 0) return;  // no fraction to report without a size
  double fraction = std::clamp(static_cast<double>(received) / static_cast<double>(expected), 0.0, 1.0);
  // Every percent is plenty for a progress bar and keeps the main loop calm.
  if (fraction < 1.0 && fraction - exchange->lastFraction < 0.01) return;
  // A fraction of 1.0 skips the test above, so this one stops it from being reported twice.
  if (fraction <= exchange->lastFraction) return;
  exchange->lastFraction = fraction;
  exchange->postProgress(fraction, expected, exchange);
}

// Settles the result on the transport's thread. The last progress is posted before the result, and
// the result before ended() can launch another exchange.
void reportDone(const std::shared_ptr<HttpExchange>& exchange, HttpResult result) {
  // Holding the core to the end of this function keeps it alive through ended().
  auto core = exchange->core.lock();
  if (!core) return;
  const HttpRequest& request = exchange->request;
  // A 404 stays a normal reply for a queued form post, but becomes a Status failure for a download
  // or a standalone request. The reply itself is kept beside the error.
  if (result.ok() && (request.mode == HttpMode::Standalone || request.isDownload()) &&
      !isSuccessStatus(result.reply.status)) {
    result.error = HttpError::Status;
    result.message = "HTTP status " + std::to_string(result.reply.status);
  }
  // Covers downloads whose size was never announced, or whose reports stopped short. With no
  // announced size and 500 bytes received, the caller gets 1.0 and 500.
  if (result.ok() && request.isDownload() && exchange->lastFraction < 1.0)
    exchange->postProgress(1.0, exchange->expected > 0 ? exchange->expected : result.reply.bodySize, exchange);
  exchange->loop->post([exchange, result = std::move(result)]() mutable { deliver(exchange, std::move(result)); });
  core->ended(exchange);
}

}  // namespace

// Call it without holding the mutex and with the stage already Running: the transport may report
// from another thread straight away, and ended() takes the mutex and ignores any other stage.
void HttpClientCore::launch(const std::shared_ptr<HttpExchange>& exchange) {
  HttpTransport::Callbacks callbacks;
  callbacks.progress = [exchange](int64_t received, int64_t expected) { reportProgress(exchange, received, expected); };
  callbacks.done = [exchange](HttpResult result) { reportDone(exchange, std::move(result)); };
  transport->start(exchange->id, exchange->request, std::move(callbacks));
}

void HttpClientCore::ended(const std::shared_ptr<HttpExchange>& exchange) {
  std::shared_ptr<HttpExchange> next;
  {
    std::lock_guard lock(mutex);
    // A repeated report stops here, so a slot is not given back twice.
    if (exchange->stage != HttpExchange::Stage::Running) return;
    exchange->stage = HttpExchange::Stage::Ended;
    // Standalone exchanges hold no queue slot, so their end starts nothing.
    if (exchange->request.mode != HttpMode::Queued) {
      --standaloneRunning;
      return;
    }
    --running;
    // The freed slot is claimed for the next exchange under the same lock, so a concurrent send()
    // cannot take it first. With 4 running and 2 waiting, the count drops to 3 and returns to 4,
    // leaving 1 waiting.
    if (!waiting.empty() && running < HttpClient::kMaxRunning) {
      next = std::move(waiting.front());
      waiting.pop_front();
      next->stage = HttpExchange::Stage::Running;
      ++running;
    }
  }
  if (next) launch(next);
}

void HttpClientCore::cancel(const std::shared_ptr<HttpExchange>& exchange) {
  HttpExchange::Stage stage;
  {
    std::lock_guard lock(mutex);
    stage = exchange->stage;
    if (stage == HttpExchange::Stage::Waiting) {
      // Removing it under the lock keeps ended() from launching it. It held no slot, so the
      // running count stays as it is.
      waiting.erase(std::remove(waiting.begin(), waiting.end(), exchange), waiting.end());
      exchange->stage = HttpExchange::Stage::Ended;
    }
  }
  // A waiting exchange is unknown to the transport, so its completion is posted from here. A
  // running one is cancelled outside the lock because a transport may report inside cancel(), as
  // FakeTransport does, and ended() would then lock the same mutex again. For one already Ended,
  // the posted result is on its way and deliver() turns it into Cancelled.
  if (stage == HttpExchange::Stage::Waiting)
    loop->post([exchange] { deliver(exchange, HttpResult::failure(HttpError::Cancelled)); });
  else if (stage == HttpExchange::Stage::Running)
    transport->cancel(exchange->id);
}

}  // namespace detail

uint64_t HttpHandle::id() const { return exchange_ ? exchange_->id : 0; }

bool HttpHandle::finished() const { return exchange_ && exchange_->finished; }

void HttpHandle::cancel() {
  if (!exchange_ || exchange_->finished || exchange_->cancelled) return;
  // Set before the core is asked, so that progress and results already posted see it.
  exchange_->cancelled = true;
  // Once the client is gone its exchanges are dropped; nothing is left to cancel.
  if (auto core = exchange_->core.lock()) core->cancel(exchange_);
}

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport) : core_(std::make_shared<detail::HttpClientCore>()) {
  core_->transport = std::move(transport);
  core_->loop = &MainLoop::main();
}

HttpClient::~HttpClient() = default;

namespace {

struct SharedClientSlot {
  std::mutex mutex;
  std::shared_ptr<HttpClient> client;
};

SharedClientSlot& sharedClientSlot() {
  // The loop must outlive the shared client, whose worker posts to it.
  MainLoop::main();
  static SharedClientSlot slot;
  return slot;
}

}  // namespace

// The default client is built on first use, and the CA file setting is read at that moment.
std::shared_ptr<HttpClient> HttpClient::shared() {
  SharedClientSlot& slot = sharedClientSlot();
  std::lock_guard lock(slot.mutex);
  if (!slot.client) {
    CurlTransport::Options options;
    options.extraCaFile = Config::current().caFile;
    slot.client = std::make_shared<HttpClient>(std::make_shared<CurlTransport>(std::move(options)));
  }
  return slot.client;
}

void HttpClient::setShared(std::shared_ptr<HttpClient> client) {
  SharedClientSlot& slot = sharedClientSlot();
  // Declared outside the locked block so that a replaced client is destroyed only after the mutex
  // is released; its destructor may take down a whole transport.
  std::shared_ptr<HttpClient> old;
  {
    std::lock_guard lock(slot.mutex);
    old = std::move(slot.client);
    slot.client = std::move(client);
  }
}

HttpHandle HttpClient::send(HttpRequest request, HttpCompletion completion, HttpProgress progress) {
  auto exchange = std::make_shared<detail::HttpExchange>();
  exchange->id = detail::nextExchangeId++;
  exchange->request = std::move(request);
  // The limit is settled before the transport sees the request, so transports get the configured
  // value instead of 0.
  if (exchange->request.maxBodyBytes <= 0) {
    const Config& config = Config::current();
    exchange->request.maxBodyBytes = exchange->request.isDownload() ? config.maxStyleBytes : config.maxReplyBytes;
  }
  exchange->completion = std::move(completion);
  exchange->progress = std::move(progress);
  exchange->wantsProgress = static_cast<bool>(exchange->progress);
  exchange->loop = core_->loop;
  exchange->core = core_;
  bool start = true;
  {
    std::lock_guard lock(core_->mutex);
    if (exchange->request.mode == HttpMode::Queued) {
      // With four running, a fifth queued exchange waits and the handle is returned all the same.
      if (core_->running < kMaxRunning) {
        ++core_->running;
      } else {
        core_->waiting.push_back(exchange);
        start = false;
      }
    } else {
      ++core_->standaloneRunning;
    }
    // Must happen before launch(), or an early report would find the stage still Waiting and the
    // slot would never be freed.
    if (start) exchange->stage = detail::HttpExchange::Stage::Running;
  }
  if (start) core_->launch(exchange);
  return HttpHandle(exchange);
}

HttpHandle HttpClient::postForm(std::string url, HttpFields fields, HttpCompletion completion, HttpOptions options) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  for (auto& [name, value] : fields) request.form.push_back(HttpFormPart::field(std::move(name), std::move(value)));
  request.headers = std::move(options.headers);
  request.timeout = options.timeout;
  request.mode = options.mode;
  request.maxBodyBytes = options.maxBodyBytes;
  return send(std::move(request), std::move(completion));
}

HttpHandle HttpClient::postMultipart(std::string url, std::vector<HttpFormPart> parts, HttpCompletion completion,
                                     HttpOptions options) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.form = std::move(parts);
  // Keeps the body multipart even when all parts are text fields.
  request.multipart = true;
  request.headers = std::move(options.headers);
  request.timeout = options.timeout;
  request.mode = options.mode;
  request.maxBodyBytes = options.maxBodyBytes;
  return send(std::move(request), std::move(completion));
}

HttpHandle HttpClient::get(std::string url, HttpFields query, HttpCompletion completion, HttpOptions options) {
  HttpRequest request;
  request.method = "GET";
  request.url = appendQuery(std::move(url), query);
  request.headers = std::move(options.headers);
  request.timeout = options.timeout;
  request.mode = options.mode;
  request.maxBodyBytes = options.maxBodyBytes;
  return send(std::move(request), std::move(completion));
}

HttpHandle HttpClient::download(std::string url, HttpFields query, std::string path, HttpProgress progress,
                                HttpCompletion completion, HttpOptions options) {
  HttpRequest request;
  request.method = "GET";
  request.url = appendQuery(std::move(url), query);
  // A non-empty path is what makes this a download; with an empty one the request is a plain GET
  // whose body stays in memory.
  request.downloadPath = std::move(path);
  request.headers = std::move(options.headers);
  request.timeout = options.timeout;
  request.mode = options.mode;
  request.maxBodyBytes = options.maxBodyBytes;
  return send(std::move(request), std::move(completion), std::move(progress));
}

// The counts need the lock because ended() changes them from the transport's thread. The value may
// be out of date once it is returned.
size_t HttpClient::runningCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->running;
}

size_t HttpClient::standaloneCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->standaloneRunning;
}

size_t HttpClient::queuedCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->waiting.size();
}

HttpTransport& HttpClient::transport() { return *core_->transport; }

}  // namespace platform
