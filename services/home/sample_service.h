#pragma once
// The group grabs' requests of the "together" area through the request
// layer. Each block gets a Reply: the network-error status when no reply came.
#include "core/net/data_service.h"
#include "services/home/rob_models.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class SampleService {
 public:
  using GroupList = std::optional<std::vector<std::shared_ptr<RobGroupActModel>>>;

  // One envelope of a "together" operation, with the cache flag given.
  static void sendTogetherMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                                  bool isCache);
  // operation::groupRobList with the default parameters and "areaId", cache on: the groups of
  // "data" in reply order; nothing without "data".
  static void getRobGroupList(const std::string& areaId, ReplyBlock<GroupList> completeBlock);
};

}  // namespace nuvrel
