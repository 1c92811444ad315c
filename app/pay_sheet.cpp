#include "app/pay_sheet.h"

#include "core/model/weak_self.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/window.h"

namespace nuvrel::app {
namespace {

const PayOutcome kOutcomes[kPayOutcomeCount] = {
    {"确认支付", true, "9000", 0},
    {"已支付（返回出错）", true, "6002", -1},
    {"支付失败", false, "4000", -1},
    {"取消支付", false, "6001", -2},
};

// The sheet's window while it shows (the application keeps windows weakly
// enough that the sheet holds its own).
std::shared_ptr<ui::Window>& sheetWindow() {
  static std::shared_ptr<ui::Window> window;
  return window;
}

std::shared_ptr<ui::Label> sheetLabel(const std::string& text, double size, ui::Color colour, ui::Rect frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setFont(ui::Font::system(size));
  label->setTextColor(colour);
  label->setTextAlignment(ui::TextAlignment::Center);
  return label;
}

}  // namespace

const PayOutcome* payOutcomes() { return kOutcomes; }

std::string alipayOrderField(const std::string& orderText, const std::string& name) {
  // Each pair starts the text or follows "&", so "seller_id" is not found
  // inside "xseller_id".
  const std::string key = name + "=\"";
  for (size_t at = orderText.find(key); at != std::string::npos; at = orderText.find(key, at + 1)) {
    if (at != 0 && orderText[at - 1] != '&') continue;
    size_t start = at + key.size();
    size_t end = orderText.find('"', start);
    return end == std::string::npos ? "" : orderText.substr(start, end - start);
  }
  return "";
}

std::string alipayOrderId(const std::string& orderText) { return alipayOrderField(orderText, "out_trade_no"); }

PaySheetOrder alipaySheetOrder(const std::string& orderText) {
  return {alipayOrderId(orderText), alipayOrderField(orderText, "subject"), alipayOrderField(orderText, "total_fee")};
}

void showPaySheet(const std::string& way, const PaySheetOrder& order,
                  std::function<void(const PayOutcome& outcome)> done) {
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto window = std::make_shared<ui::Window>(screen);
  window->windowLevel = 2000;
  window->setBackgroundColor(ui::Color::black().withAlpha(0.4));
  constexpr double kPanelHeight = 360;
  auto panel = std::make_shared<ui::View>(ui::Rect{0, screen.height() - kPanelHeight, screen.width(), kPanelHeight});
  panel->setBackgroundColor(ui::Color::white());
  double width = screen.width();
  panel->addSubview(sheetLabel(way, 18, ui::Color::rgb(51, 51, 51), {0, 14, width, 24}));
  panel->addSubview(sheetLabel("订单 " + order.orderId, 13, ui::Color::rgb(153, 153, 153), {0, 44, width, 18}));
  panel->addSubview(sheetLabel(order.subject.empty() ? std::string("未知订单") : order.subject, 15,
                               ui::Color::rgb(51, 51, 51), {0, 66, width, 20}));
  panel->addSubview(sheetLabel("￥" + (order.amount.empty() ? std::string("--") : order.amount), 30,
                               ui::Color::black(), {0, 92, width, 40}));
  std::shared_ptr<std::function<void(const PayOutcome&)>> finish =
      std::make_shared<std::function<void(const PayOutcome&)>>(std::move(done));
  auto restoreKey = guarded(ui::Application::shared().keyWindow(), [](ui::Window& key) { key.makeKeyWindow(); });
  for (int i = 0; i < kPayOutcomeCount; ++i) {
    const PayOutcome& outcome = kOutcomes[i];
    auto button = std::make_shared<ui::Button>(ui::Rect{20, 146 + i * 52.0, width - 40, 44});
    button->setTitle(outcome.title);
    button->setFont(ui::Font::system(16));
    bool main = i == 0;
    button->setTitleColor(main ? ui::Color::white() : ui::Color::rgb(51, 51, 51));
    button->setBackgroundColor(main ? ui::Color::rgb(0, 160, 233) : ui::Color::rgb(242, 242, 242));
    button->layer().cornerRadius = 5;
    button->addTarget(nullptr, [finish, restoreKey, &outcome](ui::Control&) {
      if (auto sheet = sheetWindow()) sheet->hide();
      restoreKey();
      auto callback = std::move(*finish);
      *finish = nullptr;
      if (callback) callback(outcome);
    }, ui::kControlEventTouchUpInside);
    panel->addSubview(button);
  }
  window->addSubview(panel);
  sheetWindow() = window;
  window->makeKeyAndVisible();
}

}  // namespace nuvrel::app
