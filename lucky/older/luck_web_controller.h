#pragma once
// The grand-prize page (幸运大奖): asks the server for the address of the
// current community's grand-prize web page and shows it. A refusal shows
// the server's message; no reply leaves the screen empty.
#include "core/ui/controllers/base_view_controller.h"
#include "platform/ui/web/web_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class LuckWebController : public BaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = "幸运大奖";
  static constexpr const char* kBack = "返回";

  LuckWebController();

  std::string luckyUrl;
  std::shared_ptr<ui::WebView> luckWebView;

  void viewDidLoad() override;
  void requestData();
  void loadWebView();
  void loadWebPageWithString(const std::string& urlString);
};

}  // namespace nuvrel
