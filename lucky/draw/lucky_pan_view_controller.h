#pragma once
// PLACEHOLDER: the lucky-draw screen, a titled screen only keeping the draw's ids. It stands here
// so the home page can open it; the subsystem's own screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"
#include "home/routes.h"

#include <string>

namespace nuvrel {

class LuckyPanViewController : public BaseViewController, public LuckyDrawScreen {
 public:
  static constexpr const char* kTitle = "幸运抽奖";
  LuckyPanViewController() { setTitle(kTitle); }

  std::string activityId;
  std::string cabinetId;
  std::string luckyDrawId;
  void setActivityId(std::string id) override { activityId = std::move(id); }
  void setCabinetId(std::string id) override { cabinetId = std::move(id); }
  void setLuckyDrawId(std::string id) override { luckyDrawId = std::move(id); }
};

}  // namespace nuvrel
