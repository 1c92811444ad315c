/*
 * Sends the join request for a group and updates the shared model when it succeeds. One
 * process-wide set holds the ids whose request is still open: join adds the id before the call and
 * the reply takes it out.
 */
#include "home/activity/group_join.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/ui/feedback/hud_notice.h"

#include <set>

namespace nuvrel {
namespace {

std::set<std::string>& groupsJoining() {
  static std::set<std::string> ids;
  return ids;
}

}  // namespace

bool GroupJoin::isInFlight(const std::string& togetherId) { return groupsJoining().count(togetherId) > 0; }

// A null group or a repeated tap returns without calling done.
void GroupJoin::join(const std::shared_ptr<RobGroupActModel>& group, std::function<void(bool joined)> done) {
  if (!group) return;
  const std::string id = group->togetherId.text();
  if (isInFlight(id)) return;
  groupsJoining().insert(id);
  platform::Json params = DataService::createDefaultParams();
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  params["areaId"] = area ? area->areaId.text() : "";
  params["togetherId"] = id;
  DataService::call(operation::togetherJoin, params, [group, id, done](const Reply<>& reply) {
    // Erased before the outcome is looked at, so a group whose join failed can be tried again.
    groupsJoining().erase(id);
    if (!reply.isSuccessful()) {
      HudNotice::showError(kJoinFailed);
      if (done) done(false);
      return;
    }
    // Counted up locally, not read from the reply: a total of 4 becomes "5".
    group->togetherStatus = platform::Value("1");
    group->togetherTotal = platform::Value(std::to_string(group->togetherTotal.intValue() + 1));
    if (done) done(true);
  });
}

}  // namespace nuvrel
