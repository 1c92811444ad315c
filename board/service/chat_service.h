#pragma once
// The board's requests. Each sends one envelope with the default parameters
// and its own, and hands the caller's block the parsed reply (or nothing when
// no usable reply came) unchanged: callers read it with
// DataService::checkResponse and DataService::extractResponseData, which
// judge by "errorMsg" alone. The topic list, a topic's detail and its
// comments answer from the reply cache when the exchange fails.
#include "core/net/data_service.h"

#include <cstdint>
#include <string>

namespace nuvrel {

class ChatService {
 public:
  using CompleteBlock = DataService::CompleteBlock;

  static void getTopicList(int64_t pageNumber, CompleteBlock completeBlock);
  static void getTopicDetail(const std::string& topicId, CompleteBlock completeBlock);
  static void giveLike(const std::string& topicId, CompleteBlock completeBlock);
  static void getCommentList(const std::string& topicId, int64_t pageNumber, CompleteBlock completeBlock);
  // Sends the current community's "areaId" with the comment.
  static void submitComment(const std::string& topicId, const std::string& commentContent,
                            CompleteBlock completeBlock);
  static void reportTopic(const std::string& topicId, CompleteBlock completeBlock);
  // The coins for a share; over HTTPS.
  static void shareActivity(const std::string& activityId, const std::string& topicId, CompleteBlock callback);
  // `params` as given to an operation of the board's area.
  static void sendChatMessage(const Operation& operation, const platform::Json& params, CompleteBlock completeBlock,
                              bool isCache);
};

}  // namespace nuvrel
