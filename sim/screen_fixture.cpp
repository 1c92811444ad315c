/*
 * Sets up and tears down the surroundings of a screen test and lets the test replace answers and
 * look at the calls made. The session and the shared reachability are global, so both ends of the
 * fixture's life deal with them and tests do not inherit each other's state. Overrides go straight
 * to the server's routes, and the call queries filter copies of its log.
 */
#include "sim/screen_fixture.h"

#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/store/settings_store.h"
#include "sim/handlers.h"

namespace sim {

ScreenFixture::ScreenFixture(platform::DeviceProfile profile)
    : config_(platform::Config::defaults()), harness_(std::move(profile)), server_(ApiServer::withDemoData()) {
  nuvrel::GlobalUtils::getInstance().resetSession();
  reachability_ = platform::FakeReachability::installShared();
  // The harness owns the transport, so the shared pointer gets a deleter that does nothing. The
  // mount must therefore not outlive the harness.
  mount_ = std::make_unique<FakeMount>(server_, std::shared_ptr<platform::FakeTransport>(
                                                    &harness_.transport(), [](platform::FakeTransport*) {}));
}

ScreenFixture::~ScreenFixture() {
  // The mount goes first, while the harness and its transport still exist.
  mount_.reset();
  platform::Reachability::setShared(nullptr);
  nuvrel::GlobalUtils::getInstance().resetSession();
}

void ScreenFixture::override(const std::string& pathTail, const std::string& functionCode, Handler handler) {
  server_->route(pathTail, functionCode, std::move(handler));
}

// The answer is copied into the handler, so the same one is given however often the route is
// called.
void ScreenFixture::override(const std::string& pathTail, const std::string& functionCode, Answer answer) {
  server_->route(pathTail, functionCode, [answer](const Call&, State&) { return answer; });
}

void ScreenFixture::override(const nuvrel::Operation& operation, Handler handler) {
  server_->route(operation, std::move(handler));
}

void ScreenFixture::override(const nuvrel::Operation& operation, Answer answer) {
  server_->route(operation, [answer](const Call&, State&) { return answer; });
}

std::vector<Call> ScreenFixture::calls(const nuvrel::Operation& operation) const {
  std::vector<Call> out;
  for (auto& call : server_->calls()) {
    if (call.is(operation)) out.push_back(call);
  }
  return out;
}

void ScreenFixture::loginDemoMember() {
  // Works on a snapshot, so reading the communities here cannot alter the server's state.
  platform::Json state = server_->stateCopy();
  auto& session = nuvrel::GlobalUtils::getInstance();
  auto member = std::make_shared<nuvrel::Member>();
  member->memberId = kDemoMemberId;
  member->memberPhone = kDemoPhone;
  session.saveMember(member);
  nuvrel::GlobalUtils::AreaGroupList areas;
  if (state["communities"].contains(kDemoMemberId)) {
    for (const platform::Json& record : state["communities"][kDemoMemberId]) {
      auto area = std::make_shared<nuvrel::AreaGroup>();
      area->setAttributes(record);
      areas.push_back(area);
    }
  }
  session.saveAreaGroupArray(areas);
  // With no communities the list is empty, front() would be undefined, and no current area is set.
  if (!areas.empty()) session.setCurrAreaGroup(areas.front());
  auto& settings = platform::SettingsStore::standard();
  settings.setBool(nuvrel::settings_keys::kIsOnline, true);
  settings.setText(nuvrel::settings_keys::kUserName, kDemoPhone);
  settings.synchronize();
}

// Matches the code alone, so calls to different addresses that share it are returned together.
std::vector<Call> ScreenFixture::calls(const std::string& functionCode) const {
  std::vector<Call> out;
  for (auto& call : server_->calls()) {
    if (call.functionCode == functionCode) out.push_back(call);
  }
  return out;
}

std::optional<Call> ScreenFixture::lastCall() const {
  auto all = server_->calls();
  // back() on an empty list is undefined, so no calls gives an empty optional.
  if (all.empty()) return std::nullopt;
  return all.back();
}

}  // namespace sim
