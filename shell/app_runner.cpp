/*
 * Starts the client and hands control to the main loop. The constructor only stores the options;
 * boot() applies those that are set, installs the shell's makers, then gives a new delegate to the
 * application and launches it. boot() comes before run(), because a clock in the options resets
 * the loop that run() turns.
 */
#include "shell/app_runner.h"

#include "platform/base/main_loop.h"
#include "platform/kits/kits.h"
#include "platform/kits/recording_kits.h"
#include "platform/kits/url_opener.h"
#include "platform/net/reachability.h"
#include "platform/store/app_folders.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/images/image.h"
#include "platform/ui/web/web_view.h"
#include "shell/app_delegate.h"
#include "shell/main_shell.h"

namespace nuvrel {

AppRunner::AppRunner() : AppRunner(Options{}) {}
AppRunner::AppRunner(Options options) : options_(std::move(options)) {}

AppRunner::~AppRunner() {
  // The kits hold the delegate only weakly; nothing to undo for them.
  delegate_.reset();
}

bool AppRunner::boot() {
  if (options_.config) platform::Config::setCurrent(*options_.config);
  // The home moves first and the standard settings are reloaded after it, so that the launch works
  // with the settings of the new home.
  if (options_.home) {
    platform::AppFolders::setHome(*options_.home);
    platform::SettingsStore::reloadStandard();
  }
  if (options_.profile) platform::DeviceProfile::setCurrent(*options_.profile);
  if (options_.clock) platform::MainLoop::main().reset(options_.clock);
  if (!options_.resourceFolder.empty()) ui::Image::setResourceFolder(options_.resourceFolder);
  switch (options_.kits) {
    case KitSet::Keep:
      break;
    case KitSet::Desktop:
      // With no folder in the options the desktop kits get the one ui::Image already uses, so both
      // look in the same place.
      desktopKits_ = platform::kits::installDesktopKits(
          options_.resourceFolder.empty() ? ui::Image::resourceFolder() : options_.resourceFolder);
      break;
    case KitSet::Recording:
      platform::kits::installRecordingKits();
      break;
  }
  // Addresses a web view does not show ("tel:") go to the URL opener.
  ui::WebView::setExternalURLHandler([](const std::string& url) { platform::kits::Kits::urlOpener().openURL(url); });
  if (options_.systemReachability) {
    platform::Reachability::setShared(std::make_shared<platform::SystemReachability>());
  }
  // The reset comes before setDelegate(); done later it would drop the delegate just set.
  if (options_.freshApplication) ui::Application::reset();

  // The login screens present the shell through its maker.
  installMainShell();
  auto& app = ui::Application::shared();
  delegate_ = std::make_shared<AppDelegate>();
  app.setDelegate(delegate_);
  return app.launch(options_.launchOptions);
}

void AppRunner::run() { platform::MainLoop::main().run(); }

void AppRunner::quit() { platform::MainLoop::main().quit(); }

}  // namespace nuvrel
