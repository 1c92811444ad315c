#pragma once
// The coin mall's requests through the request layer. Each block gets a
// Reply: the network-error status when no reply came.
#include "coinmall/service/ex_sample.h"
#include "core/net/data_service.h"

#include <memory>
#include <optional>
#include <vector>

namespace nuvrel {

class CloudCoinService {
 public:
  using ExSampleList = std::optional<std::vector<std::shared_ptr<ExSample>>>;

  // 940 with "memberId", "pageSize" and "pageNumber", reply cache on: the
  // goods of "data" in reply order; nothing when the reply has no "data".
  static void getExSampleList(int pageNumber, int pageSize, ReplyBlock<ExSampleList> completeBlock);
};

}  // namespace nuvrel
