/*
 * Seeds State with the demo's goods and banner, then installs the routes that serve them and that
 * file ad view reports back into State. The goods table is read twice, once to fill State and once
 * to build an HTML page for each good, so the url in a list row matches a registered route. The
 * pages are built at install time and do not follow later changes to the list in State.
 */
#include "sim/handlers.h"

#include <algorithm>

namespace sim {
namespace {

using platform::Json;

// The id follows the row's place: the first good gets 8001, with /h5/goods/8001.html and
// /upload/goods/8001.png, and the fourteenth gets 8014. A row inserted in the middle renumbers
// those after it.
Json demoShoppingGoods() {
  struct Good {
    const char* name;
    const char* price;
    // May be empty; the good's page then names "商家" as the sender.
    const char* plat;
  };
  const Good goods[] = {
      {"智利车厘子 2斤装", "89.00", "天猫"},  {"新西兰奇异果 12个", "49.90", "京东"},
      {"东北五常大米 5kg", "68.00", "天猫"},  {"有机纯牛奶 12盒", "59.00", ""},
      {"坚果礼盒 1.2kg", "128.00", "京东"},   {"洗衣凝珠 52颗", "39.90", "天猫"},
      {"厨房纸巾 6卷", "19.90", "京东"},      {"保温杯 500ml", "99.00", "天猫"},
      {"蓝牙耳机", "199.00", "京东"},         {"儿童绘本 10册", "88.00", "天猫"},
      {"电动牙刷", "159.00", "京东"},         {"空气炸锅", "299.00", "天猫"},
      {"瑜伽垫", "69.00", "京东"},            {"香薰蜡烛", "45.00", "天猫"},
  };
  Json list = Json::array();
  int order = 1;
  for (const Good& good : goods) {
    std::string id = std::to_string(8000 + order);
    list.push_back({{"sampleId", id},
                    {"sampleName", good.name},
                    {"price", good.price},
                    {"plat", good.plat},
                    {"url", "/h5/goods/" + id + ".html"},
                    {"order", std::to_string(order)},
                    {"pic", "/upload/goods/" + id + ".png"}});
    ++order;
  }
  return list;
}

}  // namespace

void installShoppingHandlers(ApiServer& server) {
  server.withState([](State& state) {
    state.data["shoppingGoods"] = demoShoppingGoods();
    state.data["adViewReports"] = Json::object();
    // The banner: the second ad opens nothing.
    state.data["shoppingAds"] = Json::array({
        {{"id", "21"}, {"url", "/upload/ads/shop-21.png"}, {"clickUrl", kDemoAdPagePath}},
        {{"id", "22"}, {"url", "/upload/ads/shop-22.png"}, {"clickUrl", ""}},
        {{"id", "23"}, {"url", "/upload/ads/shop-23.png"}, {"clickUrl", kDemoShopHomePagePath}},
    });
  });

  server.route(nuvrel::operation::shoppingGoods, [](const Call& call, State& state) {
    return Answer::ok(pageOf(state.data["shoppingGoods"], call));
  });
  // Each good's page: its picture, name and price.
  {
    for (const Json& good : demoShoppingGoods()) {
      const std::string name = good.value("sampleName", ""), pic = good.value("pic", "");
      const std::string plat = good.value("plat", ""), price = good.value("price", "");
      // The page sits two folders deep, so both prefixes climb twice: from /h5/goods/8001.html,
      // "../../web/" reaches /web/ and "../.." plus pic reaches /upload/goods/8001.png.
      const std::string html = demoWebPage(name, "../../web/",
                                           "<h1>" + name + "</h1><p><span class=\"note\">" + plat +
                                               "</span> <span class=\"price\">￥" + price + "</span></p><img src=\"../.." +
                                               pic + "\"><p>正品保障，下单后由" + (plat.empty() ? "商家" : plat) +
                                               "发货，送达小区智能柜，凭取件码取件。</p>");
      // The handler keeps its own copy of the page, because html ends with this pass of the loop.
      server.routeAll(good.value("url", ""), [html](const Call&, State&) {
        return Answer::raw(200, html, "text/html;charset=UTF-8");
      });
    }
  }
  server.route(nuvrel::operation::shoppingAdverts,
               [](const Call&, State& state) { return Answer::ok(state.data["shoppingAds"]); });
  // The ad view counts, kept per member in the order they came.
  server.route(nuvrel::operation::adViewReport, [](const Call& call, State& state) {
    // Indexing makes a null entry on a member's first report; the next line turns it into an
    // array.
    Json& reports = state.data["adViewReports"][call.param("memberId")];
    if (!reports.is_array()) reports = Json::array();
    // A report without contentList is stored as an empty array, so it still takes its place in the
    // order.
    reports.push_back(call.params.contains("contentList") ? call.params["contentList"] : Json::array());
    return Answer::ok();
  });
}

}  // namespace sim
