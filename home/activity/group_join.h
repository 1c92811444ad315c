#pragma once
// Joining a group grab (`operation::togetherJoin`) for the group list and the
// activity detail alike: the current community's "areaId", the group's
// "togetherId". On success the list's model turns "1" with one more neighbour,
// also when the asking screen has gone; `done` then says whether it went
// through. While a join of a group is on its way, another tap sends nothing.
#include "services/home/rob_models.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class GroupJoin {
 public:
  static constexpr const char* kJoinFailed = "网络有点忙,请稍后重试";
  static void join(const std::shared_ptr<RobGroupActModel>& group, std::function<void(bool joined)> done);
  static bool isInFlight(const std::string& togetherId);
};

}  // namespace nuvrel
