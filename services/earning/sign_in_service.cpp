/*
 * Sends the sign-in requests and turns their replies into models or single values. Requests go out
 * through sendPostMessage with the default parameters, and a wrapping lambda converts "data"
 * before the caller's block runs. The two sign-in actions yield one value picked by key, the other
 * getters a model.
 */
#include "services/earning/sign_in_service.h"

#include "services/earning/model_reply.h"

namespace nuvrel {
namespace {

// Calls the block without checking it, so callers must pass a non-empty one. The key is kept as a
// bare pointer and read when the reply arrives, so it must live that long; both callers pass
// string literals.
ReplyBlock<> signInValueOf(const char* key, ReplyBlock<platform::Value> completeBlock) {
  return [key, completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    completeBlock(reply.with(platform::Value::member(reply.data, key)));
  };
}

}  // namespace

void SignInService::sendPostMessage(const Operation& operation, const platform::Json& params,
                                    ReplyBlock<> completeBlock) {
  DataService::call(operation, params, std::move(completeBlock), false);
}

void SignInService::getSignInInfo(ReplyBlock<std::shared_ptr<SignInInfo>> completeBlock) {
  sendPostMessage(operation::signInInfo, DataService::createDefaultParams(),
                  [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
                    if (!completeBlock) return;
                    auto answer = earningModelReply<SignInInfo>(reply);
                    // A model exists only when "data" is a map, which is what makes the find below
                    // valid. Without one, the block still gets the status and a null model.
                    if (answer.data) {
                      const platform::Json* list = nullptr;
                      if (auto it = reply.data.find("consecutiveSign"); it != reply.data.end()) list = &*it;
                      // A missing or non-list "consecutiveSign" leaves the array empty and the
                      // rest of the model intact. Elements that are not maps are skipped, so an
                      // index in the array can differ from the one in the reply.
                      if (list && list->is_array()) {
                        for (const auto& element : *list)
                          if (auto row = earningModelOf<ConsecutiveSign>(element))
                            answer.data->consecutiveSignArray.push_back(std::move(row));
                      }
                    }
                    completeBlock(answer);
                  });
}

// An empty block is passed on as an empty ReplyBlock instead of being wrapped, because the wrapper
// would call it. For "data" {"feachNum": "35"} the caller receives the value "35".
void SignInService::signIn(ReplyBlock<platform::Value> completeBlock) {
  sendPostMessage(operation::signIn, DataService::createDefaultParams(),
                  completeBlock ? signInValueOf("feachNum", std::move(completeBlock)) : ReplyBlock<>{});
}

void SignInService::getConsecutiveSignReward(const std::string& consecutiveSignCode,
                                             ReplyBlock<std::shared_ptr<ConsecutiveSignReward>> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["consecutiveSignCode"] = consecutiveSignCode;
  sendPostMessage(operation::consecutiveSignReward, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (completeBlock) completeBlock(earningModelReply<ConsecutiveSignReward>(reply));
  });
}

void SignInService::getRetroactiveInfo(ReplyBlock<std::shared_ptr<RetroactiveInfo>> completeBlock) {
  sendPostMessage(operation::retroactiveInfo, DataService::createDefaultParams(),
                  [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
                    if (completeBlock) completeBlock(earningModelReply<RetroactiveInfo>(reply));
                  });
}

// Same handling of an empty block as in signIn; only the operation and the key differ.
void SignInService::consecutiveSign(ReplyBlock<platform::Value> completeBlock) {
  sendPostMessage(operation::consecutiveSign, DataService::createDefaultParams(),
                  completeBlock ? signInValueOf("consecutiveSignDays", std::move(completeBlock)) : ReplyBlock<>{});
}

}  // namespace nuvrel
