#pragma once
// The board's requests. Each sends one envelope of its catalogue entry with
// the default parameters and its own, and hands the caller a Reply: the
// reply's status, and the data as the board reads it, by "errorMsg" alone
// and never by "status" (DataService::extractResponseData and
// DataService::checkResponse on the parsed reply). No usable reply gives the
// unanswered Reply with no data. The topic list, a topic's detail and its
// comments answer from the reply cache when the exchange fails.
#include "board/service/topic_models.h"
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "services/earning/my_score_models.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class ChatService {
 public:
  using CompleteBlock = DataService::CompleteBlock;
  // One page of a list: one row per element of "data", or nothing when the
  // reply has no "data" list.
  template <class Row>
  using Page = std::optional<std::vector<std::shared_ptr<Row>>>;

  static void getTopicList(int64_t pageNumber, ReplyBlock<Page<TopicSummary>> completeBlock);
  // The detail, or nullptr when the reply has no "data".
  static void getTopicDetail(const std::string& topicId, ReplyBlock<std::shared_ptr<TopicDetail>> completeBlock);
  // The data is true when the reply passes DataService::checkResponse (an
  // "errorMsg" that is there and empty); so for the comment and the report.
  static void giveLike(const std::string& topicId, ReplyBlock<bool> completeBlock);
  static void getCommentList(const std::string& topicId, int64_t pageNumber,
                             ReplyBlock<Page<CommentInfo>> completeBlock);
  // Sends the current community's "areaId" with the comment.
  static void submitComment(const std::string& topicId, const std::string& commentContent,
                            ReplyBlock<bool> completeBlock);
  static void reportTopic(const std::string& topicId, ReplyBlock<bool> completeBlock);
  // The coins for a share, over HTTPS; nullptr when the reply has no "data".
  static void shareActivity(const std::string& activityId, const std::string& topicId,
                            ReplyBlock<std::shared_ptr<ChangedScore>> callback);
  // `params` as given to an operation of the board's area; the parsed reply,
  // or nothing, unchanged.
  static void sendChatMessage(const Operation& operation, const platform::Json& params, CompleteBlock completeBlock,
                              bool isCache);
};

}  // namespace nuvrel
