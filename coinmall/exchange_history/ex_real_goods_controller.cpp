#include "coinmall/exchange_history/ex_real_goods_controller.h"

#include "coinmall/exchange_history/ex_real_good_detail_controller.h"
#include "core/ui/hud_notice.h"
#include "core/ui/nuvrel_indicator.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

ExRealGoodsController::ExRealGoodsController()
    : ExchangeOrderList(kTitle, &CloudCoinService::getExOrderSampleList) {}

std::shared_ptr<ui::TableViewCell> ExRealGoodsController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               ui::IndexPath indexPath) {
  std::shared_ptr<ExOrderSample> order;
  if (!paging.rowAt(indexPath.row, order)) return paging.noDataCellFor(table, kNoExchangeRecord);
  auto cell = ExRealGoodCell::exRealGoodCellWithTableView(table);
  if (!cell) return nullptr;
  cell->setExRealGood(order);
  cell->delegate = std::dynamic_pointer_cast<ExRealGoodCellDelagate>(shared_from_this());
  return cell;
}

double ExRealGoodsController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void ExRealGoodsController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  std::shared_ptr<ExOrderSample> order;
  if (!paging.rowAt(indexPath.row, order)) return;
  auto detail = std::make_shared<ExRealGoodDetailController>();
  detail->exRealGood = order;
  detail->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void ExRealGoodsController::exRealGoodCellConfirmBtnDidClick(ExRealGoodCell& cell) {
  auto order = cell.exRealGood();
  if (!order || order->isComment.text() != "0") return;
  const std::string status = order->orderStatus.text();
  if (status == "2") {
    confirmingOrderId_ = order->exOrderId.text();
    auto self = std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this());
    ui::AlertView::create(kConfirmQuestion, "", self, "取消", {"确定"})->show();
  } else if (status == "3") {
    pushEvaluation(*this, order->exOrderId.text());
  }
}

void ExRealGoodsController::clickedButtonAtIndex(ui::AlertView&, int index) {
  if (index == 1) confirmReceipt(confirmingOrderId_);
}

void ExRealGoodsController::confirmReceipt(const std::string& exOrderId) {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  CloudCoinService::confirmReceiptionWithExOrderId(
      exOrderId, guarded(this, [exOrderId](ExRealGoodsController& self, const Reply<std::monostate>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        if (!reply.status.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        HudNotice::showSuccess(kConfirmed);
        for (auto& order : self.paging.rows) {
          if (order && order->exOrderId.text() == exOrderId) order->orderStatus = platform::Value("3");
        }
        self.tableView()->reloadData();
      }));
}

}  // namespace nuvrel
