/*
 * Loads one good by its id and hands it to the content view, then carries it on to the checkout
 * when the buy button is tapped. viewDidLoad builds the view before it sends the request, because
 * loadData writes straight into that view. Failed exchanges and refusals end in a toast and leave
 * the model unset.
 */
#include "downstairs/down_buy_good_detail_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "downstairs/down_buy_confirm_pay_controller.h"
#include "services/downstairs/downstairs_buy_service.h"

namespace nuvrel {

void DownBuyGoodDetailController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();
  setBackView("返回");
  setTitle(kTitle);
  contentView = DownBuyGoodDetailView::loadFromNib();
  contentView->setFrame(view()->bounds());
  contentView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  contentView->clickBuyBlock = guarded(this, [](DownBuyGoodDetailController& self, std::shared_ptr<Good> good) {
    self.goToConfirmPaypage(good);
  });
  view()->addSubview(contentView);
  requestData();
}

void DownBuyGoodDetailController::requestData() {
  GetDownBuyGoodDetailParam param;
  param.paramList = std::make_shared<GetDownBuyGoodDeatilParamList>();
  param.paramList->goodsId = goodID;
  // Without a current area the cabinet id stays unset and the request still goes out.
  if (auto area = GlobalUtils::getInstance().getCurrAreaGroup()) param.paramList->cabinetId = area->cabinetId.text();
  using Detail = std::shared_ptr<GetDownBuyGoodDetailResult>;
  DownstairsBuyService::getGoodDetailWith(
      param, requests().indicated<Detail>(this, [](DownBuyGoodDetailController& self, const Reply<Detail>& reply) {
        // Must come before the data is dereferenced below; a failed exchange is kept apart from a
        // refusal, which arrives as data.
        if (reply.exchangeFailed) {
          self.makeToast(kNetworkText);
          return;
        }
        self.loadData(*reply.data);
      }));
}

void DownBuyGoodDetailController::loadData(const GetDownBuyGoodDetailResult& result) {
  if (result.isRefused()) {
    makeToast(result.errorMsg.text());
    return;
  }
  // The controller's shared pointer keeps the good alive; the view locks its own pointer on each
  // use and would find nothing without this one.
  detailModel = result.goodDetailModel;
  contentView->detailModel = detailModel;
  contentView->refreshView();
}

void DownBuyGoodDetailController::goToConfirmPaypage(const std::shared_ptr<Good>& good) {
  auto checkout = std::make_shared<DownBuyConfirmPayController>();
  checkout->goodModel = good;
  // Set before the push, so the bar's state is known when the transition starts.
  checkout->hidesBottomBarWhenPushed = true;
  if (auto* nav = navigationController()) nav->pushViewController(checkout, true);
}

}  // namespace nuvrel
