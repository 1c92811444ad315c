/*
 * Runs the login flow from a bare screen against a simulated server, once with the screen
 * destroyed on the way and once to see what its steps find. Both tests loop over two cases with a
 * new fixture per turn, so calls recorded in one turn do not count in the next. The outcome is
 * read from those calls, the shells made and what the steps wrote down.
 */
#include "member/login/login_flow.h"

#include "core/net/operations.h"
#include "core/ui/controllers/tab_shell.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/window.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// Adds nothing, so what the tests see comes from the flow and the base screen alone.
class FlowScreen : public BaseViewController {};

// A screen that leaves while one of the two requests is on its way: the
// answer that comes back finds nobody, so nothing further is asked and no
// shell is made.
TEST(LoginFlowTest, ScreenGoneWhileARequestIsOnItsWayEndsTheFlow) {
  for (bool goneBeforeCommunities : {false, true}) {
    SCOPED_TRACE(goneBeforeCommunities ? "gone before the communities" : "gone before the login");
    sim::ScreenFixture f;
    int shellsMade = 0;
    setTabShellMaker([&] {
      ++shellsMade;
      return std::make_shared<ui::TabBarController>();
    });
    auto screen = std::make_shared<FlowScreen>();
    // Watches without owning. Once leave() drops the test's strong pointer, a flow that held the
    // screen would keep this from expiring.
    std::weak_ptr<FlowScreen> watched = screen;
    auto leave = [&] { screen.reset(); };
    if (goneBeforeCommunities) {
      // Leaves while the server is answering: the second request has been sent, but its reply has
      // not reached the flow.
      f.override(operation::memberCommunities, [&](const sim::Call&, sim::State&) {
        leave();
        return sim::Answer::ok(platform::Json::array());
      });
    }
    // Not in a window, which would keep it.
    screen->view();

    bool failed = false;
    login_flow::Steps steps;
    steps.fail = [&](BaseViewController&, const std::string&) { failed = true; };
    login_flow::logIn(*screen, sim::kDemoPhone, sim::kDemoPassword, std::move(steps));
    // The clock has not moved since logIn returned, so the login's reply is still to come.
    if (!goneBeforeCommunities) leave();
    f.harness().advance(2);

    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(f.calls(operation::login).size(), 1u);
    EXPECT_EQ(f.calls(operation::memberCommunities).size(), goneBeforeCommunities ? 1u : 0u);
    EXPECT_EQ(shellsMade, 0);
    EXPECT_FALSE(failed);
    // The maker refers to shellsMade, which ends with this turn, so it must not stay installed.
    setTabShellMaker(nullptr);
  }
}

// Each step's indicator is gone when the screen's own step runs, which gets
// the screen the flow started from.
TEST(LoginFlowTest, StepsRunOnTheScreenWithTheIndicatorHidden) {
  for (bool refuseCommunities : {false, true}) {
    SCOPED_TRACE(refuseCommunities ? "communities refused" : "accepted");
    sim::ScreenFixture f;
    if (refuseCommunities) f.override(operation::memberCommunities, sim::Answer::refuse("会员不存在"));
    auto screen = std::make_shared<FlowScreen>();
    f.harness().show(screen);

    std::vector<std::string> seen;
    login_flow::Steps steps;
    steps.present = [&](BaseViewController& s) {
      // One string holds which screen was passed, whether it takes touches and which step ran;
      // blocked touches are the sign that the indicator is showing.
      seen.push_back(std::string(&s == screen.get() ? "this screen" : "another") +
                     (s.view()->isUserInteractionEnabled() ? " free" : " busy") + " present");
    };
    steps.fail = [&](BaseViewController& s, const std::string& message) {
      seen.push_back(std::string(&s == screen.get() ? "this screen" : "another") +
                     (s.view()->isUserInteractionEnabled() ? " free" : " busy") + " fail " + message);
    };
    login_flow::logIn(*screen, sim::kDemoPhone, sim::kDemoPassword, std::move(steps));
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled()) << "the indicator shows while logging in";
    f.harness().advance(2);

    // Comparing the whole list also proves that a single step ran, and ran once.
    EXPECT_EQ(seen, std::vector<std::string>{refuseCommunities ? "this screen free fail 会员不存在"
                                                               : "this screen free present"});
    // Asked in both cases, because the refusal meets the second request, after the login was
    // accepted.
    EXPECT_EQ(f.calls(operation::memberCommunities).size(), 1u);
  }
}

}  // namespace
}  // namespace nuvrel
