/*
 * Builds, checks and hands out the client's settings. Values start from defaults(); loadFromFile
 * lays a JSON file's settings over such a copy and returns the result without installing it, so
 * the caller still has to pass it to setCurrent. The configuration in force sits in one
 * process-wide slot guarded by a mutex, and current() fills that slot with the defaults on first
 * use. ScopedConfig goes through the same two functions, so its swap is seen by the whole process
 * and not just by its own thread.
 */
#include "platform/store/config.h"

#include "platform/base/json.h"
#include "platform/store/app_folders.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform {
namespace {

// Every configuration ever installed stays alive, so a reference handed out
// by current() never dangles while another thread (the HTTP worker) reads it.
struct ConfigSlots {
  std::mutex mutex;
  // A deque, because emplace_back leaves references to its existing elements valid; a vector would
  // move them when it grows and break both `current` and the references already handed out.
  std::deque<Config> installed;
  // Points into `installed`; null until the first current() or setCurrent().
  const Config* current = nullptr;
};

// The local static is built on first use, and just once even when several threads arrive together.
ConfigSlots& slots() {
  static ConfigSlots slots;
  return slots;
}

// Two digits make one byte, high half first: "1f" gives 1 * 16 + 15 = 31. Both letter cases are
// accepted. Empty text gives an empty string rather than nothing, so the caller has to check the
// length itself.
std::optional<std::string> hexToBytes(std::string_view hex) {
  // The even length also keeps hex[i + 1] in the loop inside the text.
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]);
    int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

// True for empty text as well, so a caller that needs digits has to check the size too.
bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

Config Config::defaults() {
  Config config;
  // The local operator stand-in; nothing leaves this machine by default.
  config.apiBase = "http://127.0.0.1:18080/nuvrel";
  config.apiSecureBase = "https://127.0.0.1:18443/nuvrel";
  config.pushBase = "http://127.0.0.1:18080/push";
  config.requestKey = "5A3C9E71";
  // The explicit length takes exactly 8 bytes whatever their values; without it the string would
  // end at the first zero byte.
  config.requestIv = std::string("\x12\x34\x56\x78\x90\xAB\xCD\xEF", 8);
  config.shopIv = "20150716";
  config.helperKey = "Nv7rEl2Q9xLk4Tz8";
  config.pkcs12Passphrase = "361742";
  config.pushApiKey = "nvpush-local-5f1c2e";
  config.analyticsAppKey = "nvstat-local-8b04d9";
  config.wechatAppId = "wx7e1d5c3b9a2f4860";
  config.wechatAppSecret = "c467f179f16feb854d17f3dfb2ff6c61";
  config.shareSiteUrl = "http://127.0.0.1:18080/share";
  config.appUrlScheme = "nuvrelresident";
  config.expressTrackingBase = "http://127.0.0.1:18080/express";
  config.pickupAddress = "小区物业服务中心一楼（快递柜旁）";
  config.reachabilityHost = "127.0.0.1";
  config.ssoServer = "http://10.0.0.10:8080/sso";
  config.expreSasLogin = "https://127.0.0.1:18443/shop/sas/login?userName=%@&pwd=%@";
  config.expreSasPreLogin = "https://127.0.0.1:18443/shop/sas/preLogin?userName=%@&token=%@";
  config.expreSasRefreshKey = "https://127.0.0.1:18443/shop/sas/refreshKey?token=%@&idx=%@&sign=%@";
  config.expreEcomMain = "https://127.0.0.1:18443/shop/ecom/main?userName=%@&token=%@&idx=%@&key=%@";
  config.expreEcomWare = "https://127.0.0.1:18443/shop/ecom/ware?userName=%@&token=%@&idx=%@&key=%@&wareId=%@";
  config.expreEcomOrderList = "https://127.0.0.1:18443/shop/ecom/orders?userName=%@&token=%@&idx=%@&key=%@";
  config.caFile = "";
  // Replies are a few kB to a few hundred kB; the largest designed picture
  // is a launch picture of 1242 x 2208; a style package is a few MB.
  config.maxReplyBytes = 8ll * 1024 * 1024;
  config.maxPictureBytes = 8ll * 1024 * 1024;
  config.maxStyleBytes = 40ll * 1024 * 1024;
  config.maxPictureSide = 4096;
  // 16,777,216 pixels, so a picture of 1242 x 2208 (2,742,336) fits. The ll suffix makes the
  // product 64 bits wide, like the member.
  config.maxPicturePixels = 4096ll * 4096;
  return config;
}

// The caller uses the reference after the lock is released. That works because an installed Config
// is not changed again: setCurrent adds a new one and moves the pointer.
const Config& Config::current() {
  auto& shared = slots();
  std::lock_guard lock(shared.mutex);
  if (!shared.current) shared.current = &shared.installed.emplace_back(defaults());
  return *shared.current;
}

// Holders of an earlier reference keep reading the old values; code that must see the new ones has
// to call current() again.
void Config::setCurrent(Config config) {
  auto& shared = slots();
  std::lock_guard lock(shared.mutex);
  shared.current = &shared.installed.emplace_back(std::move(config));
}

std::string Config::secureApiBase() const {
  if (!apiSecureBase.empty()) return apiSecureBase;
  auto colon = apiBase.find("://");
  if (colon == std::string::npos) return "https://" + apiBase;
  return "https" + apiBase.substr(colon);
}

// Fills a local copy and returns at the first bad setting, so a refused file never yields a
// half-filled Config. Keys that are not looked up here are ignored without an error.
std::optional<Config> Config::loadFromFile(const std::filesystem::path& path, std::string* error) {
  auto content = readFile(path);
  if (!content) {
    fail(error, "can not read " + path.string());
    return std::nullopt;
  }
  auto tree = parseJson(*content);
  if (!tree || !tree->is_object()) {
    fail(error, path.string() + " is not a JSON object");
    return std::nullopt;
  }

  Config config = defaults();
  struct Field {
    const char* name;
    std::string Config::*member;
  };
  // A new text setting needs a row here besides its member and default. "requestIVHex" has no row
  // because it must be decoded before it is stored.
  static const Field kFields[] = {
      {"apiBase", &Config::apiBase},
      {"apiSecureBase", &Config::apiSecureBase},
      {"pushBase", &Config::pushBase},
      {"requestKey", &Config::requestKey},
      {"shopIV", &Config::shopIv},
      {"helperKey", &Config::helperKey},
      {"pkcs12Passphrase", &Config::pkcs12Passphrase},
      {"pushApiKey", &Config::pushApiKey},
      {"analyticsAppKey", &Config::analyticsAppKey},
      {"wechatAppId", &Config::wechatAppId},
      {"wechatAppSecret", &Config::wechatAppSecret},
      {"shareSiteUrl", &Config::shareSiteUrl},
      {"appUrlScheme", &Config::appUrlScheme},
      {"expressTrackingBase", &Config::expressTrackingBase},
      {"pickupAddress", &Config::pickupAddress},
      {"reachabilityHost", &Config::reachabilityHost},
      {"ssoServer", &Config::ssoServer},
      {"caFile", &Config::caFile},
      {"expreSasLogin", &Config::expreSasLogin},
      {"expreSasPreLogin", &Config::expreSasPreLogin},
      {"expreSasRefreshKey", &Config::expreSasRefreshKey},
      {"expreEcomMain", &Config::expreEcomMain},
      {"expreEcomWare", &Config::expreEcomWare},
      {"expreEcomOrderList", &Config::expreEcomOrderList},
  };
  for (const auto& field : kFields) {
    auto found = tree->find(field.name);
    if (found == tree->end()) continue;
    if (!found->is_string()) {
      fail(error, std::string("setting \"") + field.name + "\" must be a text");
      return std::nullopt;
    }
    // Empty text counts as a value: "apiSecureBase":"" replaces the default and lets
    // secureApiBase() derive the address from apiBase, while leaving the key out keeps the default
    // secure address.
    config.*field.member = found->get<std::string>();
  }
  struct Limit {
    const char* name;
    int64_t Config::*member;
  };
  static const Limit kLimits[] = {
      {"maxReplyBytes", &Config::maxReplyBytes},
      {"maxPictureBytes", &Config::maxPictureBytes},
      {"maxStyleBytes", &Config::maxStyleBytes},
      {"maxPicturePixels", &Config::maxPicturePixels},
  };
  // Gives 0 for an absent key, the number for a good one, and nothing once an error is set. A 0
  // written in the file is refused, so 0 can only mean absent.
  auto positive = [&](const char* name, int64_t most) -> std::optional<int64_t> {
    auto found = tree->find(name);
    if (found == tree->end()) return 0;
    // The type test comes first, so 1.5 or "big" never reaches get. An unsigned number above
    // INT64_MAX turns negative in the conversion and is caught by the `<= 0` test.
    if (!found->is_number_integer() || found->get<int64_t>() <= 0 || found->get<int64_t>() > most) {
      fail(error, std::string("setting \"") + name + "\" must be a positive whole number");
      return std::nullopt;
    }
    return found->get<int64_t>();
  };
  for (const auto& limit : kLimits) {
    auto value = positive(limit.name, INT64_MAX);
    if (!value) return std::nullopt;
    if (*value > 0) config.*limit.member = *value;
  }
  // The member is an int; the bound of 65535 keeps the cast below lossless.
  auto side = positive("maxPictureSide", 65535);
  if (!side) return std::nullopt;
  if (*side > 0) config.maxPictureSide = static_cast<int>(*side);

  if (auto found = tree->find("requestIVHex"); found != tree->end()) {
    // A value that is not text ends in the same error as bad digits. The size test also refuses
    // empty text, which decodes to zero bytes.
    auto bytes = found->is_string() ? hexToBytes(found->get<std::string>()) : std::nullopt;
    if (!bytes || bytes->size() != 8) {
      fail(error, "setting \"requestIVHex\" must be 16 hexadecimal digits");
      return std::nullopt;
    }
    config.requestIv = std::move(*bytes);
  }

  // The shape checks run on the merged result, after all overrides. Sizes count bytes, so a
  // character outside ASCII takes up more than one of the 8.
  if (config.requestKey.size() != 8) {
    fail(error, "setting \"requestKey\" must be 8 characters");
    return std::nullopt;
  }
  if (config.shopIv.size() != 8 || !allDigits(config.shopIv)) {
    fail(error, "setting \"shopIV\" must be 8 decimal digits");
    return std::nullopt;
  }
  if (config.helperKey.size() != 16) {
    fail(error, "setting \"helperKey\" must be 16 characters");
    return std::nullopt;
  }
  return config;
}

// previous_ is copied in the initializer list, before the body installs the new configuration; the
// other way round it would save the new one.
ScopedConfig::ScopedConfig(Config config) : previous_(Config::current()) { Config::setCurrent(std::move(config)); }

// Puts the saved values back as a newly installed entry, so current() then has equal contents at
// another address. Nested scopes must end in reverse order, or an older configuration comes back
// too early.
ScopedConfig::~ScopedConfig() { Config::setCurrent(std::move(previous_)); }

}  // namespace platform
