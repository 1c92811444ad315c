#pragma once
// The local stand-in for the operator's API. It speaks the client's envelope:
// a form field "jsonData" holding the enciphered {"functionCode", "paramList"},
// answered by an enciphered {"status", "errorMsg", "data"}. Calls are routed
// by the tail of the address ("/manage/my", "/access", "/logout") and the
// function code to handlers, which read and change the stand-in's state.
//
// The server is transport-neutral: serve() takes a method, a URL and the form
// fields and gives an Answer. FakeMount carries it over the fake transport,
// LoopbackServer over real HTTP and HTTPS. serve() may be called from any
// thread; handlers run one at a time under the server's lock.
#include "core/net/operations.h"
#include "platform/base/json.h"
#include "platform/net/http_client.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One deciphered call as a handler sees it.
struct Call {
  std::string method;
  std::string path;   // the URL's path, without query
  std::string query;  // the URL's query, without "?"
  platform::HttpFields fields;  // the form as posted
  std::string functionCode;
  platform::Json params = platform::Json::object();  // the envelope's "paramList"

  // A parameter as text ("" when absent).
  std::string param(const std::string& name) const;
  // Whether the call went to the operation's address with its code.
  bool is(const nuvrel::Operation& operation) const;
};

// What the stand-in answers to one call.
struct Answer {
  enum class Kind {
    Reply,    // `reply` enciphered, with `status`
    Raw,      // `body` as is, with `status` (an error page, a broken body)
    NoReply,  // nothing ever comes back: the client's timeout ends the exchange
  };
  Kind kind = Kind::Reply;
  int status = 200;
  platform::Json reply;
  std::string body;
  std::string contentType = "text/plain;charset=UTF-8";
  platform::HttpFields headers;  // extra reply headers (a redirect's "Location")
  double delay = 0;  // seconds before the answer leaves
  // Makes `body` once the handler has returned, outside the server's lock,
  // so a drawn picture does not hold up every other call.
  std::function<std::string()> draw;

  // {"status":"1","errorMsg":"","data":data}; without data no "data" member.
  static Answer ok(std::optional<platform::Json> data = std::nullopt);
  // A refusal: {"status":"0","errorMsg":message}.
  static Answer refuse(std::string message);
  // Any reply object, enciphered.
  static Answer json(platform::Json reply, int status = 200);
  // Bytes that are not an enciphered reply.
  static Answer raw(int status, std::string body, std::string contentType = "text/html;charset=UTF-8");
  // Raw bytes of status 200 that `draw` makes outside the server's lock: it
  // must not touch the state.
  static Answer drawn(std::function<std::string()> draw, std::string contentType);
  static Answer none();
  // A redirect with `status` (301, 302, 303, 307, 308) to `location`.
  static Answer redirect(int status, std::string location);
  // The same answer, `seconds` later.
  Answer after(double seconds) &&;
};

// The stand-in's data. Handlers keep what they need under their own keys of
// `data` (members, prizes, ...); the demo data fills it at start.
struct State {
  platform::Json data = platform::Json::object();
};

using Handler = std::function<Answer(const Call& call, State& state)>;

class ApiServer {
 public:
  // An empty server: every call is answered 404 until routes are added.
  ApiServer() = default;
  // A server with every handler and the demo data.
  static std::shared_ptr<ApiServer> withDemoData();
  // Adds every handler and the demo data to this server (thread-safe, like
  // every change: calls served meanwhile may find routes missing).
  void installDemo();

  // Routes calls whose path ends with `pathTail` and whose envelope names
  // `functionCode` to `handler`, replacing any earlier one.
  void route(const std::string& pathTail, const std::string& functionCode, Handler handler);
  // Routes the catalogue's operation (its address tail and code).
  void route(const nuvrel::Operation& operation, Handler handler);
  // Routes everything posted to a path ending with `pathTail`, any code (for
  // addresses that take no envelope, or to fail a whole address).
  void routeAll(const std::string& pathTail, Handler handler);
  bool hasRoute(const std::string& pathTail, const std::string& functionCode) const;
  bool hasRoute(const nuvrel::Operation& operation) const;

  // Serves one exchange. Undecipherable "jsonData" gives 400, an unknown
  // route 404, both as plain text.
  Answer serve(const std::string& method, const std::string& url, const platform::HttpFields& fields);
  // The wire form of an answer's body (the enciphered reply, or the raw bytes).
  static std::string bodyOf(const Answer& answer);

  // The most recent calls (at most kMaxRecordedCalls), in arrival order. A
  // field longer than kMaxRecordedFieldBytes is kept cut to that length, so a
  // long run or big uploads do not pile up in memory.
  static constexpr size_t kMaxRecordedCalls = 1000;
  static constexpr size_t kMaxRecordedFieldBytes = 64 * 1024;
  std::vector<Call> calls() const;
  void clearCalls();

  // From now on every request is also appended to `file` as one JSON line:
  // method, path, query and the form, "jsonData" as its deciphered text
  // exactly as the client wrote it (so two runs can be compared byte for
  // byte). An empty path stops the recording.
  void recordRequestsTo(std::filesystem::path file);

  // Runs `change` on the state under the server's lock.
  void withState(const std::function<void(State&)>& change);
  platform::Json stateCopy() const;

 private:
  struct Route {
    std::string pathTail;
    std::string functionCode;  // "" matches any code
    Handler handler;
  };
  const Route* find(const std::string& path, const std::string& code) const;

  mutable std::mutex mutex_;
  std::vector<Route> routes_;
  std::deque<Call> calls_;
  std::filesystem::path requestLog_;
  State state_;
};

// Splits "scheme://host:port/path?query" into path and query.
void splitUrl(const std::string& url, std::string& path, std::string& query);

}  // namespace sim
