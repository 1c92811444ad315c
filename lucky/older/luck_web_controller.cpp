/*
 * Requests the page address as soon as the view loads, and creates the web view once a reply
 * brings a non-empty address, so luckWebView stays null until then.
 */
#include "lucky/older/luck_web_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "platform/base/value.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

LuckWebController::LuckWebController() { setTitle(kTitle); }

void LuckWebController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();
  setBackView(kBack);
  requestData();
}

void LuckWebController::requestData() {
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  // Only the community: this request carries no member.
  const platform::Json params = {{"areaId", area ? area->areaId.text() : std::string()}};
  request(this, operation::grandPrizePage, params, [](LuckWebController& self, const Reply<>& reply) {
    self.luckyUrl = platform::Value::member(reply.data, "luckyUrl").text();
    // Without an address there is no page to show.
    if (!self.luckyUrl.empty()) self.loadWebView();
  });
}

void LuckWebController::loadWebView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  luckWebView = std::make_shared<ui::WebView>(ui::Rect{0, 0, screen.width(), screen.height() - 64});
  // The controller owns the web view, so the link back is weak to avoid a cycle.
  luckWebView->delegate = weakFrom(this);
  view()->addSubview(luckWebView);
  // A relative address is completed with the API base, and an absolute one is loaded as it stands.
  loadWebPageWithString(GlobalUtils::addBaseUrl(luckyUrl));
}

void LuckWebController::loadWebPageWithString(const std::string& urlString) {
  luckWebView->loadRequest(ui::URLRequest::requestWithURL(urlString));
}

}  // namespace nuvrel
