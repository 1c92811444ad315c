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
//
// What the member is editing (the pending change, the edited row, whether
// anything is unsaved) is the screen's own and goes with it; the rows
// (AddrTableViewCell) ask their screen for it.
#include "core/model/area_group.h"
#include "core/session/global_utils.h"
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "member/address/address_pickers.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/lists/swipeable_table_view_cell.h"
#include "platform/ui/lists/table_view.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class ChgAddrViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::SwipeableTableViewCellDelegate,
                              public ui::AlertViewDelegate {
 public:
  static constexpr size_t kMaxCommunities = 5;
  // A pick already in the working list; the rows toast it too.
  static constexpr const char* kAlreadyThere = "该小区已存在, 请选择其他小区!";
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
  // The row of the unsaved change, or of the last pick a row accepted
  // (-1: none). While it names a row, the other rows open no walk and set
  // no default.
  int64_t currAreaIndex = -1;
  // Nothing is unsaved: rows may be deleted or made the default.
  bool isEditArea = true;

  // The list a row's pick is checked against for duplicates: the session's
  // list until a row's change was first accepted, the rows from then on.
  const GlobalUtils::AreaGroupList& workingList() const;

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
  // Row `row` accepted `result` from its walk.
  void addrChgNotification(int row, const AddressResultPtr& result);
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

  std::shared_ptr<ui::View> addView_;
  platform::ObserverToken refreshObserver_;
  // Whether workingList() is addrArray yet.
  bool workingListIsOurs_ = false;
  // The row of an unsaved addition (-1: none).
  int addedRow_ = -1;
  // The community a pending replacement replaces: the row's record when the
  // replacement began.
  std::shared_ptr<AreaGroup> replaced_;
  // The record whose deletion is being confirmed.
  std::shared_ptr<AreaGroup> delRecord_;
};

}  // namespace nuvrel
