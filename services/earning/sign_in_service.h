#pragma once
// The sign-in area: the member's sign-in state, the daily sign-in, the
// consecutive-sign rewards and the retroactive sign-in. Every completion gets
// the reply's status and a result from its "data"; no reply gives the
// network-error status and no result, and so does a missing or null "data".
// Only a status of "0" is a refusal.
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "platform/base/value.h"
#include "services/earning/sign_in_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class SignInService {
 public:
  // Posts one envelope of the sign-in area without the reply cache.
  static void sendPostMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock);

  static void getSignInInfo(ReplyBlock<std::shared_ptr<SignInInfo>> completeBlock);
  // The coins won: "data"."feachNum".
  static void signIn(ReplyBlock<platform::Value> completeBlock);
  static void getConsecutiveSignReward(const std::string& consecutiveSignCode,
                                       ReplyBlock<std::shared_ptr<ConsecutiveSignReward>> completeBlock);
  static void getRetroactiveInfo(ReplyBlock<std::shared_ptr<RetroactiveInfo>> completeBlock);
  // The retroactive sign-in itself; the days in a row after it:
  // "data"."consecutiveSignDays".
  static void consecutiveSign(ReplyBlock<platform::Value> completeBlock);
};

}  // namespace nuvrel
