#include "core/model/money.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "sim/handlers.h"

#include <algorithm>

namespace sim {
namespace {

using platform::Json;
using platform::Value;

constexpr const char* kWeChatPrepayPrefix = "wx";

// The order of a pay request for the unit its lock holds, or a refusal.
Answer newGoodOrder(const Call& call, State& state, const char* way, const std::function<Json(const Json&)>& reply) {
  return needMember(call, state, [&](Json&) {
    const Json& lock = state.data["saleLocks"][call.param("tradeId")];
    if (!lock.is_object() || Value::member(lock, "state").text() != "held" ||
        Value::member(lock, "memberId").text() != call.param("memberId")) {
      return Answer::refuse("订单已失效，请重新下单");
    }
    int64_t fen = Value(call.param("money")).intValue();  // sent in fen
    const Json& order = newPayOrder(state, call.param("memberId"), fen,
                                    {{"way", way}, {"tradeId", call.param("tradeId")}, {"subject", call.param("goodsName")}});
    return Answer::ok(reply(order));
  });
}

// Adds `fen` to both the topped-up part and the whole balance.
void topUpWallet(State& state, const std::string& memberId, int64_t fen) {
  Json& wallet = state.data["wallets"][memberId];
  for (const char* part : {"rechargeMoney", "sumMoney"}) {
    int64_t now = nuvrel::yuanToFen(Value::member(wallet, part).text()).value_or(0);
    wallet[part] = nuvrel::fenToYuanText(now + fen);
  }
}

bool payOrder(State& state, Json& order) {
  if (order["paid"].get<bool>()) return false;
  order["paid"] = true;
  int64_t fen = order["money"].get<int64_t>();
  if (Value::member(order, "kind").text() == "topup") {
    std::string memberId = Value::member(order, "memberId").text();
    topUpWallet(state, memberId, fen);
    state.data["tradingRecords"][memberId].insert(
        state.data["tradingRecords"][memberId].begin(),
        Json{{"typeName", "账户充值"},
             {"orderId", order["orderId"]},
             {"payTime", "1797500000000"},
             {"money", "+" + nuvrel::fenToYuanText(fen)},
             {"iconUrl", "/upload/wallet/topup.png"},
             {"tradingId", "T" + Value::member(order, "orderId").text()}});
    return true;
  }
  if (Value::member(order, "kind").text() == "postage") {
    payExchangeLock(state, Value::member(order, "exOrderId").text());
    return true;
  }
  sellLockedUnit(state, Value::member(order, "tradeId").text(), nuvrel::fenToYuanText(fen));
  return true;
}

// A top-up order of the member for `money` fen.
Answer newTopUpOrder(const Call& call, State& state, const std::function<Json(const Json&)>& reply) {
  return needMember(call, state, [&](Json&) {
    int64_t fen = Value(call.param("money")).intValue();
    if (fen <= 0 || fen > 150000) return Answer::refuse("充值金额不正确");
    const Json& order =
        newPayOrder(state, call.param("memberId"), fen, {{"kind", "topup"}, {"subject", "钱包充值"}}, "R");
    return Answer::ok(reply(order));
  });
}

// Thirteen records of the demo member, newest first: top-ups and purchases.
Json demoTradingRecords() {
  Json records = Json::array();
  for (int n = 0; n < 13; ++n) {
    bool income = n % 4 == 0;
    int64_t fen = income ? 5000 + n * 1000 : 200 + n * 135;
    records.push_back({{"typeName", income ? "账户充值" : "售货柜购物"},
                       {"orderId", "P" + std::to_string(20261100100 + n)},
                       {"payTime", std::to_string(1797436800000LL - n * 86400000LL - n * 3600000LL)},
                       {"money", (income ? "+" : "-") + nuvrel::fenToYuanText(fen)},
                       {"iconUrl", income ? "/upload/wallet/topup.png" : "/upload/wallet/shopping.png"},
                       {"tradingId", "T" + std::to_string(880100 + n)}});
  }
  return records;
}

}  // namespace

// The order text an Alipay payment signs, with the stand-in's signature.
std::string alipayOrderText(const Json& order) {
  std::string amount = nuvrel::fenToYuanText(order["money"].get<int64_t>());
  std::string subject = Value::member(order, "subject").text();
  std::string orderId = Value::member(order, "orderId").text();
  return "partner=\"2088000000000001\"&seller_id=\"pay@demo.nuvrel\"&out_trade_no=\"" + orderId + "\"&subject=\"" +
         subject + "\"&body=\"" + subject + "\"&total_fee=\"" + amount +
         "\"&notify_url=\"https://demo.nuvrel/alipay/notify\"&service=\"mobile.securitypay.pay\"&payment_type=\"1\""
         "&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&sign=\"demo-" + orderId + "\"&sign_type=\"RSA\"";
}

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

Json* findPayOrder(State& state, const std::string& key) {
  std::string orderId = key.rfind(kWeChatPrepayPrefix, 0) == 0 ? key.substr(2) : key;
  Json& order = state.data["payOrders"][orderId];
  if (!order.is_object()) {
    state.data["payOrders"].erase(orderId);
    return nullptr;
  }
  return &order;
}

const Json& newPayOrder(State& state, const std::string& memberId, int64_t fen, Json fields, const char* prefix) {
  int64_t n = state.data["nextPayOrderId"].is_number() ? state.data["nextPayOrderId"].get<int64_t>() : 1;
  state.data["nextPayOrderId"] = n + 1;
  std::string orderId = prefix + std::to_string(20261217000 + n);
  Json order = {{"orderId", orderId}, {"memberId", memberId}, {"money", fen}, {"paid", false}};
  order.update(fields);
  Json& stored = state.data["payOrders"][orderId];
  stored = std::move(order);
  return stored;
}

bool spendFromWallet(State& state, const std::string& memberId, int64_t fen) {
  Json& wallet = state.data["wallets"][memberId];
  int64_t spendable = nuvrel::yuanToFen(Value::member(wallet, "rechargeMoney").text()).value_or(0);
  if (fen < 0 || spendable < fen) return false;
  int64_t sum = nuvrel::yuanToFen(Value::member(wallet, "sumMoney").text()).value_or(0);
  wallet["rechargeMoney"] = nuvrel::fenToYuanText(spendable - fen);
  wallet["sumMoney"] = nuvrel::fenToYuanText(sum - fen);
  return true;
}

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
    if (!state.data["tradingRecords"][kDemoMemberId].is_array()) {
      state.data["tradingRecords"][kDemoMemberId] = demoTradingRecords();
    }
  });

  // The wallet's records, ten a page, newest first.
  server.route(nuvrel::operation::tradingRecords, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      const Json& records = state.data["tradingRecords"][call.param("memberId")];
      int64_t size = std::max<int64_t>(1, Value(call.param("pageSize")).intValue());
      int64_t page = std::max<int64_t>(1, Value(call.param("pageNumber")).intValue());
      Json list = Json::array();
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
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", "订单已失效，请重新下单"}});
      }
      int64_t money = Value(call.param("money")).intValue();
      if (money <= 0 || !spendFromWallet(state, call.param("memberId"), money)) {
        return Answer::ok(Json{{"status", "0"}, {"errorMsg", kWalletTooLow}});
      }
      sellLockedUnit(state, call.param("tradeId"), nuvrel::fenToYuanText(money));
      return Answer::ok(Json{{"status", "1"}, {"errorMsg", ""}});
    });
  });
  server.route(nuvrel::operation::goodOrderState, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json* order = findPayOrder(state, call.param("orderId"));
      bool paid = order && (*order)["paid"].get<bool>();
      return Answer::ok(Json{{"status", paid ? "1" : "0"}});
    });
  });
}

}  // namespace sim
