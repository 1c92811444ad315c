/*
 * Builds the board's requests and turns each parsed reply into typed data for the caller's block.
 * A public request gathers its parameters and passes them to ask with its catalogue entry and a
 * reader: pageOf for lists, modelOf for single models, accepted for yes-or-no answers. ask goes
 * through sendChatMessage to DataService and runs the reader once the reply is back. Nothing is
 * kept here between calls, so a request's state lives in its callback.
 */
#include "board/service/chat_service.h"

#include "core/model/area_group.h"
#include "core/session/global_utils.h"

#include <utility>

namespace nuvrel {

namespace {

// The board's code says topic while the request key is "themeId"; both mean the same id.
platform::Json chatParamsWithTopic(const std::string& topicId) {
  platform::Json params = DataService::createDefaultParams();
  params["themeId"] = topicId;
  return params;
}

// Sends `operation` through sendChatMessage with its cache choice; `read`
// turns an answered reply (a map) into the block's data.
template <class T, class Read>
void ask(const Operation& operation, const platform::Json& params, ReplyBlock<T> block, Read read) {
  // The callback holds its own copy of the operation, so it does not depend on the caller's
  // reference when the reply comes.
  ChatService::sendChatMessage(
      operation, params,
      [operation, block = std::move(block), read = std::move(read)](std::optional<platform::Json> parsed) {
        if (!block) return;
        Reply<> reply = DataService::replyOf(operation, parsed);
        // The parsed reply is dereferenced only on the answered branch. Otherwise the block still
        // runs, with T{}: no page, a null model or false.
        block(reply.answered ? reply.with<T>(read(*parsed)) : reply.with<T>(T{}));
      },
      operation.cached);
}

template <class Row>
ChatService::Page<Row> pageOf(const platform::Json& reply) {
  std::optional<platform::Json> data = DataService::extractResponseData(reply);
  // Data that is no list holds no rows either.
  if (!data || !data->is_array()) return std::nullopt;
  // An engaged but empty vector keeps two cases apart: "data": [] gives a page of 0 rows, while a
  // missing "data" gives no page at all.
  ChatService::Page<Row> rows(std::in_place);
  for (const platform::Json& element : *data) rows->push_back(BaseModel::initWithDataDic<Row>(element));
  return rows;
}

template <class Model>
std::shared_ptr<Model> modelOf(const platform::Json& reply) {
  std::optional<platform::Json> data = DataService::extractResponseData(reply);
  // Unlike pageOf, this does not check the shape of "data"; whatever is there goes to the model.
  return data ? BaseModel::initWithDataDic<Model>(*data) : nullptr;
}

bool accepted(const platform::Json& reply) { return DataService::checkResponse(reply); }

}  // namespace

void ChatService::sendChatMessage(const Operation& operation, const platform::Json& params,
                                  CompleteBlock completeBlock, bool isCache) {
  DataService::sendPostMessage(operation.url(), operation.code(), params, std::move(completeBlock), isCache);
}

void ChatService::getTopicList(int64_t pageNumber, ReplyBlock<Page<TopicSummary>> completeBlock) {
  ask(operation::topicList, DataService::createDefaultParamsWithPaging(pageNumber), std::move(completeBlock),
      &pageOf<TopicSummary>);
}

void ChatService::getTopicDetail(const std::string& topicId,
                                 ReplyBlock<std::shared_ptr<TopicDetail>> completeBlock) {
  ask(operation::topicDetail, chatParamsWithTopic(topicId), std::move(completeBlock), &modelOf<TopicDetail>);
}

void ChatService::giveLike(const std::string& topicId, ReplyBlock<bool> completeBlock) {
  ask(operation::topicLike, chatParamsWithTopic(topicId), std::move(completeBlock), &accepted);
}

void ChatService::getCommentList(const std::string& topicId, int64_t pageNumber,
                                 ReplyBlock<Page<CommentInfo>> completeBlock) {
  // Starts from the paging parameters, so the topic id is added here and not through
  // chatParamsWithTopic.
  platform::Json params = DataService::createDefaultParamsWithPaging(pageNumber);
  params["themeId"] = topicId;
  ask(operation::topicComments, params, std::move(completeBlock), &pageOf<CommentInfo>);
}

void ChatService::submitComment(const std::string& topicId, const std::string& commentContent,
                                ReplyBlock<bool> completeBlock) {
  platform::Json params = chatParamsWithTopic(topicId);
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  // Without a current community "areaId" is sent as empty text, so the key is present either way.
  params["areaId"] = area ? area->areaId.text() : std::string();
  params["content"] = commentContent;
  ask(operation::topicComment, params, std::move(completeBlock), &accepted);
}

void ChatService::reportTopic(const std::string& topicId, ReplyBlock<bool> completeBlock) {
  ask(operation::topicReport, chatParamsWithTopic(topicId), std::move(completeBlock), &accepted);
}

void ChatService::shareActivity(const std::string& activityId, const std::string& topicId,
                                ReplyBlock<std::shared_ptr<ChangedScore>> callback) {
  platform::Json params = DataService::createDefaultParams();
  params["activityId"] = activityId;
  params["themeId"] = topicId;
  ask(operation::shareReward, params, std::move(callback), &modelOf<ChangedScore>);
}

}  // namespace nuvrel
