/*
 * Sends the group-grab requests through DataService and turns the group list's reply into models;
 * getRobGroupList goes through sendTogetherMessage, and no state is kept.
 */
#include "services/home/sample_service.h"

namespace nuvrel {

void SampleService::sendTogetherMessage(const Operation& operation, const platform::Json& params,
                                        ReplyBlock<> completeBlock, bool isCache) {
  DataService::call(operation, params, std::move(completeBlock), isCache);
}

void SampleService::getRobGroupList(const std::string& areaId, ReplyBlock<GroupList> completeBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["areaId"] = areaId;
  sendTogetherMessage(
      operation::groupRobList, params,
      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
        if (!completeBlock) return;
        GroupList groups;
        // An empty list gives an empty vector, while "data" that is no list leaves the optional
        // unset, so the two can be told apart.
        if (reply.data.is_array()) groups = modelsFromData<RobGroupActModel>(reply.data);
        completeBlock(reply.with(std::move(groups)));
      },
      true);
}

}  // namespace nuvrel
