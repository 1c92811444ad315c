/*
 * Checks the fixture's own promises: that changes to shared services do not outlast it, that fake
 * shells record what they are asked, and that pictures land in the right folder with the drawn
 * colours. The first test dirties the services inside a scope, checks after that scope what the
 * destructor undid, then builds a second fixture for the rest. The other two work within one
 * fixture.
 */
#include "testing/screen/screen_fixture.h"

#include "core/session/global_utils.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/controllers/screen_route.h"
#include "platform/base/notification_center.h"
#include "platform/kits/kits.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "platform/ui/images/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace sim {
namespace {

// A subsystem's routes as a screen test fills them.
struct SomeRoutes {
  nuvrel::ScreenMaker makeScreen;
};

// Tests of one program share a process: whatever one screen test changes in
// the process-wide services, the next one must not see.
TEST(ScreenFixtureTest, TheNextTestFindsEveryProcessWideServiceAsNew) {
  // Read before a fixture exists, as the value that must be back afterwards.
  const std::string folder = ui::Image::resourceFolder();
  {
    ScreenFixture f;
    f.useFakeShell();
    f.useAssetImages();
    f.loginDemoMember();
    nuvrel::routesObject<SomeRoutes>().makeScreen = [] { return std::make_shared<ui::ViewController>(); };
    ui::Image::registerNamed("fixture-dot", {4, 4});
    platform::kits::Kits::share().setAppKey("left-behind");
    platform::SettingsStore::standard().setText("fixtureKey", "left-behind");
    platform::SettingsStore::standard().synchronize();
    platform::CredentialStore::standard().setItem("fixtureItem", "left-behind");
    platform::NotificationCenter::defaultCenter().post("fixtureNote");
    // Moves the manual clock away from 0, so the later check for 0 tells a new clock from a kept
    // one.
    f.harness().advance(3600);
    // These two prove the shell maker and member were really set; otherwise the checks after the
    // scope could pass with nothing to undo.
    ASSERT_TRUE(nuvrel::makeTabShell());
    ASSERT_TRUE(nuvrel::GlobalUtils::getInstance().getMember());
  }
  EXPECT_FALSE(nuvrel::makeTabShell());
  EXPECT_FALSE(nuvrel::routesObject<SomeRoutes>().makeScreen);
  EXPECT_FALSE(nuvrel::GlobalUtils::getInstance().getMember());
  EXPECT_TRUE(nuvrel::GlobalUtils::getInstance().getAreaGroupArray().empty());
  EXPECT_EQ(ui::Image::resourceFolder(), folder);
  EXPECT_FALSE(ui::Image::named("fixture-dot"));

  ScreenFixture next;
  EXPECT_EQ(next.kits().share->appKey(), "");
  // Compares addresses: the process-wide kit must be the very object this fixture records with.
  EXPECT_EQ(&platform::kits::Kits::share(), next.kits().share.get());
  EXPECT_FALSE(platform::SettingsStore::standard().text("fixtureKey"));
  EXPECT_FALSE(platform::CredentialStore::standard().contains("fixtureItem"));
  EXPECT_TRUE(next.harness().posted("fixtureNote").empty());
  EXPECT_EQ(next.harness().clock().now(), 0);
  EXPECT_TRUE(next.calls().empty());
}

TEST(ScreenFixtureTest, FakeShellsAreKeptAndRecordWhatTheScreensAsk) {
  ScreenFixture f;
  EXPECT_FALSE(nuvrel::makeTabShell());
  f.useFakeShell();
  auto made = nuvrel::makeTabShell();
  ASSERT_EQ(f.shells().size(), 1u);
  EXPECT_EQ(made, f.shells()[0]);
  f.shells()[0]->initViewControllers();
  f.shells()[0]->hideTabView(true);
  f.shells()[0]->showTabView();
  EXPECT_TRUE(f.shells()[0]->filled);
  // Nothing presented this shell, so it has no presenting controller when filled and the flag
  // turns true.
  EXPECT_TRUE(f.shells()[0]->filledBeforePresenting);
  EXPECT_EQ(f.shells()[0]->log, (std::vector<std::string>{"hide at once", "show"}));
}

TEST(ScreenFixtureTest, PicturesGoUnderTheOneVariableAndShowWhatWasDrawn) {
  ScreenFixture f;
  auto screen = std::make_shared<nuvrel::BaseViewController>();
  screen->setTitle("片");
  f.showStack(screen);
  screen->view()->setBackgroundColor(ui::Color::rgb(10, 200, 30));
  EXPECT_EQ(f.stackNames(), std::vector<std::string>{"BaseViewController"});
  EXPECT_TRUE(f.shows("片"));
  EXPECT_EQ(f.colourAt({20, 300}), ui::Color::rgb(10, 200, 30));

  const char* before = std::getenv("NUVREL_SHOTS");
  // Copied because changing the environment may invalidate the pointer from getenv; later, before
  // only tells whether the variable was set.
  const std::string saved = before ? before : "";
  unsetenv("NUVREL_SHOTS");
  EXPECT_EQ(f.shotPath("a.png"), f.harness().home() / "a.png");
  const auto folder = f.harness().home() / "shots";
  std::filesystem::create_directories(folder);
  setenv("NUVREL_SHOTS", folder.c_str(), 1);
  EXPECT_EQ(f.shotPath("a.png"), folder / "a.png");
  EXPECT_TRUE(f.shot("a.png"));
  EXPECT_GT(std::filesystem::file_size(folder / "a.png"), 100u);
  // Puts the variable back for later tests in this process, keeping unset apart from set but
  // empty.
  if (before) setenv("NUVREL_SHOTS", saved.c_str(), 1);
  else unsetenv("NUVREL_SHOTS");
}

}  // namespace
}  // namespace sim
