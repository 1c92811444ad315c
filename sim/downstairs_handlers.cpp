/*
 * Fills a sale cabinet with goods, lets a member lock one unit, pay for it or let it go, and pages
 * through the units bought. Goods, locks and bought units live in the shared State, where a lock
 * moves from "held" to either "released" or "sold". A held unit is not taken off the stock:
 * lockGood subtracts the open locks each time it is asked, and sellLockedUnit lowers the stock
 * when payment arrives. The order is therefore lock first, then sell or unlock with the trade id
 * that the lock gave out.
 */
#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// A good of the demo cabinet. Prices are texts as the server writes them,
// except where a bare number shows that the client reads numbers too.
Json demoGood(const char* id, const char* name, Json stock, Json market, Json member) {
  std::string path = std::string("/upload/downstairs/") + id;
  return Json{{"goodsId", id},
              {"name", name},
              {"iconUrl", path + ".png"},
              {"stock", std::move(stock)},
              {"marketPrice", std::move(market)},
              {"memberPrice", std::move(member)},
              {"detailUrl", demoPageFor(kDemoGoodsPagePath, "goodsId", id)}};
}

// What each good's web page says of it.
const char* goodIntro(const std::string& goodsId) {
  static const std::pair<const char*, const char*> kIntros[] = {
      {"2001", "天然饮用水，550毫升瓶装，水源地灌装，清爽甘甜，随手带走。"},
      {"2002", "经典红烧牛肉口味，大块面饼，加开水泡三分钟即可食用。"},
      {"2003", "三层原生木浆抽纸，每包130抽，三包装，柔韧亲肤。"},
      {"2004", "1公斤装洗衣液，深层去渍，低泡易漂，机洗手洗都适用。"},
      {"2005", "巧克力夹心饼干，家庭分享装，下午茶和孩子的零食。"},
      {"2006", "体验装湿巾，10片独立包装，外出随身清洁，会员一分钱尝鲜。"},
  };
  for (const auto& [id, intro] : kIntros)
    if (goodsId == id) return intro;
  return "小区智能售货柜在售商品，扫码下单，即买即取。";
}

// Builds the n-th newest bought unit, with n counting from 0. Day, hour and minute all follow from
// n: 0 gives 2026-12-16 09:00 and 11 gives 2026-12-05 10:17. The day is 16 - n, so n has to stay
// below 16 for the date to exist.
Json demoBoughtUnit(int n) {
  static const char* const kNames[] = {"农夫山泉 550ml", "康师傅红烧牛肉面", "维达抽纸 3包", "蓝月亮洗衣液 1kg",
                                       "奥利奥夹心饼干",   "伊利纯牛奶 250ml"};
  static const char* const kCosts[] = {"2.00", "4.50", "9.90", "12.50", "8", "3.50"};
  int kind = n % 6;
  char time[32];
  std::snprintf(time, sizeof time, "2026-12-%02d %02d:%02d", 16 - n, 9 + n % 10, (n * 7) % 60);
  // In the open code * and % bind equally and run left to right, before the +. For n = 7 that is
  // 9359 % 9000 = 359, giving 318599, so the code keeps its six digits.
  return Json{{"goodsId", std::to_string(2001 + kind)},
              {"name", kNames[kind]},
              {"iconUrl", "/upload/downstairs/" + std::to_string(2001 + kind) + ".png"},
              {"cost", kCosts[kind]},
              {"openCode", std::to_string(318240 + n * 1337 % 9000)},
              // The three newest are still in the cabinet.
              {"status", n < 3 ? "0" : "1"},
              {"time", time},
              {"cabinetAddr", "锦绣花园 3号楼东侧售货柜"}};
}

// Returns a pointer into the state, so a change made through it changes the cabinet itself; it
// holds only until the goods array is rebuilt. Both an unknown cabinet and an unknown good give
// nullptr. The lookup by [] leaves a null entry behind for an unknown cabinet, which is why the
// array check comes first.
Json* cabinetGood(State& state, const std::string& cabinetId, const std::string& goodsId) {
  Json& goods = state.data["cabinets"][cabinetId];
  if (!goods.is_array()) return nullptr;
  for (Json& good : goods) {
    if (Value::member(good, "goodsId").text() == goodsId) return &good;
  }
  return nullptr;
}

// Units of a good held by locks that were neither released nor paid.
int64_t heldUnits(State& state, const std::string& cabinetId, const std::string& goodsId) {
  int64_t held = 0;
  for (const auto& [tradeId, lock] : state.data["saleLocks"].items()) {
    // One lock stands for one unit, so counting the matching locks is enough. Released and sold
    // locks stay in the table and are skipped by their state.
    if (Value::member(lock, "state").text() == "held" && Value::member(lock, "cabinetId").text() == cabinetId &&
        Value::member(lock, "goodsId").text() == goodsId) {
      ++held;
    }
  }
  return held;
}

}  // namespace

// Turns a held lock into a bought unit once it is paid. The stock falls by one just as the lock
// stops counting as held, so what others can lock stays the same: 12 in stock with 1 held leaves
// 11, and after the sale 11 in stock with 0 held is still 11.
bool sellLockedUnit(State& state, const std::string& tradeId, const std::string& paidYuan, const DemoMoment& at) {
  Json& lock = state.data["saleLocks"][tradeId];
  // A second call for the same trade stops here, because the lock is already "sold"; one payment
  // cannot take two units.
  if (!lock.is_object() || Value::member(lock, "state").text() != "held") return false;
  lock["state"] = "sold";
  std::string cabinetId = Value::member(lock, "cabinetId").text();
  Json* good = cabinetGood(state, cabinetId, Value::member(lock, "goodsId").text());
  if (!good) return false;
  (*good)["stock"] = std::to_string(std::max<int64_t>(0, Value::member(*good, "stock").intValue() - 1));
  // The counter is read but not advanced; lockGood moves it on. After the first lock it stands at
  // 2, which makes the open code 500000 + 15838 = 515838.
  int64_t n = state.data["nextTradeId"].get<int64_t>();
  // Cuts the seconds off, so the time has the same shape as in the seeded units: "2026-12-17
  // 09:30:00" becomes "2026-12-17 09:30".
  const std::string soldAt = at.text.substr(0, 16);
  Json unit = {{"goodsId", (*good)["goodsId"]},
               {"name", (*good)["name"]},
               {"iconUrl", (*good)["iconUrl"]},
               {"cost", paidYuan},
               {"openCode", std::to_string(500000 + (n * 7919) % 400000)},
               {"status", "0"},
               {"time", soldAt},
               {"cabinetAddr", "锦绣花园 3号楼东侧售货柜"}};
  Json& units = state.data["boughtUnits"][Value::member(lock, "memberId").text()];
  if (!units.is_array()) units = Json::array();
  // The new unit goes in front because buyHistory pages through the list as stored and promises
  // the newest first.
  units.insert(units.begin(), unit);
  return true;
}

// Takes the good from the first cabinet that has it, since the page is asked for by goods id
// alone. The price and stock are read at the time of the call, so a sale shows on the next one.
std::optional<GoodsPageItem> cabinetGoodsPageItem(State& state, const std::string& goodsId) {
  Json& cabinets = state.data["cabinets"];
  if (!cabinets.is_object()) return std::nullopt;
  for (auto& [cabinetId, goods] : cabinets.items()) {
    Json* good = cabinetGood(state, cabinetId, goodsId);
    if (!good) continue;
    return GoodsPageItem{Value::member(*good, "name").text(), "￥" + Value::member(*good, "memberPrice").text(),
                         "市场价 ￥" + Value::member(*good, "marketPrice").text() + "，库存 " +
                             Value::member(*good, "stock").text() + " 件",
                         Value::member(*good, "iconUrl").text(), goodIntro(goodsId)};
  }
  return std::nullopt;
}

// Installing again resets the cabinet, the locks, the trade counter and the demo member's bought
// units to their starting values.
void installDownstairsHandlers(ApiServer& server) {
  server.withState([](State& state) {
    state.data["cabinets"]["C-0101"] = Json::array({
        demoGood("2001", "农夫山泉 550ml", "12", "2.50", "2.00"),
        demoGood("2002", "康师傅红烧牛肉面", "1", "5.00", "4.50"),
        demoGood("2003", "维达抽纸 3包", "3", "12.90", "9.90"),
        demoGood("2004", "蓝月亮洗衣液 1kg", "0", "15.00", "12.50"),
        demoGood("2005", "奥利奥夹心饼干", 8, 10, 8),
        demoGood("2006", "体验装湿巾", "20", "1.00", "0.01"),
    });
    // A neighbour is paying for the last noodles: the list still shows one,
    // but a lock finds none left.
    state.data["saleLocks"] = {
        {"T099999", {{"memberId", "8"}, {"cabinetId", "C-0101"}, {"goodsId", "2002"}, {"state", "held"}}}};
    // Trade ids are "T" and 100000 plus this counter, so the first is T100001 and cannot meet the
    // seeded T099999.
    state.data["nextTradeId"] = 1;
    Json units = Json::array();
    for (int n = 0; n < 12; ++n) units.push_back(demoBoughtUnit(n));
    state.data["boughtUnits"][kDemoMemberId] = units;
  });

  // The goods of a cabinet; a cabinet the stand-in does not know has none.
  server.route(nuvrel::operation::saleCabinetGoods, [](const Call& call, State& state) {
    const Json& goods = state.data["cabinets"][call.param("cabinetId")];
    return Answer::ok(goods.is_array() ? goods : Json::array());
  });
  server.route(nuvrel::operation::saleCabinetGoodDetail, [](const Call& call, State& state) {
    Json* good = cabinetGood(state, call.param("cabinetId"), call.param("goodsId"));
    if (!good) return Answer::refuse("商品不存在");
    return Answer::ok(*good);
  });
  // A lock holds one unit for the member until it is paid or released; the
  // outcome is inside "data".
  server.route(nuvrel::operation::lockGood, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      std::string cabinetId = call.param("cabinetId");
      std::string goodsId = call.param("goodsId");
      Json* good = cabinetGood(state, cabinetId, goodsId);
      // An unknown good counts as zero stock and so gets the sold-out answer below. For good 2002
      // the sum is 1 in stock minus 1 held, which is 0 and also sold out.
      int64_t stock = good ? Value::member(*good, "stock").intValue() : 0;
      if (stock - heldUnits(state, cabinetId, goodsId) <= 0) {
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", "商品已售罄"}});
      }
      int64_t n = state.data["nextTradeId"].get<int64_t>();
      state.data["nextTradeId"] = n + 1;
      std::string tradeId = "T" + std::to_string(100000 + n);
      state.data["saleLocks"][tradeId] = {{"memberId", call.param("memberId")},
                                          {"cabinetId", cabinetId},
                                          {"goodsId", goodsId},
                                          {"state", "held"}};
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}, {"tradeId", tradeId}, {"timeExpire", "900"}});
    });
  });
  server.route(nuvrel::operation::unlockGood, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& locks = state.data["saleLocks"];
      // Unlike [], find adds no entry for an unknown trade id.
      auto found = locks.find(call.param("tradeId"));
      // Only the member who holds a lock can release it.
      if (found == locks.end() || Value::member(*found, "state").text() != "held" ||
          Value::member(*found, "memberId").text() != call.param("memberId")) {
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", "订单不存在"}});
      }
      Json& lock = *found;
      // The lock is kept and only changes its state, so releasing it twice, or releasing one
      // already sold, gets the failure answer.
      lock["state"] = "released";
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}});
    });
  });
  // The member's bought units, newest first, a page at a time.
  server.route(nuvrel::operation::buyHistory, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      return Answer::ok(pageOf(state.data["boughtUnits"][call.param("memberId")], call));
    });
  });
}

}  // namespace sim
