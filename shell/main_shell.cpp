#include "shell/main_shell.h"

#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "core/ui/tab_shell.h"
#include "downstairs/wallet/my_wallet_view_controller.h"
#include "earning/coins/yun_coin_view_controller.h"
#include "earning/signin/sign_in_view_controller.h"
#include "lucky/draw/lucky_pan_view_controller.h"
#include "lucky/prize/kvr_my_prize_view_controller.h"
#include "member/routes.h"
#include "shell/main_view_controller.h"
#include "shell/screen_names.h"

namespace nuvrel {
namespace {

template <class T>
ScreenMaker maker() {
  return [] { return std::static_pointer_cast<ui::ViewController>(std::make_shared<T>()); };
}

}  // namespace

void installMemberRoutes() {
  MemberRoutes& routes = memberRoutes();
  routes.makeMyPrize = maker<KVRMyPrizeViewController>();
  routes.makeMyWallet = maker<MyWalletViewController>();
  routes.makeYunCoin = maker<YunCoinViewController>();
  routes.makeExchangeHistory = maker<ExchangeHistoryController>();
  routes.makeContactEditor = [] {
    auto editor = std::make_shared<CloudCoinEditAddsViewController>();
    return MemberRoutes::ContactEditor{editor, editor};
  };
}

void installMainShell() {
  setTabShellMaker([]() -> std::shared_ptr<ui::TabBarController> { return std::make_shared<MainViewController>(); });
  installMemberRoutes();
  registerScreenNamed("SignInViewController", maker<SignInViewController>());
  registerScreenNamed("LuckyPanViewController", maker<LuckyPanViewController>());
}

void uninstallMainShell() {
  setTabShellMaker(nullptr);
  memberRoutes() = MemberRoutes{};
  forgetScreenNames();
}

}  // namespace nuvrel
