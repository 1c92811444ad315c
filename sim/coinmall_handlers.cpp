/*
 * Runs a coin mall on demo data kept as JSON in the shared State: members browse goods, exchange
 * coins for them and comment on what they got. installCoinMallHandlers seeds that data and binds
 * each operation to a lambda, which works through the helpers above it. A voucher is taken in one
 * call. A real good needs a lock first and then postage paid against that lock, after which
 * payExchangeLock takes the coins and files the order. Locks, vouchers and new comments draw their
 * ids from one counter, exchangeSerial.
 */
#include "core/model/money.h"
#include "platform/base/value.h"
#include "sim/handlers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// The coin mall's goods: real ("1") and virtual ("2"), every tag, one sold
// out, one without chances, one free of postage. "limit" is how often one
// member may exchange the good.
Json demoExchangeGoods() {
  // Numbers other than `limit` are kept as text, the form in which the answers carry them; code
  // that calculates parses them with Value. `price` is in coins and `freight` in yuan.
  struct Good {
    const char* name;
    const char* price;
    const char* tag;
    const char* type;
    const char* stock;
    const char* freight;
    // A limit of 0 refuses even the first exchange, because the count of 0 already reaches it.
    int limit;
    const char* intro;
  };
  // A row's position decides its id, and other code relies on both: the demo orders and vouchers
  // pick goods by index, while the comments and goodDetail name ids such as "6001" and "6012". A
  // row put anywhere but at the end shifts them.
  const Good goods[] = {
      {"不锈钢保温杯", "1200", "1", "1", "20", "8", 2, "双层不锈钢真空内胆，保温保冷十二小时以上，500毫升，杯盖可拆洗。"},
      {"五常大米 2.5kg", "800", "2", "1", "50", "10", 2, "黑龙江五常当季新米，粒粒饱满，煮饭清香软糯，真空包装。"},
      {"电影兑换券", "200", "3", "2", "30", "0", 2, "小区周边影城2D电影票一张，凭券码到影城前台兑换，周末通用。"},
      {"抽纸 3包", "120", "0", "1", "100", "6", 5, "原生木浆三层抽纸，每包100抽，柔软不掉屑，家中常备。"},
      {"蓝牙音箱", "3600", "1", "1", "5", "12", 1, "便携蓝牙音箱，续航十小时，防泼溅设计，客厅户外都合适。"},
      {"洗衣液 2kg", "650", "2", "1", "40", "10", 2, "深层洁净洗衣液，低泡易漂，温和不伤手，适合机洗手洗。"},
      {"充电宝", "2400", "3", "1", "0", "8", 1, "一万毫安时充电宝，双口输出，轻薄机身，出门不怕没电。"},
      {"雨伞", "900", "0", "1", "15", "6", 1, "自动开合折叠伞，黑胶涂层防晒防雨，收起后可放进包里。"},
      {"护手霜", "450", "1", "1", "25", "5", 2, "乳木果护手霜三支装，滋润不油腻，秋冬随身携带。"},
      {"收纳箱", "1100", "0", "1", "10", "12", 1, "大号带盖收纳箱，可叠放，换季衣物、玩具都能装。"},
      {"洗车体验券", "100", "2", "2", "60", "0", 3, "小区东门洗车店标准洗车一次，凭券码到店使用，无需预约。"},
      {"社区面包 1袋", "150", "3", "1", "30", "0", 2, "社区烘焙坊当日现烤吐司一袋，次日送到小区智能柜。"},
      {"咖啡体验券", "80", "1", "2", "0", "0", 1, "社区咖啡馆任意中杯饮品一杯，凭券码到店兑换。"},
      {"理发体验券", "120", "0", "2", "10", "0", 0, "小区理发店洗剪吹一次，凭券码到店使用，请提前电话预约。"},
  };
  Json list = Json::array();
  int n = 0;
  for (const Good& good : goods) {
    // The counter rises before it is added, so the first row is 6001 and the fourteenth 6014.
    const std::string id = std::to_string(6000 + ++n);
    list.push_back({{"exSampleId", id},
                    {"exSamplePicUrl", "/upload/exchange/" + id + ".png"},
                    {"exSampleName", good.name},
                    {"exSampleTag", good.tag},
                    {"exSampleExPrice", good.price},
                    {"exSampleType", good.type},
                    {"exSampleStock", good.stock},
                    {"exSampleFreight", good.freight},
                    {"limit", good.limit},
                    {"intro", good.intro}});
  }
  return list;
}

// The second ad has an empty clickUrl, which gives the client a case without a page to open.
Json demoExchangeAds() {
  return Json::array({{{"id", "41"}, {"url", "/upload/exchange/ad1.png"}, {"clickUrl", kDemoAdPagePath}},
                      {{"id", "42"}, {"url", "/upload/exchange/ad2.png"}, {"clickUrl", ""}},
                      {{"id", "43"}, {"url", "/upload/exchange/ad3.png"}, {"clickUrl", kDemoAdPagePath}}});
}

// The id also sets the picture name and the date. The day is 10 + id % 18, which stays between 10
// and 27 and so has two digits and exists in November: id 1 gives the 11th, id 18 the 10th.
Json demoComment(int id, const char* nickName, const char* content, const char* star) {
  const std::string key = std::to_string(id);
  return {{"commentId", key},
          {"nickName", nickName},
          {"headImageUrl", "/upload/heads/c" + key + ".png"},
          {"commentDate", "2026-11-" + std::to_string(10 + id % 18)},
          {"commentContent", content},
          {"commentStar", star}};
}

// Comments by good: none, one, two and a dozen.
Json demoExchangeComments() {
  Json comments = Json::object();
  comments["6001"] = Json::array({demoComment(1, "小区张阿姨", "杯子很保温，早上倒的水到中午还是热的，快递也很快。", "5")});
  comments["6003"] = Json::array({demoComment(2, "李先生", "兑换很方便，周末就去看了。", "4"),
                                  demoComment(3, "小王", "券码一次就验证通过了。", "5")});
  Json many = Json::array();
  const char* words[] = {"很好用", "物美价廉", "包装完好", "还会再兑换", "比超市买的划算", "洗车师傅很认真"};
  // Ids run from 10 to 21, the stars cycle through 5, 4 and 3, and the six texts each appear
  // twice.
  for (int i = 0; i < 12; ++i) {
    many.push_back(demoComment(10 + i, i % 2 ? "楼下邻居" : "业主小陈", words[i % 6], std::to_string(5 - i % 3).c_str()));
  }
  comments["6011"] = many;
  return comments;
}

// The courier of a shipped order.
struct Shipment {
  // The pointers are borrowed, not copied; the string literals used below outlive every Shipment.
  const char* company;
  const char* code;
  const char* waybill;
};

// An order of a real good, sent to the receiver; `shipment` once it left.
Json exchangeOrder(const Json& good, const std::string& id, const char* status, const char* isComment,
                   const std::optional<Shipment>& shipment, const Json& receiver, const std::string& time) {
  // Copies the good's name, picture, price and freight into the order, so later changes to the
  // good leave the order as it was. Without a shipment the three courier fields are present but
  // empty. Id "9101" gives the order number "EX20269101".
  return {{"exOrderId", id},
          {"exSampleId", good["exSampleId"]},
          {"orderStatus", status},
          {"exSamplePicUrl", good["exSamplePicUrl"]},
          {"exSampleName", good["exSampleName"]},
          {"exSampleExPrice", good["exSampleExPrice"]},
          {"exSampleFreight", good["exSampleFreight"]},
          {"exSampleTime", time},
          {"isComment", isComment},
          {"createTime", time},
          {"orderNo", "EX2026" + id},
          {"receiverName", Value::member(receiver, "contactName").text()},
          {"receiverPhone", Value::member(receiver, "contactPhone").text()},
          {"receiverAddress", Value::member(receiver, "contactAddress").text()},
          {"expressNo", shipment ? shipment->waybill : ""},
          {"expressCompany", shipment ? shipment->company : ""},
          {"expressCode", shipment ? shipment->code : ""}};
}

// The member's real-goods orders, newest first; the coin records of the
// demo member (earning) hold their coins at the same times.
Json demoExchangeOrders() {
  const Json goods = demoExchangeGoods();
  const Json receiver = {{"contactName", "王小明"}, {"contactPhone", "13800138000"},
                         {"contactAddress", "幸福里小区 3 栋 2 单元 501"}};
  // `index` is the position in the goods array, not an id: 3 picks good 6004.
  auto order = [&](int index, const char* id, const char* status, const char* isComment,
                   const std::optional<Shipment>& shipment, const char* time) {
    return exchangeOrder(goods[index], id, status, isComment, shipment, receiver, time);
  };
  // Covers the states "1", "2" and "3"; the last two are both in state "3" and differ in whether
  // they have been commented on.
  return Json::array({order(3, "9101", "1", "0", std::nullopt, "2026-12-15 12:40:00"),
                      order(1, "9102", "2", "0", Shipment{"顺丰速运", "shunfeng", "SF100200300"}, "2026-12-12 20:16:00"),
                      order(0, "9103", "3", "0", Shipment{"中通快递", "zhongtong", "ZT7310339021"}, "2026-11-28 14:12:00"),
                      order(5, "9104", "3", "1", Shipment{"圆通速递", "yuantong", "YT8850127463"}, "2026-11-20 10:30:00")});
}

Json voucher(const Json& good, const std::string& orderId, const char* status, const char* isComment,
             const std::string& time) {
  // The ticket code is derived from the order id, as in "TK9201", so it is unique as long as the
  // id is.
  return {{"exOrderId", orderId},
          {"exSampleId", good["exSampleId"]},
          {"exSampleName", good["exSampleName"]},
          {"exSampleExPrice", good["exSampleExPrice"]},
          {"exSamplePicUrl", good["exSamplePicUrl"]},
          {"ticketExpiryTime", "2026-12-31"},
          {"exSampleTime", time},
          {"createTime", time},
          {"ticketStatus", status},
          {"isComment", isComment},
          {"ticketCode", "TK" + orderId},
          {"exSampleExplain", "凭券码到社区服务中心兑换，每人限用一次。"}};
}

Json demoExchangeVouchers() {
  const Json goods = demoExchangeGoods();
  // The first is still open to a comment, the second already has one.
  return Json::array({voucher(goods[2], "9201", "0", "0", "2026-11-18 09:00:00"),
                      voucher(goods[10], "9202", "1", "1", "2026-11-10 12:05:00")});
}

// Returns a pointer into the state, or null for an unknown id. It stays usable only while the
// goods array itself is not resized or replaced.
const Json* findGood(const State& state, const std::string& id) {
  for (const Json& good : state.data["exchangeGoods"]) {
    if (good["exSampleId"] == id) return &good;
  }
  return nullptr;
}

// The same search for callers that change the good, such as its stock.
Json* goodToChange(State& state, const std::string& id) {
  for (Json& good : state.data["exchangeGoods"]) {
    if (good["exSampleId"] == id) return &good;
  }
  return nullptr;
}


// How often the member exchanged the good, over orders and vouchers.
int exchangesOf(State& state, const std::string& memberId, const std::string& goodId) {
  int count = 0;
  for (const char* key : {"exchangeOrders", "exchangeVouchers"}) {
    const Json& mine = state.data[key][memberId];
    // A member without a list of this kind has exchanged nothing from it.
    if (!mine.is_array()) continue;
    count += int(std::count_if(mine.begin(), mine.end(), [&](const Json& o) { return o["exSampleId"] == goodId; }));
  }
  return count;
}

// What the member may do with the good: 4 sold out, 3 no chance left, 2 too
// few coins, 1 a real good without a delivery contact on file, else 0.
int exchangeStatus(State& state, const Json& member, const Json& good) {
  // The order of the tests decides which reason is shown when several apply. Good 6013 has no
  // stock and gives 4 whatever the member's coins; good 6014 has stock but a limit of 0 and gives
  // 3.
  const std::string memberId = member["memberId"];
  if (Value::member(good, "exSampleStock").intValue() <= 0) return 4;
  if (exchangesOf(state, memberId, good["exSampleId"]) >= good["limit"].get<int>()) return 3;
  if (coinsOf(state, memberId) < Value::member(good, "exSampleExPrice").intValue()) return 2;
  const bool hasContact = member.contains("contact") && member["contact"].is_object();
  // Comes last since it is the one status a member can mend by adding a contact, and
  // exchangeRefusal has no text for it. Virtual goods never get it.
  if (good["exSampleType"] == "1" && !hasContact) return 1;
  return 0;
}

// Why the member may not exchange the good, by its status of 2 and above.
const char* exchangeRefusal(int status) {
  const char* refusals[] = {"", "", "云币不足，无法兑换", "没有兑奖机会了", "商品已兑换完了"};
  // Statuses 0 and 1 have empty texts, and a number outside the table gives an empty text instead
  // of reading past its end.
  return status >= 0 && status <= 4 ? refusals[status] : "";
}

// An accepted exchange: the coins and one unit go.
void takeCoinsAndUnit(State& state, const std::string& memberId, Json& good) {
  // Makes no check of its own, which is why exchangeVirtual asks exchangeStatus first. For good
  // 6003 it books -200 coins and turns the stock "30" into "29", written back as text like the
  // seeded values.
  const int64_t price = Value::member(good, "exSampleExPrice").intValue();
  changeCoins(state, memberId, -price, "云币商城兑换：" + Value::member(good, "exSampleName").text());
  good["exSampleStock"] = std::to_string(Value::member(good, "exSampleStock").intValue() - 1);
}

constexpr const char* kExchangeLockGone = "订单已失效，请重新兑换";

// The lock of a real good's exchange order while it is held, of the member
// when one is named.
Json* heldLock(State& state, const std::string& exOrderId, const std::string& memberId) {
  // The seeding leaves this entry out, so before the first exchangeLock it is no object and there
  // is no lock to find.
  Json& locks = state.data["exchangeLocks"];
  if (!locks.is_object()) return nullptr;
  auto found = locks.find(exOrderId);
  // A lock leaves "held" for either "paid" or "released" and nothing here sets it back, so a
  // finished lock is treated just like an unknown one. That keeps an exchange from being paid
  // twice.
  if (found == locks.end() || Value::member(*found, "state").text() != "held") return nullptr;
  // An empty memberId skips the owner test; payExchangeLock uses this, as it is given only the
  // order id.
  if (!memberId.empty() && Value::member(*found, "memberId").text() != memberId) return nullptr;
  return &*found;
}

// Whether `money` (fen) is the postage of the good the lock holds.
bool isPostageOf(State& state, const Json& lock, const std::string& money) {
  // The amount is checked against the good's own freight and not taken on the client's word. Good
  // 6001 has a freight of "8" yuan, so only 800 fen matches. An unknown good or a freight that
  // can't be parsed matches nothing.
  const Json* good = findGood(state, Value::member(lock, "exSampleId").text());
  if (!good) return false;
  std::optional<int64_t> postage = nuvrel::yuanToFen(Value::member(*good, "exSampleFreight").text());
  return postage && Value(money).text() == std::to_string(*postage);
}

// A postage order of the pay-order store for the lock the call names.
Answer newPostageOrder(const Call& call, State& state, const char* way, const std::function<Json(const Json&)>& reply) {
  // Shared by both payment channels: `way` records the channel and `reply` shapes the answer from
  // the stored order. Nothing is paid here, so the lock stays held and no coins move.
  return needMember(call, state, [&](Json& member) {
    const std::string memberId = member["memberId"];
    Json* lock = heldLock(state, call.param("exOrderId"), memberId);
    if (!lock) return Answer::refuse(kExchangeLockGone);
    if (!isPostageOf(state, *lock, call.param("money"))) return Answer::refuse("运费金额不正确");
    // Can't be null here: isPostageOf has just found the same good and would have returned false
    // otherwise.
    const Json* good = findGood(state, Value::member(*lock, "exSampleId").text());
    // The exOrderId kept in the pay order is the link from a payment back to its lock.
    const Json& order = newPayOrder(state, memberId, Value(call.param("money")).intValue(),
                                    {{"kind", "postage"},
                                     {"way", way},
                                     {"exOrderId", call.param("exOrderId")},
                                     {"subject", Value::member(*good, "exSampleName").text() + " 运费"}});
    return Answer::ok(reply(order));
  });
}

Json goodDetail(State& state, const Json& member, const Json& good) {
  // Builds the full view of one good for one member; only `status` depends on the member, and it
  // is worked out afresh on each call.
  const std::string id = good["exSampleId"];
  Json params = Json::array({{{"exSampleParamName", "品牌"}, {"exSampleParamValue", "邻里优选"}},
                             {{"exSampleParamName", "规格"}, {"exSampleParamValue", good["exSampleName"]}}});
  // Only this good gets a third, long parameter, so that the client has a text of that length to
  // lay out.
  if (id == "6001") {
    params.push_back({{"exSampleParamName", "说明"},
                      {"exSampleParamValue", "双层不锈钢真空内胆，保温保冷十二小时以上，杯盖可拆洗，适合上班通勤和户外出行携带使用。"}});
  }
  const bool real = good["exSampleType"] == "1";
  return {{"exSampleId", id},
          {"exSamplePicUrl", good["exSamplePicUrl"]},
          {"exSampleName", good["exSampleName"]},
          {"exSampleExPrice", good["exSampleExPrice"]},
          {"exSamplePrice", std::to_string(Value::member(good, "exSampleExPrice").intValue() / 10)},
          {"exSampleFreight", good["exSampleFreight"]},
          {"exSampleStock", good["exSampleStock"]},
          {"exSampleMsgType", real ? "0" : "1"},
          {"exSampleMsgDetail", real ? "邻里优选，社区居民信赖的生活好物品牌。" : "由社区周边合作商家提供，凭券到店即可体验。"},
          {"exSampleParamList", params},
          {"exSampleExplain", id == "6012" ? "" : "兑换成功后云币即时扣除，不退不换；实物商品七个工作日内发货。"},
          {"exSampleUrl", demoPageFor(kDemoGoodsPagePath, "exSampleId", id)},
          {"status", std::to_string(exchangeStatus(state, member, good))},
          {"exSampleType", good["exSampleType"]}};
}

// A listed good as the list shows it: no stand-in bookkeeping.
Json listed(const Json& good) {
  // The keys are picked one by one, so a field newly added to the goods stays out of the list
  // until it is named here.
  Json shown = Json::object();
  for (const char* key : {"exSampleId", "exSamplePicUrl", "exSampleName", "exSampleTag", "exSampleExPrice"}) {
    shown[key] = good[key];
  }
  return shown;
}

// Gives the member's list under `key`, creating an empty one at first use, so callers can loop
// over it or insert without a check. The reference points into the state, and changes through it
// last.
Json& memberList(State& state, const char* key, const std::string& memberId) {
  Json& list = state.data[key][memberId];
  if (!list.is_array()) list = Json::array();
  return list;
}

}  // namespace

// Gives the texts for a good's page, or nothing for an unknown id. Good 6001 becomes "1200云币" with
// a market price of 120 and a freight of 8 yuan; a virtual good says that no postage is due. No
// member is involved, so it shows neither status nor chances.
std::optional<GoodsPageItem> exchangeGoodsPageItem(State& state, const std::string& exSampleId) {
  const Json* good = findGood(state, exSampleId);
  if (!good) return std::nullopt;
  const int64_t coins = Value::member(*good, "exSampleExPrice").intValue();
  const bool real = Value::member(*good, "exSampleType").text() == "1";
  return GoodsPageItem{Value::member(*good, "exSampleName").text(),
                       std::to_string(coins) + "云币",
                       "市场价 ￥" + std::to_string(coins / 10) +
                           (real ? "，运费" + Value::member(*good, "exSampleFreight").text() + "元" : "，体验券无需运费"),
                       Value::member(*good, "exSamplePicUrl").text(),
                       Value::member(*good, "intro").text()};
}

// Completes the exchange once its postage is paid: the lock becomes "paid", coins and stock go
// down, and the order appears in the member's list. Returns false when no held lock has this id,
// so a second call for the same order changes nothing.
bool payExchangeLock(State& state, const std::string& exOrderId, const DemoMoment& paidAt) {
  Json* lock = heldLock(state, exOrderId, "");
  if (!lock) return false;
  (*lock)["state"] = "paid";
  Json* good = goodToChange(state, Value::member(*lock, "exSampleId").text());
  if (!good) return false;
  const std::string memberId = Value::member(*lock, "memberId").text();
  takeCoinsAndUnit(state, memberId, *good);
  // The address stored when the lock was made is used, so a contact edited since then does not
  // redirect the order.
  const Json receiver = (*lock)["receiver"];
  Json& orders = memberList(state, "exchangeOrders", memberId);
  // Inserting at the front keeps the list newest first. The order takes over the lock's id, so the
  // id the client got from exchangeLock also opens the order's details.
  orders.insert(orders.begin(), exchangeOrder(*good, exOrderId, "1", "0", std::nullopt, receiver, paidAt.text));
  return true;
}

void installCoinMallHandlers(ApiServer& server) {
  // Seeds the state before any route is added. Only the demo member starts with orders and
  // vouchers; memberList makes the lists of others when they are needed.
  server.withState([](State& state) {
    state.data["exchangeGoods"] = demoExchangeGoods();
    state.data["exchangeAds"] = demoExchangeAds();
    state.data["exchangeComments"] = demoExchangeComments();
    state.data["exchangeOrders"][kDemoMemberId] = demoExchangeOrders();
    state.data["exchangeVouchers"][kDemoMemberId] = demoExchangeVouchers();
    state.data["exchangeReports"] = Json::array();
    // Each use adds one first, so the first new id is 9301, clear of the demo orders and vouchers
    // at 9101 to 9202.
    state.data["exchangeSerial"] = 9300;
  });
  server.route(nuvrel::operation::exchangeGoods, [](const Call& call, State& state) {
    Json page = Json::array();
    // The page is cut first and only its goods are reduced to the listed fields. No member is
    // needed to browse.
    for (const Json& good : pageOf(state.data["exchangeGoods"], call)) page.push_back(listed(good));
    return Answer::ok(page);
  });
  server.route(nuvrel::operation::exchangeOrders, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      return Answer::ok(pageOf(memberList(state, "exchangeOrders", member["memberId"]), call));
    });
  });
  server.route(nuvrel::operation::exchangeVouchers, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      return Answer::ok(pageOf(memberList(state, "exchangeVouchers", member["memberId"]), call));
    });
  });
  server.route(nuvrel::operation::exchangeGoodDetail, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      const Json* good = findGood(state, call.param("exSampleId"));
      if (!good) return Answer::refuse("商品不存在");
      return Answer::ok(goodDetail(state, member, *good));
    });
  });
  server.route(nuvrel::operation::exchangeOrderDetail, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      for (const Json& order : memberList(state, "exchangeOrders", member["memberId"])) {
        // The search runs over the member's own list, so another member's order id is answered as
        // not existing.
        if (order["exOrderId"] == call.param("exOrderId")) return Answer::ok(order);
      }
      return Answer::refuse("订单不存在");
    });
  });
  server.route(nuvrel::operation::exchangeVoucherDetail, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      for (const Json& order : memberList(state, "exchangeVouchers", member["memberId"])) {
        if (order["exOrderId"] == call.param("exOrderId")) return Answer::ok(order);
      }
      return Answer::refuse("订单不存在");
    });
  });
  // The lock holds one unit for a quarter of an hour under a new exchange
  // order, sent to the member's contact of now; none left: the data part
  // says "0".
  server.route(nuvrel::operation::exchangeLock, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      const Json* good = findGood(state, call.param("exSampleId"));
      if (!good) return Answer::refuse("商品不存在");
      // Sold out is an ordinary answer with status "0" in its data, while an unknown good is a
      // refusal of the call itself.
      if (Value::member(*good, "exSampleStock").intValue() <= 0) {
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", exchangeRefusal(4)}});
      }
      // The number is used up even if the lock is later released, so no two exchanges share an id.
      const int serial = state.data["exchangeSerial"].get<int>() + 1;
      state.data["exchangeSerial"] = serial;
      const std::string exOrderId = std::to_string(serial);
      // The lock carries all that payExchangeLock needs later: whose coins to take, which good,
      // and where to send it. Without a contact on file the receiver is an empty object.
      state.data["exchangeLocks"][exOrderId] = {
          {"memberId", member["memberId"]},
          {"exSampleId", call.param("exSampleId")},
          {"state", "held"},
          {"receiver", member.contains("contact") && member["contact"].is_object() ? member["contact"] : Json::object()}};
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}, {"exOrderId", exOrderId}, {"overTime", "900"}});
    });
  });
  server.route(nuvrel::operation::exchangeUnlock, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      // Only a held lock of this member is released. A paid one stays paid, and the answer is the
      // same either way, so the client may repeat the call.
      if (Json* lock = heldLock(state, call.param("exOrderId"), member["memberId"])) (*lock)["state"] = "released";
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}});
    });
  });
  server.route(nuvrel::operation::exchangeAds, [](const Call&, State& state) {
    return Answer::ok(state.data["exchangeAds"]);
  });
  // A voucher: the coins go, a voucher order joins the member's list.
  server.route(nuvrel::operation::exchangeVirtual, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      Json* good = goodToChange(state, call.param("exSampleId"));
      // A real good is refused as if unknown, since it has to go through the lock and its postage.
      if (!good || (*good)["exSampleType"] != "2") return Answer::refuse("商品不存在");
      const std::string memberId = member["memberId"];
      const int status = exchangeStatus(state, member, *good);
      // Status 1 concerns real goods only, so from here on the status can only be 0. The refusal
      // travels as data with status "0", in the same shape as the success below.
      if (status >= 2) return Answer::ok(Json{{"status", "0"}, {"errorMsg", exchangeRefusal(status)}});
      takeCoinsAndUnit(state, memberId, *good);
      const int serial = state.data["exchangeSerial"].get<int>() + 1;
      state.data["exchangeSerial"] = serial;
      Json& vouchers = memberList(state, "exchangeVouchers", memberId);
      // The new voucher starts with ticket status "0" and no comment, at the front of the list.
      vouchers.insert(vouchers.begin(), voucher(*good, std::to_string(serial), "0", "0", nextDemoMoment(state).text));
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}});
    });
  });
  server.route(nuvrel::operation::exchangeConfirmReceipt, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      for (Json& order : memberList(state, "exchangeOrders", member["memberId"])) {
        // Only "2" moves on to "3". An order in another state or an unknown id is left alone, and
        // the answer is still ok.
        if (order["exOrderId"] == call.param("exOrderId") && order["orderStatus"] == "2") order["orderStatus"] = "3";
      }
      return Answer::ok();
    });
  });
  server.route(nuvrel::operation::exchangeSubmitComment, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      if (call.param("commentContent").empty()) return Answer::refuse("请输入评价内容");
      for (const char* key : {"exchangeOrders", "exchangeVouchers"}) {
        for (Json& order : memberList(state, key, member["memberId"])) {
          // An order that already has a comment is passed over, so sending the form twice adds one
          // comment and both calls are answered ok.
          if (order["exOrderId"] != call.param("exOrderId") || order["isComment"] == "1") continue;
          order["isComment"] = "1";
          // The evaluation becomes the newest comment of the good.
          Json& comments = state.data["exchangeComments"][Value::member(order, "exSampleId").text()];
          if (!comments.is_array()) comments = Json::array();
          const int serial = state.data["exchangeSerial"].get<int>() + 1;
          state.data["exchangeSerial"] = serial;
          // The helper supplies the id and picture from the serial; content, stars and date are
          // then replaced by the real values.
          Json comment = demoComment(serial, "王小明", "", "5");
          comment["commentContent"] = call.param("commentContent");
          comment["commentStar"] = call.param("commentStar");
          // Later than every seeded comment, whose days end at November 27, so the date agrees
          // with its place at the front.
          comment["commentDate"] = "2026-12-01";
          comments.insert(comments.begin(), comment);
        }
      }
      return Answer::ok();
    });
  });
  server.route(nuvrel::operation::exchangeEvaluableGoods, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      Json goods = Json::array();
      auto add = [&](const Json& order) {
        goods.push_back({{"imageUrl", order["exSamplePicUrl"]},
                         {"sampleName", order["exSampleName"]},
                         {"exOrderId", order["exOrderId"]}});
      };
      for (const Json& order : memberList(state, "exchangeOrders", member["memberId"])) {
        // A real good can be judged only once received, in state "3", whereas a voucher below
        // counts whatever its ticket status. At the start the demo member gets 9103 and 9201.
        if (order["orderStatus"] == "3" && order["isComment"] != "1") add(order);
      }
      for (const Json& voucher : memberList(state, "exchangeVouchers", member["memberId"])) {
        if (voucher["isComment"] != "1") add(voucher);
      }
      return Answer::ok(goods);
    });
  });
  server.route(nuvrel::operation::exchangeComments, [](const Call& call, State& state) {
    const Json& comments = state.data["exchangeComments"];
    const std::string id = call.param("exSampleId");
    // A good nobody has commented on has no entry, and gets an empty list instead of an error.
    return Answer::ok(comments.contains(id) ? pageOf(comments[id], call) : Json::array());
  });
  server.route(nuvrel::operation::exchangeReportComment, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      // Reports are only collected; the comment itself stays in the list.
      state.data["exchangeReports"].push_back({{"memberId", member["memberId"]}, {"commentId", call.param("commentId")}});
      return Answer::ok();
    });
  });
  // The postage orders join the pay-order store; paying one pays the
  // exchange order its lock holds.
  server.route(nuvrel::operation::exchangeAlipayPostage, [](const Call& call, State& state) {
    return newPostageOrder(call, state, "alipay", [](const Json& order) {
      // The orderId is what the client later passes to exchangePostageState to learn whether the
      // payment arrived.
      return Json{{"payParam", alipayOrderText(order)}, {"orderId", order["orderId"]}};
    });
  });
  server.route(nuvrel::operation::exchangeWeChatPostage, [](const Call& call, State& state) {
    return newPostageOrder(call, state, "wechat", weChatOrderReply);
  });
  // Pays at once from the topped-up part of the balance; a payment not made
  // is refused with the status "0" (the client reads no other).
  server.route(nuvrel::operation::exchangeWalletPostage, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json& member) {
      const std::string memberId = member["memberId"];
      const std::string exOrderId = call.param("exOrderId");
      // Lock and amount are both checked before the wallet is touched, so a dead lock or a wrong
      // amount costs nothing.
      Json* lock = heldLock(state, exOrderId, memberId);
      if (!lock) return Answer::refuse(kExchangeLockGone);
      if (!isPostageOf(state, *lock, call.param("money"))) return Answer::refuse("运费金额不正确");
      // One moment for the wallet's record and the exchange order.
      const DemoMoment paidAt = nextDemoMoment(state);
      if (!spendFromWallet(state, memberId, Value(call.param("money")).intValue(), kPostageRecordType, exOrderId,
                           paidAt)) {
        // Leaves before the lock is marked as paid, so it is still held and the postage can be
        // paid another way.
        return Answer::refuse(kWalletTooLow);
      }
      // The lock and its good were both found above, so the exchange goes through within the same
      // call as the payment.
      payExchangeLock(state, exOrderId, paidAt);
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}});
    });
  });
  server.route(nuvrel::operation::exchangePostageState, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json* order = findPayOrder(state, call.param("orderId"));
      // An unknown order counts as not paid and answers "0", not a refusal, so the client can keep
      // asking.
      const bool paid = order && (*order)["paid"].get<bool>();
      return Answer::ok(Json{{"status", paid ? "1" : "0"}});
    });
  });
}

}  // namespace sim
