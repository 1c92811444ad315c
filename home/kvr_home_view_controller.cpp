/*
 * Gives the home tab its title and grey ground, and reports the current community's sale cabinet
 * through the default notification center on each appearance.
 */
#include "home/kvr_home_view_controller.h"

#include "core/session/global_utils.h"
#include "platform/base/notification_center.h"
#include "platform/ui/view.h"

namespace nuvrel {

KVRHomeViewController::KVRHomeViewController() { setTitle(kTitle); }

void KVRHomeViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
}

void KVRHomeViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  // No current community counts as no cabinet, so "0" is posted then too.
  bool saleCabinet = area && area->isExistSaleCabinet.text() == "1";
  platform::NotificationCenter::defaultCenter().post(kUpdateTabBarViewNotification,
                                                     std::string(saleCabinet ? "1" : "0"));
}

}  // namespace nuvrel
