#pragma once
// The screens the home page opens that live in other subsystems (the member's
// community list and gender check, the lucky draw, coin earning, the coin
// mall and the shopping area); a subsystem includes no other's screens. The
// shell fills these at start-up (shell/main_shell.cpp); screen tests fill the ones they use and clear them
// again. An empty route, or one that makes nothing, opens nothing.
//
// Where the page must set something on the screen it opens, the route gives
// the screen together with a small face declared here.
#include "core/model/ex_sample.h"
#include "core/model/shopping_goods.h"
#include "core/session/global_utils.h"
#include "core/ui/controllers/screen_route.h"
#include "platform/ui/web/web_view.h"

#include <functional>
#include <cstddef>
#include <memory>
#include <string>

namespace nuvrel {

// The lucky-draw screen: the ids of the draw to open.
class LuckyDrawScreen {
 public:
  virtual ~LuckyDrawScreen() = default;
  virtual void setActivityId(std::string activityId) = 0;
  virtual void setCabinetId(std::string cabinetId) = 0;
  virtual void setLuckyDrawId(std::string luckyDrawId) = 0;
};

// The coin-mall good's detail: the good to load.
class CoinGoodDetailScreen {
 public:
  virtual ~CoinGoodDetailScreen() = default;
  virtual void setSample(std::shared_ptr<ExSample> sample) = 0;
};

// A shopping-area good's page: the good and the request of its page.
class ShoppingGoodScreen {
 public:
  virtual ~ShoppingGoodScreen() = default;
  virtual void setShopGood(std::shared_ptr<ShoppingGoods> good) = 0;
  virtual void setRequest(ui::URLRequest request) = 0;
};

struct HomeRoutes {
  // A screen and its face: two pointers to the one new object.
  template <class Face>
  struct Typed {
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<Face> face;
  };

  std::function<Typed<LuckyDrawScreen>()> makeLuckyPan;  // the lucky entrance (lucky)
  ScreenMaker makeSignIn;                                 // the header's sign-in entry (coin earning)
  ScreenMaker makeYunCoin;                                // the coin count (coin earning)
  ScreenMaker makeCoinZone;                               // "更多" of the coin strip (coin mall)
  std::function<Typed<CoinGoodDetailScreen>()> makeCoinGoodDetail;  // a coin good (coin mall)
  ScreenMaker makeMoreShopArea;                                     // "更多" of the shopping strip
  std::function<Typed<ShoppingGoodScreen>()> makeShoppingGoodDetail;  // a shopping good

  // The title's drop-down list of the member's communities but the current
  // one (member), and how many rows it shows.
  struct AreaList {
    std::shared_ptr<ui::ViewController> screen;
    size_t rows = 0;
  };
  std::function<AreaList(const std::string& currentAreaName, GlobalUtils::AreaGroupList areas)> makeAreaList;
  // The member's gender and age check of each appearance (member): asks
  // the server and shows the chooser over `presenter` when nothing is known.
  std::function<void(const std::shared_ptr<ui::ViewController>& presenter)> checkPersonalInfo;
};

// The one set of routes, filled and read on the main thread.
HomeRoutes& homeRoutes();

}  // namespace nuvrel
