/*
 * Judges a reply at two levels, the outer status and then data.checkResult, taking the error text
 * from the level that refused.
 */
#include "member/form/sms_request.h"

#include "platform/base/value.h"

namespace nuvrel {

SmsRequestVerdict SmsRequestVerdict::of(const std::optional<platform::Json>& reply) {
  if (!reply || !reply->is_object()) return {};
  if (platform::Value::member(*reply, "status").intValue() != 1)
    return {false, true, platform::Value::member(*reply, "errorMsg").text()};
  auto found = reply->find("data");
  // Missing or non-object data is read as an empty object.
  const platform::Json data = found != reply->end() && found->is_object() ? *found : platform::Json::object();
  if (platform::Value::member(data, "checkResult").intValue() == 0)
    return {false, true, platform::Value::member(data, "errorMsg").text()};
  return {true, true, ""};
}

}  // namespace nuvrel
