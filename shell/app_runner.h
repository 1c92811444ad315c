#pragma once
// The one way the client is started, shared by the desktop app, its headless
// scripted runs, the benchmarks and the start-up tests: it puts the
// configuration, the home folder, the device profile, the main loop's clock,
// the kits and the reachability monitor in place, makes the application with
// an AppDelegate, launches it and runs the main loop.
//
// Everything is optional: what a caller leaves unset stays as it is, so a
// screen-test fixture that already made its home, manual clock and fake
// transport only asks for the launch.
#include "platform/base/clock.h"
#include "platform/base/json.h"
#include "platform/kits/desktop_kits.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class AppDelegate;

class AppRunner {
 public:
  enum class KitSet {
    Keep,       // whatever Kits holds (a recording stand-in for a kit never installed)
    Desktop,    // the desktop app's kits
    Recording,  // fresh recording stand-ins
  };

  struct Options {
    std::optional<platform::Config> config;
    std::optional<std::filesystem::path> home;
    std::optional<platform::DeviceProfile> profile;
    // A new main loop on this clock (a SystemClock for the app, a
    // ManualClock for fast scripted runs); nullptr keeps the loop as it is.
    std::shared_ptr<platform::Clock> clock;
    KitSet kits = KitSet::Keep;
    // Folder of the named images and sounds; empty keeps the current one.
    std::string resourceFolder;
    // Watch the machine's interfaces (the app); else keep what is installed.
    bool systemReachability = false;
    // Start from a fresh application object (no windows, no delegate).
    bool freshApplication = true;
    platform::Json launchOptions = platform::Json::object();
  };

  AppRunner();
  explicit AppRunner(Options options);
  ~AppRunner();
  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;

  // Puts everything in place and launches the application; returns what the
  // delegate answered. Call once, on the main thread.
  bool boot();
  // Runs the main loop until quit() (system clock).
  void run();
  void quit();

  std::shared_ptr<AppDelegate> delegate() const { return delegate_; }
  // The desktop pay kits (set only with KitSet::Desktop), for their settlers.
  const platform::kits::DesktopKits& desktopKits() const { return desktopKits_; }
  const Options& options() const { return options_; }

 private:
  Options options_;
  std::shared_ptr<AppDelegate> delegate_;
  platform::kits::DesktopKits desktopKits_;
};

}  // namespace nuvrel
