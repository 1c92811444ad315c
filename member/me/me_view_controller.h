#pragma once
// The Me tab: the member's head area (picture, nickname, number, wallet and
// coin figures) over a list of six rows that open the member's screens of
// this and other subsystems. Screens of folders above the member screens
// (prizes, wallet, coins, exchange history, the delivery-contact editor) are
// made by name through the screen registry the app shell fills.
#include "core/model/member_ext.h"
#include "core/ui/controllers/base_view_controller.h"
#include "member/me/person_list_cell.h"
#include "member/me/personal_head_view.h"
#include "platform/base/notification_center.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class MeViewController : public BaseViewController,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public PersonallconViewDelegate {
 public:
  static constexpr const char* kTitle = "我";
  static constexpr const char* kCellIdentifier = "ListCell";
  static constexpr const char* kUpdateMailCount = "updateMailCount";
  static constexpr const char* kUpdateMeItemRedBot = "update_MeItemRedBot";
  static constexpr const char* kAddressRow = "收货地址";
  static constexpr const char* kNoAddressBadge = "未填写";
  static constexpr const char* kSaved = "保存成功";
  // Below this list offset the status bar is light (over the picture).
  static constexpr double kLightStatusBarOffset = 190;
  static constexpr double kRowHeight = 60;
  static constexpr double kFooterHeight = 20;

  MeViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The standard bar, translucent: the screen hides it while it shows.
  BarLook barLook() const override {
    BarLook look = BarLook::standard();
    look.translucent = true;
    return look;
  }

  // ---- the list
  int numberOfSectionsInTableView(ui::TableView&) override { return 3; }
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
  double heightForHeaderInSection(ui::TableView&, int) override { return 0; }
  double heightForFooterInSection(ui::TableView&, int) override { return kFooterHeight; }
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // ---- the head area
  void PersonallconViewGotoPersonInfoView() override;
  void PersonallconViewGotoMyWallInfoView() override;
  void PersonallconViewGotoMyYunBiInfoView() override;

  // "updateMailCount": keeps the count (no row draws it) and reloads the list.
  void updateMailCount(const platform::Notification& notification);

  // Position of a row in the title and icon lists.
  static int rowIndex(ui::IndexPath indexPath);

  std::shared_ptr<ui::TableView> _contentView;
  std::shared_ptr<PersonalHeadView> headView;
  std::vector<std::string> _titleArray;
  std::vector<std::string> _icontArray;
  std::shared_ptr<MemberExt> userExt;
  std::optional<std::string> noGetCount;

 private:
  // Light content over the picture, the default below it.
  void applyStatusBarRule();
  void loadMailCount();
  // Hides the tab bar under `screen` and pushes it, animated.
  void pushScreen(std::shared_ptr<ui::ViewController> screen);
  void openContactEditor();

  platform::ObserverToken mailCountObserver_;
};

}  // namespace nuvrel
