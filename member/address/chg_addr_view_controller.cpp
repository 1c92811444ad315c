#include "member/address/chg_addr_view_controller.h"

#include "core/net/data_service.h"
#include "core/ui/base_navigation_controller.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/nuvrel_toast.h"
#include "core/ui/view_helpers.h"
#include "platform/base/main_loop.h"
#include "platform/base/value.h"
#include "platform/ui/application.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "services/member/community_notifications.h"

#include <algorithm>

namespace nuvrel {

using platform::Json;
using platform::Value;

namespace {

constexpr const char* kTitle = "管理小区地址";
constexpr const char* kSaveOtherFirst = "请先保存小区再做操作!";
constexpr const char* kSaveBeforeAdding = "请保存后再新增小区地址！";
constexpr const char* kAtMostFive = "Orvane允许您最多可以增加5个小区地址!";
constexpr const char* kAlreadyThere = "该小区已存在, 请选择其他小区!";
constexpr const char* kUnchanged = "所选小区没有变化!";
constexpr const char* kSaveBeforeDeleting = "请保存小区再做操作";
constexpr const char* kBusy = "网络繁忙，请稍后重试";
constexpr const char* kNetworkError = "网络异常，请稍后再试";
constexpr const char* kDeleteQuestion = "确定要删除吗?";
constexpr const char* kLeaveQuestion = "小区设置尚未保存,确定退出吗?";
// The list of "data" of a successful reply, in the reply's order.
GlobalUtils::AreaGroupList areaGroupsOf(const Json& data) {
  GlobalUtils::AreaGroupList list;
  if (!data.is_array()) return list;
  for (const Json& element : data) list.push_back(BaseModel::initWithDataDic<AreaGroup>(element));
  return list;
}

bool holdsArea(const GlobalUtils::AreaGroupList& list, const Value& areaId) {
  std::string id = areaId.text();
  return std::any_of(list.begin(), list.end(), [&](const auto& record) { return record && record->areaId.text() == id; });
}

// The replies' list becomes the session's, its first community the current one.
void storeList(const GlobalUtils::AreaGroupList& list) {
  auto& session = GlobalUtils::getInstance();
  session.saveAreaGroupArray(list);
  session.setCurrAreaGroup(list.empty() ? nullptr : list.front());
}

void postFirstCommunity(const GlobalUtils::AreaGroupList& list) {
  std::any first;
  if (!list.empty()) first = list.front();
  platform::NotificationCenter::defaultCenter().post(kCheckHasDownBuyNotification, first);
}

}  // namespace

// ---- AddrTableViewCell

AddrTableViewCell::AddrTableViewCell() : ui::SwipeableTableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  for (auto* level : {&proBtn, &cityBtn, &disBtn, &areaBtn}) {
    *level = systemButton({.font = theme::detailFont()});
    (*level)->layer().cornerRadius = 6;  // drawn rounded, not clipped
  }
  defaultBtn = systemButton({});
  defaultBtn->setImage(ui::Image::named("me_addr_uncheck.png"));
  defaultBtn->setImage(ui::Image::named("me_addr_check.png"), ui::kControlStateSelected);
  defText = systemLabel({.font = theme::captionFont()});
  // The six outlets as the row's interface file places them on a 320-point
  // wide, 120-point high row; the row scales them to the screen's width.
  struct Place {
    ui::View* view;
    ui::Rect frame;
  } places[] = {
      {proBtn.get(), {15, 14, 137, 32}},  {cityBtn.get(), {168, 14, 137, 32}},
      {disBtn.get(), {15, 54, 137, 32}},  {areaBtn.get(), {168, 54, 137, 32}},
      {defaultBtn.get(), {12, 88, 28, 28}}, {defText.get(), {42, 92, 160, 20}},
  };
  double k = widthScale();
  for (auto& place : places) {
    ui::Rect f = place.frame;
    place.view->setFrame({f.x() * k, f.y() * k, f.width() * k, f.height() * k});
  }
  for (const auto& button : {proBtn, cityBtn, disBtn, areaBtn, defaultBtn}) contentView()->addSubview(button);
  contentView()->addSubview(defText);
  // A hairline between rows of the same grey.
  line_ = std::make_shared<ui::View>();
  line_->setBackgroundColor(kFrameGrey);
  contentView()->addSubview(line_);
  auto wire = [this](ui::Button& button, void (AddrTableViewCell::*action)(ui::Button&)) {
    button.addTarget(this, [this, action](ui::Control& control) { (this->*action)(static_cast<ui::Button&>(control)); },
                     ui::kControlEventTouchUpInside);
  };
  wire(*proBtn, &AddrTableViewCell::proAction);
  wire(*cityBtn, &AddrTableViewCell::cityAction);
  wire(*disBtn, &AddrTableViewCell::disAction);
  wire(*areaBtn, &AddrTableViewCell::areaAction);
  wire(*defaultBtn, &AddrTableViewCell::defAction);
  setIsDefault(false);
}

void AddrTableViewCell::layoutSubviews() {
  ui::SwipeableTableViewCell::layoutSubviews();
  contentView()->setBackgroundColor(backgroundColor());
  ui::Rect bounds = contentView()->bounds();
  line_->setFrame({0, bounds.height() - 0.5, bounds.width(), 0.5});
}

void AddrTableViewCell::initAddrInfo(const std::shared_ptr<AreaGroup>& record, int rowIndex) {
  record_ = record;
  index = rowIndex;
  province = std::make_shared<Province>();
  city = std::make_shared<City>();
  district = std::make_shared<District>();
  area = std::make_shared<Area>();
  if (record) {
    province->provinceId = record->provinceId;
    province->provinceName = record->provinceName;
    city->cityId = record->cityId;
    city->cityName = record->cityName;
    city->provinceId = record->provinceId;
    district->districtId = record->districtId;
    district->districtName = record->districtName;
    district->cityId = record->cityId;
    area->areaId = record->areaId;
    area->areaName = record->areaName;
    area->districtId = record->districtId;
  }
  proBtn->setTitle(province->provinceName.text());
  cityBtn->setTitle(city->cityName.text());
  disBtn->setTitle(district->districtName.text());
  areaBtn->setTitle(area->areaName.text());
  for (auto* button : {proBtn.get(), cityBtn.get(), disBtn.get(), areaBtn.get()}) {
    button->setTag(rowIndex);
    button->setUserInteractionEnabled(true);
  }
}

void AddrTableViewCell::setIsDefault(bool isDefault) {
  ui::SwipeableTableViewCell::setIsDefault(isDefault);
  if (!defaultBtn) return;  // the base constructor's call, before the outlets exist
  const ui::Color background = isDefault ? kAccentBlue : ui::Color::rgb(243, 243, 243);
  setBackgroundColor(background);
  contentView()->setBackgroundColor(background);
  defaultBtn->setSelected(isDefault);
  defaultBtn->setUserInteractionEnabled(!isDefault);
  defText->setText(isDefault ? "默认小区" : "设为默认小区");
  defText->setTextColor(isDefault ? ui::Color::white() : kListTitle);
  for (auto* button : {proBtn.get(), cityBtn.get(), disBtn.get(), areaBtn.get()}) {
    button->layer().borderWidth = 1;
    button->layer().borderColor = isDefault ? ui::Color::white() : ui::Color::clear();
    button->setTitleColor(isDefault ? kAccentBlue : kListTitle);
    button->setBackgroundColor(isDefault ? std::optional(ui::Color::white()) : std::nullopt);
  }
}

void AddrTableViewCell::setBtnAvailable(bool available) {
  for (auto* button : {proBtn.get(), cityBtn.get(), disBtn.get(), areaBtn.get()}) {
    button->setUserInteractionEnabled(available);
  }
}

void AddrTableViewCell::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  ui::SwipeableTableViewCell::scrollViewWillBeginDragging(scrollView);
  setBtnAvailable(false);
}

void AddrTableViewCell::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  ui::SwipeableTableViewCell::scrollViewDidEndDecelerating(scrollView);
  contentView()->setUserInteractionEnabled(true);
  if (isUtilityButtonsHidden()) setBtnAvailable(true);
}

void AddrTableViewCell::toast(const std::string& text) { NuvrelToast::showText(text, *this); }

void AddrTableViewCell::openWalk(const std::shared_ptr<AddressPickerViewController>& first, const Value& parent,
                                 int tag) {
  int64_t edited = GlobalUtils::getInstance().getCurrAreaIndex();
  if (edited != -1 && edited != tag) {
    toast(kSaveOtherFirst);
    return;
  }
  guarded(owner, [&](ChgAddrViewController& screen) {
    first->parentCode = parent;
    screen.openWalk(first, memberAction(this, &AddrTableViewCell::updateAddr));
  })();
}

void AddrTableViewCell::proAction(ui::Button& button) {
  openWalk(std::make_shared<ProvinceViewController>(), Value(), button.tag());
}

void AddrTableViewCell::cityAction(ui::Button& button) {
  openWalk(std::make_shared<CityViewController>(), province->provinceId, button.tag());
}

void AddrTableViewCell::disAction(ui::Button& button) {
  openWalk(std::make_shared<DistrictViewController>(), city->cityId, button.tag());
}

void AddrTableViewCell::areaAction(ui::Button& button) {
  openWalk(std::make_shared<AreaViewController>(), district->districtId, button.tag());
}

void AddrTableViewCell::updateAddr(const AddressResultPtr& result) {
  if (!result || !result->area) return;
  auto& session = GlobalUtils::getInstance();
  const auto& working = session.getTempArray().empty() ? session.getAreaGroupArray() : session.getTempArray();
  if (holdsArea(working, result->area->areaId)) {
    toast(kAlreadyThere);
    return;
  }
  if (result->province) {
    province = result->province;
    proBtn->setTitle(province->provinceName.text());
  }
  if (result->city) {
    city = result->city;
    cityBtn->setTitle(city->cityName.text());
  }
  if (result->district) {
    district = result->district;
    disBtn->setTitle(district->districtName.text());
  }
  area = result->area;
  areaBtn->setTitle(area->areaName.text());
  session.saveCurrAreaIndex(index);
  platform::NotificationCenter::defaultCenter().post(kAddrChgNotification, result, {}, this);
}

void AddrTableViewCell::defAction(ui::Button&) {
  auto& session = GlobalUtils::getInstance();
  int64_t edited = session.getCurrAreaIndex();
  if (isDefault() || !((edited == -1 || edited == index) && session.isEditArea())) {
    if (!isDefault()) toast(kSaveOtherFirst);
    return;
  }
  setDefAddr();
}

void AddrTableViewCell::setDefAddr() {
  if (!record_) return;
  Json params = {{"memberId", DataService::currentMemberId().value_or("")}, {"areaId", record_->areaId.text()}};
  // No indicator: the row's own toasts tell the outcome.
  DataService::call(operation::setDefaultCommunity, params, memberAction(this, &AddrTableViewCell::loadData));
}

void AddrTableViewCell::loadData(const Reply<>& reply) {
  if (!reply.answered) {
    toast(kNetworkError);
    return;
  }
  if (!reply.isSuccessful()) {
    toast(reply.status.errorMsg);
    return;
  }
  toast("保存成功");
  auto list = areaGroupsOf(reply.data);
  storeList(list);
  platform::NotificationCenter::defaultCenter().post(kRefreshTableViewNotification);
  postFirstCommunity(list);
}

// ---- ChgAddrViewController

void ChgAddrViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(kPageGrey);
  ui::Rect screen = screenBounds();
  addrTableView = std::make_shared<ui::TableView>(ui::Rect{0, 0, screen.width(), screen.height() - 100});
  addrTableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  addrTableView->setBackgroundColor(kPageGrey);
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

  auto& center = platform::NotificationCenter::defaultCenter();
  chgObserver_ = center.observe(kAddrChgNotification, guarded(this, [](ChgAddrViewController& screen,
                                                                      const platform::Notification& n) {
    const auto* result = std::any_cast<AddressResultPtr>(&n.object);
    if (result && *result) screen.addrChgNotification(*result);
  }));
  refreshObserver_ =
      center.observe(kRefreshTableViewNotification, memberAction(this, &ChgAddrViewController::refreshTableView));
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
    if (nav && nav->topViewController().get() == &self) {
      if (auto* pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
    }
  }));
}

void ChgAddrViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent, false);
  if (auto* base = dynamic_cast<BaseNavigationController*>(navigationController())) base->setIsGenBack(false);
}

void ChgAddrViewController::loadList() {
  auto& session = GlobalUtils::getInstance();
  addrArray = session.getAreaGroupArray();
  session.saveCurrAreaIndex(-1);
  session.setIsEditArea(true);
  session.setTempArray({});
  workingListIsOurs_ = false;
}

void ChgAddrViewController::useListAsWorkingList() {
  workingListIsOurs_ = true;
  syncWorkingList();
}

void ChgAddrViewController::syncWorkingList() {
  if (workingListIsOurs_) GlobalUtils::getInstance().setTempArray(addrArray);
}

bool ChgAddrViewController::isSaveShown() const {
  return const_cast<ChgAddrViewController*>(this)->navigationItem().rightBarButtonItem() != nullptr;
}

void ChgAddrViewController::showSaveButton() {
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
  if (cell->rightUtilityButtons().empty()) {
    cell->owner = weakFrom(this);
    cell->delegate = sharedFrom(this);
    ui::UtilityButtons right;
    ui::addUtilityButtonWithColor(right, ui::Color::white(), ui::Image::named("delAddr"), "删除");
    cell->setCellSetContainingTableView(addrTableView, {}, std::move(right));
  }
  cell->setIsDefault(indexPath.row == 0);
  cell->initAddrInfo(addrArray.at(static_cast<size_t>(indexPath.row)), indexPath.row);
  return cell;
}

void ChgAddrViewController::openWalk(const std::shared_ptr<AddressPickerViewController>& first, UpdateAddrBlock block) {
  first->status = 0;
  first->isBlueNav = false;
  first->hidesBottomBarWhenPushed = true;
  first->updateAddrBlock = std::move(block);
  if (auto* nav = navigationController()) nav->pushViewController(first, true);
}

void ChgAddrViewController::addBtnAction() {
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

void ChgAddrViewController::addAddrItem(const AddressResultPtr& result) {
  if (!result || !result->area) return;
  if (holdsArea(addrArray, result->area->areaId)) {
    makeToast(kAlreadyThere);
    return;
  }
  showSaveButton();
  addrArray.push_back(dictToAreaGroup(*result));
  syncWorkingList();
  areaId = result->area->areaId;
  addrTableView->reloadData();
  addedRow_ = static_cast<int>(addrArray.size()) - 1;
  auto& session = GlobalUtils::getInstance();
  session.saveCurrAreaIndex(addedRow_);
  session.setIsEditArea(false);
  saveOrUpate = kAdd;
}

bool ChgAddrViewController::isSameArea(const Area& area) const { return holdsArea(addrArray, area.areaId); }

void ChgAddrViewController::addrChgNotification(const AddressResultPtr& result) {
  if (!result->area) return;
  if (isSameArea(*result->area)) {
    makeToast(kUnchanged);
    return;
  }
  auto& session = GlobalUtils::getInstance();
  int64_t row = session.getCurrAreaIndex();
  if (row < 0 || row >= static_cast<int64_t>(addrArray.size())) return;
  showSaveButton();
  session.setIsEditArea(false);
  auto& slot = addrArray[static_cast<size_t>(row)];
  const bool addedRow = saveOrUpate == kAdd && row == addedRow_;
  // The first pick of a row remembers the community it replaces; picking the
  // same row again keeps that one.
  if (!addedRow && !(saveOrUpate == kReplace && replaced_)) replaced_ = slot;
  // The row's four levels now: what the walk chose, the rest as the row had them.
  AddressResult levels = *result;
  auto current = slot ? slot : std::make_shared<AreaGroup>();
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
  slot = dictToAreaGroup(levels);
  useListAsWorkingList();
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
  if (!reply.answered) {
    makeToast(kBusy);
    return;
  }
  if (reply.isSuccessful()) {
    makeToast(message);
    auto list = areaGroupsOf(reply.data);
    auto& session = GlobalUtils::getInstance();
    session.saveCurrAreaIndex(-1);
    session.setIsEditArea(true);
    storeList(list);
    postFirstCommunity(list);
    platform::NotificationCenter::defaultCenter().post(kUpdateCurrAreaNotification);
    addrArray = list;
    syncWorkingList();
    navigationItem().setRightBarButtonItem(nullptr);
    saveOrUpate = kNone;
    addedRow_ = -1;
    replaced_ = nullptr;
    addrTableView->reloadData();
  } else {
    makeToast(reply.status.errorMsg);
  }
  platform::NotificationCenter::defaultCenter().post(KVRAreaShouldResetNotification);
}

void ChgAddrViewController::refreshTableView() {
  loadList();
  addrTableView->reloadData();
  platform::NotificationCenter::defaultCenter().post(KVRAreaShouldResetNotification);
}

void ChgAddrViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(ui::SwipeableTableViewCell& cell,
                                                                                       int index) {
  if (index != 0) return;
  if (!GlobalUtils::getInstance().isEditArea()) {
    makeToast(kSaveBeforeDeleting);
    return;
  }
  auto* row = dynamic_cast<AddrTableViewCell*>(&cell);
  if (!row || !row->record()) return;
  alertIndex = 1;
  delIndex = row->index;
  delRecord_ = row->record();
  areaId = delRecord_->areaId;
  auto alert = ui::AlertView::create(kDeleteQuestion, "", sharedFrom(this), "取消", {"确定"});
  alert->show();
}

void ChgAddrViewController::clickedButtonAtIndex(ui::AlertView& alert, int index) {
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
  if (it != addrArray.end()) addrArray.erase(it);
  syncWorkingList();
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

// ---- KVRAreaViewController

void KVRAreaViewController::setAreaArr(GlobalUtils::AreaGroupList& list) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const auto& record) { return record && record->areaName.text() == currentAreaName; });
  if (it != list.end()) list.erase(it);
  areaArr = list;
  if (tableView_) tableView_->reloadData();
}

void KVRAreaViewController::loadView() {
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, 280, 44});
  setView(tableView_);
}

void KVRAreaViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->showsVerticalScrollIndicator = false;
  tableView_->separatorInset = {0, 0, 0, 0};
  tableView_->setBackgroundColor(ui::Color::clear());
  tableView_->setDataSource(sharedFrom(this));
  tableView_->setDelegate(sharedFrom(this));
}

int KVRAreaViewController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(areaArr.size()); }

std::shared_ptr<ui::TableViewCell> KVRAreaViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               ui::IndexPath indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->separatorInset = {0, 0, 0, 0};
  const auto& record = areaArr.at(static_cast<size_t>(indexPath.row));
  auto& label = cell->textLabel();
  label->setText(record ? record->areaName.text() : std::string());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFont(theme::bodyFont());
  label->setTextColor(ui::Color::white());
  cell->setBackgroundColor(ui::Color::black().withAlpha(0.8));
  cell->contentView()->setBackgroundColor(ui::Color::clear());
  return cell;
}

void KVRAreaViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  auto record = areaArr.at(static_cast<size_t>(indexPath.row));
  // Keep this list alive while the menu holding it leaves the window.
  auto keep = sharedFrom(this);
  platform::NotificationCenter::defaultCenter().post(KVRAreaDidChangeNotification, {}, {{KVRAreaKey, record}});
  // The list sits in the menu's container, which sits in the menu: the whole
  // menu goes, at once and without its closing animation.
  if (auto* container = tableView_->superview()) {
    if (auto* menu = container->superview()) {
      menu->removeFromSuperview();
    }
  }
}

}  // namespace nuvrel
