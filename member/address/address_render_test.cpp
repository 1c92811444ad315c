// Paints the community list, community management in the middle of an
// addition, and the home page's drop-down list, so their look can be checked
// by eye: set NUVREL_SHOTS to keep the PNGs.
#include "core/ui/controllers/base_navigation_controller.h"
#include "member/address/addr_table_view_cell.h"
#include "member/address/address_pickers.h"
#include "member/address/chg_addr_view_controller.h"
#include "member/address/kvr_area_view_controller.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace render_screens {
// A plain white root below the painted screens. The base viewDidLoad runs first, so the title and
// background set here are the ones that stay.
class MeScreen : public BaseViewController {
 public:
  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    setTitle("锦绣花园");
    view()->setBackgroundColor(ui::Color::white());
  }
};
}  // namespace render_screens

namespace {

class AddressRenderTest : public sim::ScreenTest {
 protected:
  AddressRenderTest() {
    // Images and the logged-in member are set up before the first screen is shown, so they are
    // there when it loads.
    f.useAssetImages();
    f.loginDemoMember();
    nav = f.showStack(std::make_shared<render_screens::MeScreen>());
  }

  std::shared_ptr<BaseNavigationController> nav;
};

TEST_F(AddressRenderTest, CommunityList) {
  auto area = std::make_shared<AreaViewController>();
  area->parentCode = "310115";
  nav->pushViewController(area, false);
  f.harness().advance(1);
  shoot("community-list.png", "锦绣花园");
}

TEST_F(AddressRenderTest, ManagementWithAnUnsavedAddition) {
  auto screen = std::make_shared<ChgAddrViewController>();
  nav->pushViewController(screen, false);
  f.harness().advance(1);
  auto& h = f.harness();
  ASSERT_TRUE(h.findText("添加新小区"));
  h.tap("添加新小区");
  h.advance(1);
  // One name per level, from province to community; 上海市 stands twice because province and city
  // share it. Each tap needs the next list loaded, hence the wait in the loop.
  for (const char* name : {"上海市", "上海市", "浦东新区", "杨光花园"}) {
    ASSERT_TRUE(h.findText(name)) << name;
    h.tap(name);
    h.advance(1);
  }
  // Save being shown means that the choice came back from the walk and is still unsaved, which is
  // the state to paint.
  ASSERT_TRUE(screen->isSaveShown());
  // The second row slid open on its delete button.
  auto row = std::dynamic_pointer_cast<AddrTableViewCell>(screen->addrTableView->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(row);
  // Opened without animation, so the picture shows the row in its final position.
  row->showRightUtilityButtonsAnimated(false);
  h.runPending();
  shoot("community-management.png", "杨光花园");
}

TEST_F(AddressRenderTest, DropDownList) {
  auto& h = f.harness();
  auto list = std::make_shared<KVRAreaViewController>();
  list->setCurrentAreaName("锦绣花园");
  // Held by value, so the two groups added below stay out of the session's own list.
  GlobalUtils::AreaGroupList areas = GlobalUtils::getInstance().getAreaGroupArray();
  for (const char* name : {"阳光花园", "1号院"}) {
    auto extra = std::make_shared<AreaGroup>();
    extra->areaName = name;
    areas.push_back(extra);
  }
  list->setAreaArr(areas);
  // Starts at 64 and is 603 high, so it reaches down to 667.
  auto menu = std::make_shared<ui::View>(ui::Rect{0, 64, 375, 603});
  menu->setBackgroundColor(ui::Color::black().withAlpha(0.2));
  auto container = std::make_shared<ui::View>(ui::Rect{47, 0, 280, 44.0 * 3});
  // Same 280 by 132 size as the container (three times 44), so the list fills it exactly.
  list->view()->setFrame({0, 0, 280, 44.0 * 3});
  container->addSubview(list->view());
  menu->addSubview(container);
  h.window()->addSubview(menu);
  h.runPending();
  shoot("community-drop-down.png", "阳光花园");
}

}  // namespace
}  // namespace nuvrel
