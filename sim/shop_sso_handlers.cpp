// The shop system's sign-on as the stand-in answers it: login with the demo
// member's name and password digest, token renewal and key refresh. Replies
// are JSON sent as "text/html", the way the shop system sends them.
#include "core/net/my_encrypt.h"
#include "platform/net/http_encoding.h"
#include "sim/handlers.h"

#include <chrono>
#include <string>

namespace sim {
namespace {

constexpr int64_t kShopTokenLifeMs = 2LL * 60 * 60 * 1000;
constexpr int kShopKeysPerList = 5;

// The value of `name` in a URL query ("" when absent).
std::string shopQueryValue(const std::string& query, const std::string& name) {
  size_t from = 0;
  while (from <= query.size()) {
    size_t end = query.find('&', from);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(from, end - from);
    size_t eq = pair.find('=');
    if (platform::percentDecode(pair.substr(0, eq)) == name) {
      return eq == std::string::npos ? std::string() : platform::percentDecode(pair.substr(eq + 1), true);
    }
    from = end + 1;
  }
  return {};
}

Answer shopReply(platform::Json reply) { return Answer::raw(200, reply.dump(), "text/html;charset=UTF-8"); }
Answer shopRefusal(const char* message) { return shopReply({{"code", 1}, {"msg", message}}); }

int64_t shopExpiryFromNow() {
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return now.count() + kShopTokenLifeMs;
}

platform::Json& shopSignOnState(State& state) {
  platform::Json& shop = state.data["shopSignOn"];
  if (!shop.is_object()) shop = {{"token", ""}, {"serial", 0}, {"keys", platform::Json::object()}};
  return shop;
}

// A fresh list of one-time keys; the stand-in remembers each until spent.
platform::Json issueShopKeys(platform::Json& shop) {
  platform::Json list = platform::Json::array();
  for (int i = 0; i < kShopKeysPerList; ++i) {
    int serial = shop["serial"].get<int>() + 1;
    shop["serial"] = serial;
    std::string idx = std::to_string(serial);
    std::string key = nuvrel::MyEncrypt::md5Hex("shop-key-" + idx).substr(0, 12);
    shop["keys"][idx] = key;
    list.push_back({{"idx", idx}, {"key", key}});
  }
  return list;
}

}  // namespace

void installShopSignOnHandlers(ApiServer& server) {
  server.routeAll(kShopLoginPath, [](const Call& call, State& state) {
    if (shopQueryValue(call.query, "userName") != kDemoPhone ||
        shopQueryValue(call.query, "pwd") != nuvrel::MyEncrypt::md5Hex(kDemoPassword)) {
      return shopRefusal("用户名或密码错误");
    }
    platform::Json& shop = shopSignOnState(state);
    shop["token"] = nuvrel::MyEncrypt::md5Hex("shop-token-" + std::to_string(shop["serial"].get<int>())).substr(0, 16);
    return shopReply({{"code", 0}, {"token", shop["token"]}, {"keys", issueShopKeys(shop)}, {"elapse", shopExpiryFromNow()}});
  });
  server.routeAll(kShopPreLoginPath, [](const Call& call, State& state) {
    platform::Json& shop = shopSignOnState(state);
    const std::string token = shopQueryValue(call.query, "token");
    if (shopQueryValue(call.query, "userName") != kDemoPhone || token.empty() || token != shop["token"]) {
      return shopRefusal("登录已失效");
    }
    return shopReply({{"code", 0}, {"elapse", shopExpiryFromNow()}});
  });
  server.routeAll(kShopRefreshKeyPath, [](const Call& call, State& state) {
    platform::Json& shop = shopSignOnState(state);
    const std::string token = shopQueryValue(call.query, "token");
    const std::string idx = shopQueryValue(call.query, "idx");
    if (token.empty() || token != shop["token"] || !shop["keys"].contains(idx)) return shopRefusal("密钥无效");
    const std::string spent = shop["keys"][idx].get<std::string>();
    if (nuvrel::MyEncrypt::decryptShopUseDES(shopQueryValue(call.query, "sign"), spent) != std::string(kDemoPhone)) {
      return shopRefusal("签名错误");
    }
    shop["keys"].erase(idx);
    auto keys = nuvrel::MyEncrypt::encryptShopUseDES(issueShopKeys(shop).dump(), spent);
    return shopReply({{"code", 0}, {"keys", keys.value_or(std::string())}});
  });
}

}  // namespace sim
