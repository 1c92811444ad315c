/*
 * Checks the launch screen on a clock the tests move by hand: the countdown, the skip button, the
 * layout per device and the handling of the advertisement's path. LaunchEnv prepares the settings
 * and show() builds the screen with a counting target behind it. Stored paths, overridden answers
 * and registered images have to be in place before show(), because loading the view already builds
 * the picture and sends the request.
 */
#include "shell/launch_image_transition.h"

#include "core/store/settings_keys.h"
#include "platform/store/settings_store.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/controllers/window.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace {

using platform::Json;
namespace keys = settings_keys;

// Stands in for the login stack; counts how often it came on screen.
class TargetScreen : public ui::ViewController {
 public:
  void viewDidAppear(bool animated) override { ++appearances; }
  int appearances = 0;
};

// The launch screen as start-up sets it up; the harness records the image fetches.
class LaunchEnv {
 public:
  // A stored URL plays the part of an earlier launch: it is in the settings before the screen is
  // built. Without one the environment is a first launch.
  explicit LaunchEnv(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667(),
                     std::optional<std::string> storedUrl = std::nullopt)
      : f(std::move(profile)) {
    if (storedUrl) {
      platform::SettingsStore::standard().setText(keys::kStartAdvImgUrl, *storedUrl);
      platform::SettingsStore::standard().synchronize();
    }
  }

  void show() {
    // The target sits inside a navigation controller as the login screen does, so the modal chain
    // names NavigationController while the appearances are counted on the target itself.
    target = std::make_shared<TargetScreen>();
    loginStack = std::make_shared<ui::NavigationController>(target);
    // Style 2 must come out as cross dissolve on the login stack. The delay of 3.0 is only stored
    // by the screen; the countdown's length comes from kCountdownSeconds.
    launch = std::make_shared<LaunchImageTransition>(loginStack, 2, 3.0);
    f.harness().show(launch);
    f.harness().runPending();
  }
  ui::Harness& h() { return f.harness(); }
  std::string skipTitle() { return launch->skipButton->currentTitle(); }
  std::optional<std::string> storedUrl() {
    return platform::SettingsStore::standard().text(keys::kStartAdvImgUrl);
  }

  sim::ScreenFixture f;
  // Refers into f, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  ui::RecordingImageFetcher& fetcher = f.harness().imageFetcher();
  std::shared_ptr<TargetScreen> target;
  std::shared_ptr<ui::NavigationController> loginStack;
  std::shared_ptr<LaunchImageTransition> launch;
};

TEST(LaunchImageTransitionTest, SkipTitleCountsDownAndTheLoginStackComesOnceAtThreeSeconds) {
  LaunchEnv e;
  e.show();
  std::vector<std::string> titles{e.skipTitle()};
  e.h().advance(1);
  titles.push_back(e.skipTitle());
  e.h().advance(1);
  titles.push_back(e.skipTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"跳过 3", "跳过 2", "跳过 1"}));

  // Two seconds have passed, so this stops at 2.9, where nothing may be presented yet; the 0.1
  // after it reaches 3.0, the end of the count.
  e.h().advance(0.9);
  EXPECT_EQ(e.h().modalChain(), std::vector<std::string>{"LaunchImageTransition"});
  e.h().advance(0.1);
  EXPECT_EQ(e.h().modalChain(), (std::vector<std::string>{"LaunchImageTransition", "NavigationController"}));
  EXPECT_EQ(e.loginStack->modalTransitionStyle, ui::ModalTransitionStyle::CrossDissolve);
  e.h().runPending();
  EXPECT_EQ(e.target->appearances, 1);

  // Later calls present nothing more; the launch screen stays the root.
  e.launch->timerFireMethod();
  e.h().advance(5);
  EXPECT_EQ(e.target->appearances, 1);
  EXPECT_EQ(e.h().window()->rootViewController(), e.launch);
}

TEST(LaunchImageTransitionTest, ATapInTheFirstSecondPresentsOnceAndTheCountdownAddsNothing) {
  LaunchEnv e;
  e.show();
  e.h().advance(1);
  // The tap comes at one second, with two still to run on the button.
  ASSERT_TRUE(e.h().tap(e.launch->skipButton));
  e.h().runPending();
  EXPECT_EQ(e.h().modalChain(), (std::vector<std::string>{"LaunchImageTransition", "NavigationController"}));
  EXPECT_EQ(e.target->appearances, 1);
  // This passes the moment the count would have ended, at three seconds, so a second presentation
  // would show up in the numbers below.
  e.h().advance(5);
  EXPECT_EQ(e.target->appearances, 1);
  EXPECT_EQ(e.h().modalChain().size(), 2u);
}

TEST(LaunchImageTransitionTest, LayoutFollowsTheScreen) {
  struct Case {
    platform::DeviceProfile device;
    const char* picture;
    double advHeight;
  };
  // A screen as wide as the 414-point phone but 812 high, to check a height that none of the
  // ready-made profiles used here has.
  platform::DeviceProfile tallPhone = platform::DeviceProfile::phone414x736();
  tallPhone.height = 812;
  // The pictures are named by pixel size: 375 by 667 points at two pixels each gives 750-1334, and
  // 414 by 812 at three gives 1242-2436. On the tablet and the tall phone the advertisement's area
  // has no height, yet it keeps the full width.
  const Case cases[] = {
      {platform::DeviceProfile::phone320x480(), "640-960", 371},
      {platform::DeviceProfile::phone320x568(), "640-1136", 459},
      {platform::DeviceProfile::phone375x667(), "750-1334", 538},
      {platform::DeviceProfile::phone414x736(), "1242-2208", 594},
      {platform::DeviceProfile::tablet768x1024(), "1536-2048", 0},
      {tallPhone, "1242-2436", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    LaunchEnv e(c.device);
    // Registered under the expected name only, so a screen that asked for another size's picture
    // would fail the name check below.
    ui::Image::registerNamed(c.picture, {c.device.width, c.device.height}, c.device.scale);
    e.show();
    auto& adv = *e.launch->advImgView;
    EXPECT_EQ(adv.frame(), (ui::Rect{0, 0, c.device.width, c.advHeight}));
    EXPECT_EQ(adv.backgroundColor(), ui::Color::white());
    // The advertisement lies inside the launch picture's view, so its superview leads to the
    // picture, which must fill the screen.
    auto* picture = dynamic_cast<ui::ImageView*>(adv.superview());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->image());
    EXPECT_EQ(picture->image()->name(), c.picture);
    EXPECT_EQ(picture->frame(), (ui::Rect{0, 0, c.device.width, c.device.height}));
    EXPECT_EQ(e.launch->skipButton->frame(), (ui::Rect{c.device.width - 100, 20, 80, 32}));
    EXPECT_EQ(e.launch->skipButton->backgroundColor(), ui::Color::black().withAlpha(0.7));
    EXPECT_EQ(e.launch->skipButton->layer().cornerRadius, 5);
  }
}

TEST(LaunchImageTransitionTest, StoredPictureLoadsAtOnceAndAReplyReplacesIt) {
  LaunchEnv e(platform::DeviceProfile::phone375x667(), "/upload/start/old.png");
  e.show();
  const std::string base = "http://127.0.0.1:18080/nuvrel";
  ASSERT_FALSE(e.fetcher.requested().empty());
  // The first fetch is the stored picture, requested while the screen is built and before any
  // reply has come.
  EXPECT_EQ(e.fetcher.requested()[0], base + "/upload/start/old.png");

  e.h().advance(0.5);
  EXPECT_EQ(e.f.calls(operation::startAdvert).size(), 1u);
  EXPECT_EQ(e.storedUrl(), std::optional<std::string>("/upload/start/375x667.png"));
  // A second store opened on the same file must read the new path as well, which proves that it
  // was written out and not just held in memory.
  EXPECT_EQ(platform::SettingsStore(platform::SettingsStore::standardFile()).text(keys::kStartAdvImgUrl),
            std::optional<std::string>("/upload/start/375x667.png"));
  EXPECT_EQ(e.fetcher.requested().back(), base + "/upload/start/375x667.png");
}

TEST(LaunchImageTransitionTest, RefreshRepliesOfEveryKind) {
  struct Case {
    const char* name;
    sim::Answer answer;
    std::optional<std::string> stored;
    size_t fetches;
  };
  // The fetch count includes the stored picture, which makes one in every case; only a reply with
  // a new path adds a second. A refusal and a lost answer leave the old path alone, while a
  // success without a picture removes it.
  const Case cases[] = {
      {"refused", sim::Answer::refuse("分辨率不支持"), "/upload/start/old.png", 1},
      {"lost", sim::Answer::none(), "/upload/start/old.png", 1},
      {"no picture", sim::Answer::ok(), std::nullopt, 1},
      {"new picture", sim::Answer::ok(Json{{"picUrl", "/upload/start/new.png"}}), "/upload/start/new.png", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchEnv e(platform::DeviceProfile::phone375x667(), "/upload/start/old.png");
    e.f.override(operation::startAdvert, c.answer);
    e.show();
    // Eleven seconds go well past the three of the countdown, so the target must have appeared
    // whatever became of the request.
    e.h().advance(11);
    EXPECT_EQ(e.storedUrl(), c.stored);
    EXPECT_EQ(e.fetcher.requested().size(), c.fetches);
    // The countdown ran all the same.
    EXPECT_EQ(e.target->appearances, 1);
  }
}

TEST(LaunchImageTransitionTest, FirstLaunchShowsAWhiteAreaUntilThePictureArrives) {
  LaunchEnv e;
  // The answer is held back for a second, so the checks after show() see the screen before any
  // path is known.
  e.f.override(operation::startAdvert, sim::Answer::ok(Json{{"picUrl", "/upload/start/375x667.png"}}).after(1));
  e.show();
  EXPECT_TRUE(e.fetcher.requested().empty());
  EXPECT_FALSE(e.launch->advImgView->image());
  ASSERT_TRUE(e.f.shot("launch.png", 2));
  EXPECT_GT(std::filesystem::file_size(e.f.shotPath("launch.png")), 1000u);
  // Until the picture arrives the advertisement's area is white.
  EXPECT_EQ(e.f.colourAt({20, 100}), ui::Color::white());
  // Long enough for the delayed answer, but still inside the three-second count, so the launch
  // screen is the one that loads the picture.
  e.h().advance(1.5);
  EXPECT_EQ(e.fetcher.requested(), std::vector<std::string>{"http://127.0.0.1:18080/nuvrel/upload/start/375x667.png"});
}

}  // namespace
}  // namespace nuvrel
