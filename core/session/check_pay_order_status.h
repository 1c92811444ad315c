#pragma once
// The notification by which a payment kit's result reaches a pay screen:
// "checkPayOrderStatus" with a one-entry map, {"ZFBPayCode": Alipay's result
// status} or {"WXPayCode": WeChat's error code as decimal text}. The pay
// screens' own Alipay callbacks and the application delegate post it.
namespace nuvrel {

inline constexpr const char* kCheckPayOrderStatusNotification = "checkPayOrderStatus";
inline constexpr const char* kZFBPayCodeKey = "ZFBPayCode";
inline constexpr const char* kWXPayCodeKey = "WXPayCode";

}  // namespace nuvrel
