#pragma once
// PLACEHOLDER: the group grab list, a titled screen only keeping the
// community it lists. It stands here so the home header can open it; the
// group grab list replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

#include <string>

namespace nuvrel {

class GroupRobViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "小区团抢";
  GroupRobViewController() { setTitle(kTitle); }

  std::string areaId;
};

}  // namespace nuvrel
