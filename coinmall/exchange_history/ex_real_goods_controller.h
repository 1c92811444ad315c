#pragma once
// The real goods the member exchanged ("实物商品"), ten a page: a row opens
// the order's detail; a shipped order's button confirms the receipt, a
// received one's opens the evaluation.
#include "coinmall/exchange_history/ex_real_good_cell.h"
#include "coinmall/exchange_history/exchange_list_support.h"
#include "platform/ui/feedback/alert_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class ExRealGoodsController : public ExchangeOrderList<ExOrderSample>,
                              public ExRealGoodCellDelagate,
                              public ui::AlertViewDelegate {
 public:
  static constexpr const char* kTitle = "实物商品";
  static constexpr const char* kConfirmQuestion = "亲，收到货了吗？别忘记写评价哦";
  static constexpr const char* kConfirmed = "确认收货成功";
  static constexpr double kRowHeight = 137;

  ExRealGoodsController();

  const std::vector<std::shared_ptr<ExOrderSample>>& exRealGoods() const { return pages.rows(); }
  // The order whose receipt the open alert asks about.
  const std::string& confirmingOrderId() const { return confirmingOrderId_; }

  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void exRealGoodCellConfirmBtnDidClick(ExRealGoodCell& cell) override;
  void clickedButtonAtIndex(ui::AlertView& alert, int index) override;

 protected:
  std::shared_ptr<ui::TableViewCell> cellFor(ui::TableView& table,
                                             const std::shared_ptr<ExOrderSample>& order) override;

 private:
  void confirmReceipt(const std::string& exOrderId);

  // The order, not the row: a refresh may land before the reply.
  std::string confirmingOrderId_;
};

}  // namespace nuvrel
