/*
 * Sends the earning requests and turns raw replies into typed ones. A getter builds the
 * parameters, wraps the caller's block in a lambda and sends it through sendSampleMessage; when
 * the reply comes, the lambda maps "data" and passes the status on with it.
 */
#include "services/earning/score_service.h"

#include "services/earning/model_reply.h"

namespace nuvrel {

void ScoreService::sendSampleMessage(const Operation& operation, const platform::Json& params,
                                     ReplyBlock<> completeBlock, bool isCache) {
  DataService::call(operation, params, std::move(completeBlock), isCache);
}

void ScoreService::sendScoreMessage(const Operation& operation, const platform::Json& params,
                                    ReplyBlock<> completeBlock, bool isCache) {
  DataService::call(operation, params, std::move(completeBlock), isCache);
}

// Sent without the reply cache, so a failed exchange yields no model rather than old sign-in and
// questionnaire counts.
void ScoreService::getScoreTaskInfo(ReplyBlock<std::shared_ptr<ScoreTaskInfo>> completeBlock) {
  sendSampleMessage(
      operation::scoreTaskInfo, DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
        if (completeBlock) completeBlock(earningModelReply<ScoreTaskInfo>(reply));
      },
      false);
}

void ScoreService::getInvitationInfo(ReplyBlock<std::shared_ptr<InvitationInfo>> completeBlock) {
  sendSampleMessage(
      operation::invitationInfo, DataService::createDefaultParams(),
      [completeBlock = std::move(completeBlock)](const Reply<>& reply) {
        if (completeBlock) completeBlock(earningModelReply<InvitationInfo>(reply));
      },
      true);
}

void ScoreService::getQuestionnaireListWithPageSize(int pageSize, int pageNumber,
                                                    ReplyBlock<QuestionnaireList> completionBlock) {
  platform::Json params = DataService::createDefaultParams();
  params["pageSize"] = pageSize;
  params["pageNumber"] = pageNumber;
  sendSampleMessage(
      operation::questionnaireList, params,
      [completionBlock = std::move(completionBlock)](const Reply<>& reply) {
        // An empty block still sends the request; only the mapping is skipped.
        if (!completionBlock) return;
        QuestionnaireList list;
        // Elements that are not maps are dropped, so the list holds no null pointers but can be
        // shorter than "data". Missing or non-list "data" gives an empty list, which only the
        // reply's status tells from a page without entries.
        if (reply.data.is_array())
          for (const auto& element : reply.data)
            if (auto info = earningModelOf<QuestionnaireInfo>(element)) list.push_back(std::move(info));
        completionBlock(reply.with(std::move(list)));
      },
      true);
}

}  // namespace nuvrel
