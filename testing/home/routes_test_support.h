#pragma once
// For home's screen tests: stand-ins of the screens the home routes make,
// keeping what the opener set, and a typed maker of them.
#include "core/ui/controllers/base_view_controller.h"
#include "home/routes.h"

#include <memory>
#include <string>

namespace nuvrel {

struct RecordingLuckyDrawScreen : BaseViewController, LuckyDrawScreen {
  std::string activityId, cabinetId, luckyDrawId;
  void setActivityId(std::string v) override { activityId = std::move(v); }
  void setCabinetId(std::string v) override { cabinetId = std::move(v); }
  void setLuckyDrawId(std::string v) override { luckyDrawId = std::move(v); }
};

template <class T, class Face>
std::function<HomeRoutes::Typed<Face>()> typedRoute() {
  return [] {
    auto screen = std::make_shared<T>();
    return HomeRoutes::Typed<Face>{screen, screen};
  };
}

}  // namespace nuvrel
