#pragma once
// The one shape in which an answered call reaches its caller: the reply's
// status and the typed data, with the operation's success rule. A failed
// exchange (no reply, an undecipherable body, no JSON, a reply that is not a
// map) is `answered` false with the network-error status and empty data.
// The second road (http_business.h) reports a failed exchange with
// `exchangeFailed` set; with its reply cache on, that report follows an
// answer from the store.
//
//   DataService::call(operation::contactInfo, params, [](const Reply<>& reply) {
//     if (!reply.answered) return showNetworkError();
//     if (!reply.isSuccessful()) return toast(reply.status.errorMsg);
//     use(reply.data);  // the reply's "data", JSON null when it had none
//   });
#include "core/model/response_status.h"
#include "platform/base/json_fwd.h"

#include <functional>
#include <utility>

namespace nuvrel {

template <class T = platform::Json>
struct Reply {
  ResponseStatus status = ResponseStatus::responseStatusWithNetworkError();
  T data{};
  SuccessRule rule = SuccessRule::IntegerOne;
  bool answered = false;
  // The report of a failed exchange (no connection, a time-out, an HTTP
  // error) on the second road, which may follow an answer from its store.
  bool exchangeFailed = false;

  // A reply came and its status passes the operation's rule.
  bool isSuccessful() const { return answered && status.succeeded(rule); }

  // The same status with other data (a service turning "data" into a model).
  template <class U>
  Reply<U> with(U value) const {
    Reply<U> other;
    other.status = status;
    other.data = std::move(value);
    other.rule = rule;
    other.answered = answered;
    other.exchangeFailed = exchangeFailed;
    return other;
  }
};

template <class T = platform::Json>
using ReplyBlock = std::function<void(const Reply<T>&)>;

}  // namespace nuvrel
