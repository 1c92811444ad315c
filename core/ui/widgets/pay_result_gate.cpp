/*
 * Turns pay kit results into one verdict per armed order. The hand-over functions pass an order to
 * a kit; the Alipay one also posts the kit's status as a notification, which take receives, judges
 * with verdictOf and passes to the handler. The armed flag ties the two halves together, so it
 * must be set before the hand-over.
 */
#include "core/ui/widgets/pay_result_gate.h"

#include "core/session/check_pay_order_status.h"
#include "platform/base/value.h"
#include "platform/kits/kits.h"
#include "platform/store/config.h"

#include <any>

namespace nuvrel {

void PayResultGate::startObserving() {
  // The callback holds this gate's address, so the gate must stay in place while it observes.
  token_ = platform::NotificationCenter::defaultCenter().observe(
      kCheckPayOrderStatusNotification, [this](const platform::Notification& notification) { take(notification); });
}

void PayResultGate::take(const platform::Notification& notification) {
  if (!armed_) return;
  // Disarmed before the handler runs, so the handler can arm the gate again for another try.
  armed_ = false;
  const auto* result = std::any_cast<platform::Json>(&notification.object);
  // A notification without a JSON object attached still ends the wait, by asking the server.
  Verdict verdict = result ? verdictOf(*result) : Verdict::AskServer;
  if (handler_) handler_(verdict);
}

void PayResultGate::disarmUnlessAwaited() {
  if (!armed_) return;
  if (platform::kits::Kits::alipay().awaitsResult() || platform::kits::Kits::weChat().awaitsResult()) return;
  armed_ = false;
}

PayResultGate::Verdict PayResultGate::verdictOf(const platform::Json& result) {
  if (!result.is_object() || result.size() != 1) return Verdict::AskServer;
  auto only = result.begin();
  const std::string& key = only.key();
  std::string code = platform::Value(only.value()).text();
  if ((key == kZFBPayCodeKey && code == platform::kits::kAlipayCancelled) ||
      (key == kWXPayCodeKey && code == std::to_string(platform::kits::kWeChatUserCancelled))) {
    return Verdict::Cancelled;
  }
  return Verdict::AskServer;
}

void handAlipayOrder(const std::string& payParam) {
  platform::kits::Kits::alipay().pay(payParam, platform::Config::current().appUrlScheme, [](const platform::Json& result) {
    platform::NotificationCenter::defaultCenter().post(
        kCheckPayOrderStatusNotification,
        platform::Json{{kZFBPayCodeKey, platform::Value::member(result, platform::kits::kAlipayResultStatus).text()}});
  });
}

bool handWeChatOrder(const WeChatPayOrder& order) {
  platform::kits::WeChatPayRequest request;
  request.openId = order.appid;
  request.partnerId = order.partnerid;
  request.prepayId = order.prepayid;
  request.nonceStr = order.noncestr;
  // Read as a signed 32-bit whole number, sent unsigned.
  request.timeStamp = static_cast<uint32_t>(static_cast<int32_t>(platform::Value(order.timestamp).intValue()));
  request.package = platform::kits::kWeChatPayPackage;
  request.sign = order.sign;
  return platform::kits::Kits::weChat().sendPayRequest(request);
}

bool armAndHandWeChatOrder(PayResultGate& gate, const WeChatPayOrder& order) {
  // Arming comes first because a result arriving during the hand-over would otherwise be ignored.
  gate.arm();
  if (handWeChatOrder(order)) return true;
  gate.disarm();
  return false;
}

}  // namespace nuvrel
