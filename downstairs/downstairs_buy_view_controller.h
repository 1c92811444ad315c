#pragma once
// The downstairs-buy tab: the goods of the current community's sale
// cabinet, read again on every appearance. A plain table screen with its own
// bar, refresh header and empty row; it talks to the server only through
// DownstairsBuyService.
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/lists/no_data_cell.h"
#include "downstairs/downstairs_buy_cell.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <cstdint>
#include <memory>
#include <string>

namespace nuvrel {

class DownstairsBuyViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public DownstairsBuyCellDelegate {
 public:
  static constexpr const char* kTitle = "售货柜";
  static constexpr const char* kHistoryTitle = "购买记录";
  static constexpr const char* kEmptyTitle = "商品正在途中...";
  static constexpr const char* kNoNetworkText = "网络无连接";
  static constexpr const char* kNetworkErrorText = "网络错误";
  static constexpr double kSingleRowHeight = 120;
  static constexpr double kRowHeight = 130;

  DownstairsBuyViewController();

  GoodList goods;
  // Set when the checkout came back here after a sold-out box or a failed
  // payment; never cleared.
  bool storeEmpty = false;
  bool isStoreEmpty() const { return storeEmpty; }
  // The cabinet, as a whole number, whose list was loaded last.
  int32_t currentCabinetId = 0;
  std::shared_ptr<NoDataCell> noDataCell;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<MyRefreshHeader>& refreshHeader() const { return header_; }

  void changeStore(bool isEmpty) { storeEmpty = isEmpty; }
  // The list from the server (the refresh header's action); the argument is
  // not read.
  void fetchDataIsNeedNewData(bool isNeedNewData);
  // The list, from the reply cache when it holds this cabinet's.
  void fetchData();
  void buyHistory();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void downstairsBuyCellDidClickBuyButton(DownstairsBuyCell& cell) override;

 private:
  // Sends the list request for the current cabinet; `fresh` asks the server.
  void requestGoods(bool fresh, bool remembersCabinet);
  void endRefreshing();
  // Pushes `screen` on this tab's stack with the tab bar hidden.
  void push(std::shared_ptr<ui::ViewController> screen);

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<MyRefreshHeader> header_;
};

}  // namespace nuvrel
