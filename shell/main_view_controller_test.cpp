/*
 * Runs the whole shell against a simulated server and a hand-driven clock, and checks what a
 * member would see. Tests log in the demo member, prepare settings, session or server answers,
 * then build the shell, usually through present(), because the bar reads those values while
 * loading. After that they act by tapping items or posting notifications, advance the clock past
 * the animations, and read back frames, icons, alerts and the posts the harness recorded.
 */
#include "shell/main_view_controller.h"

#include "core/net/envelope.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/style/style_version_manage.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "platform/store/keyed_archive.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "shell/main_shell.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nuvrel {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// The pictures iconFor() asks for by name when no style package applies. They are registered at 30
// x 28, and the 30 is used again where an icon's centred position is checked.
const char* const kResourceIcons[] = {"首页-暗", "首页-亮", "赚云币", "赚云币1", "楼下买",
                                      "楼下买-亮", "社区聊icon", "社区聊icon-in", "我", "我-亮"};

// Enciphers the compact JSON, for example {"type":500}, so the shell's own deciphering is
// exercised too. value() throws if enciphering fails, which stops the test at its cause.
std::string pushPayload(int type) { return encipherText(platform::toCompactJson(Json{{"type", type}})).value(); }
// The shell reads only "parameter"; "aps" is there to give the dictionary the shape of a real
// remote notification.
Json pushDictionary(int type) { return Json{{"aps", {{"alert", "消息"}}}, {"parameter", pushPayload(type)}}; }

// The shell presented over a stand-in login screen, as the login road does.
class ShellTest : public sim::ScreenTest {
 protected:
  // Unless a subclass passes another profile, the screen is 375 x 667, the figures the layout
  // checks are worked out from.
  explicit ShellTest(platform::DeviceProfile profile = platform::DeviceProfile::phone375x667()) : ScreenTest(profile) {}

  void SetUp() override {
    for (const char* name : kResourceIcons) ui::Image::registerNamed(name, {30, 28});
    // present() gets its shell from makeTabShell(), which has a maker only after this call.
    installMainShell();
  }

  // Presents a new shell; `beforePresent` runs on it first.
  std::shared_ptr<MainViewController> present(const std::function<void(MainViewController&)>& beforePresent = {}) {
    login = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    h().show(login);
    // makeTabShell() hands out the shell by its TabShell side; the cast gives access to the items
    // and state the tests inspect.
    shell = std::dynamic_pointer_cast<MainViewController>(makeTabShell());
    EXPECT_TRUE(shell);
    // Must come before the hook, which may select a tab and so needs the five stacks to exist.
    shell->initViewControllers();
    if (beforePresent) beforePresent(*shell);
    shell->modalTransitionStyle = ui::ModalTransitionStyle::FlipHorizontal;
    login->presentViewController(shell, true);
    // One second covers the flip transition and the work started by loading, such as the contact
    // check and the home tab's notification.
    h().advance(1);
    return shell;
  }

  ItemView& item(int i) { return *shell->tabbarButtons.at(static_cast<size_t>(i)); }
  // A picture loaded from a file is identified by its path and one found by name by its name, so a
  // single check covers both style and built-in icons.
  std::string iconName(int i) {
    auto image = item(i).item()->image();
    return image ? (image->path().empty() ? image->name() : image->path()) : "<none>";
  }
  bool shellIsUp() const { return login->presentedViewController() == shell; }

  std::shared_ptr<ui::NavigationController> login;
  std::shared_ptr<MainViewController> shell;
};

// The colours and icons of items 0 and 1 stand for the lit and the plain look.
TEST_F(ShellTest, FiveTabsInTheirStacksWithTitlesAndTheFirstSelected) {
  f.loginDemoMember();
  present();
  ASSERT_EQ(shell->viewControllers().size(), 5u);
  const char* screens[] = {"KVRHomeViewController", "EarnScoreViewController", "DownstairsBuyViewController",
                           "TopicListViewController", "MeViewController"};
  for (int i = 0; i < 5; ++i) {
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(shell->viewControllers()[static_cast<size_t>(i)]);
    ASSERT_TRUE(nav);
    // The stack must hold exactly the root screen, so a screen pushed during loading would fail
    // here.
    EXPECT_EQ(ui::Harness::navigationStack(*nav), std::vector<std::string>{screens[i]});
    EXPECT_EQ(item(i).title()->text(), MainViewController::tabTitles()[static_cast<size_t>(i)]);
    EXPECT_EQ(item(i).tag(), i);
    EXPECT_TRUE(ui::Harness::isShown(item(i)));
  }
  EXPECT_EQ(shell->selectedIndex(), 0);
  EXPECT_EQ(item(0).title()->textColor(), ui::Color::rgb(243, 112, 33));
  EXPECT_EQ(item(1).title()->textColor(), ui::Color::rgb(128, 128, 128));
  EXPECT_EQ(iconName(0), "首页-亮");
  EXPECT_EQ(iconName(1), "赚云币");
  EXPECT_TRUE(shell->tabBar().isHidden());
  // Built at x -5; the home screen's appearance brought it to x 0.
  EXPECT_EQ(shell->tabbarView->frame(), (ui::Rect{0, 667 - 48, 385, 50}));
}

TEST_F(ShellTest, TappingAnItemSelectsItsTabAndRecolours) {
  f.loginDemoMember();
  present();
  // A real tap on the item, so the path through its delegate to didItemView() is tested, not just
  // the method.
  ASSERT_TRUE(h().tap(shell->tabbarButtons[3]));
  EXPECT_EQ(shell->selectedIndex(), 3);
  EXPECT_EQ(iconName(3), "社区聊icon-in");
  EXPECT_EQ(iconName(0), "首页-暗");
  EXPECT_EQ(item(3).title()->textColor(), ui::Color::rgb(243, 112, 33));
  EXPECT_EQ(item(0).title()->textColor(), ui::Color::rgb(128, 128, 128));
  // The selected tab again keeps the selection and its look.
  ASSERT_TRUE(h().tap(shell->tabbarButtons[3]));
  EXPECT_EQ(shell->selectedIndex(), 3);
  EXPECT_EQ(iconName(3), "社区聊icon-in");
  EXPECT_TRUE(h().findText("社区聊"));
}

struct WidthCase {
  platform::DeviceProfile profile;
  std::vector<double> xs;
};

class ShellWidthTest : public ShellTest, public ::testing::WithParamInterface<int> {
 protected:
  // The parameter is the screen width; 320 selects the small phone and the other value the
  // 414-point one.
  ShellWidthTest()
      : ShellTest(GetParam() == 320 ? platform::DeviceProfile::phone320x568() : platform::DeviceProfile::phone414x736()) {}
};

TEST_P(ShellWidthTest, ItemsSitAtWholePointSteps) {
  f.loginDemoMember();
  // The bar as built, before the home tab's first "updateTabBarView" lays it out again.
  shell = std::dynamic_pointer_cast<MainViewController>(makeTabShell());
  ASSERT_TRUE(shell);
  shell->initViewControllers();
  // Loads the view without presenting it, so initTabBar() runs but no tab appears and relays the
  // items.
  shell->loadViewIfNeeded();
  const double w = GetParam();
  // At 320 a step is exactly 64 and nothing is cut off; at 414 the fraction is dropped at each
  // step. The widths below stay w / 5 in both cases.
  const std::vector<double> expected =
      GetParam() == 320 ? std::vector<double>{0, 64, 128, 192, 256} : std::vector<double>{0, 82, 164, 246, 328};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(item(i).frame().x(), expected[static_cast<size_t>(i)]) << i;
    EXPECT_DOUBLE_EQ(item(i).frame().width(), w / 5) << i;
    EXPECT_DOUBLE_EQ(item(i).frame().height(), 60);
  }
}

// One width that divides evenly by five and one that does not.
INSTANTIATE_TEST_SUITE_P(Widths, ShellWidthTest, ::testing::Values(320, 414));

TEST_F(ShellTest, DownstairsItemFollowsTheSaleCabinet) {
  f.loginDemoMember();
  present();
  // The demo member's current community has a sale cabinet: the home tab said "1".
  ASSERT_FALSE(h().posted("updateTabBarView").empty());
  // back() is the latest post; that is the one the layout reflects.
  EXPECT_EQ(h().posted("updateTabBarView").back().objectText(), "1");
  EXPECT_FALSE(item(2).isHidden());

  platform::NotificationCenter::defaultCenter().post("updateTabBarView", std::string("0"));
  // Longer than the 0.35 s layout animation, so the frames read below are final.
  h().advance(0.5);
  EXPECT_TRUE(item(2).isHidden());
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    if (item(i).isHidden()) continue;
    shown.push_back(i);
    // Hiding one item leaves four to share the width: 375 / 4 = 93.75.
    EXPECT_DOUBLE_EQ(item(i).frame().width(), 375.0 / 4);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 3, 4}));
  // Item 3 is now third in the row, so two widths lie before it: 187.5. Its tab index stays 3
  // although its place changed.
  EXPECT_DOUBLE_EQ(item(3).frame().x(), 2 * 375.0 / 4);
  // The item lays its icon out for its new width.
  EXPECT_DOUBLE_EQ(item(3).item()->frame().x(), (375.0 / 4 - 30) / 2);

  platform::NotificationCenter::defaultCenter().post("updateTabBarView", std::string("1"));
  h().advance(0.5);
  // Showing the item again brings back the even five-way split, 75 points each.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(item(i).isHidden());
    EXPECT_DOUBLE_EQ(item(i).frame().x(), i * 75.0);
    EXPECT_DOUBLE_EQ(item(i).frame().width(), 75.0);
  }
}

TEST_F(ShellTest, HomeTabHidesTheDownstairsItemWithoutASaleCabinet) {
  f.loginDemoMember();
  auto& session = GlobalUtils::getInstance();
  // "翠湖苑" (no sale cabinet) first: the home tab reads the first community.
  auto areas = session.getAreaGroupArray();
  // Both the saved list and the current community are changed before present(), because the home
  // tab reports on the cabinet while it loads.
  std::swap(areas.at(0), areas.at(1));
  session.saveAreaGroupArray(areas);
  session.setCurrAreaGroup(areas.front());
  present();
  EXPECT_EQ(h().posted("updateTabBarView").back().objectText(), "0");
  EXPECT_TRUE(item(2).isHidden());
  EXPECT_FALSE(h().findText("楼下买"));
}

TEST_F(ShellTest, LaunchPushOfType500OpensTheHomeTabOnceAndIsCleared) {
  f.loginDemoMember();
  GlobalUtils::getInstance().saveUserInfo(Json{{ui::kLaunchOptionsRemoteNotificationKey, pushDictionary(500)}});
  // Starts on tab 3, so ending on tab 0 can only come from the push and not from the default
  // selection.
  present([](MainViewController& s) { s.setSelectedIndex(3); });
  EXPECT_EQ(shell->selectedIndex(), 0);
  // One post from viewDidLoad(); the cleared user info on the next line is what keeps a later
  // shell from repeating it.
  EXPECT_EQ(h().posted("bgPush_notify").size(), 1u);
  EXPECT_TRUE(GlobalUtils::getInstance().getUserInfo().is_null());
  EXPECT_EQ(iconName(0), "首页-亮");

  // A live push of type 500 does not switch tabs; opened from the notification centre it does.
  ASSERT_TRUE(h().tap(shell->tabbarButtons[4]));
  // push_notify goes to pushNotify(), which acts on type 900 only, so tab 4 stays selected; the
  // same dictionary under bgPush_notify goes through executePush() and moves to tab 0.
  platform::NotificationCenter::defaultCenter().post("push_notify", pushDictionary(500));
  h().advance(0.5);
  EXPECT_EQ(shell->selectedIndex(), 4);
  platform::NotificationCenter::defaultCenter().post("bgPush_notify", pushDictionary(500));
  h().advance(0.5);
  EXPECT_EQ(shell->selectedIndex(), 0);

  // A message opened in the message centre routes its payload text the same way.
  ASSERT_TRUE(h().tap(shell->tabbarButtons[1]));
  platform::NotificationCenter::defaultCenter().post("executePush", pushPayload(500));
  // No clock step is needed: the post is delivered at once and didItemView() sets the index
  // outside its animation.
  EXPECT_EQ(shell->selectedIndex(), 0);
}

TEST_F(ShellTest, UnreadablePushRoutesNothingButClearsTheLaunchPush) {
  f.loginDemoMember();
  // The text does not open as a payload, so its type counts as 0 and no route matches.
  Json broken = {{"parameter", "not enciphered"}};
  GlobalUtils::getInstance().saveUserInfo(Json{{ui::kLaunchOptionsRemoteNotificationKey, broken}});
  present([](MainViewController& s) { s.setSelectedIndex(2); });
  EXPECT_EQ(shell->selectedIndex(), 2);
  EXPECT_TRUE(GlobalUtils::getInstance().getUserInfo().is_null());
  // Two more shapes that must be ignored: text that cannot be deciphered, and a JSON string where
  // a dictionary with "parameter" is expected.
  platform::NotificationCenter::defaultCenter().post("executePush", std::string("garbage"));
  platform::NotificationCenter::defaultCenter().post("push_notify", Json("not a map"));
  EXPECT_TRUE(shellIsUp());
  EXPECT_EQ(shell->selectedIndex(), 2);
}

TEST_F(ShellTest, ForcedLogoutAsksOnceThenClearsTheSessionAndLeaves) {
  f.loginDemoMember();
  present();
  platform::NotificationCenter::defaultCenter().post("push_notify", pushDictionary(900));
  h().advance(1);
  auto alert = h().alertText();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->first, "");
  EXPECT_EQ(alert->second, MainViewController::kForcedLogoutMessage);
  // The flag is already NO while the alert is still unanswered; this is what blocks the second
  // trigger below.
  EXPECT_FALSE(platform::SettingsStore::standard().boolValue(settings_keys::kIsOnline));

  // A second trigger finds "isOnline" NO and shows nothing more.
  platform::NotificationCenter::defaultCenter().post("push_userOff");
  h().advance(1);
  EXPECT_EQ(h().modalChain().size(), 3u);  // login stack, shell, one alert
  // Nothing is cleared until the member confirms; up to then the session still holds the member.
  EXPECT_TRUE(GlobalUtils::getInstance().getMember());

  ASSERT_TRUE(h().pickAlertAction("确定"));
  h().advance(1);
  auto changes = h().posted("changePushReg");
  ASSERT_EQ(changes.size(), 1u);
  // Checks the object's type through the pointer form first, since the value cast on the next line
  // would throw on a mismatch.
  ASSERT_TRUE(std::any_cast<bool>(&changes[0].object));
  EXPECT_FALSE(std::any_cast<bool>(changes[0].object));
  EXPECT_FALSE(GlobalUtils::getInstance().getMember());
  EXPECT_TRUE(GlobalUtils::getInstance().getAreaGroupArray().empty());
  EXPECT_FALSE(shellIsUp());
  EXPECT_EQ(h().modalChain().size(), 1u);
}

TEST_F(ShellTest, ForcedLogoutDoesNothingWhenNotOnline) {
  f.loginDemoMember();
  present();
  // Set after presenting and before the trigger, so the stored flag alone makes userOffLine()
  // return early.
  platform::SettingsStore::standard().setBool(settings_keys::kIsOnline, false);
  platform::NotificationCenter::defaultCenter().post("push_userOff");
  h().advance(1);
  EXPECT_FALSE(h().alertText());
  EXPECT_TRUE(shellIsUp());
}

class OlderSystemShellTest : public ShellTest {
 protected:
  // Static because it runs as an argument to the base constructor, before the fixture exists.
  // Version 7.1 is below 8 and so takes the AlertView branch of userOffLine().
  static platform::DeviceProfile older() {
    auto profile = platform::DeviceProfile::phone320x480();
    profile.systemVersion = "7.1";
    return profile;
  }
  OlderSystemShellTest() : ShellTest(older()) {}
};

TEST_F(OlderSystemShellTest, ForcedLogoutUsesTheAlertViewAndTheLogOutCanCloseIt) {
  f.loginDemoMember();
  present();
  platform::NotificationCenter::defaultCenter().post("push_userOff");
  ASSERT_TRUE(shell->exitAlert);
  EXPECT_EQ(shell->alertIndex, 0);
  EXPECT_TRUE(shell->exitAlert->isVisible());
  EXPECT_EQ(shell->exitAlert->buttonTitleAtIndex(0), "确定");
  // The log-out closes it without a click: no logout runs from it.
  shell->hideAlertView();
  EXPECT_TRUE(ui::IndexedAlert::visibleAlerts().empty());
  // exitToLogin() posts changePushReg, so no such post proves that closing the alert did not log
  // the member out.
  EXPECT_TRUE(h().posted("changePushReg").empty());

  // The first alert left the flag at NO; without setting it back, the second trigger would show
  // nothing.
  platform::SettingsStore::standard().setBool(settings_keys::kIsOnline, true);
  platform::NotificationCenter::defaultCenter().post("push_notify", pushDictionary(900));
  ASSERT_TRUE(shell->exitAlert);
  // Goes through clickedButtonAtIndex(), which accepts button 0 of the alert held in exitAlert and
  // runs exitToLogin().
  shell->exitAlert->clickButton(0);
  h().advance(1);
  EXPECT_EQ(h().posted("changePushReg").size(), 1u);
  EXPECT_FALSE(GlobalUtils::getInstance().getMember());
  EXPECT_FALSE(shellIsUp());
}

// Separates the stored flag from the dot on screen. "0" sets the flag and refreshes the dot at
// once, any other successful answer clears the flag, and a failed reply changes neither. In the
// refused case the old flag therefore stays YES while the dot appears only at the next refresh.
TEST_F(ShellTest, MeItemRedDotFollowsTheContactCheck) {
  struct Case {
    const char* name;
    std::optional<sim::Answer> answer;  // nothing: the demo member has a contact
    bool staleFlag;
    bool flagAfter;
    bool dotAfterLoad;
  };
  const Case cases[] = {
      {"no contact", sim::Answer::ok(Json{{"checkResult", "0"}}), false, true, true},
      {"contact on file", std::nullopt, true, false, false},
      {"refused", sim::Answer::refuse("请先登录"), true, true, false},
      {"no reply", sim::Answer::raw(502, "gateway"), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.answer) f.override(operation::checkContactInfo, *c.answer);
    else f.server().route(operation::checkContactInfo, [](const sim::Call&, sim::State&) {
      return sim::Answer::ok(Json{{"checkResult", "1"}});
    });
    f.loginDemoMember();
    auto& settings = platform::SettingsStore::standard();
    // Has to be in place before present(), since loading the bar sends the contact check that may
    // overwrite it.
    settings.setBool(settings_keys::kShowNoAddrInfoDot, c.staleFlag);
    present();
    EXPECT_EQ(f.calls(operation::checkContactInfo).back().params, (Json{{"memberId", "7"}}));
    EXPECT_EQ(settings.boolValue(settings_keys::kShowNoAddrInfoDot), c.flagAfter);
    auto dot = item(4).redBotView();
    // The dot view can be null, which counts as not shown.
    EXPECT_EQ(dot && !dot->isHidden(), c.dotAfterLoad);
    // Any later refresh shows exactly the flag.
    platform::NotificationCenter::defaultCenter().post("update_present_count");
    dot = item(4).redBotView();
    EXPECT_EQ(dot && !dot->isHidden(), c.flagAfter);
    // Takes the shell down so the next case starts with a new one and its own contact check.
    login->dismissViewController(false);
    h().advance(1);
  }
}

TEST_F(ShellTest, StyleIconsAreUsedExactlyWhileTheStyleApplies) {
  // A stored package valid around the manual clock's start, with all icons in "2x".
  const int64_t now = platform::MainLoop::main().clock().wallMilliseconds();
  const fs::path somePng = fs::path(sim::ScreenFixture::assetsFolder()) / "back@2x.png";
  // Every icon gets a real file, the same picture each time; the checks compare paths, so the
  // content does not matter.
  for (const std::string& name : StyleVersionManage::iconNames()) {
    fs::path path = StyleVersionManage::iconPath(name);
    fs::create_directories(path.parent_path());
    fs::copy_file(somePng, path);
  }
  StyleInfoModel model;
  model.version = "v1";
  // The window opens one second before now and closes 60 seconds after, so the style applies when
  // the bar is built.
  model.startTime = std::to_string(now - 1000);
  model.endTime = std::to_string(now + 60000);
  // Stored before present(), because initTabBar() asks for the style while it creates the items.
  platform::SettingsStore::standard().setData(settings_keys::kStyleVersionInfo,
                                              platform::KeyedArchiver::archivedData(model));
  f.loginDemoMember();
  present();
  EXPECT_EQ(iconName(0), StyleVersionManage::iconPath("free_highlight").string());
  EXPECT_EQ(iconName(1), StyleVersionManage::iconPath("kelocurrency").string());
  EXPECT_EQ(iconName(4), StyleVersionManage::iconPath("me").string());

  ASSERT_TRUE(h().tap(shell->tabbarButtons[2]));
  EXPECT_EQ(iconName(2), StyleVersionManage::iconPath("kelobuy_highlight").string());
  EXPECT_EQ(iconName(0), StyleVersionManage::iconPath("free").string());

  // After the window the next tab change goes back to the app's own icons.
  h().advance(61);
  ASSERT_TRUE(h().tap(shell->tabbarButtons[3]));
  EXPECT_EQ(iconName(3), "社区聊icon-in");
  EXPECT_EQ(iconName(2), "楼下买");
  EXPECT_FALSE(fs::exists(StyleVersionManage::unStyleFolder()));
}

TEST_F(ShellTest, BarSlidesAwayAndBackAndScreensCanAskForIt) {
  f.loginDemoMember();
  present();
  shell->hideTabView(true);
  // The bar is 385 wide, so at x -385 it lies wholly to the left of the screen. With `true` it is
  // there at once and needs no clock step.
  EXPECT_DOUBLE_EQ(shell->tabbarView->frame().x(), -10 - 375.0);
  shell->showTabView();
  h().advance(0.4);
  EXPECT_DOUBLE_EQ(shell->tabbarView->frame().x(), 0);
  EXPECT_EQ(shell->tabbarView->backgroundColor(), std::optional<ui::Color>(ui::Color::rgb(248, 248, 248)));
  // The last subview is drawn on top, so this checks that showTabView() brought the bar to the
  // front.
  EXPECT_EQ(shell->view()->subviews().back().get(), shell->tabbarView.get());

  // A pushed screen that hides the bottom bar slides it away; popping brings it back.
  ASSERT_TRUE(h().tap(shell->tabbarButtons[4]));
  auto nav = std::dynamic_pointer_cast<ui::NavigationController>(shell->viewControllers()[4]);
  auto pushed = std::make_shared<BaseViewController>();
  pushed->hidesBottomBarWhenPushed = true;
  // The push itself is not animated but the bar still slides, so the clock has to move before its
  // frame is read.
  nav->pushViewController(pushed, false);
  h().advance(0.5);
  EXPECT_DOUBLE_EQ(shell->tabbarView->frame().x(), -10 - 375.0);
  nav->popViewController(false);
  h().advance(0.5);
  EXPECT_DOUBLE_EQ(shell->tabbarView->frame().x(), 0);

  // The free helpers take a member screen and reach the shell's bar from it, without the screen
  // knowing the shell's class.
  hideTabBar(*nav->topViewController());
  h().advance(0.5);
  EXPECT_DOUBLE_EQ(shell->tabbarView->frame().x(), -10 - 375.0);
  showTabBar(*nav->topViewController());
  h().advance(0.5);
  EXPECT_DOUBLE_EQ(shell->tabbarView->frame().x(), 0);
  // Only the shell's own bar comes and goes; the platform's bar must stay hidden throughout.
  EXPECT_TRUE(shell->tabBar().isHidden());
}

TEST_F(ShellTest, RendersTheFiveItems) {
  // Removes the bare names registered in SetUp(), so the icons come from the asset files and carry
  // the path checked below.
  ui::Image::clearRegistered();
  f.useAssetImages();
  f.loginDemoMember();
  present();
  EXPECT_TRUE(f.shot("main_shell.png", 2));
  EXPECT_TRUE(fs::exists(f.shotPath("main_shell.png")));
  // Each item shows its title over its picture, read from the assets, the
  // home item's lit.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(ui::Harness::isShown(item(i))) << i;
    EXPECT_TRUE(h().findText(MainViewController::tabTitles()[static_cast<size_t>(i)])) << i;
    auto image = item(i).item()->image();
    ASSERT_TRUE(image) << i;
    EXPECT_FALSE(image->path().empty()) << i << " " << image->name();
  }
  // The icon is now identified by a file path that contains the name, so the check searches for it
  // instead of comparing for equality.
  EXPECT_NE(iconName(0).find("首页-亮"), std::string::npos) << iconName(0);
}

}  // namespace
}  // namespace nuvrel
