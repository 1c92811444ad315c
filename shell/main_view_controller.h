#pragma once
// The five-tab shell a member sees after logging in: home, earn coins,
// downstairs buy, community chat and Me, each in its own navigation stack.
// It draws its own tab bar of ItemViews (icons from the current style package
// while one applies), hides the downstairs-buy item where the current
// community has no sale cabinet, shows the Me item's red dot while the member
// has no delivery contact, routes pushes (500 opens the home tab, 900 forces
// a logout) and performs the forced logout.
#include "core/ui/controllers/item_view.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/theme.h"
#include "platform/base/notification_center.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "shell/tab_bar_view.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

class MainViewController : public ui::TabBarController,
                           public TabShell,
                           public ItemViewDelegate,
                           public ui::AlertViewDelegate {
 public:
  static constexpr int kTabCount = 5;
  static constexpr int kDownstairsTab = 2;
  static constexpr int kMeTab = 4;
  static constexpr double kBarHeight = 50;
  static constexpr double kItemHeight = 60;
  static constexpr double kItemsAnimation = 0.35;
  static constexpr const char* kForcedLogoutMessage =
      "您的账号在另一地点登录,您被迫下线,如果这不是您本人的操作，请及时修改密码!";
  static constexpr const char* kForcedLogoutButton = "确定";
  static ui::Color selectedTitleColor() { return kDeepOrange; }
  static ui::Color titleColor() { return kTabTitle; }

  // Notification names the shell observes and posts.
  static constexpr const char* kPushNotify = "push_notify";
  static constexpr const char* kBgPushNotify = "bgPush_notify";
  static constexpr const char* kPushUserOff = "push_userOff";
  static constexpr const char* kExecutePush = "executePush";
  static constexpr const char* kUpdateTabBarView = "updateTabBarView";
  static constexpr const char* kUpdatePresentCount = "update_present_count";
  static constexpr const char* kUpdateMeItemRedBot = "update_MeItemRedBot";
  static constexpr const char* kChangePushReg = "changePushReg";
  static constexpr int kPushTypeHome = 500;
  static constexpr int kPushTypeForcedLogout = 900;

  MainViewController();
  ~MainViewController() override;

  // ---- TabShell
  void initViewControllers() override;
  void hideTabView(bool atOnce) override;
  void showTabView() override;
  void hideAlertView() override;

  void viewDidLoad() override;

  // ---- items
  void didItemView(ItemView& item, int index) override;

  // ---- the Me item's red dot
  // Asks the member area (320) whether a delivery contact is on file.
  void getMyAddr();
  // The dot shows exactly while "showNoAddrInfoDot" is YES.
  void refreshMeItemRedBotView();

  // ---- pushes
  // Deciphers the payload text, routes its "type" (500 home tab, 900 forced
  // logout) and clears the launch push kept in the session.
  void executePush(const std::string& payload);
  // The same with the notification's object as the payload text.
  void executePush(const platform::Notification& notification);
  // The app was opened from a push (or one was kept from the launch).
  void bgPush_notify(const platform::Notification& notification);
  // A push while active: only the forced logout is routed.
  void pushNotify(const platform::Notification& notification);
  // Shows the downstairs-buy item when the object is "1" and lays the items out.
  void updateTabBarView(const platform::Notification& notification);

  // ---- forced logout
  // Only while "isOnline" is YES: writes NO and shows the alert.
  void userOffLine();
  // Posts "changePushReg" NO, clears the session and dismisses the shell.
  void exitToLogin();
  void clickedButtonAtIndex(ui::AlertView& alert, int index) override;

  // ---- state
  std::vector<std::shared_ptr<ItemView>> tabbarButtons;
  std::shared_ptr<TabBarView> tabbarView;
  std::vector<std::string> tabbarImgs;
  std::vector<std::string> tabbarSelectedImgs;
  std::vector<std::string> themeTabbarImgs;
  std::vector<std::string> themeSelectTabbarImgs;
  std::shared_ptr<ui::AlertView> exitAlert;
  int alertIndex = 0;

  static const std::array<const char*, kTabCount>& tabTitles();

 private:
  void initTabBar();
  using Handler = std::function<void(MainViewController&, const platform::Notification&)>;
  // Observes `name` for as long as the shell lives; the shell is held weakly.
  void observe(const char* name, Handler handler);
  void observe(const char* name, void (MainViewController::*handler)(const platform::Notification&));
  void setItemLook(int index, bool selected, bool useStyle);
  ui::ImagePtr iconFor(int index, bool selected, bool useStyle) const;

  std::vector<platform::ObserverToken> observers_;
};

}  // namespace nuvrel
