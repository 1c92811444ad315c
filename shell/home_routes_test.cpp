// The member's screens the home page reaches through the routes the shell
// fills: the community drop-down (a tap on a row makes it current) and the
// gender and age check, and home's sample detail as the lucky draw opens it.
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "home/page/kvr_home_view_controller.h"
#include "home/routes.h"
#include "home/sample/sample_deatil_controller.h"
#include "lucky/routes.h"
#include "member/personal/personal_info_helper.h"
#include "platform/base/notification_center.h"
#include "platform/store/settings_store.h"
#include "platform/ui/lists/table_view.h"
#include "shell/main_shell.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Gives each test a logged-in demo member and the shell's routes, since the home page gets its
// drop-down and its gender and age check through homeRoutes().
class HomeRoutesTest : public ::testing::Test {
 protected:
  HomeRoutesTest() {
    f.useAssetImages();
    f.loginDemoMember();
    installMainShell();
  }
  // The route tables outlive a test, so they are emptied here; otherwise the next test would start
  // with these makers. The fixture f still exists at this point, as members go after the
  // destructor body.
  ~HomeRoutesTest() override { uninstallMainShell(); }

  std::shared_ptr<KVRHomeViewController> open() {
    auto page = std::make_shared<KVRHomeViewController>();
    f.showStack(page);
    f.harness().advance(1);
    return page;
  }

  sim::ScreenFixture f;
};

// Two communities: the list leaves out the current one.
TEST_F(HomeRoutesTest, TheDropDownListsTheOtherCommunitiesOneRowEach) {
  // A saved gender and age segment keep the chooser from covering the page.
  PersonalInfoHelper::saveGender("1");
  PersonalInfoHelper::saveAgeSegment("2");
  auto page = open();
  page->dropdownMenuDidClick();
  f.harness().advance(0.5);
  auto row = f.harness().findText("翠湖苑");
  ASSERT_TRUE(row);
  // Climbs from the label to the table around it; without one the loop ends on null and the
  // assertion below fails.
  ui::View* table = row.get();
  while (table && !dynamic_cast<ui::TableView*>(table)) table = table->superview();
  ASSERT_TRUE(table);
  // Of two communities one is left to choose, so the table is a single 44-point row high.
  EXPECT_EQ(table->frame().size, (ui::Size{280, 44}));
}

TEST_F(HomeRoutesTest, TheDropDownChangesTheCommunity) {
  PersonalInfoHelper::saveGender("1");
  PersonalInfoHelper::saveAgeSegment("2");
  auto page = open();
  page->dropdownMenuDidClick();
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows("翠湖苑"));
  auto chosen = f.harness().findText("翠湖苑");
  ASSERT_TRUE(chosen);
  // Earlier notifications are dropped, so the one read below was posted after the tap.
  platform::NotificationCenter::defaultCenter().clearPosted();
  f.harness().tap(chosen);
  f.harness().advance(1);
  EXPECT_EQ(page->titleViewBtn->titleForState(ui::kControlStateNormal).value_or(""), "翠湖苑");
  EXPECT_EQ(f.harness().posted("updateTabBarView").back().objectText(), "0");
  // The newest request of each kind must carry 102, the id of 翠湖苑: the page has asked again for
  // the chosen community.
  EXPECT_EQ(f.calls(operation::willRobList).back().params["areaId"], "102");
  EXPECT_EQ(f.calls(operation::luckyDrawEntrance).back().params["areaId"], "102");
  EXPECT_EQ(GlobalUtils::getInstance().getCurrAreaGroup()->areaName.text(), "翠湖苑");
  EXPECT_EQ(GlobalUtils::getInstance().getAreaGroupArray().front()->areaName.text(), "锦绣花园");
  EXPECT_TRUE(page->nextReleaseSamples.empty());
  EXPECT_FALSE(page->luckyView->enabled);  // 102 has no draw: the planned tag

  // The title stays on another appearance; the drop-down lists the other one.
  page->viewWillAppear(false);
  EXPECT_EQ(page->titleViewBtn->titleForState(ui::kControlStateNormal).value_or(""), "翠湖苑");
  page->dropdownMenuDidClick();
  f.harness().advance(0.5);
  auto other = f.harness().findText("锦绣花园");
  ASSERT_TRUE(other);
  // The match has to be a row of the list, not the title button's own label.
  EXPECT_NE(other.get(), page->titleViewBtn->titleLabel().get());
}

TEST_F(HomeRoutesTest, AppearingWithoutAKnownGenderShowsTheChooserOverThePage) {
  platform::SettingsStore::standard().remove(*PersonalInfoHelper::getGenderKey());
  // The reply has a nickname but no gender, so it cannot fill the gap left by the removed setting.
  f.override(operation::personalInfo, sim::Answer::ok(Json{{"nickName", "小林"}}));
  auto page = open();
  EXPECT_GE(f.calls(operation::personalInfo).size(), 1u);
  // Either form of the chooser counts: a presented controller or a gender label on the screen.
  EXPECT_TRUE(page->presentedViewController() || f.harness().findText("男", true) || f.harness().findText("女", true));
}

TEST_F(HomeRoutesTest, TheLuckyDrawOpensHomesSampleDetailWithItsIds) {
  ASSERT_TRUE(luckyRoutes().makeSampleDetail);
  auto detail = std::dynamic_pointer_cast<SampleDeatilController>(luckyRoutes().makeSampleDetail("2006", "520"));
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->sampleId, "2006");
  EXPECT_EQ(detail->calculateActivityId, "520");
}

}  // namespace
}  // namespace nuvrel
