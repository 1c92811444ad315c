/*
 * Drives the settings screen inside a simulated app and checks what it shows, sends and stores.
 * Each test builds its own SettingWorld, which logs in the demo member, shows the screen in a
 * navigation controller and lets pending work finish. The tests then work the switch or call the
 * controller directly, run the loop, and look at the visible text, the last call and the stored
 * member data.
 */
#include "member/settings/setting_view_controller.h"

#include "core/session/global_utils.h"
#include "member/personal/person_info_list_cell.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// The fixture is declared first, so it is built before the controllers and destroyed after them.
// The login comes before show(), so the screen first appears with a member in place.
struct SettingWorld {
  sim::ScreenFixture f;
  std::shared_ptr<SettingViewController> screen = std::make_shared<SettingViewController>();
  std::shared_ptr<ui::NavigationController> nav;
  SettingWorld() {
    f.loginDemoMember();
    nav = std::make_shared<ui::NavigationController>(screen);
    f.harness().show(nav);
    f.harness().runPending();
    f.harness().advance(1);
  }
  std::shared_ptr<person_info::SettingListCell> cell() { return f.harness().find<person_info::SettingListCell>(); }
};

// Flips the switch and then flips it back, so both values are sent whatever the starting state
// was.
TEST(SettingViewControllerTest, SwitchSendsStateAndStoresOnSuccess) {
  SettingWorld w;
  auto cell = w.cell();
  ASSERT_TRUE(cell);
  // The row is the personal-information list's switch row: title and note.
  EXPECT_TRUE(w.f.harness().findText("新消息提醒"));
  EXPECT_TRUE(w.f.harness().findText("关闭后将无法接受任何消息"));
  EXPECT_FALSE(w.f.harness().findText("消息推送"));
  const bool was = cell->messageSwitch->isOn();
  for (bool on : {!was, was}) {
    cell->messageSwitch->setOn(on);
    // The event is sent after the new state is set, so whatever handles it finds that state on the
    // switch.
    cell->messageSwitch->sendActionsForControlEvents(ui::kControlEventValueChanged);
    w.f.harness().runPending();
    EXPECT_TRUE(w.f.harness().findText("设置成功"));
    w.f.harness().advance(3);
    auto call = w.f.lastCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->param("pushSwitch"), on ? "1" : "0");
    EXPECT_EQ(call->param("memberId"), "7");
    EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->pushSwitch.intValue(), on ? 1 : 0);
  }
}

TEST(SettingViewControllerTest, RefusalToastsAndKeepsStoredState) {
  SettingWorld w;
  auto ext = std::make_shared<MemberExt>();
  // The stored value starts at 1 and the refused request asks for off, so a wrongly saved answer
  // would show up as 0.
  ext->pushSwitch = platform::Value("1");
  GlobalUtils::getInstance().saveMemberExt(ext);
  w.f.override(operation::pushSwitch, sim::Answer::refuse("推送服务暂停"));
  w.screen->changPushSwitch(false);
  w.f.harness().runPending();
  EXPECT_TRUE(w.f.harness().findText("推送服务暂停"));
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->pushSwitch.intValue(), 1);
  // A default-built reply, with no answer filled in, must give the general network message instead
  // of the service's own text.
  w.screen->loadData(Reply<>{}, false);
  EXPECT_TRUE(w.f.harness().findText("网络繁忙，请稍后重试"));
}

TEST(SettingViewControllerTest, VersionAlerts) {
  struct Case {
    const char* newest;
    std::string title;
    std::vector<std::string> actions;
  };
  // 9.9.9 is newer than the running 3.2.0 and offers two choices; an equal version gets a single
  // button.
  const Case cases[] = {{"9.9.9", "发现新版本9.9.9", {"稍后再说", "立刻去更新"}},
                        {"3.2.0", "当前为最新版本", {"确定"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newest);
    // A new world for each case keeps the first alert from still being presented when the second
    // is checked.
    SettingWorld w;
    Reply<> reply;
    reply.answered = true;
    reply.status.status = "1";
    reply.data = {{"ios", c.newest}, {"iosDescription", "修复问题"}};
    w.screen->loadVersionData(reply);
    w.f.harness().runPending();
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(w.nav->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), c.title);
    std::vector<std::string> titles;
    for (auto& action : alert->actions()) titles.push_back(action->title());
    EXPECT_EQ(titles, c.actions);
  }
}

TEST(SettingViewControllerTest, VersionRowShowsTheRunningVersion) {
  SettingWorld w;
  // Asks the controller for row 0 of section 1 directly, without going through the table.
  auto cell = std::dynamic_pointer_cast<CheckVersionCell>(
      w.screen->cellForRowAtIndexPath(*w.screen->contentView, ui::IndexPath::forRow(0, 1)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->titleLabel->text(), "版本更新");
  EXPECT_EQ(cell->versionMessage->text(), "当前版本3.2.0");
  // The left edge is 375 - 120 = 255 and the width 100, so the text ends at 355, 20 short of the
  // right edge.
  EXPECT_EQ(cell->versionMessage->frame(), (ui::Rect{375 - 120, 0, 100, 44}));
  EXPECT_EQ(cell->selectionStyle, ui::TableViewCellSelectionStyle::None);
}

}  // namespace
}  // namespace nuvrel
