#include "coinmall/exchange_history/exchange_history_controller.h"

namespace nuvrel {

ExchangeHistoryController::ExchangeHistoryController() { setTitle(kTitle); }

void ExchangeHistoryController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
  setBackView("返回");
}

}  // namespace nuvrel
