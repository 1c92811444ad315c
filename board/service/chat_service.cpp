#include "board/service/chat_service.h"

#include "core/model/area_group.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"

#include <utility>

namespace nuvrel {

namespace {

platform::Json chatParamsWithTopic(const std::string& topicId) {
  platform::Json params = DataService::createDefaultParams();
  params["themeId"] = topicId;
  return params;
}

}  // namespace

void ChatService::sendChatMessage(const Operation& operation, const platform::Json& params,
                                  CompleteBlock completeBlock, bool isCache) {
  DataService::sendPostMessage(operation.url(), operation.code(), params, std::move(completeBlock), isCache);
}

void ChatService::getTopicList(int64_t pageNumber, CompleteBlock completeBlock) {
  sendChatMessage(operation::topicList, DataService::createDefaultParamsWithPaging(pageNumber),
                  std::move(completeBlock), operation::topicList.cached);
}

void ChatService::getTopicDetail(const std::string& topicId, CompleteBlock completeBlock) {
  sendChatMessage(operation::topicDetail, chatParamsWithTopic(topicId), std::move(completeBlock),
                  operation::topicDetail.cached);
}

void ChatService::giveLike(const std::string& topicId, CompleteBlock completeBlock) {
  sendChatMessage(operation::topicLike, chatParamsWithTopic(topicId), std::move(completeBlock),
                  operation::topicLike.cached);
}

void ChatService::getCommentList(const std::string& topicId, int64_t pageNumber, CompleteBlock completeBlock) {
  platform::Json params = DataService::createDefaultParamsWithPaging(pageNumber);
  params["themeId"] = topicId;
  sendChatMessage(operation::topicComments, params, std::move(completeBlock), operation::topicComments.cached);
}

void ChatService::submitComment(const std::string& topicId, const std::string& commentContent,
                                CompleteBlock completeBlock) {
  platform::Json params = chatParamsWithTopic(topicId);
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  params["areaId"] = area ? area->areaId.text() : std::string();
  params["content"] = commentContent;
  sendChatMessage(operation::topicComment, params, std::move(completeBlock), operation::topicComment.cached);
}

void ChatService::reportTopic(const std::string& topicId, CompleteBlock completeBlock) {
  sendChatMessage(operation::topicReport, chatParamsWithTopic(topicId), std::move(completeBlock),
                  operation::topicReport.cached);
}

void ChatService::shareActivity(const std::string& activityId, const std::string& topicId, CompleteBlock callback) {
  platform::Json params = DataService::createDefaultParams();
  params["activityId"] = activityId;
  params["themeId"] = topicId;
  sendChatMessage(operation::shareReward, params, std::move(callback), operation::shareReward.cached);
}

}  // namespace nuvrel
