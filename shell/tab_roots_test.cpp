// The five tab roots on the smallest phone: scrolled to its end, each list
// shows its last row whole above the shell's tab view.
#include "core/ui/controllers/tab_shell.h"
#include "member/personal/personal_info_helper.h"
#include "platform/testing/look_check.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/scroll_view.h"
#include "shell/main_shell.h"
#include "shell/main_view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvrel {
namespace {

struct TabCase {
  int tab;
  const char* lastRow;  // a text of the tab's last row
};

class TabRootsTest : public sim::ScreenTest, public ::testing::WithParamInterface<TabCase> {
 protected:
  TabRootsTest() : sim::ScreenTest(platform::DeviceProfile::phone320x480()) {}

  void SetUp() override {
    installMainShell();
    f.loginDemoMember();
    // The home tab asks for the gender and age band when none is stored.
    PersonalInfoHelper::saveGender("1");
    PersonalInfoHelper::saveAgeSegment("2");
    auto login = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    h().show(login);
    shell = std::dynamic_pointer_cast<MainViewController>(makeTabShell());
    shell->initViewControllers();
    login->presentViewController(shell, false);
    h().advance(2);
  }

  // The tab's page: the tallest scroll view shown that scrolls (the earn
  // tab's cards fit a bigger screen, so there any will do).
  std::shared_ptr<ui::ScrollView> page() {
    std::shared_ptr<ui::ScrollView> tallest;
    for (auto& v : h().findAll([](const ui::View& v) { return dynamic_cast<const ui::ScrollView*>(&v) != nullptr; })) {
      auto list = std::static_pointer_cast<ui::ScrollView>(v);
      if (!list->isScrollEnabled()) continue;
      if (!tallest || list->bounds().height() > tallest->bounds().height()) tallest = list;
    }
    return tallest;
  }

  std::shared_ptr<MainViewController> shell;
};

TEST_P(TabRootsTest, ScrolledToItsEndTheListShowsItsLastRowAboveTheTabView) {
  const TabCase& c = GetParam();
  const double barTop = ui::Harness::frameInWindow(*shell->tabbarView).y();
  ASSERT_DOUBLE_EQ(barTop, 480 - kTabViewHeight);
  ASSERT_TRUE(h().tap(shell->tabbarButtons[static_cast<size_t>(c.tab)]));
  h().advance(2);
  auto list = page();
  ASSERT_TRUE(list);
  // Twice: the first scroll may bring rows that lengthen the page.
  for (int i = 0; i < 2; ++i) {
    list->setContentOffset(list->maximumContentOffset());
    h().advance(0.5);
  }
  auto row = h().findText(c.lastRow);
  ASSERT_TRUE(row);
  EXPECT_LE(ui::Harness::frameInWindow(*row).maxY(), barTop);
  // The row's button too, where it has one, and anything else of the list.
  for (const ui::LookFinding& finding : ui::checkScreenLook())
    if (finding.kind == ui::LookFinding::Kind::UnderBar) ADD_FAILURE() << ui::describe(finding);
}

const TabCase kTabs[] = {
    {0, "洗衣凝珠 52颗"},
    {1, "去邀请"},
    {MainViewController::kDownstairsTab, "体验装湿巾"},
    {3, "电梯年检安排：1至3号楼下周二进行"},
    {MainViewController::kMeTab, "联系客服"},
};

std::string tabName(const ::testing::TestParamInfo<TabCase>& info) {
  const char* names[] = {"Home", "Earn", "Downstairs", "Board", "Me"};
  return names[info.param.tab];
}

INSTANTIATE_TEST_SUITE_P(FiveTabs, TabRootsTest, ::testing::ValuesIn(kTabs), tabName);

}  // namespace
}  // namespace nuvrel
