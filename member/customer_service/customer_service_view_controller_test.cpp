/*
 * Drives the customer-service screen inside a simulated app and reads the outcome from its labels,
 * the recorded calls and the recorded URL openings. The fixture logs the demo member in first, and
 * visit() then pushes a fresh screen onto one shared stack, so a later visit in the same test can
 * meet what an earlier one left behind, such as stored help texts. An override must be in place
 * before visit(), because the visit itself sends the help request. The narrow-screen test stands
 * apart with its own fixture, since it needs another device.
 */
#include "member/customer_service/customer_service_view_controller.h"

#include "core/ui/controllers/base_navigation_controller.h"
#include "platform/kits/recording_kits.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

class CustomerServiceTest : public sim::ScreenTest {
 protected:
  CustomerServiceTest() { f.loginDemoMember(); }

  // A new screen pushed from the Me screen, as each visit makes one.
  std::shared_ptr<CustomerServiceViewController> visit() {
    // The first visit builds the stack; later ones pop to its root and push a new screen, whose
    // isLoadSuccess starts afresh. Both ways let 11 seconds pass, enough for a lost exchange to
    // end in its toast.
    if (!nav) {
      screen = push(std::make_shared<CustomerServiceViewController>(), 11);
      nav = f.stack();
      return screen;
    }
    nav->popToRootViewController(false);
    screen = std::make_shared<CustomerServiceViewController>();
    nav->pushViewController(screen, false);
    h().advance(11);
    return screen;
  }
  size_t reports951() {
    size_t n = 0;
    // Adds 1 or 0 per recorded call, so user actions with another code do not count.
    for (auto& call : f.calls(operation::userAction))
      n += call.param("code") == CustomerServiceViewController::kCallAction;
    return n;
  }

  platform::kits::RecordingKits& kits = f.kits();
  std::shared_ptr<BaseNavigationController> nav;
  std::shared_ptr<CustomerServiceViewController> screen;
};

TEST_F(CustomerServiceTest, LoadsTheHelpTextsAndDialsTheCleanedNumberFromTheSheet) {
  f.override(operation::customerHelp, [](const sim::Call&, sim::State& state) {
    // Works on a copy with just the number changed, so the remaining texts checked below are the
    // simulated server's own.
    Json help = state.data["help"];
    help["tel"] = "400-820-1234;ext=9 转";
    return sim::Answer::ok(help);
  });
  visit();
  auto calls = f.calls(operation::customerHelp);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].params, Json::object());
  EXPECT_EQ(screen->title(), "我的客服");
  EXPECT_EQ(screen->middleTitle->text(), "客服热线（每天 9:00-21:00）");
  EXPECT_EQ(screen->wxHelpTitle->text(), "关注公众号，随时在线咨询");
  EXPECT_EQ(screen->joinContentTitle->text(), "商家入驻请拨打热线");
  EXPECT_EQ(screen->bigCustomContentTitle->text(), "大客户合作请留言");
  EXPECT_EQ(screen->joinContentTitle->font().size, 14);

  // The WeChat line: the lead-in in grey, exactly the account in blue.
  auto line = screen->wxTitle->attributedText();
  EXPECT_EQ(line.string(), "微信公众号：小区生活服务");
  // The lead-in with its colon fills indices 0 to 5 and the account name starts at 6, so 5 and 6
  // pin both sides of the colour change.
  auto leadAttributes = line.attributesAt(0);
  auto accountAttributes = line.attributesAt(6);
  auto lastLead = line.attributesAt(5);
  EXPECT_EQ(leadAttributes.foregroundColor, ui::Color::rgb(86, 89, 89));
  EXPECT_EQ(lastLead.foregroundColor, ui::Color::rgb(86, 89, 89));
  EXPECT_EQ(accountAttributes.foregroundColor, ui::Color::rgb(0, 126, 190));

  ASSERT_TRUE(h().tap(screen->phoneButton));
  h().advance(1);
  // Counted before a sheet button is picked: the report belongs to the tap, not to the dialling.
  EXPECT_EQ(reports951(), 1u);
  ASSERT_TRUE(screen->alertCtl);
  EXPECT_EQ(screen->alertCtl->title(), "拨打电话");
  EXPECT_TRUE(h().pickAlertAction("400-820-1234;ext=9 转"));
  h().advance(1);
  // Digits and hyphens stay while ";ext=", the space and 转 drop out, which puts the extension's 9
  // right behind 1234. The sheet still offered the raw text.
  EXPECT_EQ(kits.urlOpener->opened(), (std::vector<std::string>{"tel:400-820-12349"}));

  // Cancel only closes; every tap reports again.
  ASSERT_TRUE(h().tap(screen->phoneButton));
  h().advance(1);
  EXPECT_TRUE(h().pickAlertAction("取消"));
  h().advance(1);
  EXPECT_EQ(reports951(), 2u);
  EXPECT_EQ(kits.urlOpener->opened().size(), 1u);

  // Appearing again after a success asks nothing.
  screen->viewWillAppear(false);
  h().advance(1);
  EXPECT_EQ(f.calls(operation::customerHelp).size(), 1u);
}

TEST_F(CustomerServiceTest, OfflineTheCachedTextsShowAndAFailureWithoutOneToastsAndAsksAgain) {
  // Nothing has been stored yet, so the lost exchange has no texts to fall back on.
  f.override(operation::customerHelp, sim::Answer::none());
  visit();
  EXPECT_TRUE(h().findText("网络有点忙,请稍后重试"));
  EXPECT_FALSE(screen->isLoadSuccess);
  // isLoadSuccess is still false, so appearing again sends a second request.
  screen->viewWillAppear(false);
  h().advance(11);
  EXPECT_EQ(f.calls(operation::customerHelp).size(), 2u);

  // One successful visit fills the cache ...
  f.override(operation::customerHelp,
             [](const sim::Call&, sim::State& state) { return sim::Answer::ok(state.data["help"]); });
  visit();
  ASSERT_TRUE(screen->isLoadSuccess);
  // ... which answers a later visit whose exchange fails.
  f.override(operation::customerHelp, sim::Answer::none());
  visit();
  // A stored reply counts as a success, although this exchange was lost.
  EXPECT_TRUE(screen->isLoadSuccess);
  EXPECT_EQ(screen->middleTitle->text(), "客服热线（每天 9:00-21:00）");
  EXPECT_EQ(screen->phoneButton->currentTitle(), "400-820-1234");

  // A refusal is no success: the next appearance asks again.
  f.override(operation::customerHelp, sim::Answer::refuse("暂停服务"));
  // The stored texts exist by now, yet a refusal is an answer of its own and they do not turn it
  // into a success.
  visit();
  EXPECT_FALSE(screen->isLoadSuccess);
}

TEST_F(CustomerServiceTest, NoNumberToastsButTheTapIsStillReported) {
  // The reply is accepted but carries a null number, so there is something to show and nothing to
  // dial.
  f.override(operation::customerHelp, sim::Answer::ok(Json{{"telContent", "热线"}, {"tel", nullptr}}));
  visit();
  ASSERT_TRUE(h().tap(screen->phoneButton));
  h().advance(1);
  EXPECT_EQ(reports951(), 1u);
  EXPECT_TRUE(h().findText("没有获取到号码。请稍后重试"));
  EXPECT_FALSE(screen->alertCtl);
  EXPECT_TRUE(kits.urlOpener->opened().empty());
}

TEST_F(CustomerServiceTest, LeavingShowsTheNavigationBarAgainBehindAFade) {
  visit();
  // Hidden by hand, so that leaving has something to undo.
  nav->setNavigationBarHidden(true, false);
  nav->popViewController(false);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  // The fade is attached as soon as the screen is popped and has run out 0.2 seconds later.
  EXPECT_EQ(nav->navigationBar().layer().animationKeys().size(), 1u);
  h().advance(0.2);
  EXPECT_TRUE(nav->navigationBar().layer().animationKeys().empty());
}

TEST(CustomerServiceNarrowTest, The320WideScreenUsesSmallerSideLinesAndRenders) {
  sim::ScreenFixture f(platform::DeviceProfile::phone320x568());
  f.loginDemoMember();
  auto nav = f.showStack(std::make_shared<sim::RootScreen>());
  auto screen = std::make_shared<CustomerServiceViewController>();
  nav->pushViewController(screen, false);
  f.harness().advance(1);
  // 12 here, against 14 on the fixture's default device.
  EXPECT_EQ(screen->joinContentTitle->font().size, 12);
  EXPECT_EQ(screen->bigCustomContentTitle->font().size, 12);
  EXPECT_TRUE(f.shot("customer-service.png", 2));
  EXPECT_TRUE(f.shows(CustomerServiceViewController::kTitle));
  EXPECT_TRUE(ui::Harness::isShown(*screen->joinContentTitle));
  EXPECT_FALSE(screen->joinContentTitle->text().empty());
}

}  // namespace
}  // namespace nuvrel
