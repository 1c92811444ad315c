#pragma once
// What a screen shows around its requests, as an object any screen holds
// (a BaseViewController has one; a plain toolkit screen keeps its own): the
// shared indicator over the screen's view with touches off while a call
// runs, the 2-second toast, and the weak guard, so nothing runs once the
// screen is gone.
//
// How to use (in a member function of the screen; `this` is the screen):
//   CloudCoinService::getDetail(id, requests().reply<Detail>(this, [](Screen& self, const Reply<Detail>& reply) {
//     self.show(reply.data);                              // only for a successful reply
//   }, kNetworkBusy));
//   // a screen that judges every reply itself (the indicator still goes):
//   Service::load(param, requests().indicated<Result>(this, [](Screen& self, const Reply<Result>& reply) { ... }));
//   // an operation of the catalogue (request.h has the short form):
//   requests().call(this, operation::customerHelp, params, [](Screen& self, const Reply<>& reply) { ... });
// A screen that is not a BaseViewController holds its own, under the same
// accessor, so the kit's request(), replyWithIndicator() and PagedList::load
// work for it too:
//   ScreenRequests& requests() { return requests_; }
//   ScreenRequests requests_{*this};
// A refusal toasts the reply's "errorMsg"; no reply toasts the network text
// the caller names (screens differ: some say nothing).
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "platform/base/json.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nuvrel {

class ScreenRequests {
 public:
  // `screen` owns this object: it lives exactly as long.
  explicit ScreenRequests(ui::ViewController& screen) : screen_(screen) {}
  ScreenRequests(const ScreenRequests&) = delete;
  ScreenRequests& operator=(const ScreenRequests&) = delete;

  // Touches off on the screen's view and the shared indicator on it.
  void showIndicator();
  // Touches back on and the shared indicator stopped (wherever it is).
  void hideIndicator();
  // The text as a toast for 2 seconds, 100 points above the view's bottom;
  // kept in huds().
  std::shared_ptr<NoticeHUD> toast(const std::string& text);
  // Every HUD and toast shown for the screen, kept while it lives.
  std::vector<std::shared_ptr<ui::ProgressHUD>>& huds() { return huds_; }

  // Shows the indicator now and gives the block that hides it and runs
  // `body(screen, reply)` for every reply while the screen lives.
  template <class T, class Screen, class Body>
  ReplyBlock<T> indicated(Screen* screen, Body body) {
    showIndicator();
    return [weak = weakFrom(screen), requests = this, body = std::move(body)](const Reply<T>& reply) {
      auto self = weak.lock();
      if (!self) return;  // `requests` went with the screen
      requests->hideIndicator();
      body(*self, reply);
    };
  }

  // As indicated(), but `onSuccess(screen, reply)` runs only for a
  // successful reply; a refusal toasts its "errorMsg", no reply the network
  // text (or nothing).
  template <class T, class Screen, class Body>
  ReplyBlock<T> reply(Screen* screen, Body onSuccess, std::optional<std::string> networkText = std::nullopt) {
    return indicated<T>(screen, [requests = this, onSuccess = std::move(onSuccess),
                                 networkText = std::move(networkText)](Screen& self, const Reply<T>& reply) {
      if (reply.isSuccessful()) {
        onSuccess(self, reply);
      } else if (reply.answered) {
        requests->toast(reply.status.errorMsg);
      } else if (networkText) {
        requests->toast(*networkText);
      }
    });
  }

  // An operation of the catalogue with the indicator and the failure toast.
  template <class Screen, class Body>
  platform::HttpHandle call(Screen* screen, const Operation& operation, const platform::Json& params, Body onSuccess,
                            std::optional<std::string> networkText = std::nullopt) {
    return DataService::call(operation, params,
                             reply<platform::Json>(screen, std::move(onSuccess), std::move(networkText)));
  }

 private:
  ui::ViewController& screen_;
  std::vector<std::shared_ptr<ui::ProgressHUD>> huds_;
};

}  // namespace nuvrel
