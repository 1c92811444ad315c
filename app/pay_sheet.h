#pragma once
// The desktop app's pay sheet: where the real pay app would take over, a
// sheet in its own window above the app names the order and its amount and
// lets the person decide. The window stands over the key window without
// replacing any screen, so no pay screen disappears or reappears meanwhile,
// as under the real pay app.
#include "sim/api_server.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel::app {

// What the person chose on the sheet, and what each kit reports for it.
struct PayOutcome {
  const char* title;
  bool paid;               // the stand-in settles the order
  const char* alipayCode;  // the Alipay kit's result status
  int weChatCode;          // the WeChat kit's error code
};

// Paid, paid but the kit reports an error, not paid, cancelled.
const PayOutcome* payOutcomes();
inline constexpr int kPayOutcomeCount = 4;

// Shows the sheet for the order `key` (an order id, or WeChat's prepay id,
// which names the order) of the stand-in; `done` gets the choice once the
// sheet is gone. `way` names the pay app ("支付宝", "微信支付").
void showPaySheet(const std::string& way, const std::string& key, const std::shared_ptr<sim::ApiServer>& server,
                  std::function<void(const PayOutcome& outcome)> done);

// The order id of an Alipay order text (its out_trade_no), or "".
std::string alipayOrderId(const std::string& orderText);

}  // namespace nuvrel::app
