/*
 * Keeps one table that pairs a screen's name with a function that builds it, and answers two
 * questions from it: make the screen of this name, and which names there are. Both go through the
 * same table, so a row added there can at once be opened and listed. Set-up a screen needs is done
 * inside its row's function, before the caller gets the screen.
 */
#include "app/tour_screens.h"

#include "core/session/global_utils.h"
#include "earning/score/my_score_info_view_controller.h"
#include "lucky/older/find_ex_view_controller.h"
#include "lucky/older/present_view_controller.h"
#include "shopping/merchant/more_introduction_view_controller.h"
#include "shopping/merchant/shop_view_controller.h"
#include "shopping/sso/shop_address.h"
#include "shopping/web/shop_web_controller.h"
#include "shopping/web/weixin_shop_web_controller.h"
#include "sim/handlers.h"

#include <functional>
#include <utility>

namespace nuvrel::app {
namespace {

using Maker = std::function<std::shared_ptr<ui::ViewController>()>;

// Built on the first call and kept for the whole run. It holds makers, not screens, so no
// controller exists until a name is asked for, and opening one name twice gives two separate
// controllers.
const std::vector<std::pair<std::string, Maker>>& tourScreens() {
  static const std::vector<std::pair<std::string, Maker>> screens{
      {"ShopViewController", [] { return std::make_shared<ShopViewController>(); }},
      // A good's introduction page, with the stand-in's picture-and-text page.
      {"MoreIntroductionViewController",
       [] {
         auto page = std::make_shared<MoreIntroductionViewController>();
         ui::URLRequest request;
         // Worked out each time the page is made, not when the table is built.
         request.url = GlobalUtils::addBaseUrl(sim::kDemoGoodsPagePath);
         page->setRequest(request);
         return page;
       }},
      // The curated shop's home page, signed on.
      {"WeixinShopWebController",
       [] {
         auto shop = std::make_shared<WeixinShopWebController>();
         shop->setClickType(1);
         shop->setIsHomeShop(true);
         shop->setNotPopAll(true);
         return shop;
       }},
      // The member's shop orders, signed on.
      {"ShopWebController",
       [] {
         auto orders = std::make_shared<ShopWebController>();
         orders->setClickType(1);
         orders->setShopUrl(shopTemplate(ShopTemplate::EcomOrderList));
         return orders;
       }},
      {"PresentViewController", [] { return std::make_shared<PresentViewController>(); }},
      {"FindExViewController", [] { return std::make_shared<FindExViewController>(); }},
      {"MyScoreInfoViewController", [] { return std::make_shared<MyScoreInfoViewController>(); }},
  };
  return screens;
}

}  // namespace

std::shared_ptr<ui::ViewController> makeTourScreen(const std::string& name) {
  // The match is exact, case included, and the first row wins: a second row of the same name would
  // be listed but never made.
  for (const auto& [screenName, make] : tourScreens())
    if (screenName == name) return make();
  return nullptr;
}

std::vector<std::string> tourScreenNames() {
  std::vector<std::string> names;
  for (const auto& entry : tourScreens()) names.push_back(entry.first);
  return names;
}

}  // namespace nuvrel::app
