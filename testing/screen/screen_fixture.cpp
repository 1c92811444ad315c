#include "testing/screen/screen_fixture.h"

#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/controllers/screen_route.h"
#include "platform/kits/kits.h"
#include "platform/render/renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/window.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/web/web_view.h"
#include "sim/handlers.h"

#include <cassert>
#include <cstdlib>

namespace sim {

// Members are made in declaration order, so the harness exists before the comma expression runs.
// That expression resets first and installs after, since Kits::reset() coming second would undo
// the installing. The old image folder is saved before the body replaces it.
ScreenFixture::ScreenFixture(platform::DeviceProfile profile, ScreenBackend backend)
    : config_(platform::Config::defaults()),
      harness_(std::move(profile)),
      kits_((resetProcessServices(), platform::kits::installRecordingKits())),
      resourceFolder_(ui::Image::resourceFolder()) {
  ui::Image::setResourceFolder(assetsFolder());
  reachability_ = platform::FakeReachability::installShared();
  // A "tel:" loaded in a web view reaches the recording URL opener.
  ui::WebView::setExternalURLHandler([](const std::string& url) { platform::kits::Kits::urlOpener().openURL(url); });
  if (backend == ScreenBackend::StandIn) {
    server_ = ApiServer::withDemoData();
    // The empty deleter makes this shared pointer a mere view: the harness still owns the
    // transport, so the mount must go before the harness.
    mount_ = std::make_unique<FakeMount>(server_, std::shared_ptr<platform::FakeTransport>(
                                                      &harness_.transport(), [](platform::FakeTransport*) {}));
  }
}

ScreenFixture::~ScreenFixture() {
  // This body runs before the members are destroyed, so the fixture lets go of its stack, shells
  // and mount while the harness and kits still exist.
  stack_.reset();
  shells_.clear();
  mount_.reset();
  platform::Reachability::setShared(nullptr);
  resetProcessServices();
  ui::Image::setResourceFolder(resourceFolder_);
}

// The temporary home, the manual clock and the notification center are the
// harness's; these are the rest.
void ScreenFixture::resetProcessServices() {
  // Static and free of members, so the constructor can call it while the fixture is only partly
  // built.
  nuvrel::GlobalUtils::getInstance().resetSession();
  nuvrel::setTabShellMaker(nullptr);
  nuvrel::clearAllRoutes();
  platform::kits::Kits::reset();
  ui::WebView::setExternalURLHandler({});
  ui::Image::clearRegistered();
}

ApiServer& ScreenFixture::server() {
  assert(server_ && "the fixture runs without the stand-in");
  return *server_;
}

void ScreenFixture::useFakeShell() {
  // The maker captures this fixture; the reset in the destructor removes it before the pointer
  // dangles.
  nuvrel::setTabShellMaker([this] {
    auto shell = std::make_shared<FakeShell>();
    shells_.push_back(shell);
    return shell;
  });
}

std::shared_ptr<nuvrel::BaseNavigationController> ScreenFixture::showStack(std::shared_ptr<ui::ViewController> root) {
  stack_ = std::make_shared<nuvrel::BaseNavigationController>(std::move(root));
  harness_.show(stack_);
  harness_.runPending();
  return stack_;
}

std::vector<std::string> ScreenFixture::stackNames() const {
  return stack_ ? ui::Harness::navigationStack(*stack_) : std::vector<std::string>{};
}

std::string ScreenFixture::assetsFolder() { return NUVREL_ASSETS_DIR; }

void ScreenFixture::useAssetImages() { ui::Image::setResourceFolder(assetsFolder()); }

// The harness turns both back when it goes.
void ScreenFixture::useWebPages() {
  ui::WebView::setFetchesPages(true);
  ui::RemoteImageLoader::shared().useDefaultFetcher();
}

std::filesystem::path ScreenFixture::shotPath(const std::string& name) const {
  const char* folder = std::getenv("NUVREL_SHOTS");
  // An empty variable counts as unset.
  return (folder && *folder ? std::filesystem::path(folder) : harness_.home()) / name;
}

bool ScreenFixture::shot(const std::string& name, double scale) const {
  return harness_.snapshot(shotPath(name).string(), scale);
}

ui::Color ScreenFixture::colourAt(ui::Point windowPoint) const {
  // Pending layout is done first so that the picture has current frames. At scale 1 a point is a
  // pixel, with fractions cut off: (20.7, 300) reads pixel (20, 300).
  if (auto window = harness_.window()) window->layoutIfNeeded();
  auto canvas = platform::render::renderScreen(1);
  return canvas->pixel(static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y));
}

void ScreenFixture::override(const std::string& pathTail, const std::string& functionCode, Handler handler) {
  server().route(pathTail, functionCode, std::move(handler));
}

void ScreenFixture::override(const std::string& pathTail, const std::string& functionCode, Answer answer) {
  // The handler holds its own copy of the answer and ignores both the call and the state.
  server().route(pathTail, functionCode, [answer](const Call&, State&) { return answer; });
}

void ScreenFixture::override(const nuvrel::Operation& operation, Handler handler) {
  server().route(operation, std::move(handler));
}

void ScreenFixture::override(const nuvrel::Operation& operation, Answer answer) {
  server().route(operation, [answer](const Call&, State&) { return answer; });
}

std::vector<Call> ScreenFixture::calls(const nuvrel::Operation& operation) const {
  std::vector<Call> out;
  for (auto& call : calls()) {
    if (call.is(operation)) out.push_back(call);
  }
  return out;
}

void ScreenFixture::loginDemoMember() {
  platform::Json state = server().stateCopy();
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
  // With no communities the list stays empty and front() would be undefined, so no current one is
  // set.
  if (!areas.empty()) session.setCurrAreaGroup(areas.front());
  auto& settings = platform::SettingsStore::standard();
  settings.setBool(nuvrel::settings_keys::kIsOnline, true);
  settings.setText(nuvrel::settings_keys::kUserName, kDemoPhone);
  settings.synchronize();
}

std::vector<Call> ScreenFixture::calls(const std::string& functionCode) const {
  std::vector<Call> out;
  for (auto& call : calls()) {
    if (call.functionCode == functionCode) out.push_back(call);
  }
  return out;
}

std::optional<Call> ScreenFixture::lastCall() const {
  auto all = calls();
  // back() on an empty vector is undefined, so no calls gives nullopt.
  if (all.empty()) return std::nullopt;
  return all.back();
}

}  // namespace sim
