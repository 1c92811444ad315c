#include "sim/loopback_server.h"

#include "sim/loopback_listener.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

namespace sim {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string formDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The fields of a URL-encoded body, in order.
platform::HttpFields parseForm(std::string_view body) {
  platform::HttpFields fields;
  while (!body.empty()) {
    size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    size_t eq = pair.find('=');
    if (!pair.empty()) {
      fields.emplace_back(formDecode(pair.substr(0, eq)),
                          eq == std::string_view::npos ? "" : formDecode(pair.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return fields;
}

// Bodies larger than this are answered 413 from their announced length,
// before a byte of them is read (and never read whole without one). It
// holds for URL-encoded forms too: an envelope with a long text is as much
// the client's own request as an upload.
constexpr uint64_t kLoopbackMaxBody = 16ull * 1024 * 1024;
// More workers than the client's four queued slots plus its standalone
// fetches, and more than one client may hold (see ListenerLimits), so
// connections that sit idle or crawl never hold up an answer; every
// connection closes after one exchange (after a refused body, the rest of
// it must never be read as the next request). They start as connections
// come, so the client's usual few exchanges hold only a few threads.
constexpr size_t kLoopbackWorkers = 96;

// Runs before the body is read: refuses an announced length over the limit.
httplib::Server::HandlerResponse refuseLoopbackLargeBodies(const httplib::Request& req, httplib::Response& res) {
  if (!req.has_header("Content-Length")) return httplib::Server::HandlerResponse::Unhandled;
  const std::string text = req.get_header_value("Content-Length");
  uint64_t length = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || length > kLoopbackMaxBody) {
      length = kLoopbackMaxBody + 1;
      break;
    }
    length = length * 10 + static_cast<uint64_t>(c - '0');
  }
  if (length <= kLoopbackMaxBody) return httplib::Server::HandlerResponse::Unhandled;
  res.status = 413;
  res.set_header("Connection", "close");
  res.set_content("body too large", "text/plain;charset=UTF-8");
  return httplib::Server::HandlerResponse::Handled;
}

void limitLoopbackListener(httplib::Server& listener) {
  listener.new_task_queue = [] { return makeGrowingWorkerPool(kLoopbackWorkers); };
  listener.set_keep_alive_max_count(1);
  listener.set_payload_max_length(kLoopbackMaxBody);
  listener.set_pre_routing_handler(refuseLoopbackLargeBodies);
}

// The fields of a POST body read through `reader`: the parts of a multipart
// body in order (text and files alike), else the URL-encoded form. Nothing
// when the body could not be read whole (cut short, malformed, too large):
// no handler acts on part of a request.
std::optional<platform::HttpFields> readLoopbackFields(const httplib::Request& req,
                                                       const httplib::ContentReader& reader) {
  platform::HttpFields fields;
  if (req.is_multipart_form_data()) {
    const bool read = reader(
        [&](const httplib::MultipartFormData& part) {
          fields.emplace_back(part.name, std::string());
          return true;
        },
        [&](const char* data, size_t size) {
          if (!fields.empty()) fields.back().second.append(data, size);
          return true;
        });
    if (!read) return std::nullopt;
    return fields;
  }
  std::string body;
  const bool read = reader([&](const char* data, size_t size) {
    body.append(data, size);
    return true;
  });
  if (!read) return std::nullopt;
  return parseForm(body);
}

// httplib's stop() only reaches a listener that is already running, so
// stop() waits for it first. The socket is listening from its bind on, so
// start() need not: a connection waits in the backlog for the first accept.
void waitRunning(httplib::Server& listener) {
  for (int i = 0; i < 5000 && !listener.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

LoopbackServer::LoopbackServer(std::shared_ptr<ApiServer> server) : LoopbackServer(std::move(server), Options{}) {}

LoopbackServer::LoopbackServer(std::shared_ptr<ApiServer> server, Options options)
    : server_(std::move(server)), options_(std::move(options)) {}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::mount(httplib::Server& listener, const std::string& origin) {
  auto serve = [this, origin](const httplib::Request& req, httplib::Response& res, const platform::HttpFields& fields) {
    std::string target = req.target.empty() ? req.path : req.target;
    Answer answer = server_->serve(req.method, origin + target, fields);
    std::unique_lock lock(mutex_);
    if (answer.kind == Answer::Kind::NoReply) {
      // Held until the client gives up and the server stops.
      wake_.wait(lock, [this] { return stopping_; });
      res.status = 503;
      return;
    }
    if (answer.delay > 0) {
      wake_.wait_for(lock, std::chrono::duration<double>(answer.delay), [this] { return stopping_; });
    }
    lock.unlock();
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    res.set_content(ApiServer::bodyOf(answer), answer.contentType.c_str());
  };
  limitLoopbackListener(listener);
  // Bodies go through a content reader: httplib's own reading refuses
  // URL-encoded forms over 8 KiB.
  listener.Post(R"(.*)", [serve](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
    std::optional<platform::HttpFields> fields = readLoopbackFields(req, reader);
    if (!fields) {
      if (res.status == -1) res.status = 400;
      res.set_header("Connection", "close");
      return;
    }
    serve(req, res, *fields);
  });
  listener.Post(R"(.*)", [serve](const httplib::Request& req, httplib::Response& res) { serve(req, res, {}); });
  listener.Get(R"(.*)", [serve](const httplib::Request& req, httplib::Response& res) { serve(req, res, {}); });
}

bool LoopbackServer::start() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    httpListens_ = httpsListens_ = false;
  }
  clients_ = std::make_shared<ClientConnections>(options_.limits.connectionsPerClient);
  http_ = makePlainListener(clients_, options_.limits);
  httpPort_ = options_.httpPort > 0 ? (http_->bind_to_port("127.0.0.1", options_.httpPort) ? options_.httpPort : -1)
                                    : http_->bind_to_any_port("127.0.0.1");
  if (httpPort_ <= 0) return false;
  mount(*http_, httpOrigin());
  httpThread_ = std::thread([this] {
    if (waitServable(httpListens_)) http_->listen_after_bind();
  });

  if (options_.httpsPort >= 0) {
    authority_ = options_.authority ? options_.authority : std::make_shared<CertificateAuthority>();
    https_ = makeTlsListener(authority_->serverCert(), authority_->serverKey(), clients_, options_.limits);
    if (!https_->is_valid()) return false;
    httpsPort_ = options_.httpsPort > 0
                     ? (https_->bind_to_port("127.0.0.1", options_.httpsPort) ? options_.httpsPort : -1)
                     : https_->bind_to_any_port("127.0.0.1");
    if (httpsPort_ <= 0) return false;
    if (!options_.caFile.empty() && !writeCaFile(options_.caFile)) return false;
    mount(*https_, httpsOrigin());
    httpsThread_ = std::thread([this] {
      if (waitServable(httpsListens_)) https_->listen_after_bind();
    });
  }
  return true;
}

bool LoopbackServer::waitServable(bool& listens) {
  if (options_.servesAfter.valid()) options_.servesAfter.wait();
  std::lock_guard lock(mutex_);
  listens = !stopping_;
  return listens;
}

std::string LoopbackServer::answerRequestBytes(std::string_view request) {
  if (!offline_) {
    offline_ = makePlainListener(std::make_shared<ClientConnections>(options_.limits.connectionsPerClient),
                                 options_.limits);
    mount(*offline_, "http://127.0.0.1:" + std::to_string(options_.httpPort > 0 ? options_.httpPort : 18080));
  }
  return sim::answerRequestBytes(*offline_, request);
}

bool LoopbackServer::writeCaFile(const std::filesystem::path& path) {
  if (!authority_ || !authority_->writeCaFile(path)) return false;
  options_.caFile = path;
  return true;
}

void LoopbackServer::stop() {
  bool httpListens = false, httpsListens = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // A listener thread still at the gate will not listen now.
    httpListens = httpListens_;
    httpsListens = httpsListens_;
  }
  wake_.notify_all();
  if (httpListens && http_ && httpThread_.joinable()) {
    waitRunning(*http_);
    http_->stop();
  }
  if (httpsListens && https_ && httpsThread_.joinable()) {
    waitRunning(*https_);
    https_->stop();
  }
  if (httpThread_.joinable()) httpThread_.join();
  if (httpsThread_.joinable()) httpsThread_.join();
  http_.reset();
  https_.reset();
}

std::string LoopbackServer::httpOrigin() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
std::string LoopbackServer::httpsOrigin() const { return "https://127.0.0.1:" + std::to_string(httpsPort_); }

}  // namespace sim
