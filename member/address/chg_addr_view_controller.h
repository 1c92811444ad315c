#pragma once
// Community management ("管理小区地址"): the member's one to five
// communities as rows, the default first. One change at a time and only
// through an explicit save: add a community, replace the community of a
// row, delete a row (after a confirmation), or make a row the default. Every
// successful reply carries the member's whole new list, which replaces the
// session's list and makes its first community the current one.
//
// A row's community is always taken from the row's own record, never from
// the session's list at the row's index: after a local delete, or while a
// reply is on its way, the two lists no longer line up.
#include "core/model/area_group.h"
#include "core/session/global_utils.h"
#include "core/net/reply.h"
#include "core/ui/base_view_controller.h"
#include "member/address/address_pickers.h"
#include "platform/base/notification_center.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/swipeable_table_view_cell.h"
#include "platform/ui/table_view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class ChgAddrViewController;

// One community of the list: its province, city, district and community as
// four buttons that each open the picker of their level, and the
// set-default button. The first row is the default: it does not slide and
// its set-default button does nothing.
class AddrTableViewCell : public ui::SwipeableTableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "AddrCell";

  AddrTableViewCell();

  std::shared_ptr<ui::Button> proBtn, cityBtn, disBtn, areaBtn;
  std::shared_ptr<ui::Button> defaultBtn;
  std::shared_ptr<ui::Label> defText;
  // The levels the row shows now; their ids are the parents of its next walk.
  std::shared_ptr<Province> province;
  std::shared_ptr<City> city;
  std::shared_ptr<District> district;
  std::shared_ptr<Area> area;
  // The row's index in the screen's list.
  int index = 0;
  // The screen the row opens its pickers on.
  std::weak_ptr<ChgAddrViewController> owner;

  // Shows `record` as row `index`.
  void initAddrInfo(const std::shared_ptr<AreaGroup>& record, int index);
  // The record the row was set up with.
  const std::shared_ptr<AreaGroup>& record() const { return record_; }

  void proAction(ui::Button& button);
  void cityAction(ui::Button& button);
  void disAction(ui::Button& button);
  void areaAction(ui::Button& button);
  void defAction(ui::Button& button);
  // The result of a walk this row opened.
  void updateAddr(const AddressResultPtr& result);
  // Makes the row's own community the default (operation::setDefaultCommunity).
  void setDefAddr();
  void loadData(const Reply<>& reply);
  void setBtnAvailable(bool available);
  void setIsDefault(bool isDefault) override;

  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void layoutSubviews() override;

 private:
  // Opens the walk at `first` with this row as its opener.
  void openWalk(const std::shared_ptr<AddressPickerViewController>& first, const platform::Value& parent, int tag);
  void toast(const std::string& text);

  std::shared_ptr<AreaGroup> record_;
  std::shared_ptr<ui::View> line_;
};

class ChgAddrViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::SwipeableTableViewCellDelegate,
                              public ui::AlertViewDelegate {
 public:
  static constexpr size_t kMaxCommunities = 5;
  enum Pending { kNone = 0, kAdd = 1, kReplace = 2 };

  // The rows, in the server's order; an addition is appended until saved.
  GlobalUtils::AreaGroupList addrArray;
  std::shared_ptr<ui::TableView> addrTableView;
  // "保存", on the bar exactly while an addition or replacement is unsaved.
  std::shared_ptr<ui::BarButtonItem> rightBtn;
  // The pending operation.
  int saveOrUpate = kNone;
  // The pending operation's new community; while a delete is being
  // confirmed, the community to delete.
  platform::Value areaId;
  int delIndex = -1;
  // Which alert is open: 0 leaving without saving, 1 delete.
  int alertIndex = 0;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // A white, opaque bar with a black title.
  BarLook barLook() const override { return {.tint = ui::Color::white(), .title = ui::Color::black()}; }

  bool isSaveShown() const;
  void saveAddr();
  void addBtnAction();
  void addAddrItem(const AddressResultPtr& result);
  void addrChgNotification(const AddressResultPtr& result);
  void refreshTableView();
  void delAddr();
  void loadData(const Reply<>& reply, const std::string& message);
  static std::shared_ptr<AreaGroup> dictToAreaGroup(const AddressResult& result);
  // Whether the screen's list holds the community's id.
  bool isSameArea(const Area& area) const;
  void backAction() override;
  // Pushes the first screen of a walk whose result goes to `block`.
  void openWalk(const std::shared_ptr<AddressPickerViewController>& first, UpdateAddrBlock block);

  // ---- table
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

  // ---- rows and alerts
  void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(ui::SwipeableTableViewCell& cell,
                                                                   int index) override;
  void clickedButtonAtIndex(ui::AlertView& alert, int index) override;

 private:
  void loadList();
  void showSaveButton();
  // The working list of the rows' duplicate test follows addrArray from the
  // first accepted change of a row on.
  void useListAsWorkingList();
  void syncWorkingList();

  std::shared_ptr<ui::View> addView_;
  platform::ObserverToken chgObserver_;
  platform::ObserverToken refreshObserver_;
  bool workingListIsOurs_ = false;
  // The row of an unsaved addition (-1: none).
  int addedRow_ = -1;
  // The community a pending replacement replaces: the row's record when the
  // replacement began.
  std::shared_ptr<AreaGroup> replaced_;
  // The record whose deletion is being confirmed.
  std::shared_ptr<AreaGroup> delRecord_;
};

// The home page's drop-down list of the member's other communities. A tap
// announces the community to the home page and takes the drop-down off the
// window at once; nothing goes to the server here.
class KVRAreaViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "AreaViewCell";

  // The community named in the home page's title.
  std::string currentAreaName;
  GlobalUtils::AreaGroupList areaArr;

  void setCurrentAreaName(std::string name) { currentAreaName = std::move(name); }
  // Leaves out of `list` (which is changed) the first community named like
  // the title, and keeps the rest.
  void setAreaArr(GlobalUtils::AreaGroupList& list);
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void loadView() override;
  void viewDidLoad() override;

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
};

}  // namespace nuvrel
