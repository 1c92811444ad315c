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
// On failure the indicator goes and a toast shows the reply's "errorMsg";
// when no reply came, the network text the caller names (screens differ:
// some say nothing).
// Nothing runs after the screen is gone (the indicator is the screen's own).
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "core/ui/kit/weak_self.h"
#include "platform/base/json.h"

#include <optional>
#include <string>
#include <utility>

namespace nuvrel {

// Shows the indicator now and gives the block that hides it and answers.
template <class T, class Screen, class Body>
ReplyBlock<T> replyWithIndicator(Screen* screen, Body onSuccess, std::optional<std::string> networkText = std::nullopt) {
  screen->showHUD();
  return [weak = weakFrom(screen), onSuccess = std::move(onSuccess),
          networkText = std::move(networkText)](const Reply<T>& reply) {
    auto self = weak.lock();
    if (!self) return;
    self->hideHUD();
    if (reply.isSuccessful()) {
      onSuccess(*self, reply);
    } else if (reply.answered) {
      self->makeToast(reply.status.errorMsg);
    } else if (networkText) {
      self->makeToast(*networkText);
    }
  };
}

// An operation of the catalogue with the indicator and the failure toast.
template <class Screen, class Body>
platform::HttpHandle request(Screen* screen, const Operation& operation, const platform::Json& params, Body onSuccess,
                             std::optional<std::string> networkText = std::nullopt) {
  return DataService::call(operation, params,
                           replyWithIndicator<platform::Json>(screen, std::move(onSuccess), std::move(networkText)));
}

}  // namespace nuvrel
