#pragma once
// What the two lists of the exchange history share: a plain table of orders
// ten a page (FooterPaging), its look, the evaluation page the rows open,
// and the evaluation notification that marks their orders evaluated.
#include "coinmall/footer_paging.h"
#include "coinmall/service/cloud_coin_service.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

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

// A list of the member's orders of one kind: `fetch` asks for a page.
template <class Order>
class ExchangeOrderList : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  using Orders = std::vector<std::shared_ptr<Order>>;
  using Fetch = void (*)(int, ReplyBlock<CloudCoinService::List<Order>>);

  FooterPaging<std::shared_ptr<Order>> paging;
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void loadNewData() {
    fetch_(paging.beginNew(), guarded(this, [](ExchangeOrderList& self, const Reply<CloudCoinService::List<Order>>& reply) {
             if (self.paging.takeNew(reply, keepOrder)) self.tableView_->reloadData();
           }));
  }
  void loadMoreData() {
    fetch_(paging.beginMore(), guarded(this, [](ExchangeOrderList& self, const Reply<CloudCoinService::List<Order>>& reply) {
             if (self.paging.takeMore(reply, keepOrder)) self.tableView_->reloadData();
           }));
  }
  // Every held order of that id is evaluated now.
  void exchangeGoodStatusChange(const std::string& exOrderId) {
    for (auto& order : paging.rows) {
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
    auto self = std::dynamic_pointer_cast<ExchangeOrderList>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    paging.install(*tableView_, this, &ExchangeOrderList::loadNewData, &ExchangeOrderList::loadMoreData);
    statusObserver_ = observeEvaluations(guarded(this, [](ExchangeOrderList& list, const std::string& exOrderId) {
      list.exchangeGoodStatusChange(exOrderId);
    }));
  }
  int numberOfRowsInSection(ui::TableView&, int) override {
    return paging.rows.empty() ? 1 : static_cast<int>(paging.rows.size());
  }

 protected:
  ExchangeOrderList(std::string title, Fetch fetch) : fetch_(fetch) { setTitle(std::move(title)); }

 private:
  static std::shared_ptr<Order> keepOrder(const std::shared_ptr<Order>& order) { return order; }

  Fetch fetch_;
  std::shared_ptr<ui::TableView> tableView_;
  platform::ObserverToken statusObserver_;
};

}  // namespace nuvrel
