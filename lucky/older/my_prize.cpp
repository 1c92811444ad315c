/*
 * Turns a my-prizes reply into prize records, with a field table that ties reply names to members
 * and a factory that checks the reply before reading its list.
 */
#include "lucky/older/my_prize.h"

#include "core/session/global_utils.h"
#include "platform/base/value.h"

namespace nuvrel {

// The address is stored as received and completed on reading, so storedPrizeIconUrl can still
// return the original.
std::string MyPrize::prizeIconUrl() const { return GlobalUtils::addBaseUrl(prizeIconUrl_); }

const ModelFieldTable& MyPrize::fieldTable() const {
  // Built on the first call and then shared by all instances. A new member needs its own row here
  // to take part.
  static const ModelFieldTable kTable = {
      modelField("prizeId", &MyPrize::prizeId, Archived::No),
      modelField("sampleId", &MyPrize::sampleId, Archived::No),
      modelField("luckyDrawId", &MyPrize::luckyDrawId, Archived::No),
      modelField("status", &MyPrize::status, Archived::No),
      modelField("prizeName", &MyPrize::prizeName, Archived::No),
      modelField("prizeIconUrl", &MyPrize::prizeIconUrl_, Archived::No),
      modelField("ownTime", &MyPrize::ownTime, Archived::No),
      modelField("endTime", &MyPrize::endTime, Archived::No),
      modelField("address", &MyPrize::address, Archived::No),
      modelField("ownName", &MyPrize::ownName, Archived::No),
      modelField("openPwd", &MyPrize::openPwd, Archived::No),
      modelField("expressInfo", &MyPrize::expressInfo, Archived::No),
      modelField("share", &MyPrize::share, Archived::No),
      modelField("questionnaire", &MyPrize::questionnaire, Archived::No),
  };
  return kTable;
}

std::shared_ptr<GetMyPrizeListResult> GetMyPrizeListResult::getMyPrizeListResultWithDict(
    const std::optional<platform::Json>& dict) {
  auto result = std::make_shared<GetMyPrizeListResult>();
  // Callers get an empty result, not a null pointer, when there is no reply or it is not an
  // object.
  if (!dict || !dict->is_object()) return result;
  result->status = platform::Value::member(*dict, "status").text();
  result->errorMsg = platform::Value::member(*dict, "errorMsg").text();
  // Any status but "0" has its list read, even an empty status. If "data" is absent, the list
  // stays empty.
  if (result->status != "0") {
    auto data = dict->find("data");
    if (data != dict->end()) result->data = modelsFromData<MyPrize>(*data);
  }
  return result;
}

}  // namespace nuvrel
