#pragma once
// How a pay screen learns the result of an order it handed to the Alipay or
// WeChat kit, one rule for every pay screen:
//
// - The gate hears "checkPayOrderStatus" only while its owner observes
//   (startObserving .. stopObserving; the owner picks the span).
// - It is armed just before an order is handed over; a result that comes
//   while it is disarmed is ignored, and taking one disarms it.
// - The single key decides: "ZFBPayCode" "6001" or "WXPayCode" "-2" means
//   the member cancelled; anything else (the kits' success codes included)
//   means the server is asked for the order's state.
//
//   gate_ = std::make_unique<PayResultGate>(guarded(this, [](Screen& self, PayResultGate::Verdict v) { ... }));
//   gate_->startObserving();
//   gate_->arm();
//   handAlipayOrder(payParam);
#include "platform/base/json_fwd.h"
#include "platform/base/notification_center.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

class PayResultGate {
 public:
  enum class Verdict {
    Cancelled,  // the member cancelled in the kit: fail without asking
    AskServer,  // only the order's state on the server decides
  };
  using Handler = std::function<void(Verdict verdict)>;

  explicit PayResultGate(Handler handler) : handler_(std::move(handler)) {}

  void startObserving();
  void stopObserving() { token_.remove(); }
  bool isObserving() const { return token_.active(); }

  void arm() { armed_ = true; }
  void disarm() { armed_ = false; }
  bool isArmed() const { return armed_; }
  // Disarms when neither pay kit still owes a result: the member came back
  // from the pay app without finishing, and nothing would ever answer.
  void disarmUnlessAwaited();

  // The verdict of one notification's map.
  static Verdict verdictOf(const platform::Json& result);

 private:
  void take(const platform::Notification& notification);

  Handler handler_;
  platform::ObserverToken token_;
  bool armed_ = false;
};

// Hands the server-signed Alipay order to the kit with the app's URL scheme;
// the kit's result is posted as "checkPayOrderStatus" {"ZFBPayCode"}.
void handAlipayOrder(const std::string& payParam);

// The fields of a WeChat pay order as the server gives them.
struct WeChatPayOrder {
  std::string appid;
  std::string partnerid;
  std::string prepayid;
  std::string noncestr;
  std::string timestamp;  // decimal text, read as a 32-bit whole number
  std::string sign;
};
// Hands the order to the WeChat kit; false when the kit did not take it.
bool handWeChatOrder(const WeChatPayOrder& order);
// The order of a server's WeChat reply record (fields of the same names).
template <class Model>
WeChatPayOrder weChatPayOrderOf(const Model& model) {
  return {model.appid.text(),    model.partnerid.text(), model.prepayid.text(),
          model.noncestr.text(), model.timestamp.text(), model.sign.text()};
}
// Arms `gate` and hands the order over; a request the kit does not take
// disarms it again and gives false, as nothing would ever answer.
bool armAndHandWeChatOrder(PayResultGate& gate, const WeChatPayOrder& order);

}  // namespace nuvrel
