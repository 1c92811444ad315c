/*
 * Shows communities as rows of a table and reports the tapped one by a notification before the
 * whole menu is removed. The name to leave out must be set before the list is handed over, because
 * the filter runs just once, when the list arrives. Rows and taps index the same stored list, so a
 * row number means the same record in both.
 */
#include "member/address/kvr_area_view_controller.h"

#include "core/ui/helpers/theme.h"
#include "core/model/weak_self.h"
#include "services/member/community_notifications.h"
#include "platform/base/notification_center.h"
#include "platform/ui/text/label.h"

#include <algorithm>

namespace nuvrel {

void KVRAreaViewController::setAreaArr(GlobalUtils::AreaGroupList& list) {
  // Null records are passed over here and stay in the list, which is why the cell code checks for
  // them again.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const auto& record) { return record && record->areaName.text() == currentAreaName; });
  if (it != list.end()) list.erase(it);
  areaArr = list;
  // The list may arrive before the view is loaded; there is no table to refresh then.
  if (tableView_) tableView_->reloadData();
}

void KVRAreaViewController::loadView() {
  // The table is itself the controller's view, so its superview is whatever container the menu
  // puts it in. The tap handler relies on that.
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
  // A reused cell still carries its former row's content, so the text is set on each pass, to an
  // empty string for a null record.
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
  // Copies the shared pointer instead of taking a reference, so the record survives even if a
  // receiver of the notification replaces areaArr.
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
