/*
 * Checks a reply in order: unanswered, refused by status, refused by a zero "checkResult" despite
 * a good status, and last sent.
 */
#include "core/ui/form/sms_request.h"

#include "platform/base/value.h"

namespace nuvrel {

SmsRequestVerdict SmsRequestVerdict::of(const Reply<>& reply) {
  if (!reply.answered) return {};
  if (!reply.isSuccessful()) return {false, true, reply.status.errorMsg};
  if (platform::Value::member(reply.data, "checkResult").intValue() == 0)
    return {false, true, platform::Value::member(reply.data, "errorMsg").text()};
  return {true, true, ""};
}

}  // namespace nuvrel
