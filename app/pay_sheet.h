#pragma once
// The desktop app's pay sheet: where the real pay app would take over, a
// sheet in its own window above the app names the order and its amount and
// lets the person decide. The window stands over the key window without
// replacing any screen, so no pay screen disappears or reappears meanwhile,
// as under the real pay app. The choice is what the kit reports, whatever
// server the app talks to; that server alone says whether the order is paid.
#include <functional>
#include <string>

namespace nuvrel::app {

// What the person chose on the sheet, and what each kit reports for it.
struct PayOutcome {
  const char* title;
  bool paid;               // the person paid (the local stand-in settles the order)
  const char* alipayCode;  // the Alipay kit's result status
  int weChatCode;          // the WeChat kit's error code
};

// Paid, paid but the kit reports an error, not paid, cancelled.
const PayOutcome* payOutcomes();
inline constexpr int kPayOutcomeCount = 4;

// What the sheet names: the order, what it buys and the amount in yuan; an
// empty part is shown as unknown.
struct PaySheetOrder {
  std::string orderId;
  std::string subject;
  std::string amount;
};

// Shows the sheet for `order`; `done` gets the choice once the sheet is gone.
// `way` names the pay app ("支付宝", "微信支付").
void showPaySheet(const std::string& way, const PaySheetOrder& order,
                  std::function<void(const PayOutcome& outcome)> done);

// The value of `name` in an Alipay order text (name="value" pairs joined by
// "&"), or "".
std::string alipayOrderField(const std::string& orderText, const std::string& name);
// The order id of an Alipay order text (its out_trade_no), or "".
std::string alipayOrderId(const std::string& orderText);
// The sheet's order as an Alipay order text names it.
PaySheetOrder alipaySheetOrder(const std::string& orderText);

}  // namespace nuvrel::app
