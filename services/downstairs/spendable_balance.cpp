/*
 * Asks for the current member's wallet balance on behalf of a screen and passes it to the caller's
 * block only after a successful reply. A failed exchange or a refusal ends in a toast, and the
 * block is not run.
 */
#include "services/downstairs/spendable_balance.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/model/weak_self.h"
#include "services/downstairs/downstairs_buy_service.h"

namespace nuvrel {

void askSpendableBalance(BaseViewController& screen, const std::string& networkText,
                         std::function<void(BaseViewController& screen, std::optional<std::string> rechargeMoney)> onBalance) {
  GetMyWallectMoneyParam param;
  param.paramList = std::make_shared<GetWallectMoneyParamList>();
  auto member = GlobalUtils::getInstance().getMember();
  // Without a member the request is still sent, with an empty id.
  param.paramList->memberId = member ? member->memberId.text() : std::string();
  using Balance = std::shared_ptr<GetMyWallectMoneyResult>;
  DownstairsBuyService::getMyWalletMoneyWith(
      param, screen.requests().indicated<Balance>(
                 &screen, [onBalance, networkText](BaseViewController& self, const Reply<Balance>& reply) {
                   // Has to come first: a failed exchange has no record, and the data is
                   // dereferenced right after.
                   if (reply.exchangeFailed) {
                     self.makeToast(networkText);
                     return;
                   }
                   const GetMyWallectMoneyResult& result = *reply.data;
                   if (!reply.isSuccessful()) {
                     self.makeToast(result.errorMsg.text());
                     return;
                   }
                   // A successful reply without a moneyModel still runs the block, with nullopt,
                   // so the caller must handle a missing amount.
                   std::optional<std::string> balance;
                   if (result.moneyModel) balance = result.moneyModel->rechargeMoney.text();
                   if (onBalance) onBalance(self, std::move(balance));
                 }));
}

}  // namespace nuvrel
