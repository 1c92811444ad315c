/*
 * Answers calls against a table of routes and a JSON state, with one mutex over routes, state, log
 * path and recorded calls. serve() splits the URL, deciphers the envelope, records the call, picks
 * a route and runs its handler while holding the lock; a body that must be drawn is made after the
 * lock is released. bodyOf() is a separate later step that turns the answer into wire text. The
 * mutex is not recursive, so a handler or a withState() callback that calls back into a locking
 * method of the same server would deadlock.
 */
#include "sim/api_server.h"

#include "core/net/envelope.h"
#include "core/net/my_encrypt.h"
#include "platform/base/value.h"
#include "platform/store/config.h"

#include <algorithm>
#include <fstream>

namespace sim {
namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  // The size test must come first: with a tail longer than the text the unsigned subtraction would
  // wrap and compare() would throw. An empty tail matches every text.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

Answer plain(int status, std::string text) {
  return Answer::raw(status, std::move(text), "text/plain;charset=UTF-8");
}

// One request as a line of the request log.
std::string requestLine(const Call& call) {
  // An array of [name, text] pairs keeps the posted order and repeated names, which an object
  // would lose.
  platform::Json form = platform::Json::array();
  for (const auto& [name, value] : call.fields) {
    std::optional<std::string> text;
    if (name == nuvrel::kJsonDataField) {
      text = nuvrel::MyEncrypt::decryptUseDES(value, platform::Config::current().requestKey);
    }
    // A value that does not decipher, like a field of another name, is logged as it was posted.
    form.push_back(platform::Json::array({name, text.value_or(value)}));
  }
  platform::Json line = {{"method", call.method}, {"path", call.path}, {"query", call.query}, {"form", form}};
  return platform::toCompactJson(line);
}

}  // namespace

std::string Call::param(const std::string& name) const {
  return platform::Value::member(params, name).text();
}

bool Call::is(const nuvrel::Operation& operation) const {
  // As in endsWith(), the length test protects substr() from a start that has wrapped. A path
  // "/nuvrel/manage/my" fits an operation whose path is "/manage/my".
  return functionCode == operation.functionCode && path.size() >= operation.path.size() &&
         std::string_view(path).substr(path.size() - operation.path.size()) == operation.path;
}

Answer Answer::ok(std::optional<platform::Json> data) {
  platform::Json reply = {{"status", "1"}, {"errorMsg", ""}};
  // Passing a null Json still adds a "data" member holding null; only an absent optional leaves it
  // out.
  if (data) reply["data"] = std::move(*data);
  return json(std::move(reply));
}

Answer Answer::refuse(std::string message) {
  // The HTTP status stays 200, so the client sees the refusal only in the deciphered "status".
  return json({{"status", "0"}, {"errorMsg", std::move(message)}});
}

Answer Answer::json(platform::Json reply, int status) {
  Answer answer;
  answer.kind = Kind::Reply;
  answer.status = status;
  answer.reply = std::move(reply);
  return answer;
}

Answer Answer::raw(int status, std::string body, std::string contentType) {
  Answer answer;
  answer.kind = Kind::Raw;
  answer.status = status;
  answer.body = std::move(body);
  answer.contentType = std::move(contentType);
  return answer;
}

Answer Answer::drawn(std::function<std::string()> draw, std::string contentType) {
  Answer answer = raw(200, {}, std::move(contentType));
  answer.draw = std::move(draw);
  return answer;
}

Answer Answer::none() {
  Answer answer;
  answer.kind = Kind::NoReply;
  return answer;
}

Answer Answer::redirect(int status, std::string location) {
  Answer answer = raw(status, {}, "text/plain;charset=UTF-8");
  answer.headers.emplace_back("Location", std::move(location));
  return answer;
}

// Only notes the delay and does not wait. It works on temporaries, as in Answer::ok().after(3),
// and moves the answer on to the caller.
Answer Answer::after(double seconds) && {
  delay = seconds;
  return std::move(*this);
}

void splitUrl(const std::string& url, std::string& path, std::string& query) {
  std::string rest = url;
  if (auto scheme = rest.find("://"); scheme != std::string::npos) {
    auto slash = rest.find('/', scheme + 3);
    rest = slash == std::string::npos ? "/" : rest.substr(slash);
  }
  auto mark = rest.find('?');
  path = rest.substr(0, mark);
  query = mark == std::string::npos ? "" : rest.substr(mark + 1);
}

void ApiServer::route(const std::string& pathTail, const std::string& functionCode, Handler handler) {
  std::lock_guard lock(mutex_);
  auto same = [&](const Route& r) { return r.pathTail == pathTail && r.functionCode == functionCode; };
  // Erasing and adding under one lock keeps at most one route for each tail and code, and no call
  // can arrive between the two steps.
  routes_.erase(std::remove_if(routes_.begin(), routes_.end(), same), routes_.end());
  routes_.push_back(Route{pathTail, functionCode, std::move(handler)});
}

void ApiServer::route(const nuvrel::Operation& operation, Handler handler) {
  route(std::string(operation.path), std::string(operation.functionCode), std::move(handler));
}

bool ApiServer::hasRoute(const nuvrel::Operation& operation) const {
  return hasRoute(std::string(operation.path), std::string(operation.functionCode));
}

void ApiServer::routeAll(const std::string& pathTail, Handler handler) { route(pathTail, "", std::move(handler)); }

bool ApiServer::hasRoute(const std::string& pathTail, const std::string& functionCode) const {
  std::lock_guard lock(mutex_);
  // Compares both strings exactly, unlike find(): a routeAll() on the same tail does not count as
  // a route for a particular code.
  return std::any_of(routes_.begin(), routes_.end(),
                     [&](const Route& r) { return r.pathTail == pathTail && r.functionCode == functionCode; });
}

// A route for the exact code beats one for any code; among equals the
// longest matching tail wins.
const ApiServer::Route* ApiServer::find(const std::string& path, const std::string& code) const {
  // The result points into routes_, so it holds only while the caller keeps the lock and adds no
  // route.
  const Route* best = nullptr;
  for (const Route& r : routes_) {
    if (!endsWith(path, r.pathTail)) continue;
    if (!r.functionCode.empty() && r.functionCode != code) continue;
    if (!best) {
      best = &r;
      continue;
    }
    bool exact = !r.functionCode.empty(), bestExact = !best->functionCode.empty();
    // For "/nuvrel/manage/my" an exact-code route on "/my" beats an any-code route on
    // "/manage/my"; tail length decides only between two of the same sort.
    if (exact != bestExact ? exact : r.pathTail.size() > best->pathTail.size()) best = &r;
  }
  return best;
}

Answer ApiServer::serve(const std::string& method, const std::string& url, const platform::HttpFields& fields) {
  Call call;
  call.method = method;
  call.fields = fields;
  splitUrl(url, call.path, call.query);

  auto jsonData = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == "jsonData"; });
  // A call without the field keeps an empty function code, which only routes for any code can
  // match.
  if (jsonData != fields.end()) {
    std::optional<platform::Json> envelope = nuvrel::decipherJson(jsonData->second);
    // This returns before the lock is taken, so such a call reaches neither the log nor calls().
    if (!envelope || !envelope->is_object()) return plain(400, "jsonData does not decipher");
    call.functionCode = platform::Value::member(*envelope, "functionCode").text();
    if (auto it = envelope->find("paramList"); it != envelope->end() && it->is_object()) call.params = *it;
  }

  Answer answer;
  {
    std::lock_guard lock(mutex_);
    // Written before the recorded copy is cut, so the log has the fields in full. The temporary
    // stream closes at the end of the statement, which flushes the line.
    if (!requestLog_.empty()) std::ofstream(requestLog_, std::ios::app) << requestLine(call) << "\n";
    // The copy is what gets cut below; the handler still receives the whole call. Calls that end
    // in 404 are recorded too.
    calls_.push_back(call);
    for (auto& field : calls_.back().fields)
      if (field.second.size() > kMaxRecordedFieldBytes) field.second.resize(kMaxRecordedFieldBytes);
    while (calls_.size() > kMaxRecordedCalls) calls_.pop_front();
    const Route* route = find(call.path, call.functionCode);
    if (!route) return plain(404, "no handler for " + call.path + " code " + call.functionCode);
    Handler handler = route->handler;
    answer = handler(call, state_);
  }
  if (answer.draw) {
    answer.body = answer.draw();
    // Dropping the function also frees whatever it captured before the answer is passed on.
    answer.draw = nullptr;
  }
  return answer;
}

std::string ApiServer::bodyOf(const Answer& answer) {
  if (answer.kind == Answer::Kind::Raw) return answer.body;
  if (answer.kind == Answer::Kind::NoReply) return {};
  // If enciphering fails, the body is empty.
  return nuvrel::encipherText(platform::toCompactJson(answer.reply)).value_or("");
}

std::vector<Call> ApiServer::calls() const {
  std::lock_guard lock(mutex_);
  return std::vector<Call>(calls_.begin(), calls_.end());
}

void ApiServer::clearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void ApiServer::recordRequestsTo(std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  requestLog_ = std::move(file);
}

void ApiServer::withState(const std::function<void(State&)>& change) {
  std::lock_guard lock(mutex_);
  change(state_);
}

platform::Json ApiServer::stateCopy() const {
  std::lock_guard lock(mutex_);
  return state_.data;
}

}  // namespace sim
