/*
 * Asks for the member's wallet balance behind the screen's HUD and passes the recharge money to
 * onBalance. A refused reply or a failed exchange ends in a toast instead, and onBalance is not
 * called. Both callbacks hide the HUD before anything else, so it stays up on neither path.
 */
#include "downstairs/pay/spendable_balance.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/kit/weak_self.h"
#include "downstairs/service/downstairs_buy_service.h"

namespace nuvrel {

void askSpendableBalance(BaseViewController& screen, const std::string& networkText,
                         std::function<void(BaseViewController& screen, std::optional<std::string> rechargeMoney)> onBalance) {
  GetMyWallectMoneyParam param;
  param.functionCode = operation::walletBalance.code();
  param.paramList = std::make_shared<GetWallectMoneyParamList>();
  auto member = GlobalUtils::getInstance().getMember();
  param.paramList->memberId = member ? member->memberId.text() : std::string();
  screen.showHUD();
  DownstairsBuyService::getMyWalletMoneyWith(
      param,
      guarded(&screen,
              [onBalance](BaseViewController& self, std::shared_ptr<GetMyWallectMoneyResult> result) {
                self.hideHUD();
                if (result->status.intValue() != 1) {
                  self.makeToast(result->errorMsg.text());
                  return;
                }
                // A reply of status 1 without a moneyModel still calls back, with nullopt, so the
                // caller can tell a missing balance from an empty text.
                std::optional<std::string> balance;
                if (result->moneyModel) balance = result->moneyModel->rechargeMoney.text();
                if (onBalance) onBalance(self, std::move(balance));
              }),
      guarded(&screen, [networkText](BaseViewController& self, const platform::HttpResult&) {
        self.hideHUD();
        self.makeToast(networkText);
      }));
}

}  // namespace nuvrel
