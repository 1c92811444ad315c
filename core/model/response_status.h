#pragma once
// The outcome of one API call: "1" the server carried it out, "0" it refused
// it or the exchange failed.
#include "core/model/model_field.h"

#include <optional>
#include <string>

namespace nuvrel {

// Which reply status an operation counts as carried out: the status read as a
// whole number is 1, its text is exactly "1", or its text is anything but "0".
enum class SuccessRule { IntegerOne, TextOne, NotZero };

class ResponseStatus : public Mappable {
 public:
  // Shown when the request layer delivered no reply.
  static constexpr const char* kNetworkErrorText = "网络异常，请稍后再试";

  std::string status = "0";
  std::string errorMsg;

  ResponseStatus() = default;
  ~ResponseStatus() override = default;
  ResponseStatus(const ResponseStatus&) = default;
  ResponseStatus& operator=(const ResponseStatus&) = default;

  static ResponseStatus responseStatusWithNetworkError();

  bool isSuccessful() const { return status == "1"; }
  bool isFailed() const { return status == "0"; }
  bool succeeded(SuccessRule rule) const;

  // "status" and "errorMsg"; a subclass extends it with extendFieldTable.
  const ModelFieldTable& fieldTable() const override;
};

// Reply mapping by name of the status: no reply gives the network-error
// status; otherwise "status" and "errorMsg" (and a subclass's own fields) are
// taken by name, numbers as their text.
template <class T = ResponseStatus>
T responseStatusFromReply(const platform::Json& reply) {
  T status;
  mapByName(status, reply);
  return status;
}

template <class T = ResponseStatus>
T responseStatusFromReply(const std::optional<platform::Json>& reply) {
  if (reply) return responseStatusFromReply<T>(*reply);
  T status;
  status.errorMsg = ResponseStatus::kNetworkErrorText;
  return status;
}

}  // namespace nuvrel
