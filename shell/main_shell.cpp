#include "core/shell/main_shell.h"

#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "core/shell/main_view_controller.h"
#include "core/ui/screen_registry.h"
#include "core/ui/tab_shell.h"
#include "downstairs/wallet/my_wallet_view_controller.h"
#include "earning/coins/yun_coin_view_controller.h"
#include "lucky/prize/kvr_my_prize_view_controller.h"

namespace nuvrel {
namespace {

template <class T>
ScreenMaker maker() {
  return [] { return std::static_pointer_cast<ui::ViewController>(std::make_shared<T>()); };
}

}  // namespace

void installMainShell() {
  setTabShellMaker([]() -> std::shared_ptr<ui::TabBarController> { return std::make_shared<MainViewController>(); });
  // Screens the member screens open by name (they sit below these folders).
  setScreenMaker(screen_names::kMyPrize, maker<KVRMyPrizeViewController>());
  setScreenMaker(screen_names::kMyWallet, maker<MyWalletViewController>());
  setScreenMaker(screen_names::kYunCoin, maker<YunCoinViewController>());
  setScreenMaker(screen_names::kExchangeHistory, maker<ExchangeHistoryController>());
  setScreenMaker(screen_names::kContactEditor, maker<CloudCoinEditAddsViewController>());
}

}  // namespace nuvrel
