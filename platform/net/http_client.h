#pragma once
// The HTTP client every request of the app goes through.
//
// HttpClient keeps the queue (at most four exchanges of the queued mode at a
// time, the rest waiting in order), turns transport results into replies or
// failures, and runs every completion and progress callback on the main loop,
// in the order the exchanges end. The bytes travel through an HttpTransport:
// CurlTransport in the app, FakeTransport in tests.
//
// Threading: call the client from the main thread. Transports may report from
// any thread; the client posts everything the caller sees to the main loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class MainLoop;

// Ordered name/value pairs: form fields, query parameters, headers.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// Why an exchange gave no usable reply.
enum class HttpError {
  None,
  Connection,  // could not connect, connection lost, bad reply framing
  Timeout,     // the request's timeout ran out
  Tls,         // certificate refused or TLS handshake failed
  Cancelled,   // HttpHandle::cancel()
  Status,      // a reply arrived but its status is outside 200..299 (standalone mode, downloads)
  File,        // a download could not write its file
  BadRequest,  // malformed URL or a scheme other than http/https
  TooLarge,    // the reply passed its size limit (HttpRequest::maxBodyBytes)
};
const char* toString(HttpError error);

// How the client runs an exchange.
enum class HttpMode {
  // On the shared queue (at most four at a time); any received status is a reply.
  Queued,
  // Started at once, outside the queue; a status outside 200..299 is a failure.
  Standalone,
};

// One part of a form body: a text field or a file part.
struct HttpFormPart {
  std::string name;
  std::string value;  // the field's text, or the file's bytes
  bool isFile = false;
  std::string fileName;     // file parts only
  std::string contentType;  // file parts only

  static HttpFormPart field(std::string name, std::string value);
  static HttpFormPart file(std::string name, std::string fileName, std::string contentType, std::string bytes);
  bool operator==(const HttpFormPart&) const = default;
};

struct HttpRequest {
  static constexpr double kDefaultTimeout = 10.0;

  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // with any query already appended
  // The body of a POST, in order. Without file parts (and without
  // `multipart`) it is sent URL-encoded, else as multipart form data.
  std::vector<HttpFormPart> form;
  bool multipart = false;
  HttpFields headers;  // extra request headers
  double timeout = kDefaultTimeout;  // seconds for the whole exchange, from its start; <= 0: the default
  HttpMode mode = HttpMode::Queued;
  // When set, the body of a 2xx reply is written to this file instead of
  // memory (through a temporary file, renamed when complete). Any other
  // status fails the exchange with HttpError::Status and leaves no file.
  std::string downloadPath;
  // The most bytes the reply may carry (body, or the file of a download);
  // passing it aborts the exchange with HttpError::TooLarge as it happens,
  // announced length or not, and leaves no file. 0 takes the configured
  // limit: Config::maxStyleBytes for downloads, maxReplyBytes otherwise.
  int64_t maxBodyBytes = 0;

  bool isMultipart() const;
  bool isDownload() const { return !downloadPath.empty(); }
  // Recorded-request helpers for assertions and for request handlers.
  HttpFields fields() const;                            // the text fields, in order
  std::optional<std::string> field(std::string_view name) const;  // first text field of that name
  std::vector<HttpFormPart> files() const;              // the file parts, in order
  const HttpFormPart* file(std::string_view name) const;
};

struct HttpReply {
  int status = 0;
  HttpFields headers;    // as received (of the last reply when redirected)
  std::string mimeType;  // Content-Type without parameters, lower case; "" when absent
  std::string url;       // where the reply came from after redirects; "" when the transport does not say
  std::string body;      // bytes; empty for a download that went to its file
  int64_t bodySize = 0;  // bytes received (also for downloads)

  // First header of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;
};

struct HttpResult {
  HttpError error = HttpError::None;
  std::string message;  // detail for people; never shown to members as is
  // Filled whenever a reply arrived, also with HttpError::Status.
  HttpReply reply;

  bool ok() const { return error == HttpError::None; }
  static HttpResult failure(HttpError error, std::string message = {});
};

// Runs on the main thread, exactly once per exchange (see HttpHandle::cancel).
using HttpCompletion = std::function<void(const HttpResult&)>;
// Runs on the main thread: fraction done (0..1) and the expected size in
// bytes (-1 when the server did not say). A successful download always
// reports 1 before its completion.
using HttpProgress = std::function<void(double fraction, int64_t expectedBytes)>;

namespace detail {
struct HttpExchange;
struct HttpClientCore;
}  // namespace detail

// Handle of one started exchange. Keeping it is optional: the exchange runs
// to its end either way.
class HttpHandle {
 public:
  HttpHandle() = default;
  explicit operator bool() const { return exchange_ != nullptr; }
  uint64_t id() const;

  // Cancels the exchange, whether still queued or running. When called on
  // the main thread before the completion has run, the completion runs
  // once, on a later loop turn, with HttpError::Cancelled (never with a
  // reply), and no progress is reported after this call. Once the
  // completion has run, cancelling does nothing.
  void cancel();
  // True once the completion has run.
  bool finished() const;

 private:
  friend class HttpClient;
  explicit HttpHandle(std::shared_ptr<detail::HttpExchange> exchange) : exchange_(std::move(exchange)) {}
  std::shared_ptr<detail::HttpExchange> exchange_;
};

// What carries the bytes. A transport reports each started exchange exactly
// once through `done`, from any thread, and must not call back inside
// start() itself. After cancel(id) it reports HttpError::Cancelled soon,
// unless the exchange had already ended. Destroying a transport drops what
// it still runs without reporting.
class HttpTransport {
 public:
  struct Callbacks {
    // Bytes received so far and the expected total (-1 unknown).
    std::function<void(int64_t received, int64_t expected)> progress;
    std::function<void(HttpResult result)> done;
  };
  virtual ~HttpTransport() = default;
  // `request.url` is final; `request.form` is the body of a POST.
  virtual void start(uint64_t id, const HttpRequest& request, Callbacks callbacks) = 0;
  virtual void cancel(uint64_t id) = 0;
};

struct HttpOptions {
  double timeout = HttpRequest::kDefaultTimeout;
  HttpMode mode = HttpMode::Queued;
  HttpFields headers;
  int64_t maxBodyBytes = 0;  // see HttpRequest::maxBodyBytes
};

class HttpClient {
 public:
  static constexpr size_t kMaxRunning = 4;

  // Binds to the main loop of the calling (main) thread.
  explicit HttpClient(std::shared_ptr<HttpTransport> transport);
  // Drops its exchanges, queued and running, and the transport: their
  // completions never run, not even those already posted.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // "The" client of the process: a libcurl client unless replaced. Tests put
  // a client over a FakeTransport here; nullptr goes back to the default.
  static std::shared_ptr<HttpClient> shared();
  static void setShared(std::shared_ptr<HttpClient> client);

  // The general entry: starts `request` (or queues it) and returns at once.
  HttpHandle send(HttpRequest request, HttpCompletion completion, HttpProgress progress = {});

  // URL-encoded form POST, fields in the given order.
  HttpHandle postForm(std::string url, HttpFields fields, HttpCompletion completion, HttpOptions options = {});
  // Multipart POST: `parts` in order (text fields and file parts).
  HttpHandle postMultipart(std::string url, std::vector<HttpFormPart> parts, HttpCompletion completion,
                           HttpOptions options = {});
  // GET with `query` appended (percent-encoded) to the URL.
  HttpHandle get(std::string url, HttpFields query, HttpCompletion completion, HttpOptions options = {});
  // GET streamed into `path`; the file exists only after a successful end.
  HttpHandle download(std::string url, HttpFields query, std::string path, HttpProgress progress,
                      HttpCompletion completion, HttpOptions options = {});

  // Exchanges of the queued mode that hold a slot / wait for one.
  size_t runningCount() const;
  size_t queuedCount() const;
  // Standalone exchanges still running.
  size_t standaloneCount() const;
  HttpTransport& transport();

 private:
  std::shared_ptr<detail::HttpClientCore> core_;
};

}  // namespace platform
