/*
 * Reads the command line in one pass from left to right, filling an AppOptions that starts from
 * its defaults and stopping at the first argument it can't use. Rules that involve more than one
 * option are checked after the pass, so the order in which options are typed doesn't matter. The
 * server part of the result is then laid over a configuration by withServerOptions, which relies
 * on those checks having been made.
 */
#include "app/app_options.h"

#include <cstdlib>

namespace nuvrel::app {

// The text must match exactly: "375X667" or "375x667 " gives nothing, which parseAppOptions
// reports as an unknown size.
std::optional<platform::DeviceProfile> deviceNamed(const std::string& size) {
  if (size == "320x480") return platform::DeviceProfile::phone320x480();
  if (size == "320x568") return platform::DeviceProfile::phone320x568();
  if (size == "375x667") return platform::DeviceProfile::phone375x667();
  if (size == "414x736") return platform::DeviceProfile::phone414x736();
  return std::nullopt;
}

const char* appUsage() {
  return "usage: nuvrel [options]\n"
         "  --device WxH         screen in points: 320x480, 320x568, 375x667 (default), 414x736\n"
         "  --api-base URL       use the server at URL instead of the local stand-in\n"
         "  --secure-base URL    that server's API base for the calls made only over HTTPS\n"
         "                       (default: the --api-base URL with https)\n"
         "  --ca-file FILE       also trust the authority in FILE (PEM) for HTTPS\n"
         "  --config FILE        read the whole configuration from a JSON settings file\n"
         "  --sim-only           run only the local stand-in\n"
         "  --port N             the stand-in's HTTP port (default 18080)\n"
         "  --https-port N       the stand-in's HTTPS port (default 18443)\n"
         "  --headless           no window: run a script and write PNGs\n"
         "  --script FILE        the script (default: the tour in app/tour.txt)\n"
         "  --shots DIR          where the PNGs go (default: a new folder under /tmp)\n"
         "  --fast               run the script on a manual clock (waits take no time)\n"
         "  --no-pngs            look over each shot's screen without writing its PNG\n"
         "  --home DIR           the app's home folder\n"
         "  --assets DIR         folder of the named images\n"
         "keys in the window: F5 shakes the device, F6 sends the app to the background and back\n";
}

std::optional<AppOptions> parseAppOptions(int argc, const char* const* argv, std::string* error) {
  AppOptions options;
  // `error` may be null and is written only on failure. The half-filled options are dropped with
  // the return.
  auto fail = [&](const std::string& why) -> std::optional<AppOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  // `out` changes only on success. "80x" fails because strtol stops at the x, "70000" by the
  // range, and a number too big for a long because strtol then returns the largest long, also out
  // of range.
  auto port = [](const std::string& text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 65535) return false;
    out = static_cast<int>(value);
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument by moving the loop's own `i`, so the loop doesn't read it again as
    // an option. It is taken whatever it looks like: "--script --fast" names a script called
    // "--fast".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so "--help --whatever" is still an error.
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--fast") {
      options.fast = true;
    } else if (arg == "--no-pngs") {
      options.noPngs = true;
    } else if (arg == "--sim-only") {
      options.simOnly = true;
    } else if (arg == "--device") {
      if (!value(text)) return fail("--device needs a size");
      auto device = deviceNamed(text);
      if (!device) return fail("unknown device size " + text);
      options.device = *device;
    } else if (arg == "--port" || arg == "--https-port") {
      // The value is read into `text` before `port` looks at it; the || keeps that order.
      if (!value(text) || !port(text, arg == "--port" ? options.port : options.httpsPort)) {
        return fail(arg + " needs a port number");
      }
    } else if (arg == "--api-base" || arg == "--secure-base" || arg == "--ca-file" || arg == "--config" ||
               arg == "--script" || arg == "--shots" || arg == "--home" || arg == "--assets") {
      // An empty value is refused because an empty field means that the option was not given.
      if (!value(text) || text.empty()) return fail(arg + " needs a value");
      if (arg == "--api-base") options.apiBase = text;
      if (arg == "--secure-base") options.secureBase = text;
      if (arg == "--ca-file") options.caFile = text;
      if (arg == "--config") options.configFile = text;
      if (arg == "--script") options.script = text;
      if (arg == "--shots") options.shots = text;
      if (arg == "--home") options.home = text;
      if (arg == "--assets") options.assets = text;
    } else {
      return fail("unknown option " + arg);
    }
  }
  if (options.apiBase.size() && options.apiBase.rfind("http://", 0) != 0 && options.apiBase.rfind("https://", 0) != 0) {
    return fail("--api-base must start with http:// or https://");
  }
  if (options.secureBase.size() && options.secureBase.rfind("https://", 0) != 0) {
    return fail("--secure-base must start with https://");
  }
  if (options.secureBase.size() && options.apiBase.empty()) return fail("--secure-base goes with --api-base");
  if (options.simOnly && options.headless) return fail("--sim-only runs no client");
  if (options.noPngs && !options.headless) return fail("--no-pngs is for headless runs");
  // Defaults count too: "--port 18443" alone fails, as it meets the default HTTPS port.
  if (options.port == options.httpsPort) return fail("the HTTP and HTTPS ports must differ");
  return options;
}

platform::Config withServerOptions(platform::Config config, const AppOptions& options) {
  if (!options.apiBase.empty()) {
    config.apiBase = options.apiBase;
    // The built-in secure base is the built-in stand-in's: not another server's.
    if (config.apiSecureBase == platform::Config::defaults().apiSecureBase) config.apiSecureBase.clear();
  }
  // Comes last so that it wins over both the settings file's secure base and the clearing above.
  if (!options.secureBase.empty()) config.apiSecureBase = options.secureBase;
  return config;
}

}  // namespace nuvrel::app
