/*
 * Checks the drop-down list at two levels: the filter on plain lists without a view, then a tap on
 * a simulated screen. The second test rebuilds the nesting the tap handler climbs, list in
 * container in menu, because without both levels nothing would be removed.
 */
#include "member/address/kvr_area_view_controller.h"

#include "core/ui/controllers/base_view_controller.h"
#include "services/member/community_notifications.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace drop_down_screens {
// An empty page that gives the harness a root to show beneath the menu.
class HomeScreen : public BaseViewController {};
}  // namespace drop_down_screens

namespace {

// Fills only what these tests need: the name is filtered and shown, and the id tells records with
// equal names apart.
std::shared_ptr<AreaGroup> named(const std::string& id, const std::string& name) {
  auto record = std::make_shared<AreaGroup>();
  record->areaId = id;
  record->areaName = name;
  return record;
}

TEST(KVRAreaList, LeavesOutOnlyTheFirstCommunityNamedLikeTheTitle) {
  auto list = std::make_shared<KVRAreaViewController>();
  list->setCurrentAreaName("翠湖苑");
  // Two records share the title's name, so the surviving id 103 proves that the first match, 102,
  // was the one erased.
  GlobalUtils::AreaGroupList given = {named("101", "锦绣花园"), named("102", "翠湖苑"), named("103", "翠湖苑")};
  list->setAreaArr(given);
  ASSERT_EQ(list->areaArr.size(), 2u);
  EXPECT_EQ(list->areaArr[0]->areaId.text(), "101");
  EXPECT_EQ(list->areaArr[1]->areaId.text(), "103");
  // The list handed in is changed too.
  EXPECT_EQ(given.size(), 2u);

  // With a name that no record has, the search reaches the end and nothing is erased.
  auto none = std::make_shared<KVRAreaViewController>();
  none->setCurrentAreaName("别处");
  GlobalUtils::AreaGroupList all = {named("101", "锦绣花园")};
  none->setAreaArr(all);
  EXPECT_EQ(none->areaArr.size(), 1u);
}

TEST(KVRAreaList, ATapAnnouncesTheCommunityAndTakesTheMenuAwayAtOnce) {
  sim::ScreenFixture f;
  auto& h = f.harness();
  auto root = std::make_shared<drop_down_screens::HomeScreen>();
  h.show(root);
  h.runPending();
  auto list = std::make_shared<KVRAreaViewController>();
  list->setCurrentAreaName("锦绣花园");
  GlobalUtils::AreaGroupList areas = {named("101", "锦绣花园"), named("102", "翠湖苑"), named("103", "阳光花园")};
  list->setAreaArr(areas);
  // The home page's menu: the list in a container in the menu, over the window.
  auto menu = std::make_shared<ui::View>(ui::Rect{0, 64, 375, 603});
  auto container = std::make_shared<ui::View>(ui::Rect{47, 0, 280, 88});
  // The filter leaves two of the three communities, and two rows of 44 make the height of 88.
  list->view()->setFrame({0, 0, 280, 88});
  container->addSubview(list->view());
  menu->addSubview(container);
  h.window()->addSubview(menu);
  h.runPending();
  EXPECT_TRUE(h.findText("翠湖苑"));
  EXPECT_FALSE(h.findText("锦绣花园"));

  ASSERT_TRUE(h.findText("阳光花园"));
  // This community is at index 2 in the original list but in row 1 after the filter. Getting id
  // 103 back shows that the row is looked up in the filtered list.
  h.tap("阳光花园");
  auto posted = h.posted(KVRAreaDidChangeNotification);
  ASSERT_EQ(posted.size(), 1u);
  const auto* chosen = posted[0].info<std::shared_ptr<AreaGroup>>(KVRAreaKey);
  // Checks the pointer to the entry and the shared pointer inside it before the id is read.
  ASSERT_TRUE(chosen && *chosen);
  EXPECT_EQ((*chosen)->areaId.text(), "103");
  // The menu itself must be gone, not just the list or its container.
  EXPECT_EQ(menu->window(), nullptr);
  EXPECT_EQ(menu->superview(), nullptr);
  // Nothing went to the server and the current community stays.
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace nuvrel
