// The shop system as the stand-in answers it: the sign-on (login with the
// demo member's name and password digest, token renewal and key refresh;
// JSON sent as "text/html", the way the shop system sends them) and the
// shop's pages, which a one-time key opens signed in.
#include "core/net/my_encrypt.h"
#include "sim/handlers.h"

#include <chrono>
#include <string>

namespace sim {
namespace {

// 2 × 60 × 60 × 1000 = 7,200,000 milliseconds, two hours. The LL suffix makes the product 64 bits
// wide from the start.
constexpr int64_t kShopTokenLifeMs = 2LL * 60 * 60 * 1000;
constexpr int kShopKeysPerList = 5;

// The HTTP status is 200 for refusals as well, so a caller has to read "code": 0 for success, 1
// for a refusal.
Answer shopReply(platform::Json reply) { return Answer::raw(200, reply.dump(), "text/html;charset=UTF-8"); }
Answer shopRefusal(const char* message) { return shopReply({{"code", 1}, {"msg", message}}); }

// Gives a moment, not a duration: milliseconds since the epoch on the real system clock, which a
// test's manual clock does not move.
int64_t shopExpiryFromNow() {
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return now.count() + kShopTokenLifeMs;
}

// Creates the record on first use and returns a reference into the state, so changes through it
// last. An empty token means nobody has signed on, which is why callers reject an empty token
// before comparing: it would equal this one.
platform::Json& shopSignOnState(State& state) {
  platform::Json& shop = state.data["shopSignOn"];
  if (!shop.is_object()) shop = {{"token", ""}, {"serial", 0}, {"keys", platform::Json::object()}};
  return shop;
}

// A fresh list of one-time keys; the stand-in remembers each until spent.
platform::Json issueShopKeys(platform::Json& shop) {
  platform::Json list = platform::Json::array();
  for (int i = 0; i < kShopKeysPerList; ++i) {
    // The serial runs on across lists, so an index is not used twice: the first list holds 1 to 5,
    // the next 6 to 10.
    int serial = shop["serial"].get<int>() + 1;
    shop["serial"] = serial;
    std::string idx = std::to_string(serial);
    // The key follows from the serial alone, so a run can be repeated exactly. Its 12 characters
    // are more than the 8 bytes a DES key takes.
    std::string key = nuvrel::MyEncrypt::md5Hex("shop-key-" + idx).substr(0, 12);
    shop["keys"][idx] = key;
    list.push_back({{"idx", idx}, {"key", key}});
  }
  return list;
}

struct ShopWare {
  const char* id;
  const char* name;
  const char* price;
  const char* picture;
  const char* text;
};

// The order here is the order on the main page, which also shows the first ware's picture. The
// orders page repeats the names, ids and prices of 3001 and 3003 as plain text, so a change to
// either must be made there too.
constexpr ShopWare kShopWares[] = {
    {"3001", "精选红富士苹果 5斤装", "29.90", "/web/pic/goods-1a.png",
     "产自山东烟台，果肉脆甜多汁，单果直径75毫米以上，下单后次日送到小区智能柜。"},
    {"3002", "新鲜土鸡蛋 30枚", "19.80", "/web/pic/goods-1b.png",
     "城郊农场散养土鸡当天所产，独立防震包装，到柜后请于24小时内取件。"},
    {"3003", "纯牛奶 250毫升×12盒", "36.00", "/web/pic/adv-1.png", "全脂灭菌乳，常温保存六个月，整箱送到柜中。"},
};

// Whether the page was opened with the live token and an unspent key of
// the demo member; the key is spent by it.
bool shopOpenedSignedIn(const Call& call, State& state) {
  platform::Json& shop = shopSignOnState(state);
  const std::string token = queryValue(call.query, "token");
  const std::string idx = queryValue(call.query, "idx");
  const std::string key = queryValue(call.query, "key");
  // The index is looked up before its key is read, because reading a missing entry with [] would
  // add it to the state.
  if (queryValue(call.query, "userName") != kDemoPhone || token.empty() || token != shop["token"] ||
      key.empty() || !shop["keys"].contains(idx) || shop["keys"][idx] != key) {
    return false;
  }
  // Reached after every check has passed, so a request with a wrong token or name leaves the key
  // usable.
  shop["keys"].erase(idx);
  return true;
}

// The shop's bar: the way back into the client and who is shopping.
std::string shopPageTop(bool signedIn) {
  const std::string phone = kDemoPhone;
  // Hides the middle of the number: "13900001111" becomes "139****1111". The phone needs at least
  // 7 characters, or substr(7) throws.
  const std::string who = signedIn ? "您好，" + phone.substr(0, 3) + "****" + phone.substr(7) + "，已为您自动登录"
                                   : "游客浏览中，登录后可查看订单";
  return R"(<p class="note"><a href="webactivity://backNativeApp">‹ 返回应用</a> · )" + who + "</p>";
}

Answer shopPage(const std::string& title, const std::string& body) {
  return Answer::raw(200, demoWebPage(title, "/web/", body), "text/html;charset=UTF-8");
}

// The ware and order links are relative, so they resolve against the folder the page was opened
// from and break if the pages are moved to different folders.
Answer shopMainPage(bool signedIn) {
  std::string body = shopPageTop(signedIn) + R"(
<h1>Orvane优品 · 店铺首页</h1>
<p class="banner">新会员首单立减5元，全场满39元包邮到柜。</p>
<h2>今日推荐</h2>)";
  for (const ShopWare& ware : kShopWares) {
    // The first literal is wrapped in std::string because two C strings cannot be joined with +.
    body += std::string(R"(<p><a href="ware?wareId=)") + ware.id + "\">" + ware.name + R"(</a> <span class="price">￥)" +
            ware.price + "</span></p>";
  }
  body += std::string(R"(<img src=")") + kShopWares[0].picture + R"(">
<h2>我的</h2>
<p><a href="orders">我的订单</a></p>)";
  return shopPage("Orvane优品", body);
}

Answer shopWarePage(const std::string& wareId, bool signedIn) {
  for (const ShopWare& ware : kShopWares) {
    if (wareId != ware.id) continue;
    return shopPage(ware.name, shopPageTop(signedIn) + "<h1>" + ware.name + R"(</h1>
<p><span class="price">￥)" + ware.price + R"(</span> <span class="note">包邮到柜</span></p>
<img src=")" + ware.picture + R"(">
<p>)" + ware.text + R"(</p>
<a class="entry" href="orders">立即购买</a>
<p><a href="main">返回店铺首页</a></p>)");
  }
  // An unknown or missing id falls through the loop to this page, still with status 200.
  return shopPage("商品已下架", shopPageTop(signedIn) + R"(
<h1>商品已下架</h1>
<p>您要找的商品已经卖完或下架，去店铺首页看看别的吧。</p>
<p><a href="main">返回店铺首页</a></p>)");
}

Answer shopOrdersPage(bool signedIn) {
  // A guest gets a prompt in place of the orders, so no order is shown without a spent key.
  if (!signedIn) {
    return shopPage("我的订单", shopPageTop(false) + R"(
<h1>我的订单</h1>
<p class="banner">请从应用中打开本页，登录后查看您的订单。</p>
<p><a href="main">返回店铺首页</a></p>)");
  }
  return shopPage("我的订单", shopPageTop(true) + R"(
<h1>我的订单</h1>
<h2>待取件</h2>
<p><a href="ware?wareId=3001">精选红富士苹果 5斤装</a> ×1 <span class="price">￥29.90</span></p>
<p class="note">已放入锦绣花园3号智能柜，取件码已短信发送。</p>
<h2>已完成</h2>
<p><a href="ware?wareId=3003">纯牛奶 250毫升×12盒</a> ×1 <span class="price">￥36.00</span></p>
<p class="note">上周五已取件。</p>
<p><a href="main">返回店铺首页</a></p>)");
}

}  // namespace

// The three pages share one rule: the key in the address is checked and spent while the page is
// being built. The links inside the pages carry neither token nor key, so following one shows the
// guest's version.
void installShopPageHandlers(ApiServer& server) {
  server.routeAll(kShopMainPagePath, [](const Call& call, State& state) {
    return shopMainPage(shopOpenedSignedIn(call, state));
  });
  server.routeAll(kShopWarePagePath, [](const Call& call, State& state) {
    // The key is spent before the ware is looked up, so opening a ware that does not exist uses it
    // up as well.
    return shopWarePage(queryValue(call.query, "wareId"), shopOpenedSignedIn(call, state));
  });
  server.routeAll(kShopOrdersPagePath, [](const Call& call, State& state) {
    return shopOrdersPage(shopOpenedSignedIn(call, state));
  });
}

void installShopSignOnHandlers(ApiServer& server) {
  server.routeAll(kShopLoginPath, [](const Call& call, State& state) {
    if (queryValue(call.query, "userName") != kDemoPhone ||
        queryValue(call.query, "pwd") != nuvrel::MyEncrypt::md5Hex(kDemoPassword)) {
      return shopRefusal("用户名或密码错误");
    }
    platform::Json& shop = shopSignOnState(state);
    // The token is made from the serial before issueShopKeys raises it. The first login uses 0 and
    // hands out keys 1 to 5; a second one right after uses 5. The new token replaces the old,
    // which is refused from then on.
    shop["token"] = nuvrel::MyEncrypt::md5Hex("shop-token-" + std::to_string(shop["serial"].get<int>())).substr(0, 16);
    return shopReply({{"code", 0}, {"token", shop["token"]}, {"keys", issueShopKeys(shop)}, {"elapse", shopExpiryFromNow()}});
  });
  server.routeAll(kShopPreLoginPath, [](const Call& call, State& state) {
    platform::Json& shop = shopSignOnState(state);
    const std::string token = queryValue(call.query, "token");
    if (queryValue(call.query, "userName") != kDemoPhone || token.empty() || token != shop["token"]) {
      return shopRefusal("登录已失效");
    }
    // Renewal sends a later expiry and leaves the token and the keys as they are.
    return shopReply({{"code", 0}, {"elapse", shopExpiryFromNow()}});
  });
  server.routeAll(kShopRefreshKeyPath, [](const Call& call, State& state) {
    platform::Json& shop = shopSignOnState(state);
    const std::string token = queryValue(call.query, "token");
    const std::string idx = queryValue(call.query, "idx");
    // A refresh carries no user name; the signature checked below stands in for it.
    if (token.empty() || token != shop["token"] || !shop["keys"].contains(idx)) return shopRefusal("密钥无效");
    // A copy, because the entry is erased below while the key is still needed to encrypt the new
    // list.
    const std::string spent = shop["keys"][idx].get<std::string>();
    // A signature that cannot be decrypted gives an empty result, which is unequal to the phone
    // and so is refused like a wrong one.
    if (nuvrel::MyEncrypt::decryptShopUseDES(queryValue(call.query, "sign"), spent) != std::string(kDemoPhone)) {
      return shopRefusal("签名错误");
    }
    // Erased once the signature has been accepted, so a bad signature does not cost the client its
    // key, and a repeat of a good one finds no index.
    shop["keys"].erase(idx);
    // The client already holds the spent key, so it can open the new list without another secret
    // being sent.
    auto keys = nuvrel::MyEncrypt::encryptShopUseDES(issueShopKeys(shop).dump(), spent);
    return shopReply({{"code", 0}, {"keys", keys.value_or(std::string())}});
  });
}

}  // namespace sim
