/*
 * Decides whether a tapped ad has a target and, if so, reports the click and pushes the web page
 * without waiting for a reply.
 */
#include "core/ui/widgets/ad_click.h"

#include "core/net/data_service.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void openAdvertisement(ui::ViewController& owner, const AdvertisementModel& ad, AdWithoutTarget withoutTarget) {
  const std::string target = ad.clickUrl.text();  // missing and null read as ""
  // text() makes missing, null and "" look alike, so EmptyText also asks hasValue() to tell a real
  // "" from the others.
  const bool noTarget =
      withoutTarget == AdWithoutTarget::EmptyText ? ad.clickUrl.hasValue() && target.empty() : target.empty();
  if (noTarget) return;
  // Without a current member no click is reported, but the page still opens.
  if (DataService::currentMemberId()) {
    platform::Json params = DataService::createDefaultParams();
    params["id"] = ad.id.text();
    DataService::call(operation::adClick, params, nullptr);
  }
  auto page = std::make_shared<AdvWebViewController>();
  page->hidesBottomBarWhenPushed = true;
  page->setSearchUrl(target);
  if (auto* navigation = owner.navigationController()) navigation->pushViewController(page, true);
}

}  // namespace nuvrel
