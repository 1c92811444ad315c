#include "core/model/response_status.h"

namespace nuvrel {

ResponseStatus ResponseStatus::responseStatusWithNetworkError() {
  ResponseStatus status;
  status.errorMsg = kNetworkErrorText;
  return status;
}

const ModelFieldTable& ResponseStatus::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &ResponseStatus::status),
      modelField("errorMsg", &ResponseStatus::errorMsg),
  };
  return kTable;
}

}  // namespace nuvrel
