#pragma once
// PLACEHOLDER: the activity detail, a titled screen only keeping what its
// opener sets. It stands here so the home rows can open it; the activity
// detail replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"
#include "home/service/home_models.h"

#include <memory>
#include <string>

namespace nuvrel {

class ActivityDetailViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "活动详情";
  ActivityDetailViewController() { setTitle(kTitle); }

  int robType = 0;  // 2: an upcoming grab of the home list
  std::shared_ptr<WillRobActModel> model;  // the row's own object, shared
  std::string activityId;
};

}  // namespace nuvrel
