#include "testing/sim/fixture.h"

#include "core/net/envelope.h"
#include "core/session/global_utils.h"
#include "platform/base/main_loop.h"

namespace sim {
namespace {

// Packs function code and parameters into one enciphered form field. If enciphering fails the
// field is still sent, with empty text.
platform::HttpFields envelopeForm(const nuvrel::Operation& operation, const platform::Json& params) {
  return {{std::string(nuvrel::kJsonDataField),
           nuvrel::encipherText(nuvrel::envelopeText(operation.functionCode, params)).value_or("")}};
}

}  // namespace

Answer post(ApiServer& server, const nuvrel::Operation& operation, const platform::Json& params) {
  return server.serve("POST", operation.url(), envelopeForm(operation, params));
}

LoggedInMember::LoggedInMember(int64_t memberId, const std::string& phone) {
  auto member = std::make_shared<nuvrel::Member>();
  member->memberId = platform::Value(memberId);
  if (!phone.empty()) member->memberPhone = phone;
  nuvrel::GlobalUtils::getInstance().saveMember(member);
}

LoggedInMember::~LoggedInMember() { nuvrel::GlobalUtils::getInstance().saveMember(nullptr); }

Fixture::Fixture()
    : config_(platform::Config::defaults()),
      clock_(std::make_shared<platform::ManualClock>()),
      server_(ApiServer::withDemoData()) {
  platform::MainLoop::main().reset(clock_);
  transport_ = platform::FakeTransport::installShared();
  reachability_ = platform::FakeReachability::installShared();
  // Mounted last, because it sets its handler on the transport installed just above.
  mount_ = std::make_unique<FakeMount>(server_, transport_);
}

Fixture::~Fixture() {
  // The mount goes first: its destructor takes the handler off the transport, and its delayed
  // answers point back to it. The loop then gets a fresh clock, so it no longer runs on this
  // fixture's.
  mount_.reset();
  platform::HttpClient::setShared(nullptr);
  platform::Reachability::setShared(nullptr);
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
}

void Fixture::override(const std::string& pathTail, const std::string& functionCode, Handler handler) {
  server_->route(pathTail, functionCode, std::move(handler));
}

void Fixture::override(const std::string& pathTail, const std::string& functionCode, Answer answer) {
  server_->route(pathTail, functionCode, [answer](const Call&, State&) { return answer; });
}

void Fixture::override(const nuvrel::Operation& operation, Handler handler) {
  server_->route(operation, std::move(handler));
}

void Fixture::override(const nuvrel::Operation& operation, Answer answer) {
  server_->route(operation, [answer](const Call&, State&) { return answer; });
}

std::vector<Call> Fixture::calls(const nuvrel::Operation& operation) const {
  std::vector<Call> out;
  for (auto& call : server_->calls()) {
    if (call.is(operation)) out.push_back(call);
  }
  return out;
}

platform::Json Fixture::post(const nuvrel::Operation& operation, const platform::Json& params) {
  std::optional<platform::Json> reply;
  platform::HttpClient::shared()->postForm(operation.url(), envelopeForm(operation, params),
                                           [&](const platform::HttpResult& result) {
                                             if (result.ok()) reply = nuvrel::decipherJson(result.reply.body);
                                           });
  settle();
  return reply.value_or(nullptr);
}

void Fixture::settle() { platform::MainLoop::main().advance(0); }

void Fixture::advance(double seconds) { platform::MainLoop::main().advance(seconds); }

std::optional<Call> Fixture::lastCall() const {
  auto all = server_->calls();
  if (all.empty()) return std::nullopt;
  return all.back();
}

}  // namespace sim
