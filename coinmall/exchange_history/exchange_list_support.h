#pragma once
// What the two lists of the exchange history share: a plain table of orders
// ten a page (PagedList), its look, the evaluation page the rows open,
// and the evaluation notification that marks their orders evaluated.
#include "core/ui/kit/paged_list.h"
#include "core/ui/kit/screen_requests.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/coinmall/cloud_coin_service.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

inline constexpr const char* kNoExchangeRecord = "暂无兑换记录.";

// Background RGB(238,238,238), no separators or indicator, 49 below.
void styleExchangeList(ui::TableView& table);
// Pushes the evaluation page for the order, bottom bar hidden.
void pushEvaluation(ui::ViewController& from, const std::string& exOrderId);
// Observes the evaluation notification, handing over the evaluated order.
platform::ObserverToken observeEvaluations(std::function<void(const std::string& exOrderId)> handler);

// A list of the member's orders of one kind: `fetch` asks for a page. A
// plain screen: it holds its own requests.
template <class Order>
class ExchangeOrderList : public ui::ViewController, public ui::TableViewDelegate {
 public:
  using Row = std::shared_ptr<Order>;
  using Fetch = void (*)(int, ReplyBlock<CloudCoinService::List<Order>>);
  static constexpr int kPageSize = 10;

  // Ten a page; a refused or lost page keeps the orders (and a next page's
  // number is asked again). The list ends each pull.
  PagedList<Row, ui::TableView> pages{
      kPageSize,
      {kNoExchangeRecord, {}, {}},
      {.refusal = PagingRules::Refusal::StatusRule,
       .refusedRefreshKeepsRows = true,
       .noReplyIsRefusal = true,
       .endsPulls = true}};
  std::shared_ptr<MyRefreshHeader> header;
  std::shared_ptr<ui::RefreshBackStateFooter> footer;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  ScreenRequests& requests() { return requests_; }

  void loadNewData() { load(true); }
  void loadMoreData() { load(false); }
  // Every held order of that id is evaluated now.
  void exchangeGoodStatusChange(const std::string& exOrderId) {
    for (auto& order : pages.rows()) {
      if (order && order->exOrderId.text() == exOrderId) order->isComment = platform::Value("1");
    }
    tableView_->reloadData();
  }

  void loadView() override {
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenWidth(), screenHeight()});
    setView(tableView_);
  }
  void viewDidLoad() override {
    ui::ViewController::viewDidLoad();
    styleExchangeList(*tableView_);
    // The source lives in `pages`, which goes with this screen.
    pages.attach(tableView_, [this](ui::TableView& table, ui::IndexPath, const Row& order) {
      return cellFor(table, order);
    });
    tableView_->setDelegate(sharedFrom(this));
    header = MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &ExchangeOrderList::loadNewData));
    header->setAutomaticallyChangeAlpha(true);
    ui::setRefreshHeader(*tableView_, header);
    footer =
        ui::RefreshBackStateFooter::footerWithRefreshingBlock(memberAction(this, &ExchangeOrderList::loadMoreData));
    ui::setRefreshFooter(*tableView_, footer);
    footer->setHidden(true);
    header->beginRefreshing();
    statusObserver_ = observeEvaluations(memberAction(this, &ExchangeOrderList::exchangeGoodStatusChange));
  }

 protected:
  ExchangeOrderList(std::string title, Fetch fetch) : fetch_(fetch) { setTitle(std::move(title)); }
  virtual std::shared_ptr<ui::TableViewCell> cellFor(ui::TableView& table, const Row& order) = 0;

 private:
  void load(bool isRefresh) {
    const int page = pages.pageToLoad(isRefresh);
    fetch_(page, guarded(this, [page, isRefresh](ExchangeOrderList& self,
                                                 const Reply<CloudCoinService::List<Order>>& reply) {
      self.pages.take(reply, page, isRefresh);
    }));
  }

  Fetch fetch_;
  std::shared_ptr<ui::TableView> tableView_;
  platform::ObserverToken statusObserver_;
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
