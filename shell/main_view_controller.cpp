/*
 * Builds the five navigation stacks, draws its own bar over the hidden platform one, and turns
 * posted notifications into tab switches, bar layout, the red dot or a forced logout.
 * initViewControllers() fills the tabs; viewDidLoad() then builds the items, registers the
 * observers and, last, posts the push kept from the launch, so its handler finds both in place.
 * Pushes end in executePush() or pushNotify(), which decipher the text and act on its type. Two
 * stored flags, kIsOnline and kShowNoAddrInfoDot, decide whether the logout alert and the dot
 * appear.
 */
#include "shell/main_view_controller.h"

#include "board/topic_list_view_controller.h"
#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/style/style_version_manage.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/model/weak_self.h"
#include "downstairs/downstairs_buy_view_controller.h"
#include "earning/earn_score_view_controller.h"
#include "home/page/kvr_home_view_controller.h"
#include "member/me/me_view_controller.h"
#include "platform/base/value.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/screen.h"
#include "services/member/member_service.h"

#include <cmath>

namespace nuvrel {

namespace {

// The push's deciphered payload; nothing when it does not open.
std::optional<platform::Json> openPayload(const std::string& text) {
  // Each step can fail on its own: empty text, text that does not decipher, plain text that is not
  // JSON, and JSON that is not an object all end as nullopt, so callers have one failure to
  // handle.
  if (text.empty()) return std::nullopt;
  auto plain = MyEncrypt::decryptUseDES(text, platform::Config::current().requestKey);
  if (!plain || plain->empty()) return std::nullopt;
  auto payload = platform::parseJson(*plain);
  if (!payload || !payload->is_object()) return std::nullopt;
  return payload;
}

// A payload that does not open gives 0, which equals neither 500 nor 900, so it falls through the
// routing without a separate check.
int64_t pushType(const std::string& text) {
  auto payload = openPayload(text);
  return payload ? platform::Value::member(*payload, "type").intValue() : 0;
}

// The "parameter" text of a push dictionary passed as a notification object.
std::string parameterOf(const std::any& object) {
  // The pointer form of any_cast yields null on another type instead of throwing, so a
  // notification posted with an unexpected object just gives empty text.
  if (auto* json = std::any_cast<platform::Json>(&object)) return platform::Value::member(*json, "parameter").text();
  return {};
}

// Accepts the three forms a poster may use for plain text: std::string, a C string (null counts as
// empty) and a JSON string. Anything else becomes empty text and routes nothing.
std::string textOf(const std::any& object) {
  if (auto* text = std::any_cast<std::string>(&object)) return *text;
  if (auto* text = std::any_cast<const char*>(&object)) return *text ? *text : "";
  if (auto* json = std::any_cast<platform::Json>(&object)) return json->is_string() ? json->get<std::string>() : "";
  return {};
}

}  // namespace

// The order is the tab index used everywhere: the screens, the four icon lists, kDownstairsTab (2)
// and kMeTab (4) must all move together with it.
const std::array<const char*, MainViewController::kTabCount>& MainViewController::tabTitles() {
  static const std::array<const char*, kTabCount> kTitles = {"首页", "赚云币", "楼下买", "社区聊", "我"};
  return kTitles;
}

MainViewController::MainViewController() = default;

MainViewController::~MainViewController() = default;

void MainViewController::initViewControllers() {
  Controllers tabs;
  // Same order as tabTitles(); the loop below pairs screen i with title i and tag i.
  std::shared_ptr<ui::ViewController> screens[kTabCount] = {
      std::make_shared<KVRHomeViewController>(), std::make_shared<EarnScoreViewController>(),
      std::make_shared<DownstairsBuyViewController>(), std::make_shared<TopicListViewController>(),
      std::make_shared<MeViewController>()};
  for (int i = 0; i < kTabCount; ++i) {
    auto nav = std::make_shared<BaseNavigationController>(screens[i]);
    nav->tabBarItem().title = tabTitles()[static_cast<size_t>(i)];
    nav->tabBarItem().tag = i;
    tabs.push_back(nav);
  }
  setViewControllers(std::move(tabs));
}

void MainViewController::viewDidLoad() {
  ui::TabBarController::viewDidLoad();
  // The items must exist before the observers run, since handlers such as updateTabBarView()
  // return early while the bar is incomplete.
  initTabBar();

  observe(kPushNotify, &MainViewController::pushNotify);
  observe(kBgPushNotify, &MainViewController::bgPush_notify);
  observe(kPushUserOff, [](MainViewController& self, const platform::Notification&) { self.userOffLine(); });
  observe(kExecutePush, [](MainViewController& self, const platform::Notification& n) { self.executePush(n); });
  observe(kUpdateTabBarView, &MainViewController::updateTabBarView);
  observe(kUpdatePresentCount,
          [](MainViewController& self, const platform::Notification&) { self.refreshMeItemRedBotView(); });

  // A push that launched the app waits in the session until the shell stands.
  const platform::Json& launchOptions = GlobalUtils::getInstance().getUserInfo();
  // Launch options without a push still post, with a null object: that routes nothing, but
  // executePush() then clears them from the session. The push is copied first, so it stays valid
  // while the handler replaces the session's user info.
  if (launchOptions.is_object()) {
    auto push = launchOptions.find(ui::kLaunchOptionsRemoteNotificationKey);
    platform::Json object = push != launchOptions.end() ? *push : platform::Json();
    platform::NotificationCenter::defaultCenter().post(kBgPushNotify, object);
  }
}

void MainViewController::observe(const char* name, Handler handler) {
  observers_.push_back(platform::NotificationCenter::defaultCenter().observe(name, guarded(this, handler)));
}

// Adapts handlers that take the notification to the Handler form; those without a parameter, such
// as userOffLine(), are wrapped in a lambda by the caller.
void MainViewController::observe(const char* name, void (MainViewController::*member)(const platform::Notification&)) {
  observe(name, Handler([member](MainViewController& self, const platform::Notification& n) { (self.*member)(n); }));
}

// ---- the bar

void MainViewController::initTabBar() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const double w = screen.width(), h = screen.height();
  // The platform's bar never shows; the shell draws its own.
  tabBar().setHidden(true);
  tabBar().setAlpha(0);
  // Five points wider than the screen on each side: on a 375-point screen the bar is 385 wide and
  // starts at -5.
  tabbarView = std::make_shared<TabBarView>(ui::Rect{-5, h - kTabViewHeight, w + 10, kBarHeight});
  tabbarView->setBackgroundColor(ui::Color::white());
  view()->addSubview(tabbarView);

  // The four lists run parallel to the tab order; iconFor() indexes them by tab without checking.
  tabbarImgs = {"首页-暗", "赚云币", "楼下买", "社区聊icon", "我"};
  tabbarSelectedImgs = {"首页-亮", "赚云币1", "楼下买-亮", "社区聊icon-in", "我-亮"};
  themeTabbarImgs = {"free", "kelocurrency", "kelobuy", "community", "me"};
  themeSelectTabbarImgs = {"free_highlight", "kelocurrency_highlight", "kelobuy_highlight", "community_highlight",
                           "me_highlight"};

  const bool useStyle = StyleVersionManage::getInstance().checkStyleVersionShowTime();
  // Needs the shell to be owned by a shared_ptr already, so the view must not load from within its
  // constructor.
  std::shared_ptr<ItemViewDelegate> self = sharedFrom(this);
  tabbarButtons.clear();
  double x = 0;
  for (int i = 0; i < kTabCount; ++i) {
    auto item = std::make_shared<ItemView>(ui::Rect{x, 0, w / kTabCount, kItemHeight});
    item->setTag(i);
    item->delegate = self;
    item->item()->setImage(iconFor(i, false, useStyle));
    item->title()->setText(tabTitles()[static_cast<size_t>(i)]);
    tabbarButtons.push_back(item);
    tabbarView->addSubview(item);
    // Drops the fraction so that items start on whole points. At width 414 a step is 82.8, giving
    // 0, 82, 164, 246 and 328, while each item keeps its full 82.8 width.
    x = std::trunc(x + w / kTabCount);
  }
  setItemLook(0, true, useStyle);

  observe(kUpdateMeItemRedBot,
          [](MainViewController& self, const platform::Notification&) { self.refreshMeItemRedBotView(); });
  // Comes after the observer above, so the refresh posted by the reply has a receiver.
  getMyAddr();
}

ui::ImagePtr MainViewController::iconFor(int index, bool selected, bool useStyle) const {
  const size_t i = static_cast<size_t>(index);
  if (useStyle) {
    const std::string& name = selected ? themeSelectTabbarImgs[i] : themeTabbarImgs[i];
    return ui::Image::withContentsOfFile(StyleVersionManage::iconPath(name).string());
  }
  return ui::Image::named(selected ? tabbarSelectedImgs[i] : tabbarImgs[i]);
}

// Sets picture and title colour together so they cannot disagree. It does not change the selected
// tab; didItemView() does that separately.
void MainViewController::setItemLook(int index, bool selected, bool useStyle) {
  if (index < 0 || static_cast<size_t>(index) >= tabbarButtons.size()) return;
  ItemView& item = *tabbarButtons[static_cast<size_t>(index)];
  item.item()->setImage(iconFor(index, selected, useStyle));
  item.title()->setTextColor(selected ? selectedTitleColor() : titleColor());
}

// The index alone decides; `item` is not read. All items are first put back to the plain look, so
// just one ends up lit whatever was selected before. The style is asked once per change, so an
// expired package gives way to the built-in icons at the next tab switch.
void MainViewController::didItemView(ItemView& item, int index) {
  if (index < 0 || index >= kTabCount || tabbarButtons.empty()) return;
  const bool useStyle = StyleVersionManage::getInstance().checkStyleVersionShowTime();
  for (int i = 0; i < static_cast<int>(tabbarButtons.size()); ++i) setItemLook(i, false, useStyle);
  ui::View::animateWithDuration(0.2, [this, index, useStyle] { setItemLook(index, true, useStyle); });
  setSelectedIndex(index);
}

// The bar is null until the view has loaded; a call before that does nothing.
void MainViewController::hideTabView(bool atOnce) {
  if (tabbarView) tabbarView->hidetabBarView(atOnce);
}

void MainViewController::showTabView() {
  if (!tabbarView) return;
  tabbarView->showTabBarView();
  // Subviews added since the bar was last in front would otherwise cover it.
  view()->bringSubviewToFront(tabbarView.get());
}

void MainViewController::updateTabBarView(const platform::Notification& notification) {
  if (tabbarButtons.size() != kTabCount) return;
  // Any object text other than "1", empty included, hides the item.
  const bool visible = notification.objectText() == "1";
  tabbarButtons[kDownstairsTab]->setHidden(!visible);
  const double w = ui::Screen::mainScreen().bounds().width();
  // At width 375 five items get 75 points each and four get 93.75. The loop skips the hidden item
  // without advancing x, so the rest close the gap at 0, 93.75, 187.5 and 281.25.
  const double width = w / (visible ? 5 : 4);
  ui::View::animateWithDuration(kItemsAnimation, [this, width] {
    double x = 0;
    for (auto& item : tabbarButtons) {
      if (item->isHidden()) continue;
      item->setFrame({x, 0, width, kItemHeight});
      item->updataItemFrame();
      x += width;
    }
  });
}

// ---- the Me item's red dot

void MainViewController::getMyAddr() {
  // The callback captures nothing of the shell, so a late reply does not depend on it; the dot is
  // refreshed by notification. A failed reply leaves the stored flag as it was.
  MemberService::checkMemberContactInfo([](const Reply<platform::Value>& reply) {
    if (!reply.isSuccessful()) return;
    platform::SettingsStore& settings = platform::SettingsStore::standard();
    if (reply.data.text() == "0") {
      settings.setBool(settings_keys::kShowNoAddrInfoDot, true);
      settings.synchronize();
      platform::NotificationCenter::defaultCenter().post(kUpdateMeItemRedBot);
    } else {
      settings.setBool(settings_keys::kShowNoAddrInfoDot, false);
      settings.synchronize();
    }
  });
}

void MainViewController::refreshMeItemRedBotView() {
  if (tabbarButtons.size() != kTabCount) return;
  tabbarButtons[kMeTab]->showRedBotView(
      platform::SettingsStore::standard().boolValue(settings_keys::kShowNoAddrInfoDot));
}

// ---- pushes

void MainViewController::executePush(const std::string& payload) {
  switch (pushType(payload)) {
    case kPushTypeHome:
      if (!tabbarButtons.empty()) didItemView(*tabbarButtons[0], 0);
      break;
    case kPushTypeForcedLogout:
      userOffLine();
      break;
    default:
      break;
  }
  // Cleared whatever the type, readable or not, so that a shell built later does not route the
  // same push again.
  GlobalUtils::getInstance().saveUserInfo(platform::Json());
}

// Here the object is the enciphered text itself, while bgPush_notify() has to take it out of the
// push dictionary's "parameter".
void MainViewController::executePush(const platform::Notification& notification) {
  executePush(textOf(notification.object));
}

void MainViewController::bgPush_notify(const platform::Notification& notification) {
  executePush(parameterOf(notification.object));
}

void MainViewController::pushNotify(const platform::Notification& notification) {
  // A push while the member uses the app never switches tabs by itself.
  if (pushType(parameterOf(notification.object)) == kPushTypeForcedLogout) userOffLine();
  GlobalUtils::getInstance().saveUserInfo(platform::Json());
}

// ---- forced logout

void MainViewController::userOffLine() {
  platform::SettingsStore& settings = platform::SettingsStore::standard();
  if (!settings.boolValue(settings_keys::kIsOnline)) return;
  // Written before the alert appears, so a second trigger stops at the check above while the first
  // alert is still waiting.
  settings.setBool(settings_keys::kIsOnline, false);
  settings.synchronize();

  if (platform::DeviceProfile::current().systemMajorVersion() >= 8) {
    auto alert = ui::AlertController::create("", kForcedLogoutMessage);
    alert->addAction(ui::AlertAction::create(kForcedLogoutButton, ui::AlertActionStyle::Default,
                                             memberAction(this, &MainViewController::exitToLogin)));
    presentViewController(alert, true);
    return;
  }
  std::shared_ptr<ui::AlertViewDelegate> delegate = sharedFrom(this);
  // Kept in a member so that clickedButtonAtIndex() can tell this alert from others by address and
  // hideAlertView() can close it. The AlertController branch leaves it null.
  exitAlert = ui::AlertView::create("", kForcedLogoutMessage, delegate, std::string(kForcedLogoutButton));
  alertIndex = 0;
  exitAlert->show();
}

void MainViewController::clickedButtonAtIndex(ui::AlertView& alert, int index) {
  if (&alert != exitAlert.get() || alertIndex != 0 || index != 0) return;
  exitToLogin();
}

void MainViewController::hideAlertView() {
  // Closes the alert without running exitToLogin(); used when the log-out is already handled
  // elsewhere.
  if (exitAlert && exitAlert->isVisible()) exitAlert->dismissWithClickedButtonIndex(0, false);
  exitAlert.reset();
}

// Both alert kinds end here. The session is cleared before the dismissal, so the screen underneath
// returns with no member logged in.
void MainViewController::exitToLogin() {
  exitAlert.reset();
  platform::NotificationCenter::defaultCenter().post(kChangePushReg, false);
  // Left in memory, the member forced out here would be logged in again
  // silently by the next day's re-login; clear the session as the log-out does.
  GlobalUtils::getInstance().saveMemberInfo(nullptr);
  dismissViewController(true);
}

}  // namespace nuvrel
