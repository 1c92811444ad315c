/*
 * Lists a community's group grabs in a table and routes taps to the detail screen, the join
 * request and the history. viewDidLoad wires the table and starts the fetch; a successful reply
 * replaces groupRobModelArrs, from which the rows are then built by index. areaId has to be set
 * before the view loads, since the fetch reads it there. The models are shared pointers, so a join
 * or the detail screen works on the same objects as the rows, and a reload is enough to show a
 * change.
 */
#include "home/activity/group_rob_view_controller.h"

#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/lists/no_data_cell.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "home/activity/activity_detail_view_controller.h"
#include "home/activity/activity_history_list_controller_view.h"
#include "home/activity/group_join.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/home/sample_service.h"

namespace nuvrel {
namespace {


}  // namespace

GroupRobViewController::GroupRobViewController() { setTitle(kTitle); }

void GroupRobViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenWidth(), screenHeight()});
  setView(tableView_);
}

void GroupRobViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  tableView_->setBackgroundColor(kGroundGrey);
  tableView_->rowHeight = NextReleaseSampleCell::kRowHeight;
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  // The list runs under the opaque bar; the platform insets it by the bar.
  tableView_->setContentInset({64, 0, 0, 0});
  // Starts at minus the top inset, so the first row begins right below the bar's 64 points and not
  // behind it.
  tableView_->setContentOffset({0, -64});
  tableView_->setDataSource(sharedFrom(this));
  tableView_->setDelegate(sharedFrom(this));
  fetchData();
}

void GroupRobViewController::fetchData() {
  SampleService::getRobGroupList(areaId, guarded(this, [](GroupRobViewController& self,
                                                          const Reply<SampleService::GroupList>& reply) {
    // A failed reply leaves the rows as they are; after a first load that failed, this is the
    // single message row.
    if (!reply.isSuccessful()) return;
    // Success without data counts as an empty list, so the table falls back to the message row.
    self.groupRobModelArrs = reply.data.value_or(std::vector<std::shared_ptr<RobGroupActModel>>{});
    self.tableView_->reloadData();
  }));
}

void GroupRobViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Reloads without fetching: the detail screen was handed the same model objects, so what changed
  // there shows after going back.
  tableView_->reloadData();
  if (hidesBottomBarWhenPushed) {
    hideTabBar(*this);
  } else {
    showTabBar(*this);
  }
  // The standard bar, its title in the back button's grey.
  BarLook look = BarLook::standard();
  look.title = kBackGrey;
  look.applyTo(*this);
  installBackButton(*this, makeBackButton("返回", ui::Color::black(), guarded(this, [](GroupRobViewController& self) {
                                            self.backAction();
                                          })));
  auto history = std::make_shared<ui::Button>(ui::Rect{0, 0, 60, 40});
  history->setTitle(std::string(kHistoryTitle));
  history->setTitleColor(ui::Color::black());
  history->setFont(theme::detailFont());
  history->addTarget(this, memberAction(this, &GroupRobViewController::activitoryHistory),
                     ui::kControlEventTouchUpInside);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(history));
}

void GroupRobViewController::backAction() {
  if (auto* navigation = navigationController()) navigation->popViewController(true);
}

void GroupRobViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  // Set before the push, because a screen may read the flag while it appears, as viewWillAppear
  // does here.
  screen->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

void GroupRobViewController::activitoryHistory() {
  auto history = std::make_shared<ActivityHistoryListControllerView>();
  history->setAreaId(areaId);
  push(history);
}

int GroupRobViewController::numberOfRowsInSection(ui::TableView&, int) {
  // An empty list still reports one row, which cellForRowAtIndexPath fills with the message. Both
  // methods have to use the same test for empty.
  return groupRobModelArrs.empty() ? 1 : static_cast<int>(groupRobModelArrs.size());
}

std::shared_ptr<ui::TableViewCell> GroupRobViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 ui::IndexPath path) {
  if (groupRobModelArrs.empty()) {
    // Tries a reused cell, then the nib, then a plain cell, so the table gets a cell even when the
    // nib gives none.
    auto empty = std::dynamic_pointer_cast<NoDataCell>(tableView.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
    if (!empty) empty = NoDataCell::loadFromNib();
    if (!empty) return std::make_shared<ui::TableViewCell>();
    empty->setUserInteractionEnabled(false);
    empty->setNoDataIconImage("noDataCellImage");
    empty->setTitle(kEmptyText);
    return empty;
  }
  auto cell = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(tableView);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  cell->delegate = weakFrom(this);
  if (path.row >= 0 && path.row < static_cast<int>(groupRobModelArrs.size()))
    cell->setRobGroupModel(groupRobModelArrs[static_cast<size_t>(path.row)]);
  return cell;
}

void GroupRobViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) {
  tableView.deselectRowAtIndexPath(path, true);
  // Also covers the message row: with an empty list, row 0 meets 0 >= 0 and no detail opens.
  if (path.row < 0 || path.row >= static_cast<int>(groupRobModelArrs.size())) return;
  auto detail = std::make_shared<ActivityDetailViewController>();
  detail->robType = 3;
  detail->model = groupRobModelArrs[static_cast<size_t>(path.row)];
  push(detail);
}

void GroupRobViewController::nextReleaseSampleCellRemindBtnDidClick(NextReleaseSampleCell& cell) {
  // A failure needs nothing here, since join shows the notice itself. The whole table is reloaded
  // because cells are reused, and the tapped one may show another group by the time the reply
  // comes.
  GroupJoin::join(cell.robGroupModel, guarded(this, [](GroupRobViewController& self, bool joined) {
                    if (joined) self.tableView_->reloadData();
                  }));
}

}  // namespace nuvrel
