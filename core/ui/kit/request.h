#pragma once
// The request of a base screen: the loading indicator while a call runs,
// then one failure path and one success path. Thin forms of the screen's
// ScreenRequests (screen_requests.h), which a screen that is not a
// BaseViewController holds and calls itself.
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
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "core/ui/kit/screen_requests.h"
#include "platform/base/json_fwd.h"

#include <optional>
#include <string>
#include <utility>

namespace nuvrel {

// Shows the indicator now and gives the block that hides it and answers.
template <class T, class Screen, class Body>
ReplyBlock<T> replyWithIndicator(Screen* screen, Body onSuccess, std::optional<std::string> networkText = std::nullopt) {
  return screen->requests().template reply<T>(screen, std::move(onSuccess), std::move(networkText));
}

// An operation of the catalogue with the indicator and the failure toast.
template <class Screen, class Body>
platform::HttpHandle request(Screen* screen, const Operation& operation, const platform::Json& params, Body onSuccess,
                             std::optional<std::string> networkText = std::nullopt) {
  return screen->requests().call(screen, operation, params, std::move(onSuccess), std::move(networkText));
}

}  // namespace nuvrel
