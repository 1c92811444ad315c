#pragma once
// What the reply of the SMS request (operation::sendSmsCode) means for the
// screen that asked.
//
// How to use:
//   auto verdict = SmsRequestVerdict::of(reply);   // the call's Reply
//   if (!verdict.sent) return verdict.answered ? makeToast(verdict.message) : ...;
// `sent`: the server sent the code. Otherwise `answered` tells a refusal
// (the reply's "errorMsg" when the status is not 1, the data's "errorMsg"
// when "checkResult" is 0) from no usable reply at all.
#include "core/net/reply.h"

#include <optional>
#include <string>

namespace nuvrel {

struct SmsRequestVerdict {
  bool sent = false;
  bool answered = false;
  std::string message;

  static SmsRequestVerdict of(const Reply<>& reply);
};

}  // namespace nuvrel
