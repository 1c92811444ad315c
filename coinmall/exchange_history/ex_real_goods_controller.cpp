/*
 * Lists the real-goods orders and acts on a tapped row or row button. A row opens the detail page.
 * The button either asks in an alert and then confirms the receipt with the server, or opens the
 * evaluation, depending on the order's status. A confirmed order is changed in the loaded rows and
 * the table redrawn, without fetching the list again.
 */
#include "coinmall/exchange_history/ex_real_goods_controller.h"

#include "coinmall/exchange_history/ex_real_good_detail_controller.h"
#include "core/ui/feedback/hud_notice.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

ExRealGoodsController::ExRealGoodsController()
    : ExchangeOrderList(kTitle, &CloudCoinService::getExOrderSampleList) {}

std::shared_ptr<ui::TableViewCell> ExRealGoodsController::cellFor(ui::TableView& table,
                                                                 const std::shared_ptr<ExOrderSample>& order) {
  auto cell = ExRealGoodCell::exRealGoodCellWithTableView(table);
  if (!cell) return nullptr;
  cell->setExRealGood(order);
  cell->delegate = sharedFrom(this);
  return cell;
}

double ExRealGoodsController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void ExRealGoodsController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  const auto* order = pages.rowAt(indexPath.row);
  // A row without an order, such as the placeholder of an empty list, opens nothing.
  if (!order) return;
  auto detail = std::make_shared<ExRealGoodDetailController>();
  // Set before the push, because the detail page requests its data while loading.
  detail->exRealGood = *order;
  detail->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void ExRealGoodsController::exRealGoodCellConfirmBtnDidClick(ExRealGoodCell& cell) {
  auto order = cell.exRealGood();
  // Decides from the order itself, not from the button's title.
  if (!order || order->isComment.text() != "0") return;
  const std::string status = order->orderStatus.text();
  if (status == "2") {
    // The alert's answer carries just an index, so the order's id is kept here until then.
    confirmingOrderId_ = order->exOrderId.text();
    ui::AlertView::create(kConfirmQuestion, "", sharedFrom(this), "取消", {"确定"})->show();
  } else if (status == "3") {
    pushEvaluation(*this, order->exOrderId.text());
  }
}

void ExRealGoodsController::clickedButtonAtIndex(ui::AlertView&, int index) {
  // Index 1 is 确定; cancelling sends no request.
  if (index == 1) confirmReceipt(confirmingOrderId_);
}

void ExRealGoodsController::confirmReceipt(const std::string& exOrderId) {
  CloudCoinService::confirmReceiptionWithExOrderId(
      exOrderId, requests().indicated<std::monostate>(
                     this, [exOrderId](ExRealGoodsController& self, const Reply<std::monostate>& reply) {
                       if (!reply.isSuccessful()) {
                         HudNotice::showError(reply.status.errorMsg);
                         return;
                       }
                       HudNotice::showSuccess(kConfirmed);
                       // Matches by id because a refresh may have moved or replaced the rows
                       // meanwhile.
                       for (auto& order : self.pages.rows()) {
                         if (order && order->exOrderId.text() == exOrderId) order->orderStatus = platform::Value("3");
                       }
                       self.tableView()->reloadData();
                     }));
}

}  // namespace nuvrel
