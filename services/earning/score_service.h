#pragma once
// The earning tasks, the invitation and the questionnaire list. Every
// completion gets the reply's status and a result from its "data"; no reply
// gives the network-error status and no result, and so does a missing or
// null "data". Only a status of "0" is a refusal.
#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/net/reply.h"
#include "services/earning/score_models.h"

#include <memory>
#include <vector>

namespace nuvrel {

class ScoreService {
 public:
  using QuestionnaireList = std::vector<std::shared_ptr<QuestionnaireInfo>>;

  // The activity/sample area and the score area; with `isCache` a failed
  // exchange is answered from the member's reply cache.
  static void sendSampleMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                                bool isCache);
  static void sendScoreMessage(const Operation& operation, const platform::Json& params, ReplyBlock<> completeBlock,
                               bool isCache);

  static void getScoreTaskInfo(ReplyBlock<std::shared_ptr<ScoreTaskInfo>> completeBlock);
  static void getInvitationInfo(ReplyBlock<std::shared_ptr<InvitationInfo>> completeBlock);
  static void getQuestionnaireListWithPageSize(int pageSize, int pageNumber,
                                               ReplyBlock<QuestionnaireList> completionBlock);
};

}  // namespace nuvrel
