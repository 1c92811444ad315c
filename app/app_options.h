#pragma once
// The command line of `nuvrel`.
#include "platform/store/config.h"
#include "platform/store/device_profile.h"

#include <optional>
#include <string>

namespace nuvrel::app {

struct AppOptions {
  platform::DeviceProfile device = platform::DeviceProfile::phone375x667();
  // Another server instead of the local stand-in, and the HTTPS form of its
  // API base when it is not the API base with the "https" scheme.
  std::string apiBase;
  std::string secureBase;
  std::string caFile;
  // A JSON settings file for the whole configuration.
  std::string configFile;
  // Run only the stand-in.
  bool simOnly = false;
  int port = 18080;
  int httpsPort = 18443;
  // Headless scripted run.
  bool headless = false;
  std::string script;  // empty: the default tour
  std::string shots;   // empty: a new temporary folder
  bool fast = false;
  // Headless: each shot's screen is looked over, but no PNG is written.
  bool noPngs = false;
  // The app's home folder; empty: the user's (window) or a temporary one (headless).
  std::string home;
  // Folder of the named images.
  std::string assets;
  bool help = false;
};

// Nothing when the arguments can not be read; `error` says which.
std::optional<AppOptions> parseAppOptions(int argc, const char* const* argv, std::string* error = nullptr);

// "375x667" and the other phone sizes; nothing for an unknown size.
std::optional<platform::DeviceProfile> deviceNamed(const std::string& size);

const char* appUsage();

// `config` (a settings file's, or the built-in one) with the server the
// options name: --api-base replaces the API base, and the secure base is
// --secure-base when given, else the one the settings file names, else the
// API base with the "https" scheme (the built-in one is the built-in
// stand-in's).
platform::Config withServerOptions(platform::Config config, const AppOptions& options);

}  // namespace nuvrel::app
