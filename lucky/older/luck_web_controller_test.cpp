/*
 * Opens the grand-prize screen for a logged-in demo member and checks both ends of the exchange:
 * the parameters sent, and what the screen does with the answer. Answers that differ from the
 * default are installed before visit(), because loading the view already sends the request. The
 * cases cover a relative address, an absolute one, a refusal, silence and a reply without an
 * address.
 */
#include "lucky/older/luck_web_controller.h"

#include "core/net/operations.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/navigation_item.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace nuvrel {
namespace {

using platform::Json;

class LuckWebControllerTest : public sim::ScreenTest {
 protected:
  LuckWebControllerTest() { f.loginDemoMember(); }

  std::shared_ptr<LuckWebController> visit() {
    screen = std::make_shared<LuckWebController>();
    f.showStack(screen);
    // Half a second of simulated time lets the reply arrive before the test looks at the screen.
    f.harness().advance(0.5);
    return screen;
  }

  std::shared_ptr<LuckWebController> screen;
};

TEST_F(LuckWebControllerTest, AsksForTheCommunitysPageWithTheAreaAloneAndShowsIt) {
  visit();
  auto calls = f.calls(operation::grandPrizePage);
  ASSERT_EQ(calls.size(), 1u);
  // The whole parameter object is compared, so a member field slipping in would fail the test even
  // though a member is logged in.
  EXPECT_EQ(calls[0].params, (Json{{"areaId", "101"}}));
  EXPECT_EQ(screen->title(), "幸运大奖");
  EXPECT_TRUE(f.shows("返回"));
  ASSERT_TRUE(screen->luckWebView);
  // The height is the 667-point screen less the 64 points that loadWebView leaves out.
  EXPECT_EQ(screen->luckWebView->frame(), (ui::Rect{0, 0, 375, 603}));
  EXPECT_EQ(screen->luckWebView->loadingURL(),
            platform::Config::current().apiBase + "/web/lucky/grand.html?areaId=101");
  EXPECT_TRUE(f.shot("luck-web-page.png"));
}

TEST_F(LuckWebControllerTest, AnAbsoluteAddressLoadsAsGivenAndATextStatusOneCounts) {
  f.override(operation::grandPrizePage, sim::Answer::json(Json{
                                            {"status", "1"},
                                            {"errorMsg", ""},
                                            {"data", {{"luckyUrl", "https://pages.example/grand.html"}}},
                                        }));
  visit();
  // Stops the test here if no web view was made, since the next line dereferences it.
  ASSERT_TRUE(screen->luckWebView);
  EXPECT_EQ(screen->luckWebView->loadingURL(), "https://pages.example/grand.html");
}

TEST_F(LuckWebControllerTest, ARefusalToastsAndNoReplyOrNoAddressShowsNothing) {
  struct Case {
    const char* name;
    sim::Answer answer;
    bool toast;
  };
  const Case cases[] = {
      {"refused", sim::Answer::refuse("本小区暂无幸运大奖"), true},
      {"no reply", sim::Answer::none(), false},
      {"no address", sim::Answer::ok(Json{{"other", "x"}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.override(operation::grandPrizePage, c.answer);
    visit();
    EXPECT_EQ(f.shows("本小区暂无幸运大奖"), c.toast);
    f.harness().advance(10);  // past the exchange's timeout
    // The refusal alone leaves an entry in hudArrs; silence and a missing address leave none.
    EXPECT_EQ(screen->hudArrs().size(), c.toast ? 1u : 0u);
    EXPECT_EQ(screen->luckWebView, nullptr);
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());  // the indicator is gone
  }
}

}  // namespace
}  // namespace nuvrel
