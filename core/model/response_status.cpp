/*
 * Builds the status for a call without a reply and judges a status by the rule the caller picks.
 */
#include "core/model/response_status.h"

namespace nuvrel {

ResponseStatus ResponseStatus::responseStatusWithNetworkError() {
  // status keeps its default "0", so isFailed() holds.
  ResponseStatus status;
  status.errorMsg = kNetworkErrorText;
  return status;
}

bool ResponseStatus::succeeded(SuccessRule rule) const {
  switch (rule) {
    case SuccessRule::IntegerOne:
      return platform::Value(status).intValue() == 1;
    case SuccessRule::TextOne:
      return status == "1";
    case SuccessRule::NotZero:
      // An empty text counts as carried out here, although isSuccessful() is false for it.
      return status != "0";
  }
  return false;
}

const ModelFieldTable& ResponseStatus::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &ResponseStatus::status),
      modelField("errorMsg", &ResponseStatus::errorMsg),
  };
  return kTable;
}

}  // namespace nuvrel
