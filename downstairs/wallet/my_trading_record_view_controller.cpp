#include "downstairs/wallet/my_trading_record_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/kit/weak_self.h"
#include "platform/ui/screen.h"

namespace nuvrel {

void MyTradingRecordViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setTitle(kTitle);
  setBackView(curTitle.value_or("钱包"));
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  showTable = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  showTable->myTableView()->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  showTable->myTableView()->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  auto self = weakFrom(this).lock();
  showTable->dataSource = self;
  showTable->delegate = self;
  view()->addSubview(showTable);
  pageIndex = 0;
  memberInfo = GlobalUtils::getInstance().getMemberInfo();
  refreshData(guarded(this, [](MyTradingRecordViewController& screen) { screen.showTable->myTableView()->reloadData(); }),
              *showTable);
}

void MyTradingRecordViewController::refreshData(DoneBlock done, BaseTableView&) { requestPage(1, true, std::move(done)); }

void MyTradingRecordViewController::loadData(DoneBlock done, BaseTableView&) {
  pageIndex += 1;
  requestPage(pageIndex, false, std::move(done));
}

void MyTradingRecordViewController::requestPage(int64_t page, bool isRefresh, DoneBlock done) {
  std::string memberId = memberInfo && memberInfo->member ? memberInfo->member->memberId.text() : std::string();
  showHUD();
  DataService::call(operation::tradingRecords,
                    {{"memberId", memberId}, {"pageSize", "10"}, {"pageNumber", std::to_string(page)}},
                    guarded(this, [isRefresh, done = std::move(done)](MyTradingRecordViewController& self,
                                                                       const Reply<>& reply) {
                      self.hideHUD();
                      self.loadData(reply, isRefresh);
                      if (done) done();
                    }));
}

void MyTradingRecordViewController::loadData(const Reply<>& reply, bool isRefresh) {
  auto& records = showTable->myDataArray;
  if (!reply.answered) {
    showTable->noDataCellStyle(kNetworkText, ui::Image::named(kNetworkIcon));
    if (!isRefresh) pageIndex -= 1;
    return;
  }
  if (isRefresh) pageIndex = 1;
  if (reply.status.errorMsg.empty()) {
    if (isRefresh) records.clear();
    if (!reply.data.is_array()) return;  // no data: nothing more
    for (const platform::Json& element : reply.data) {
      if (element.is_object()) records.emplace_back(BaseModel::initWithDataDic<ZRTradingRecord>(element));
    }
  } else {
    if (isRefresh) records.clear();
    pageIndex -= 1;
  }
  if (records.empty()) showTable->noDataCellStyle(kEmptyText);
}

std::shared_ptr<ZRTradingRecord> MyTradingRecordViewController::recordAt(size_t index) const {
  const auto* record = showTable->dataAt<std::shared_ptr<ZRTradingRecord>>(index);
  return record ? *record : nullptr;
}

int MyTradingRecordViewController::numberOfRowsInTableView(ui::TableView&, int, BaseTableView&) {
  return static_cast<int>(recordCount());
}

std::shared_ptr<ui::TableViewCell> MyTradingRecordViewController::cellForRowInTableView(ui::TableView& tableView,
                                                                                      ui::IndexPath indexPath,
                                                                                      BaseTableView&) {
  auto cell =
      std::dynamic_pointer_cast<MyTradingDetailCell>(tableView.dequeueReusableCellWithIdentifier(MyTradingDetailCell::kReuseIdentifier));
  if (!cell) cell = MyTradingDetailCell::loadFromNib();
  cell->setTradingRecord(recordAt(static_cast<size_t>(indexPath.row)));
  return cell;
}

float MyTradingRecordViewController::heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                             BaseTableView& view) {
  auto record = recordAt(static_cast<size_t>(indexPath.row));
  if (!record) return static_cast<float>(view.bounds().height());
  if (record->cellHeight != 0) return static_cast<float>(record->cellHeight);
  if (!sizingCell_) sizingCell_ = MyTradingDetailCell::loadFromNib();
  sizingCell_->setTradingRecord(record);
  record->cellHeight = sizingCell_->fittingHeight(tableView.bounds().width());
  ++measuredRows;
  return static_cast<float>(record->cellHeight);
}

}  // namespace nuvrel
