/*
 * Draws one community row of the address management list and turns its taps into picker walks or a
 * set-default request. initAddrInfo copies the record's levels into fresh models, and those models
 * supply the parent id when a button opens a walk. The walk comes back through updateAddr, which
 * passes the pick to takePick for the duplicate check, the new titles and the report to the
 * screen. A tap on the default button runs defAction, setDefAddr and then loadData, which stores
 * and announces the replied list. Both paths first ask the owning screen what is being edited.
 */
#include "member/address/addr_table_view_cell.h"

#include "core/net/data_service.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/address/chg_addr_view_controller.h"
#include "member/address/community_list.h"
#include "services/member/community_notifications.h"
#include "platform/base/notification_center.h"
#include "platform/ui/images/image.h"

#include <optional>

namespace nuvrel {

using platform::Json;
using platform::Value;

namespace {

// Shown by openWalk and defAction alike: save the pending community before doing anything else.
constexpr const char* kSaveOtherFirst = "请先保存小区再做操作!";
constexpr const char* kNetworkError = "网络异常，请稍后再试";

}  // namespace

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
  // One factor serves both axes, so the layout keeps its proportions. With a factor of 1.25,
  // proBtn's {15, 14, 137, 32} becomes {18.75, 17.5, 171.25, 40}.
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
  // The action captures a plain `this`, so it must not run after the row is gone. The cast holds
  // because wire takes nothing but buttons.
  auto wire = [this](ui::Button& button, void (AddrTableViewCell::*action)(ui::Button&)) {
    button.addTarget(this, [this, action](ui::Control& control) { (this->*action)(static_cast<ui::Button&>(control)); },
                     ui::kControlEventTouchUpInside);
  };
  wire(*proBtn, &AddrTableViewCell::proAction);
  wire(*cityBtn, &AddrTableViewCell::cityAction);
  wire(*disBtn, &AddrTableViewCell::disAction);
  wire(*areaBtn, &AddrTableViewCell::areaAction);
  wire(*defaultBtn, &AddrTableViewCell::defAction);
  // The caption beside the default button and the colours of the level buttons are set in there,
  // so a new row needs this call to look complete.
  setIsDefault(false);
}

void AddrTableViewCell::layoutSubviews() {
  ui::SwipeableTableViewCell::layoutSubviews();
  contentView()->setBackgroundColor(backgroundColor());
  ui::Rect bounds = contentView()->bounds();
  // The line sits inside the bottom edge: in a 120-point row it starts at 119.5 and is half a
  // point high.
  line_->setFrame({0, bounds.height() - 0.5, bounds.width(), 0.5});
}

// The level models are made anew, so a pick shown earlier in a reused row does not carry over. A
// null record still leaves non-null, empty models, which the button actions need because they read
// ids from them unchecked. The default look is not touched; that is setIsDefault's job.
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
    // openWalk gets this tag back from the tapped button and compares it with the screen's
    // currAreaIndex, so it has to equal the row's index.
    button->setTag(rowIndex);
    // A reused row may have been left with its buttons switched off by a drag.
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
    // The border is one point wide in both states and merely turns clear on a plain row, so the
    // button's geometry does not change with the default.
    button->layer().borderWidth = 1;
    button->layer().borderColor = isDefault ? ui::Color::white() : ui::Color::clear();
    button->setTitleColor(isDefault ? kAccentBlue : kListTitle);
    button->setBackgroundColor(isDefault ? std::optional(ui::Color::white()) : std::nullopt);
  }
}

// Covers the four level buttons; defaultBtn keeps the state that setIsDefault gave it.
void AddrTableViewCell::setBtnAvailable(bool available) {
  for (auto* button : {proBtn.get(), cityBtn.get(), disBtn.get(), areaBtn.get()}) {
    button->setUserInteractionEnabled(available);
  }
}

void AddrTableViewCell::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  ui::SwipeableTableViewCell::scrollViewWillBeginDragging(scrollView);
  // A touch that slides the row must not also open a picker.
  setBtnAvailable(false);
}

void AddrTableViewCell::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  ui::SwipeableTableViewCell::scrollViewDidEndDecelerating(scrollView);
  contentView()->setUserInteractionEnabled(true);
  // While the utility buttons are showing, the level buttons stay off; they return once the row
  // comes to rest closed.
  if (isUtilityButtonsHidden()) setBtnAvailable(true);
}

void AddrTableViewCell::toast(const std::string& text) { NuvrelToast::showText(text, *this); }

void AddrTableViewCell::openWalk(const std::shared_ptr<AddressPickerViewController>& first, const Value& parent,
                                 int tag) {
  guarded(owner, [&](ChgAddrViewController& screen) {
    // While another row's change is unsaved only that row opens a walk.
    if (screen.currAreaIndex != -1 && screen.currAreaIndex != tag) {
      toast(kSaveOtherFirst);
      return;
    }
    // Set before the screen shows the picker, because the picker sends its request with this code
    // as soon as its view loads.
    first->parentCode = parent;
    screen.openWalk(first, memberAction(this, &AddrTableViewCell::updateAddr));
  })();
}

void AddrTableViewCell::proAction(ui::Button& button) {
  openWalk(std::make_shared<ProvinceViewController>(), Value(), button.tag());
}

void AddrTableViewCell::cityAction(ui::Button& button) {
  // A walk that starts at the city brings back no province, so the one already shown stays in
  // place.
  openWalk(std::make_shared<CityViewController>(), province->provinceId, button.tag());
}

void AddrTableViewCell::disAction(ui::Button& button) {
  openWalk(std::make_shared<DistrictViewController>(), city->cityId, button.tag());
}

void AddrTableViewCell::areaAction(ui::Button& button) {
  openWalk(std::make_shared<AreaViewController>(), district->districtId, button.tag());
}

void AddrTableViewCell::updateAddr(const AddressResultPtr& result) {
  // takePick reads the area without a check and relies on this test.
  if (!result || !result->area) return;
  guarded(owner, [&](ChgAddrViewController& screen) { takePick(screen, result); })();
}

void AddrTableViewCell::takePick(ChgAddrViewController& screen, const AddressResultPtr& result) {
  // Checked before anything changes, so a refused pick leaves the row as it was. Picking a
  // community that the working list already holds is refused too, even if it is this row's own.
  if (communities::holds(screen.workingList(), result->area->areaId)) {
    toast(ChgAddrViewController::kAlreadyThere);
    return;
  }
  // Levels above the walk's start are null and keep what they show. A walk opened from disBtn
  // brings a district and a community, so province and city stay.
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
  // Straight to this row's own screen: another management screen's rows are
  // none of its business.
  screen.addrChgNotification(index, result);
}

void AddrTableViewCell::defAction(ui::Button&) {
  // These starting values stand for no pending edit. They are replaced by the screen's own state
  // when the guarded block runs.
  int64_t edited = -1;
  bool idle = true;
  guarded(owner, [&](ChgAddrViewController& screen) {
    edited = screen.currAreaIndex;
    idle = screen.isEditArea;
  })();
  // Row 0 passes with edited at -1 or 0, and only while idle is true; edited at 2 blocks it. A row
  // that is already the default returns without a toast.
  if (isDefault() || !((edited == -1 || edited == index) && idle)) {
    if (!isDefault()) toast(kSaveOtherFirst);
    return;
  }
  setDefAddr();
}

void AddrTableViewCell::setDefAddr() {
  if (!record_) return;
  // The id comes from the record the row was set up with, not from `area`, which a pick may have
  // replaced since.
  Json params = {{"memberId", DataService::currentMemberId().value_or("")}, {"areaId", record_->areaId.text()}};
  // No indicator: the row's own toasts tell the outcome.
  DataService::call(operation::setDefaultCommunity, params, memberAction(this, &AddrTableViewCell::loadData));
}

void AddrTableViewCell::loadData(const Reply<>& reply) {
  // No answer at all gets the fixed network text; an answer that reports failure shows the
  // server's own message. Neither touches the stored list.
  if (!reply.answered) {
    toast(kNetworkError);
    return;
  }
  if (!reply.isSuccessful()) {
    toast(reply.status.errorMsg);
    return;
  }
  toast("保存成功");
  auto list = communities::fromReply(reply.data);
  // Stored before the notification goes out, so an observer that reads the stored list on refresh
  // finds the new one.
  communities::store(list);
  platform::NotificationCenter::defaultCenter().post(kRefreshTableViewNotification);
  communities::postFirst(list);
}

}  // namespace nuvrel
