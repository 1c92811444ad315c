#pragma once
// In-process transport for tests: no sockets, no threads. Started exchanges
// wait as pending until something answers them: the installed handler (on a
// later main-loop turn), or the test through answer()/fail(). An exchange
// nobody answers fails with HttpError::Timeout once its timeout has passed on
// the main loop's clock (advance(10) on a manual clock). Every started request
// is recorded for assertions.
//
// Use it on the main thread only.
#include "platform/base/main_loop.h"
#include "platform/net/http_client.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the fake answers: a reply, or a failure when `error` is set.
struct FakeReply {
  int status = 200;
  HttpFields headers;  // a "Content-Type" here sets the reply's MIME type
  std::string body;
  HttpError error = HttpError::None;
  std::string message;  // failure detail

  static FakeReply ok(std::string body, std::string contentType = "text/plain");
  static FakeReply withStatus(int status, std::string body = {});
  static FakeReply failure(HttpError error, std::string message = {});
};

class FakeTransport final : public HttpTransport {
 public:
  // Answers a request, or gives nothing to leave it pending (for the test to
  // answer, or to time out).
  using Handler = std::function<std::optional<FakeReply>(const HttpRequest& request)>;

  struct Pending {
    uint64_t id = 0;
    HttpRequest request;
    double startedAt = 0;  // main-loop clock
  };

  FakeTransport() = default;
  ~FakeTransport() override;

  // A client over a new fake, installed as HttpClient::shared(); the fake is
  // returned for the test to drive.
  static std::shared_ptr<FakeTransport> installShared();

  // The handler asked for each exchange started from now on, one loop turn
  // after its start. An empty handler leaves exchanges to the test.
  void setHandler(Handler handler) { handler_ = std::move(handler); }

  // Exchanges started and not yet ended, in start order.
  const std::vector<Pending>& pending() const { return pending_; }
  const Pending* findPending(uint64_t id) const;
  bool isPending(uint64_t id) const { return findPending(id) != nullptr; }

  // Ends a pending exchange; false when it is not pending. For a download a
  // 2xx body is written to the download file, with progress on the way.
  bool answer(uint64_t id, FakeReply reply);
  bool answer(uint64_t id, int status, std::string body, HttpFields headers = {});
  bool fail(uint64_t id, HttpError error, std::string message = {});
  // Answers the oldest pending exchange; false when none is pending.
  bool answerOldest(FakeReply reply);

  // Every request started on this transport, in start order.
  const std::vector<HttpRequest>& requests() const { return requests_; }
  const HttpRequest* lastRequest() const { return requests_.empty() ? nullptr : &requests_.back(); }
  void clearRequests() { requests_.clear(); }

  // HttpTransport
  void start(uint64_t id, const HttpRequest& request, Callbacks callbacks) override;
  void cancel(uint64_t id) override;

 private:
  struct Entry {
    Callbacks callbacks;
    TimerHandle timeout;
    TimerHandle handlerTurn;
  };
  void finish(uint64_t id, HttpResult result);

  Handler handler_;
  std::vector<Pending> pending_;
  std::map<uint64_t, Entry> entries_;
  std::vector<HttpRequest> requests_;
};

}  // namespace platform
