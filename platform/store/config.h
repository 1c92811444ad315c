#pragma once
// The client's built-in settings: addresses, cipher keys, the kits' keys.
// Every such value lives here and nowhere else. The defaults point at the
// local operator stand-in; a settings file can replace any of them.
//
// The members are secrets or lead to them: there is deliberately no printer
// for this type, and nothing may log its members.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct Config {
  // API base: scheme, host and path; requests append "/manage/<area>?apiVersion=5".
  std::string apiBase;
  // The secure form of the API base for the operations that always go over
  // HTTPS; empty means the API base with its scheme replaced by "https".
  std::string apiSecureBase;
  // Push-service base; operations append "/put", "/isOnline", ...
  std::string pushBase;
  // Request cipher: key of 8 ASCII characters and IV of 8 bytes.
  std::string requestKey;
  std::string requestIv;
  // Shop cipher IV: 8 decimal digits, used as their ASCII bytes.
  std::string shopIv;
  // The 16-character key of the two helper ciphers.
  std::string helperKey;
  // Passphrase of the client certificate bundle (6 decimal digits).
  std::string pkcs12Passphrase;
  // Kits.
  std::string pushApiKey;
  std::string analyticsAppKey;  // also the sharing kit's application key
  std::string wechatAppId;
  std::string wechatAppSecret;
  std::string shareSiteUrl;
  // The app's own URL scheme, given to the Alipay kit for its return URL.
  std::string appUrlScheme;
  // Outside express-tracking site: scheme and host; pages append "/index_all.html?...".
  std::string expressTrackingBase;
  // The operator's pick-up address shown for prizes collected in person.
  std::string pickupAddress;
  // Host probed by the offline test of the second request road.
  std::string reachabilityHost;
  // Single-sign-on server (its hook is switched off).
  std::string ssoServer;
  // The shop system's address templates, "%@" filled in order: sign-on
  // (login, token renewal, key refresh; HTTPS only) and the shop pages. A
  // template of the session store wins over these when it is not empty.
  std::string expreSasLogin;
  std::string expreSasPreLogin;
  std::string expreSasRefreshKey;
  std::string expreEcomMain;
  std::string expreEcomWare;
  std::string expreEcomOrderList;
  // Extra trusted CA bundle for HTTPS (PEM file); empty trusts only the
  // system's authorities. Verification itself is never switched off.
  std::string caFile;

  // How much the network may hand the client, per kind of transfer. A reply
  // or download that passes its limit is aborted as it passes it and fails
  // like a lost connection; a partial file is removed.
  int64_t maxReplyBytes = 0;    // API replies and other in-memory replies
  int64_t maxPictureBytes = 0;  // remote pictures
  int64_t maxStyleBytes = 0;    // downloads to a file (the style package)
  // Pictures larger than this (per side, or in pixels all told) are refused
  // from their header, before anything decodes them.
  int maxPictureSide = 0;
  int64_t maxPicturePixels = 0;

  // The built-in values.
  static Config defaults();
  // The configuration in force (the defaults until setCurrent).
  static const Config& current();
  // Replaces the configuration in force. References taken from current()
  // before stay valid.
  static void setCurrent(Config config);

  // Reads a JSON object of settings from `path`; keys absent from the file
  // keep their defaults. Names: "apiBase", "apiSecureBase", "pushBase",
  // "requestKey", "requestIVHex" (16 hexadecimal digits), "shopIV",
  // "helperKey", "pkcs12Passphrase", "pushApiKey", "analyticsAppKey",
  // "wechatAppId", "wechatAppSecret", "shareSiteUrl", "appUrlScheme",
  // "expressTrackingBase", "pickupAddress", "reachabilityHost", "ssoServer",
  // "caFile", "expreSasLogin", "expreSasPreLogin", "expreSasRefreshKey",
  // "expreEcomMain", "expreEcomWare", "expreEcomOrderList" (texts), and "maxReplyBytes", "maxPictureBytes",
  // "maxStyleBytes", "maxPictureSide", "maxPicturePixels" (positive whole
  // numbers). Nothing when the file can not be read, is not a JSON object,
  // holds a value of the wrong type, a limit that is not positive, or a key
  // or IV of the wrong length; `error` then names the file or the setting,
  // never a value.
  static std::optional<Config> loadFromFile(const std::filesystem::path& path, std::string* error = nullptr);

  // apiSecureBase, or the API base with the "https" scheme.
  std::string secureApiBase() const;
};

// Installs a configuration for the life of a scope (tests), then puts the
// previous one back.
class ScopedConfig {
 public:
  explicit ScopedConfig(Config config);
  ~ScopedConfig();
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

 private:
  Config previous_;
};

}  // namespace platform
