/*
 * Shows the member's communities as table rows and holds one add or replace back until the save
 * button sends it. The rows in addrArray start as a copy of the session's list; picks from a walk
 * through the address pickers alter only that copy, and the pending operation, new id and replaced
 * record tell saveAddr what to send. Replies to add, replace and delete meet in loadData, which on
 * success stores the returned list in the session, clears the pending state and reloads the table.
 * A delete skips the save button: its confirmation sends it and drops the row before the reply.
 */
#include "member/address/chg_addr_view_controller.h"

#include "core/net/data_service.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/main_loop.h"
#include "platform/base/value.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "services/member/community_notifications.h"

#include <algorithm>

namespace nuvrel {

using platform::Json;
using platform::Value;

namespace {

constexpr const char* kTitle = "管理小区地址";
constexpr const char* kSaveBeforeAdding = "请保存后再新增小区地址！";
constexpr const char* kAtMostFive = "Orvane允许您最多可以增加5个小区地址!";
constexpr const char* kUnchanged = "所选小区没有变化!";
constexpr const char* kSaveBeforeDeleting = "请保存小区再做操作";
constexpr const char* kBusy = "网络繁忙，请稍后重试";
constexpr const char* kDeleteQuestion = "确定要删除吗?";
constexpr const char* kLeaveQuestion = "小区设置尚未保存,确定退出吗?";

}  // namespace

void ChgAddrViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(kPageGrey);
  ui::Rect screen = screenBounds();
  // The table stops 100 above the bottom of the screen; the strip with the add button takes the
  // first 40 of that.
  addrTableView = std::make_shared<ui::TableView>(ui::Rect{0, 0, screen.width(), screen.height() - 100});
  addrTableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  addrTableView->setBackgroundColor(kPageGrey);
  // Row height grows with the screen's width: 120 at 320 wide, 140.625 at 375.
  addrTableView->rowHeight = screen.width() / 320.0 * 120.0;
  addrTableView->allowsSelection = false;
  addrTableView->registerCellBuilder(AddrTableViewCell::kReuseIdentifier,
                                     [] { return std::make_shared<AddrTableViewCell>(); });
  auto self = sharedFrom(this);
  addrTableView->setDataSource(self);
  addrTableView->setDelegate(self);
  view()->addSubview(addrTableView);

  addView_ = std::make_shared<ui::View>(ui::Rect{0, screen.height() - 100, screen.width(), 40});
  addView_->setBackgroundColor(kPageGrey);
  auto addButton = systemButton(
      {.title = "添加新小区", .titleColour = kAccentBlue, .frame = ui::Rect{0, -5, screen.width(), 40}});
  addButton->setImage(ui::Image::named("me_addr_add.png"));
  addButton->setTitleEdgeInsets({0, 15, 0, 0});
  addButton->addTarget(this, memberAction(this, &ChgAddrViewController::addBtnAction), ui::kControlEventTouchUpInside);
  addView_->addSubview(addButton);
  view()->addSubview(addView_);

  loadList();

  // Registered last, because the handler reloads addrTableView, which must exist by then.
  refreshObserver_ = platform::NotificationCenter::defaultCenter().observe(
      kRefreshTableViewNotification, memberAction(this, &ChgAddrViewController::refreshTableView));
}

void ChgAddrViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) {
    if (auto* base = dynamic_cast<BaseNavigationController*>(nav)) base->setIsGenBack(true);
    // Only the back button leaves, so unsaved changes are never lost by a swipe.
    if (auto* pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
  }
  setBackView("返回");
  setTitle(kTitle);
  // A fresh button is built at each appearance but not put on the bar; showSaveButton does that.
  // One already on the bar stays there, so coming back from a walk does not hide an unsaved
  // change.
  rightBtn = ui::BarButtonItem::withTitle("保存", ui::BarButtonItemStyle::Plain,
                                          memberAction(this, &ChgAddrViewController::saveAddr));
  rightBtn->tintColor = kListTitle;
  rightBtn->titleTextAttributes.font = theme::detailFont();
  rightBtn->titleTextAttributes.foregroundColor = kListTitle;
}

void ChgAddrViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // The stack turns its edge swipe back on once a pushed screen shows, after
  // this call; unsaved changes must not leave by a swipe, so it goes off
  // again on the next turn.
  platform::MainLoop::main().post(guarded(this, [](ChgAddrViewController& self) {
    auto* nav = self.navigationController();
    // By this turn another screen may be on top. The recognizer belongs to the whole stack, so
    // switching it off then would take the swipe away from that screen.
    if (nav && nav->topViewController().get() == &self) {
      if (auto* pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
    }
  }));
}

void ChgAddrViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent, false);
  // The cast gives null both without a stack and for another kind of stack, so one test covers the
  // two.
  if (auto* base = dynamic_cast<BaseNavigationController*>(navigationController())) base->setIsGenBack(false);
}

// The assignment copies the list, so later appends and erasures here leave the session's list
// alone. The records are shared pointers to the same objects, which is why an edit puts a new
// record in the slot and does not write into the old one.
void ChgAddrViewController::loadList() {
  addrArray = GlobalUtils::getInstance().getAreaGroupArray();
  currAreaIndex = -1;
  isEditArea = true;
  workingListIsOurs_ = false;
}

// The result refers either to this screen's rows or to the session's list, so read it at once and
// do not keep it across a reload.
const GlobalUtils::AreaGroupList& ChgAddrViewController::workingList() const {
  // An emptied list of rows checks against the session's again.
  if (workingListIsOurs_ && !addrArray.empty()) return addrArray;
  return GlobalUtils::getInstance().getAreaGroupArray();
}

// The bar itself records whether something is unsaved: addBtnAction and backAction decide by this,
// not by saveOrUpate. The cast is there because navigationItem() is reached through a non-const
// object.
bool ChgAddrViewController::isSaveShown() const {
  return const_cast<ChgAddrViewController*>(this)->navigationItem().rightBarButtonItem() != nullptr;
}

void ChgAddrViewController::showSaveButton() {
  // The button is made in viewWillAppear, so before the first appearance there is nothing to show.
  if (!rightBtn) return;
  navigationItem().setRightBarButtonItem(rightBtn);
}

int ChgAddrViewController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(addrArray.size()); }

double ChgAddrViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath) {
  return tableView.rowHeight;
}

std::shared_ptr<ui::TableViewCell> ChgAddrViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<AddrTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(AddrTableViewCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<AddrTableViewCell>();
  // No utility buttons means the cell is new. A reused one already has its owner, delegate and
  // delete button and only needs its contents set below.
  if (cell->rightUtilityButtons().empty()) {
    cell->owner = weakFrom(this);
    cell->delegate = sharedFrom(this);
    ui::UtilityButtons right;
    ui::addUtilityButtonWithColor(right, ui::Color::white(), ui::Image::named("delAddr"), "删除");
    cell->setCellSetContainingTableView(addrTableView, {}, std::move(right));
  }
  // Set on every pass, true or false, since a reused cell may last have shown the other kind of
  // row.
  cell->setIsDefault(indexPath.row == 0);
  cell->initAddrInfo(addrArray.at(static_cast<size_t>(indexPath.row)), indexPath.row);
  return cell;
}

// The picker gets its settings and callback before the push, so they are in place when it appears.
// Without a navigation controller nothing is shown and the callback is not run from here.
void ChgAddrViewController::openWalk(const std::shared_ptr<AddressPickerViewController>& first, UpdateAddrBlock block) {
  first->status = 0;
  first->isBlueNav = false;
  first->hidesBottomBarWhenPushed = true;
  first->updateAddrBlock = std::move(block);
  if (auto* nav = navigationController()) nav->pushViewController(first, true);
}

void ChgAddrViewController::addBtnAction() {
  // Asked before the limit: with four saved rows and one unsaved addition the size is already
  // five, yet the member is told to save first.
  if (isSaveShown()) {
    makeToast(kSaveBeforeAdding);
    return;
  }
  if (addrArray.size() >= kMaxCommunities) {
    makeToast(kAtMostFive);
    return;
  }
  openWalk(std::make_shared<ProvinceViewController>(), memberAction(this, &ChgAddrViewController::addAddrItem));
}

// The end of an add walk. It only appends a row and notes what to send; the request waits for
// saveAddr. A result without a community is dropped silently.
void ChgAddrViewController::addAddrItem(const AddressResultPtr& result) {
  if (!result || !result->area) return;
  // This must come before the append, or the new row would match itself.
  if (communities::holds(addrArray, result->area->areaId)) {
    makeToast(kAlreadyThere);
    return;
  }
  showSaveButton();
  addrArray.push_back(dictToAreaGroup(*result));
  areaId = result->area->areaId;
  addrTableView->reloadData();
  // The new row's index is taken after the append: two rows become three and the index is 2.
  // addrChgNotification compares against it to tell a second pick of this row from a replacement.
  addedRow_ = static_cast<int>(addrArray.size()) - 1;
  currAreaIndex = addedRow_;
  isEditArea = false;
  saveOrUpate = kAdd;
}

bool ChgAddrViewController::isSameArea(const Area& area) const { return communities::holds(addrArray, area.areaId); }

void ChgAddrViewController::addrChgNotification(int pickedRow, const AddressResultPtr& result) {
  // The row counts as edited even when its pick is refused below: the other
  // rows stay locked until a save or a reload.
  currAreaIndex = pickedRow;
  if (!result || !result->area) return;
  // The rows searched include the picked one, so choosing the community it already holds ends
  // here.
  if (isSameArea(*result->area)) {
    makeToast(kUnchanged);
    return;
  }
  const int64_t row = currAreaIndex;
  // The index was fixed when the row's walk began, and the list may have become shorter since, so
  // it is checked again before use.
  if (row < 0 || row >= static_cast<int64_t>(addrArray.size())) return;
  showSaveButton();
  isEditArea = false;
  // A reference into the vector, valid because nothing below adds or removes rows.
  auto& slot = addrArray[static_cast<size_t>(row)];
  // The server does not know an unsaved added row yet, so picking it again must stay an addition.
  // This is worked out before saveOrUpate is overwritten at the end.
  const bool addedRow = saveOrUpate == kAdd && row == addedRow_;
  // The first pick of a row remembers the community it replaces; picking the
  // same row again keeps that one.
  if (!addedRow && !(saveOrUpate == kReplace && replaced_)) replaced_ = slot;
  // The row's four levels now: what the walk chose, the rest as the row had them.
  AddressResult levels = *result;
  // An empty slot gets a blank record, so the copies below have something to read from.
  auto current = slot ? slot : std::make_shared<AreaGroup>();
  // A walk begun at a lower level may leave upper ones out. New objects are hung on the local
  // copy, so the caller's result keeps its gaps.
  if (!levels.province) {
    levels.province = std::make_shared<Province>();
    levels.province->provinceId = current->provinceId;
    levels.province->provinceName = current->provinceName;
  }
  if (!levels.city) {
    levels.city = std::make_shared<City>();
    levels.city->cityId = current->cityId;
    levels.city->cityName = current->cityName;
  }
  if (!levels.district) {
    levels.district = std::make_shared<District>();
    levels.district->districtId = current->districtId;
    levels.district->districtName = current->districtName;
  }
  // A new record takes the slot. The old one may still be held by the session's list and by
  // replaced_, whose id the save needs.
  slot = dictToAreaGroup(levels);
  workingListIsOurs_ = true;
  areaId = result->area->areaId;
  saveOrUpate = addedRow ? kAdd : kReplace;
}

std::shared_ptr<AreaGroup> ChgAddrViewController::dictToAreaGroup(const AddressResult& result) {
  auto record = std::make_shared<AreaGroup>();
  if (result.province) {
    record->provinceId = result.province->provinceId;
    record->provinceName = result.province->provinceName;
  }
  if (result.city) {
    record->cityId = result.city->cityId;
    record->cityName = result.city->cityName;
  }
  if (result.district) {
    record->districtId = result.district->districtId;
    record->districtName = result.district->districtName;
  }
  if (result.area) {
    record->areaId = result.area->areaId;
    record->areaName = result.area->areaName;
  }
  return record;
}

// Sends the pending change but clears nothing; only a successful reply does that in loadData, so a
// refused or failed save can be tried again with the same values.
void ChgAddrViewController::saveAddr() {
  Json params = {{"memberId", DataService::currentMemberId().value_or("")}};
  const Operation* change = nullptr;
  std::string message;
  if (saveOrUpate == kAdd) {
    change = &operation::addCommunity;
    message = "保存成功";
    params["areaId"] = areaId.text();
  } else if (saveOrUpate == kReplace && replaced_) {
    change = &operation::replaceCommunity;
    message = "更新成功";
    // The first community the row held and the last one picked: a row holding A, changed to B and
    // then to C, sends A as areaId and C as newAreaId.
    params["areaId"] = replaced_->areaId.text();
    params["newAreaId"] = areaId.text();
  } else {
    return;
  }
  DataService::call(*change, params,
                    requests().indicated<Json>(this, [message](ChgAddrViewController& self, const Reply<>& reply) {
                      self.loadData(reply, message);
                    }));
}

void ChgAddrViewController::loadData(const Reply<>& reply, const std::string& message) {
  // Without an answer the pending state stays and the reset notification at the end is not posted.
  if (!reply.answered) {
    makeToast(kBusy);
    return;
  }
  if (reply.isSuccessful()) {
    makeToast(message);
    auto list = communities::fromReply(reply.data);
    currAreaIndex = -1;
    isEditArea = true;
    // Stored before the notifications go out, so an observer that reads the session finds the new
    // list.
    communities::store(list);
    communities::postFirst(list);
    platform::NotificationCenter::defaultCenter().post(kUpdateCurrAreaNotification);
    addrArray = list;
    navigationItem().setRightBarButtonItem(nullptr);
    saveOrUpate = kNone;
    addedRow_ = -1;
    replaced_ = nullptr;
    addrTableView->reloadData();
  } else {
    makeToast(reply.status.errorMsg);
  }
  // Reached after a success and after a refusal alike, and last, when the rows are already up to
  // date.
  platform::NotificationCenter::defaultCenter().post(KVRAreaShouldResetNotification);
}

// Rereads the session's list, so whoever posts the notification has to store the new list first.
void ChgAddrViewController::refreshTableView() {
  loadList();
  addrTableView->reloadData();
  platform::NotificationCenter::defaultCenter().post(KVRAreaShouldResetNotification);
}

void ChgAddrViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(ui::SwipeableTableViewCell& cell,
                                                                                       int index) {
  if (index != 0) return;
  if (!isEditArea) {
    makeToast(kSaveBeforeDeleting);
    return;
  }
  auto* row = dynamic_cast<AddrTableViewCell*>(&cell);
  if (!row || !row->record()) return;
  // Both alerts report to clickedButtonAtIndex, which tells them apart by this value alone, so it
  // is set before the alert shows.
  alertIndex = 1;
  delIndex = row->index;
  delRecord_ = row->record();
  areaId = delRecord_->areaId;
  auto alert = ui::AlertView::create(kDeleteQuestion, "", sharedFrom(this), "取消", {"确定"});
  alert->show();
}

void ChgAddrViewController::clickedButtonAtIndex(ui::AlertView& alert, int index) {
  // Index 1 is the confirming button; the cancel button leaves everything as it was.
  if (index != 1) return;
  if (alertIndex == 1) {
    delAddr();
  } else if (auto* nav = navigationController()) {
    nav->popViewController(true);
  }
}

void ChgAddrViewController::delAddr() {
  if (!delRecord_) return;
  Json params = {{"memberId", DataService::currentMemberId().value_or("")}, {"areaId", delRecord_->areaId.text()}};
  // No indicator: the row goes at once.
  DataService::call(operation::deleteCommunity, params,
                    guarded(this, [](ChgAddrViewController& self, const Reply<>& reply) {
                      self.loadData(reply, "删除成功");
                    }));
  // The row goes at once; it is found by its record, since a reply that came
  // while the question was open may have reloaded the list.
  auto it = std::find(addrArray.begin(), addrArray.end(), delRecord_);
  // Shared pointers compare by identity. If a reply has meanwhile filled the list with new
  // records, nothing matches and no row is erased here.
  if (it != addrArray.end()) addrArray.erase(it);
  delRecord_ = nullptr;
  addrTableView->reloadData();
}

void ChgAddrViewController::backAction() {
  if (!isSaveShown()) {
    if (auto* nav = navigationController()) nav->popViewController(true);
    return;
  }
  alertIndex = 0;
  auto alert = ui::AlertView::create(kLeaveQuestion, "", sharedFrom(this), "取消", {"确定"});
  alert->show();
}

}  // namespace nuvrel
