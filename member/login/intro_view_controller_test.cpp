/*
 * Shows the introduction as the window's root, drags across it and reads back the intro view, the
 * root's stack and the painted picture. The fixture's constructor shows the screen and lets it
 * settle, so a TEST_F begins with the intro already up. The picture's name is tested apart from
 * that, by switching device profiles without a screen.
 */
#include "member/login/intro_view_controller.h"

#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

class IntroViewControllerTest : public sim::ScreenTest {
 protected:
  explicit IntroViewControllerTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667())
      : ScreenTest(profile) {
    // The resource folder is shared by the whole process, so the old one is saved here and put
    // back by the destructor. The new one has to be set before the screen is shown, which looks
    // its picture up by name.
    previous = ui::Image::resourceFolder();
    ui::Image::setResourceFolder(sim::ScreenFixture::assetsFolder());
    f.harness().show(screen);
    settle();
  }
  ~IntroViewControllerTest() override { ui::Image::setResourceFolder(previous); }
  void settle() {
    f.harness().runPending();
    f.harness().advance(1);
  }
  std::vector<std::string> rootStack() {
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(h().window()->rootViewController());
    // Empty while the root is something other than a navigation stack, such as the intro screen
    // itself.
    return nav ? ui::Harness::navigationStack(*nav) : std::vector<std::string>{};
  }

  std::string previous;
  // Its initialiser runs before the constructor's body, which already shows it.
  std::shared_ptr<IntroViewController> screen = std::make_shared<IntroViewController>();
};

TEST_F(IntroViewControllerTest, ShowsOnePageWithoutSkipAndScrollingPastItLeadsToLogin) {
  auto intro = h().find<ui::IntroView>();
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro, screen->introView);
  ASSERT_EQ(intro->pages().size(), 1u);
  ASSERT_TRUE(intro->pages()[0].bgImage);
  EXPECT_EQ(intro->pages()[0].bgImage->name(), "1-667");
  EXPECT_FALSE(intro->skipButton());
  EXPECT_EQ(intro->alpha(), 1);  // at once, no fade-in
  EXPECT_EQ(ui::Harness::frameInWindow(*intro), (ui::Rect{0, 0, 375, 667}));

  // Appearing again does not stack a second intro.
  screen->viewDidAppear(false);
  EXPECT_EQ(h().findClass("IntroView").size(), 1u);

  // A short drag that rests before letting go springs back: the intro stays.
  h().drag(*intro, -50, 0);
  settle();
  EXPECT_FALSE(intro->finished());
  EXPECT_EQ(h().window()->rootViewController(), screen);

  // 330 of the 375 points carry the single page away, where the 50 above did not.
  h().drag(*intro, -330, 0);
  settle();
  EXPECT_TRUE(intro->finished());
  EXPECT_EQ(rootStack(), std::vector<std::string>{"LoginViewController"});
  EXPECT_FALSE(h().find<ui::IntroView>());
}

TEST(IntroImageNameTest, FollowsTheScreenHeightInPoints) {
  const std::pair<platform::DeviceProfile, const char*> cases[] = {
      {platform::DeviceProfile::phone320x480(), "1-480"},
      {platform::DeviceProfile::phone320x568(), "1-568"},
      {platform::DeviceProfile::phone414x736(), "1-736"},
      {platform::DeviceProfile::tablet768x1024(), "1-1024"},
  };
  for (const auto& [profile, name] : cases) {
    // Holds for one turn of the loop, so the profiles do not mix.
    platform::ScopedDeviceProfile scoped(profile);
    EXPECT_EQ(IntroViewController::introImageName(), name);
  }
}

// Paints the introduction: the page's picture fills the screen (blue at the
// top), and the PNG is kept under NUVREL_SHOTS.
TEST_F(IntroViewControllerTest, Renders) {
  EXPECT_TRUE(f.shot("intro.png", 2));
  const ui::Color top = f.colourAt({187, 10});
  // The margin of 0.2 rules out grey and white, where blue and red are about equal.
  EXPECT_GT(top.b, top.r + 0.2);
}

}  // namespace
}  // namespace nuvrel
