/*
 * Shows the member's messages in a paged table and keeps the rows and the paging state in `pages`.
 * The table calls back through the delegate methods, which look a message up by row and act on it.
 * Taps and deletes change the local data first and then send a request whose reply is not
 * examined. Row heights are measured on one shared cell and stored in the message.
 */
#include "member/message/message_center_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/screen.h"

#include <string>

namespace nuvrel {

using platform::Json;
using platform::Value;

namespace {

// Grows by one with each measurement and is never reset, so only differences between two readings
// tell anything.
int gMeasureCount = 0;

// One template row for the whole process: measuring never touches the table.
MessageListCell& templateCell() {
  static auto cell = std::make_shared<MessageListCell>();
  return *cell;
}

std::shared_ptr<MessageInfo> messageRowOf(const Json& element) {
  return BaseModel::initWithDataDic<MessageInfo>(element);
}

}  // namespace

int MessageCenterViewController::measureCount() { return gMeasureCount; }

void MessageCenterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();
  setBackView("返回");
  setTitle(kTitle);

  ui::Rect screen = ui::Screen::mainScreen().bounds();
  curTableView = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  auto& table = *curTableView->myTableView();
  table.setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  table.separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table.registerCellBuilder(MessageListCell::kReuseIdentifier, [] { return std::make_shared<MessageListCell>(); });
  // Called for message rows. A dequeued cell that is missing or of another type gives nullptr from
  // the cast, and a new cell is made instead.
  pages.attach(curTableView, [](ui::TableView& tableView, ui::IndexPath, const std::shared_ptr<MessageInfo>& info) {
    auto cell = std::dynamic_pointer_cast<MessageListCell>(
        tableView.dequeueReusableCellWithIdentifier(MessageListCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<MessageListCell>();
    if (info) cell->setInfo(*info);
    return cell;
  });
  curTableView->delegate = sharedFrom(this);
  curTableView->setBackgroundColor(kPageGrey);
  table.setBackgroundColor(kPageGrey);
  view()->addSubview(curTableView);

  // The first page takes the same path as a later refresh. It comes last because the reply needs
  // `pages` attached and the table in place.
  refreshData(guarded(curTableView, [](BaseTableView& list) { list.myTableView()->reloadData(); }), *curTableView);
}

// Gives nullptr when no message stands behind the row, as with the no-data row; callers then stop
// without touching the list.
std::shared_ptr<MessageInfo> MessageCenterViewController::messageAt(int row) const {
  auto* info = pages.rowAt(row);
  return info ? *info : nullptr;
}

// Overwrites the shared template cell, so the content has to be set before each reading of the
// height.
double MessageCenterViewController::getCellHeight(const MessageInfo& info) {
  ++gMeasureCount;
  auto& cell = templateCell();
  cell.setInfo(info);
  return cell.fittingHeight();
}

float MessageCenterViewController::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath,
                                                            BaseTableView& view) {
  // The single no-data row fills the whole list.
  if (pages.rows().empty()) return static_cast<float>(view.bounds().height());
  auto info = messageAt(indexPath.row);
  if (!info) return 0;
  // Zero means not yet measured. Code that changes a listed message's text has to set cellHeight
  // back to 0, or the row keeps its old height.
  if (info->cellHeight == 0) info->cellHeight = getCellHeight(*info);
  return static_cast<float>(info->cellHeight);
}

void MessageCenterViewController::didSelectedRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                             BaseTableView&) {
  auto info = messageAt(indexPath.row);
  if (!info) return;
  if (info->unread()) {
    // Marked before the request goes out, so a second tap sends no second mark even while the
    // first is under way.
    info->isRead = Value(Json("1"));
    if (auto cell = std::dynamic_pointer_cast<MessageListCell>(tableView.cellForRowAtIndexPath(indexPath))) {
      cell->showRedBot(false);
    }
    Json params{{"memberId", DataService::currentMemberId().value_or("")}, {"id", info->id.text()}};
    DataService::call(operation::readMessage, params, nullptr);
  }
  // Posted for read and unread messages alike; without a parameter the notification carries an
  // empty object.
  std::any object;
  if (info->parameter.hasValue()) object = info->parameter.text();
  platform::NotificationCenter::defaultCenter().post(kExecutePush, object);
}

bool MessageCenterViewController::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) {
  return true;
}

ui::TableViewCellEditingStyle MessageCenterViewController::editingStyleForRowAtIndexPath(ui::TableView&,
                                                                                        ui::IndexPath,
                                                                                        BaseTableView&) {
  return ui::TableViewCellEditingStyle::Delete;
}

void MessageCenterViewController::commitEditingAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                            ui::TableViewCellEditingStyle, BaseTableView& view) {
  auto info = messageAt(indexPath.row);
  if (!info) return;
  Json params{{"memberId", DataService::currentMemberId().value_or("")}, {"id", info->id.text()}};
  auto& rows = pages.rows();
  // The message leaves the rows before the table is told, so the row count it asks for matches the
  // deletion. `info` shares ownership and `params` is already built, so neither depends on the
  // erased entry.
  rows.erase(rows.begin() + indexPath.row);
  tableView.beginUpdates();
  // The last row stays: the table's one no-data row takes its place.
  if (!rows.empty()) tableView.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Left);
  tableView.endUpdates();
  if (rows.empty()) {
    // The text is set before the reload that draws the no-data row with it.
    view.noDataCellStyle(kNoMessages);
    tableView.reloadData();
  }
  DataService::call(operation::deleteMessage, params, nullptr);
}

// The page number comes from `pages`, which calls the lambda with it; size and number are sent as
// text. Without a signed-in member the id goes out empty.
void MessageCenterViewController::requestPage(bool isRefresh, DoneBlock done) {
  pages.load(
      this, operation::messageList,
      [](int page) {
        return Json{{"memberId", DataService::currentMemberId().value_or("")},
                    {"pageSize", std::to_string(kPageSize)},
                    {"pageNumber", std::to_string(page)}};
      },
      isRefresh, messageRowOf,
      std::move(done));
}

void MessageCenterViewController::refreshData(DoneBlock done, BaseTableView&) { requestPage(true, std::move(done)); }

void MessageCenterViewController::loadData(DoneBlock done, BaseTableView&) { requestPage(false, std::move(done)); }

// Takes in a reply without sending a request, using the same row builder as requestPage.
int MessageCenterViewController::loadData(const Reply<>& reply, bool isRefresh) {
  return pages.take(reply, isRefresh, messageRowOf);
}

}  // namespace nuvrel
