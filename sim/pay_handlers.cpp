/*
 * Takes money in the simulated server: it creates pay orders, settles each of them once, moves
 * wallet balances and keeps the members' trading records. The order routes store an order under
 * "payOrders"; settlePayOrder later finds it by key, and payOrder then tops up the wallet, pays an
 * exchange lock or sells the locked unit. Paying for a good from the wallet makes no pay order: it
 * takes the money and sells the unit in one call. A good can be ordered or paid for only while its
 * sale lock is held. Amounts are whole fen in requests and orders, but yuan text in wallets,
 * records and replies.
 */
#include "core/model/money.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "sim/handlers.h"

#include <algorithm>
#include <ctime>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

// findPayOrder cuts this prefix off again by a fixed length of two characters, so a longer or
// shorter prefix needs a change there too.
constexpr const char* kWeChatPrepayPrefix = "wx";
// How the wallet's records name their kinds.
constexpr const char* kTopUpRecordType = "账户充值";
constexpr const char* kGiftRecordType = "充值赠送";
constexpr const char* kCabinetRecordType = "售货柜购物";

// The order of a pay request for the unit its lock holds, or a refusal.
Answer newGoodOrder(const Call& call, State& state, const char* way, const std::function<Json(const Json&)>& reply) {
  return needMember(call, state, [&](Json&) {
    // The order only reads the lock. The unit stays held until payOrder sells it, so an order that
    // is never settled changes neither stock nor history.
    const Json& lock = state.data["saleLocks"][call.param("tradeId")];
    if (!lock.is_object() || Value::member(lock, "state").text() != "held" ||
        Value::member(lock, "memberId").text() != call.param("memberId")) {
      return Answer::refuse("订单已失效，请重新下单");
    }
    int64_t fen = Value(call.param("money")).intValue();  // sent in fen
    // No "kind" is given, and that is how payOrder knows a good's order from a top-up or a
    // postage. The tradeId stored here is its only link back to the locked unit.
    const Json& order = newPayOrder(state, call.param("memberId"), fen,
                                    {{"way", way}, {"tradeId", call.param("tradeId")}, {"subject", call.param("goodsName")}});
    return Answer::ok(reply(order));
  });
}

// The wallet's record of one kind: its icon.
const char* recordIcon(const std::string& typeName) {
  if (typeName == kTopUpRecordType) return "/upload/wallet/topup.png";
  if (typeName == kGiftRecordType) return "/upload/wallet/gift.png";
  if (typeName == kCabinetRecordType) return "/upload/wallet/shopping.png";
  // Every other kind ends here, kPostageRecordType among them, so a new kind without a line above
  // shows the postage icon.
  return "/upload/wallet/postage.png";
}

// The sign is written by hand and the amount formatted from its magnitude: -200 fen gives "-2.00"
// and 10000 fen gives "+100.00". Zero counts as income and gets a plus.
Json tradingRecord(const std::string& typeName, const std::string& orderId, int64_t fen, int64_t millis,
                   const std::string& tradingId) {
  return {{"typeName", typeName},
          {"orderId", orderId},
          {"payTime", std::to_string(millis)},
          {"money", (fen < 0 ? "-" : "+") + nuvrel::fenToYuanText(fen < 0 ? -fen : fen)},
          {"iconUrl", recordIcon(typeName)},
          {"tradingId", tradingId}};
}

// Puts a record in front of the member's wallet records (801); `fen` is
// signed, income positive.
void addTradingRecord(State& state, const std::string& memberId, const std::string& typeName,
                      const std::string& orderId, int64_t fen, const DemoMoment& at) {
  Json& records = state.data["tradingRecords"][memberId];
  // A member without records yet has no array here, and the first record creates it.
  if (!records.is_array()) records = Json::array();
  // Numbered by the count before the insert: after the 17 demo records the next id is T880217. Ids
  // stay unique within a member only as long as records are never removed, and two members can
  // have the same id.
  const std::string tradingId = "T" + std::to_string(880200 + records.size());
  // The front is the newest end. The tradingRecords route pages from index 0 without sorting, so
  // appending here would show the records in the wrong order.
  records.insert(records.begin(), tradingRecord(typeName, orderId, fen, at.millis, tradingId));
}

// Adds `fen` to both the topped-up part and the whole balance.
void topUpWallet(State& state, const std::string& memberId, int64_t fen) {
  Json& wallet = state.data["wallets"][memberId];
  for (const char* part : {"rechargeMoney", "sumMoney"}) {
    // A missing or unreadable amount counts as zero, so a member without a wallet starts one with
    // this top-up.
    int64_t now = nuvrel::yuanToFen(Value::member(wallet, part).text()).value_or(0);
    wallet[part] = nuvrel::fenToYuanText(now + fen);
  }
}

// Settles an order and carries out what it paid for, chosen by its "kind". Returns true only for
// the call that changed it from unpaid to paid.
bool payOrder(State& state, Json& order) {
  if (order["paid"].get<bool>()) return false;
  // Marked before the effects below, so settling the same order again stops at the check above and
  // can not top up or sell twice.
  order["paid"] = true;
  int64_t fen = order["money"].get<int64_t>();
  if (Value::member(order, "kind").text() == "topup") {
    std::string memberId = Value::member(order, "memberId").text();
    topUpWallet(state, memberId, fen);
    addTradingRecord(state, memberId, kTopUpRecordType, Value::member(order, "orderId").text(), fen,
                     nextDemoMoment(state));
    return true;
  }
  // The exchange lock named by exOrderId holds what is being bought, so the order's amount is not
  // passed on.
  if (Value::member(order, "kind").text() == "postage") {
    payExchangeLock(state, Value::member(order, "exOrderId").text(), nextDemoMoment(state));
    return true;
  }
  // An order of neither kind is a good's order from newGoodOrder, and the price goes into the sale
  // as yuan text: 200 fen becomes "2.00".
  sellLockedUnit(state, Value::member(order, "tradeId").text(), nuvrel::fenToYuanText(fen), nextDemoMoment(state));
  return true;
}

// A top-up order of the member for `money` fen.
Answer newTopUpOrder(const Call& call, State& state, const std::function<Json(const Json&)>& reply) {
  return needMember(call, state, [&](Json&) {
    int64_t fen = Value(call.param("money")).intValue();
    // From 1 fen up to 150000 fen, which is 1500.00 yuan, both ends included.
    if (fen <= 0 || fen > 150000) return Answer::refuse("充值金额不正确");
    // The wallet is not touched yet: payOrder adds the money when the order is settled. The "R"
    // sets top-up ids apart, as in R20261217001.
    const Json& order =
        newPayOrder(state, call.param("memberId"), fen, {{"kind", "topup"}, {"subject", "钱包充值"}}, "R");
    return Answer::ok(reply(order));
  });
}

// The demo member's records before today, newest first. They add up to the
// demo wallet: two top-ups of 100.00 with the 10.00 each that the offer of
// the time gave (the gift part, 20.00), and 91.50 paid from the wallet:
// cabinet purchases and the postage of the coin mall's demo orders.
Json demoTradingRecords() {
  struct Record {
    const char* typeName;
    const char* orderId;
    int64_t fen;
    const char* time;  // local, UTC+8
  };
  // Listed newest first, as addTradingRecord keeps them. In fen the rows add up to 22000 - 9150 =
  // 12850, the wallet's 128.50, so a changed amount needs the demo wallet changed with it.
  static const Record kRecords[] = {
      {kCabinetRecordType, "T100188", -200, "2026-12-16 19:05"},
      {kPostageRecordType, "9101", -600, "2026-12-15 12:41"},
      {kPostageRecordType, "9102", -1000, "2026-12-12 20:17"},
      {kCabinetRecordType, "T100173", -1250, "2026-12-10 18:32"},
      {kCabinetRecordType, "T100166", -450, "2026-12-06 08:15"},
      {kCabinetRecordType, "T100150", -350, "2026-12-01 21:02"},
      {kPostageRecordType, "9103", -800, "2026-11-28 14:13"},
      {kCabinetRecordType, "T100139", -800, "2026-11-24 17:40"},
      {kCabinetRecordType, "T100131", -200, "2026-11-22 09:26"},
      {kPostageRecordType, "9104", -1000, "2026-11-20 10:31"},
      {kGiftRecordType, "R20261120003", 1000, "2026-11-20 10:02"},
      {kTopUpRecordType, "R20261120003", 10000, "2026-11-20 10:02"},
      {kCabinetRecordType, "T100118", -1250, "2026-11-14 19:48"},
      {kCabinetRecordType, "T100102", -450, "2026-11-08 07:55"},
      {kCabinetRecordType, "T100097", -800, "2026-11-06 20:12"},
      {kGiftRecordType, "R20261105001", 1000, "2026-11-05 09:41"},
      {kTopUpRecordType, "R20261105001", 10000, "2026-11-05 09:41"},
  };
  Json records = Json::array();
  int serial = 0;
  for (const Record& r : kRecords) {
    // strptime sets only the fields named in its format, so the seconds must start at zero.
    std::tm parts{};
    strptime(r.time, "%Y-%m-%d %H:%M", &parts);
    // timegm reads the parts as UTC, so the eight hours of UTC+8 come off: 19:05 local is 11:05
    // UTC. The time zone of the machine plays no part.
    const int64_t millis = (static_cast<int64_t>(timegm(&parts)) - 8 * 3600) * 1000;
    // The demo ids run from T880100 for the newest to T880116 for the oldest, below the T880200
    // where addTradingRecord starts.
    records.push_back(tradingRecord(r.typeName, r.orderId, r.fen, millis, "T" + std::to_string(880100 + serial++)));
  }
  return records;
}

}  // namespace

// The order text an Alipay payment signs, with the stand-in's signature.
std::string alipayOrderText(const Json& order) {
  // The order holds fen, but total_fee is written in yuan.
  std::string amount = nuvrel::fenToYuanText(order["money"].get<int64_t>());
  std::string subject = Value::member(order, "subject").text();
  std::string orderId = Value::member(order, "orderId").text();
  return "partner=\"2088000000000001\"&seller_id=\"pay@demo.nuvrel\"&out_trade_no=\"" + orderId + "\"&subject=\"" +
         subject + "\"&body=\"" + subject + "\"&total_fee=\"" + amount +
         "\"&notify_url=\"https://demo.nuvrel/alipay/notify\"&service=\"mobile.securitypay.pay\"&payment_type=\"1\""
         "&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&sign=\"demo-" + orderId + "\"&sign_type=\"RSA\"";
}

// Everything but the app id and the fixed values is built from the order id, so the same order
// gives the same reply each time. The app id comes from the current config.
Json weChatOrderReply(const Json& order) {
  std::string orderId = Value::member(order, "orderId").text();
  return Json{{"appid", platform::Config::current().wechatAppId},
              {"partnerid", "1900000109"},
              {"prepayid", kWeChatPrepayPrefix + orderId},
              {"noncestr", "n" + orderId},
              {"timestamp", "1766000000"},
              {"sign", "demo-" + orderId},
              {"orderId", orderId}};
}

// Finds an order by its own id or by the WeChat prepay id made from it, or returns null. The
// pointer leads into the state, so the callers use it within the same state access.
Json* findPayOrder(State& state, const std::string& key) {
  // rfind from position 0 tests only the start of the key: "wx" plus an order id loses its first
  // two characters, and any other key is used whole.
  std::string orderId = key.rfind(kWeChatPrepayPrefix, 0) == 0 ? key.substr(2) : key;
  Json& order = state.data["payOrders"][orderId];
  if (!order.is_object()) {
    // Looking up an unknown id above has just added an empty entry for it. Without this, each
    // wrong key would leave one behind in the orders.
    state.data["payOrders"].erase(orderId);
    return nullptr;
  }
  return &order;
}

// Stores a new unpaid order and returns the stored one, not a copy. One counter serves all
// prefixes, so the number alone already tells orders apart.
const Json& newPayOrder(State& state, const std::string& memberId, int64_t fen, Json fields, const char* prefix) {
  int64_t n = state.data["nextPayOrderId"].is_number() ? state.data["nextPayOrderId"].get<int64_t>() : 1;
  state.data["nextPayOrderId"] = n + 1;
  // With the counter at 1 the number is 20261217001.
  std::string orderId = prefix + std::to_string(20261217000 + n);
  Json order = {{"orderId", orderId}, {"memberId", memberId}, {"money", fen}, {"paid", false}};
  // The caller's fields are merged last and win over the basic ones, so a field named "money" or
  // "paid" would replace the value set above.
  order.update(fields);
  Json& stored = state.data["payOrders"][orderId];
  stored = std::move(order);
  return stored;
}

// Pays from the topped-up part alone, yet lowers the whole balance by the same amount, so the gift
// part stays as it was. With 108.50 of 128.50 topped up, 200 fen leaves 106.50 and 126.50.
bool spendFromWallet(State& state, const std::string& memberId, int64_t fen, const std::string& typeName,
                     const std::string& orderId, const DemoMoment& paidAt) {
  Json& wallet = state.data["wallets"][memberId];
  int64_t spendable = nuvrel::yuanToFen(Value::member(wallet, "rechargeMoney").text()).value_or(0);
  // Checked before anything is written, so a refused payment leaves balance and records unchanged.
  // A negative amount would otherwise add money.
  if (fen < 0 || spendable < fen) return false;
  int64_t sum = nuvrel::yuanToFen(Value::member(wallet, "sumMoney").text()).value_or(0);
  wallet["rechargeMoney"] = nuvrel::fenToYuanText(spendable - fen);
  wallet["sumMoney"] = nuvrel::fenToYuanText(sum - fen);
  addTradingRecord(state, memberId, typeName, orderId, -fen, paidAt);
  return true;
}

// Copies the texts out while the state is held, so the result does not point into it. An unknown
// key gives an empty optional, and the order is not settled.
std::optional<PayOrderSummary> payOrderSummary(ApiServer& server, const std::string& key) {
  std::optional<PayOrderSummary> summary;
  server.withState([&](State& state) {
    if (Json* order = findPayOrder(state, key)) {
      summary = PayOrderSummary{Value::member(*order, "orderId").text(), Value::member(*order, "subject").text(),
                                nuvrel::fenToYuanText((*order)["money"].get<int64_t>())};
    }
  });
  return summary;
}

// False means either that no order has this key or that it was already paid; the caller can not
// tell which.
bool settlePayOrder(ApiServer& server, const std::string& key) {
  bool paid = false;
  server.withState([&](State& state) {
    if (Json* order = findPayOrder(state, key)) paid = payOrder(state, *order);
  });
  return paid;
}

void installPayHandlers(ApiServer& server) {
  // Installing again (a test putting the handlers back) keeps the orders.
  server.withState([](State& state) {
    if (!state.data["payOrders"].is_object()) state.data["payOrders"] = Json::object();
    if (!state.data["nextPayOrderId"].is_number()) state.data["nextPayOrderId"] = 1;
    // Only the demo member gets a history here. Other members' lists begin with their first
    // record.
    if (!state.data["tradingRecords"][kDemoMemberId].is_array()) {
      state.data["tradingRecords"][kDemoMemberId] = demoTradingRecords();
    }
  });

  // The wallet's records, ten a page, newest first.
  server.route(nuvrel::operation::tradingRecords, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& records = state.data["tradingRecords"][call.param("memberId")];
      // Size and page are raised to at least 1, so the first index below can not be negative.
      int64_t size = std::max<int64_t>(1, Value(call.param("pageSize")).intValue());
      int64_t page = std::max<int64_t>(1, Value(call.param("pageNumber")).intValue());
      Json list = Json::array();
      // Page 2 of size 10 starts at index 10 and, with 17 records, returns the last seven. A page
      // past the end, or a member without records, gives an empty list rather than a refusal.
      for (int64_t i = (page - 1) * size; records.is_array() && i < page * size && i < static_cast<int64_t>(records.size()); ++i) {
        list.push_back(records[static_cast<size_t>(i)]);
      }
      return Answer::ok(list);
    });
  });
  server.route(nuvrel::operation::alipayTopUpOrder, [](const Call& call, State& state) {
    return newTopUpOrder(call, state, [](const Json& order) {
      return Json{{"payParam", alipayOrderText(order)}, {"orderId", order["orderId"]}};
    });
  });
  server.route(nuvrel::operation::weChatTopUpOrder, [](const Call& call, State& state) {
    return newTopUpOrder(call, state, weChatOrderReply);
  });
  // The top-up's outcome and the balance after it.
  server.route(nuvrel::operation::topUpOrderState, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json* order = findPayOrder(state, call.param("orderId"));
      if (!order) return Answer::refuse("订单不存在");
      const Json& wallet = state.data["wallets"][call.param("memberId")];
      // "money" is the amount of this order, while "sumMoney" is the whole balance at the time of
      // asking, gift part included.
      return Answer::ok(Json{{"isSuccess", (*order)["paid"].get<bool>()},
                             {"money", nuvrel::fenToYuanText((*order)["money"].get<int64_t>())},
                             {"sumMoney", Value::member(wallet, "sumMoney").text()}});
    });
  });

  server.route(nuvrel::operation::alipayGoodOrder, [](const Call& call, State& state) {
    return newGoodOrder(call, state, "alipay", [](const Json& order) {
      return Json{{"payParam", alipayOrderText(order)}, {"orderId", order["orderId"]}};
    });
  });
  // The prepay id names the order, so the pay sheet can find it.
  server.route(nuvrel::operation::weChatGoodOrder, [](const Call& call, State& state) {
    return newGoodOrder(call, state, "wechat", weChatOrderReply);
  });
  // Pays at once from the topped-up part of the balance; the outcome is
  // inside "data".
  server.route(nuvrel::operation::walletGoodPay, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& lock = state.data["saleLocks"][call.param("tradeId")];
      if (!lock.is_object() || Value::member(lock, "state").text() != "held") {
        // A failed payment is still an accepted call: the outer status says the request was
        // handled, and the inner "0" that nothing was bought.
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", "订单已失效，请重新下单"}});
      }
      int64_t money = Value(call.param("money")).intValue();
      // One moment for the wallet's record and the bought unit.
      const DemoMoment paidAt = nextDemoMoment(state);
      // spendFromWallet accepts zero, so the check for a positive amount has to be made here,
      // before it runs.
      if (money <= 0 ||
          !spendFromWallet(state, call.param("memberId"), money, kCabinetRecordType, call.param("tradeId"), paidAt)) {
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", kWalletTooLow}});
      }
      // Sold only once the money has been taken. After a refusal the lock is still held, and the
      // same tradeId can be paid for again.
      sellLockedUnit(state, call.param("tradeId"), nuvrel::fenToYuanText(money), paidAt);
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}});
    });
  });
  server.route(nuvrel::operation::goodOrderState, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json* order = findPayOrder(state, call.param("orderId"));
      // An unknown order reads as unpaid here, where topUpOrderState refuses it.
      bool paid = order && (*order)["paid"].get<bool>();
      return Answer::ok(Json{{"status", paid ? "1" : "0"}});
    });
  });
}

}  // namespace sim
