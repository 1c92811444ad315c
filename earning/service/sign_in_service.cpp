/*
 * Sends the sign-in operations and turns each raw JSON reply into a typed one before the caller's
 * block sees it. The requests start from the default parameters and go out through
 * sendPostMessage; on the way back signInModelReply builds an object, or signInValueOf picks out a
 * single member. The caller's block may be empty: the request is still sent.
 */
#include "earning/service/sign_in_service.h"

namespace nuvrel {
namespace {

// The model is null unless the data is a JSON object, and the status is not looked at: a refusal
// that carries an object still yields a model. So a caller has to check both the success of the
// reply and the pointer.
template <class T>
Reply<std::shared_ptr<T>> signInModelReply(const Reply<>& reply) {
  std::shared_ptr<T> model;
  if (reply.data.is_object()) {
    model = std::make_shared<T>();
    mapByName(*model, reply.data);
  }
  return reply.with(std::move(model));
}

// Calls the block unchecked, so signIn and consecutiveSign use it only for a block that is set.
// The key is kept as a bare pointer until the reply arrives and has to outlive the request, as a
// string literal does.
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
  if (!completeBlock) return sendPostMessage(operation::signInInfo, DataService::createDefaultParams(), {});
  sendPostMessage(operation::signInInfo, DataService::createDefaultParams(),
                  [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
                    auto answer = signInModelReply<SignInInfo>(reply);
                    if (answer.data) {
                      // A model exists here only if the data is an object, so the lookup by key is
                      // valid. Rows keep the order of the array; a missing or non-array member
                      // adds none, and the block still gets the model.
                      const platform::Json* list = nullptr;
                      if (auto it = reply.data.find("consecutiveSign"); it != reply.data.end()) list = &*it;
                      if (list && list->is_array()) {
                        for (const auto& element : *list) {
                          auto row = std::make_shared<ConsecutiveSign>();
                          mapByName(*row, element);
                          answer.data->consecutiveSignArray.push_back(std::move(row));
                        }
                      }
                    }
                    completeBlock(answer);
                  });
}

void SignInService::signIn(ReplyBlock<platform::Value> completeBlock) {
  sendPostMessage(operation::signIn, DataService::createDefaultParams(),
                  completeBlock ? signInValueOf("feachNum", std::move(completeBlock)) : ReplyBlock<>{});
}

void SignInService::getConsecutiveSignReward(const std::string& consecutiveSignCode,
                                             ReplyBlock<std::shared_ptr<ConsecutiveSignReward>> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["consecutiveSignCode"] = consecutiveSignCode;
  sendPostMessage(operation::consecutiveSignReward, params, [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
    if (completeBlock) completeBlock(signInModelReply<ConsecutiveSignReward>(reply));
  });
}

void SignInService::getRetroactiveInfo(ReplyBlock<std::shared_ptr<RetroactiveInfo>> completeBlock) {
  sendPostMessage(operation::retroactiveInfo, DataService::createDefaultParams(),
                  [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
                    if (completeBlock) completeBlock(signInModelReply<RetroactiveInfo>(reply));
                  });
}

void SignInService::consecutiveSign(ReplyBlock<platform::Value> completeBlock) {
  sendPostMessage(operation::consecutiveSign, DataService::createDefaultParams(),
                  completeBlock ? signInValueOf("consecutiveSignDays", std::move(completeBlock)) : ReplyBlock<>{});
}

}  // namespace nuvrel
