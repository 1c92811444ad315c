#pragma once
// The request of a screen: the loading indicator while a call runs, then one
// failure path and one success path.
//
// How to use (inside a member function of a BaseViewController subclass):
//   request(this, operation::customerHelp, params, [](Screen& self, const Reply<>& reply) {
//     self.show(reply.data);                     // only for a successful reply
//   }, kNetworkBusy);
//   // a service call with a typed reply:
//   MemberService::getMemberContactInfo(
//       replyWithIndicator<std::shared_ptr<MemberContactInfo>>(this, [](Screen& self, const auto& reply) { ... }));
// On failure the indicator goes and a toast shows the reply's "errorMsg", or,
// when no reply came and the caller named one, the caller's network text.
// Nothing runs after the screen is gone (the indicator is the screen's own).
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "core/ui/kit/weak_self.h"
#include "platform/base/json.h"

#include <string>
#include <utility>

namespace nuvrel {

// The toast a failed reply shows: nothing for a successful one.
template <class T>
std::optional<std::string> failureText(const Reply<T>& reply, const std::string& networkText) {
  if (reply.isSuccessful()) return std::nullopt;
  if (!reply.answered && !networkText.empty()) return networkText;
  return reply.status.errorMsg;
}

// Shows the indicator now and gives the block that hides it and answers.
template <class T, class Screen, class Body>
ReplyBlock<T> replyWithIndicator(Screen* screen, Body onSuccess, std::string networkText = {}) {
  screen->showHUD();
  return [weak = weakFrom(screen), onSuccess = std::move(onSuccess),
          networkText = std::move(networkText)](const Reply<T>& reply) {
    auto self = weak.lock();
    if (!self) return;
    self->hideHUD();
    if (auto text = failureText(reply, networkText)) return self->makeToast(*text);
    onSuccess(*self, reply);
  };
}

// An operation of the catalogue with the indicator and the failure toast.
template <class Screen, class Body>
platform::HttpHandle request(Screen* screen, const Operation& operation, const platform::Json& params, Body onSuccess,
                             std::string networkText = {}) {
  return DataService::call(operation, params,
                           replyWithIndicator<platform::Json>(screen, std::move(onSuccess), std::move(networkText)));
}

}  // namespace nuvrel
