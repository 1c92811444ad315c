#pragma once
// The screen-test fixture every screen test stands on. It puts every
// process-wide service back in one place, when it starts and when it goes:
// the settings and the credential store (a fresh temporary home), the kits
// (fresh recording stand-ins), the named images and their folder, the shell
// maker, every subsystem's routes, the session, the notification center
// (recording), the main loop's clock (manual), the shared reachability and
// the configuration. It mounts the
// stand-in with its demo data on the harness's fake transport (or leaves the
// bare fake transport to the test), shows screens in a window with a
// navigation stack, and writes pictures with shot(name).
//
// Pictures go to $NUVREL_SHOTS when it is set, else to the test's home.
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/controllers/tab_shell.h"
#include "platform/kits/recording_kits.h"
#include "platform/net/reachability.h"
#include "platform/store/config.h"
#include "platform/testing/harness.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "sim/api_server.h"
#include "testing/sim/fake_mount.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// What answers the screens' exchanges.
enum class ScreenBackend {
  StandIn,        // the stand-in with its demo data, mounted on the fake transport
  FakeTransport,  // the bare fake transport: the test scripts the answers itself
};

// The five-tab shell as the screens see it, without tabs: it records what the
// screens asked of it.
class FakeShell : public ui::TabBarController, public nuvrel::TabShell {
 public:
  void initViewControllers() override {
    filled = true;
    filledBeforePresenting = !presentingViewController();
  }
  void hideTabView(bool atOnce) override { log.push_back(atOnce ? "hide at once" : "hide sliding"); }
  void showTabView() override { log.push_back("show"); }
  void hideAlertView() override { ++alertsHidden; }

  bool filled = false;
  // Filled while not yet presented (the login roads fill, then present).
  bool filledBeforePresenting = false;
  std::vector<std::string> log;
  int alertsHidden = 0;
};

class ScreenFixture {
 public:
  explicit ScreenFixture(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667(),
                         ScreenBackend backend = ScreenBackend::StandIn);
  explicit ScreenFixture(ScreenBackend backend)
      : ScreenFixture(platform::DeviceProfile::phone375x667(), backend) {}
  ~ScreenFixture();
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  ui::Harness& harness() { return harness_; }
  // The stand-in; only with ScreenBackend::StandIn.
  ApiServer& server();
  platform::FakeTransport& transport() { return harness_.transport(); }
  platform::FakeReachability& reachability() { return *reachability_; }
  platform::kits::RecordingKits& kits() { return kits_; }

  // ---- the shell
  // Installs a maker of fake shells; shells() holds every one it made.
  void useFakeShell();
  const std::vector<std::shared_ptr<FakeShell>>& shells() const { return shells_; }

  // ---- showing
  // A navigation stack with `root` at its bottom, shown in a new key window.
  std::shared_ptr<nuvrel::BaseNavigationController> showStack(std::shared_ptr<ui::ViewController> root);
  // The stack last shown (nullptr before).
  const std::shared_ptr<nuvrel::BaseNavigationController>& stack() const { return stack_; }
  // The class names of the stack last shown, bottom first.
  std::vector<std::string> stackNames() const;
  // True when a shown view shows exactly `text`.
  bool shows(const std::string& text) const { return harness_.findText(text) != nullptr; }

  // ---- pictures
  // The project's assets folder, wherever the test runs from. Named images
  // come from there while the fixture lives.
  static std::string assetsFolder();
  // Named images come from the project's assets folder again (after a test
  // pointed them elsewhere).
  void useAssetImages();
  // Web views fetch and draw their pages, pictures included, from the
  // stand-in until the fixture goes (screen tests otherwise drive loads by hand).
  void useWebPages();
  // Where the picture `name` goes: $NUVREL_SHOTS/name when set, else under the home.
  std::filesystem::path shotPath(const std::string& name) const;
  // Writes what the screen shows as the picture `name` at `scale` (0: the
  // screen's); false when it could not.
  bool shot(const std::string& name, double scale = 0) const;
  // The colour the screen shows at a window point (painted at scale 1), so a
  // picture test can check what it drew.
  ui::Color colourAt(ui::Point windowPoint) const;

  // ---- the stand-in
  // Replaces the handler of one address tail and function code.
  void override(const std::string& pathTail, const std::string& functionCode, Handler handler);
  void override(const std::string& pathTail, const std::string& functionCode, Answer answer);
  // The same for an operation of the catalogue.
  void override(const nuvrel::Operation& operation, Handler handler);
  void override(const nuvrel::Operation& operation, Answer answer);

  // Logs the demo member in as the login road leaves it: the session's
  // member, its communities (the first current) and "isOnline".
  void loginDemoMember();

  std::vector<Call> calls() const { return server_ ? server_->calls() : std::vector<Call>{}; }
  // The calls of one function code, in arrival order.
  std::vector<Call> calls(const std::string& functionCode) const;
  // The calls of one operation (its address and code), in arrival order.
  std::vector<Call> calls(const nuvrel::Operation& operation) const;
  std::optional<Call> lastCall() const;

 private:
  static void resetProcessServices();

  platform::ScopedConfig config_;
  ui::Harness harness_;
  platform::kits::RecordingKits kits_;
  std::string resourceFolder_;
  std::shared_ptr<ApiServer> server_;
  std::shared_ptr<platform::FakeReachability> reachability_;
  std::unique_ptr<FakeMount> mount_;
  std::vector<std::shared_ptr<FakeShell>> shells_;
  std::shared_ptr<nuvrel::BaseNavigationController> stack_;
};

}  // namespace sim
