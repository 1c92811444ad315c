/*
 * Loads the member's trading records page by page and shows them in a paged table. First load,
 * pull to refresh and loading more all end in load, which asks pages for the page number, sends
 * the request and hands the converted reply back to pages before telling the table. Row heights
 * are measured with a separate cell and remembered in the records themselves.
 */
#include "downstairs/wallet/my_trading_record_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
namespace {

// The page's records; an element that is not a record is left out, and a
// reply without a list has none to add.
Reply<std::optional<std::vector<std::shared_ptr<ZRTradingRecord>>>> recordsOf(const Reply<>& reply) {
  // Stays without a value unless the data is an array, so "no list" and "an empty list" reach the
  // pager as different things.
  std::optional<std::vector<std::shared_ptr<ZRTradingRecord>>> records;
  if (reply.data.is_array()) {
    records.emplace();
    for (const platform::Json& element : reply.data) {
      if (element.is_object()) records->push_back(BaseModel::initWithDataDic<ZRTradingRecord>(element));
    }
  }
  return reply.with(std::move(records));
}

}  // namespace

void MyTradingRecordViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  setTitle(kTitle);
  // curTitle has to be set before the view loads; otherwise the back label is the wallet's title.
  setBackView(curTitle.value_or("钱包"));
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  showTable = std::make_shared<BaseTableView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  showTable->myTableView()->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
  showTable->myTableView()->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  pages.attach(showTable, [](ui::TableView& table, ui::IndexPath, const std::shared_ptr<ZRTradingRecord>& record) {
    auto cell = std::dynamic_pointer_cast<MyTradingDetailCell>(
        table.dequeueReusableCellWithIdentifier(MyTradingDetailCell::kReuseIdentifier));
    if (!cell) cell = MyTradingDetailCell::loadFromNib();
    cell->setTradingRecord(record);
    return cell;
  });
  showTable->delegate = sharedFrom(this);
  view()->addSubview(showTable);
  // Must come before the first refresh, because load takes the member id from here and would send
  // an empty one.
  memberInfo = GlobalUtils::getInstance().getMemberInfo();
  // The first load goes through the same path as a pull to refresh; its done block redraws the
  // table once the records are in.
  refreshData(guarded(this, [](MyTradingRecordViewController& screen) { screen.showTable->myTableView()->reloadData(); }),
              *showTable);
}

void MyTradingRecordViewController::refreshData(DoneBlock done, BaseTableView&) { load(true, std::move(done)); }

void MyTradingRecordViewController::loadData(DoneBlock done, BaseTableView&) { load(false, std::move(done)); }

void MyTradingRecordViewController::load(bool isRefresh, DoneBlock done) {
  std::string memberId = memberInfo && memberInfo->member ? memberInfo->member->memberId.text() : std::string();
  // The page is fixed here and travels with the callback, so the reply is filed under the page it
  // was asked for.
  const int page = pages.pageToLoad(isRefresh);
  // The page size sent must equal the 10 that pages is constructed with. Without a member the
  // request still goes out, with an empty id.
  DataService::call(operation::tradingRecords,
                    {{"memberId", memberId}, {"pageSize", "10"}, {"pageNumber", std::to_string(page)}},
                    requests().indicated<platform::Json>(
                        this, [page, isRefresh, done = std::move(done)](MyTradingRecordViewController& self,
                                                                         const Reply<>& reply) {
                          // The records go in before done runs, since done may reload the table,
                          // which reads them.
                          self.pages.take(recordsOf(reply), page, isRefresh);
                          if (done) done();
                        }));
}

// Null when pages has no row at this index; heightForRowAthIndexPath relies on that.
std::shared_ptr<ZRTradingRecord> MyTradingRecordViewController::recordAt(size_t index) const {
  const auto* record = pages.rowAt(static_cast<int>(index));
  return record ? *record : nullptr;
}

float MyTradingRecordViewController::heightForRowAthIndexPath(ui::TableView& tableView, ui::IndexPath indexPath,
                                                             BaseTableView& view) {
  auto record = recordAt(static_cast<size_t>(indexPath.row));
  // A row with no record behind it takes the full height of the list.
  if (!record) return static_cast<float>(view.bounds().height());
  // Zero means not measured yet. Later calls reuse the stored height, so a record is measured
  // once, at the table width of that moment.
  if (record->cellHeight != 0) return static_cast<float>(record->cellHeight);
  // This cell is made on first need and serves only for measuring; it is not put into the table.
  if (!sizingCell_) sizingCell_ = MyTradingDetailCell::loadFromNib();
  sizingCell_->setTradingRecord(record);
  record->cellHeight = sizingCell_->fittingHeight(tableView.bounds().width());
  ++measuredRows;
  return static_cast<float>(record->cellHeight);
}

}  // namespace nuvrel
