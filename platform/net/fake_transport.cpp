/*
 * Answers HTTP exchanges from memory, driven by main-loop timers and direct calls. start() records
 * the request, files the exchange under its id in both pending_ and entries_, and arms a timeout
 * plus, with a handler set, a handler turn. Handler replies, test answers, timeouts and cancels
 * all end in finish(), which removes the exchange from both containers before reporting it, so
 * whichever comes first wins and later ones find nothing pending.
 */
#include "platform/net/fake_transport.h"

#include "platform/net/download_file.h"
#include "platform/net/http_encoding.h"

#include <algorithm>

namespace platform {
namespace {

// The fake hands a download's body over in slices like a network would, so
// progress callers see more than the final step.
constexpr size_t kSlice = 16 * 1024;

}  // namespace

FakeReply FakeReply::ok(std::string body, std::string contentType) {
  FakeReply reply;
  reply.body = std::move(body);
  if (!contentType.empty()) reply.headers.emplace_back("Content-Type", std::move(contentType));
  return reply;
}

FakeReply FakeReply::withStatus(int status, std::string body) {
  FakeReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

FakeReply FakeReply::failure(HttpError error, std::string message) {
  FakeReply reply;
  reply.status = 0;
  reply.error = error;
  reply.message = std::move(message);
  return reply;
}

FakeTransport::~FakeTransport() = default;

std::shared_ptr<FakeTransport> FakeTransport::installShared() {
  auto fake = std::make_shared<FakeTransport>();
  HttpClient::setShared(std::make_shared<HttpClient>(fake));
  return fake;
}

// The pointer leads into the pending_ vector, so a later start() or finish() may invalidate it.
const FakeTransport::Pending* FakeTransport::findPending(uint64_t id) const {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
  return it == pending_.end() ? nullptr : &*it;
}

void FakeTransport::start(uint64_t id, const HttpRequest& request, Callbacks callbacks) {
  MainLoop& loop = MainLoop::main();
  requests_.push_back(request);
  pending_.push_back(Pending{id, request, loop.now()});
  Entry& entry = entries_[id];
  entry.callbacks = std::move(callbacks);
  // As in the real transport, a timeout that is not positive means the default.
  double timeout = request.timeout > 0 ? request.timeout : HttpRequest::kDefaultTimeout;
  entry.timeout = loop.after(timeout, [this, id, timeout] {
    fail(id, HttpError::Timeout, "no reply within " + std::to_string(timeout) + " s");
  });
  if (handler_) {
    // Waiting for a loop turn keeps done from running inside start(), which the transport contract
    // forbids. The exchange is looked up again by id because it may have ended in the meantime.
    entry.handlerTurn = loop.after(0, [this, id] {
      const Pending* pending = findPending(id);
      if (!pending || !handler_) return;
      // The handler may start or answer other exchanges: work on a copy.
      HttpRequest request = pending->request;
      // Copying the handler also lets it call setHandler() without destroying the function that is
      // running.
      Handler handler = handler_;
      if (std::optional<FakeReply> reply = handler(request)) answer(id, std::move(*reply));
    });
  }
}

// Reports at once, inside this call, so the caller must not hold a lock that done needs.
void FakeTransport::cancel(uint64_t id) { fail(id, HttpError::Cancelled); }

bool FakeTransport::answer(uint64_t id, int status, std::string body, HttpFields headers) {
  FakeReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.headers = std::move(headers);
  return answer(id, std::move(reply));
}

bool FakeTransport::fail(uint64_t id, HttpError error, std::string message) {
  if (!isPending(id)) return false;
  finish(id, HttpResult::failure(error, std::move(message)));
  return true;
}

bool FakeTransport::answerOldest(FakeReply reply) {
  if (pending_.empty()) return false;
  return answer(pending_.front().id, std::move(reply));
}

bool FakeTransport::answer(uint64_t id, FakeReply reply) {
  const Pending* pending = findPending(id);
  if (!pending) return false;
  if (reply.error != HttpError::None) {
    finish(id, HttpResult::failure(reply.error, std::move(reply.message)));
    return true;
  }
  // The limit is inclusive: with 10, a body of 10 bytes passes and one of 11 fails. Zero or less
  // means no limit here.
  const int64_t limit = pending->request.maxBodyBytes;
  if (limit > 0 && static_cast<int64_t>(reply.body.size()) > limit) {
    finish(id, HttpResult::failure(HttpError::TooLarge, "reply larger than " + std::to_string(limit) + " bytes"));
    return true;
  }
  HttpResult result;
  result.reply.status = reply.status;
  result.reply.headers = std::move(reply.headers);
  if (auto type = result.reply.header("Content-Type")) result.reply.mimeType = mimeTypeOf(*type);
  result.reply.bodySize = static_cast<int64_t>(reply.body.size());

  // A download with another status keeps its body in memory, and the client's reportDone() then
  // turns it into a Status failure.
  const bool toFile = pending->request.isDownload() && reply.status >= 200 && reply.status <= 299;
  if (toFile) {
    detail::DownloadFile file(pending->request.downloadPath, id);
    const int64_t total = static_cast<int64_t>(reply.body.size());
    auto& progress = entries_[id].callbacks.progress;
    bool written = file.open();
    // A body of 40000 bytes reports 16384, 32768 and 40000. An empty body skips the loop, yet
    // commit() still creates the file.
    for (size_t at = 0; written && at < reply.body.size(); at += kSlice) {
      size_t n = std::min(kSlice, reply.body.size() - at);
      written = file.write(reply.body.data() + at, n);
      if (written && progress) progress(static_cast<int64_t>(at + n), total);
    }
    // Committing before finish() means the file is in place when done runs.
    if (!written || !file.commit()) {
      finish(id, HttpResult::failure(HttpError::File, "cannot write " + pending->request.downloadPath));
      return true;
    }
  } else {
    result.reply.body = std::move(reply.body);
  }
  finish(id, std::move(result));
  return true;
}

void FakeTransport::finish(uint64_t id, HttpResult result) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // The callbacks are moved out and the exchange is removed first, so done may start or answer
  // others without touching an erased entry.
  Callbacks callbacks = std::move(it->second.callbacks);
  entries_.erase(it);
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; }),
                 pending_.end());
  if (callbacks.done) callbacks.done(std::move(result));
}

}  // namespace platform
