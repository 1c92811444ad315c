// Feeds arbitrary text to the URL helpers: the URL reader and query values,
// percent-encoding (whose decode must give back the text), "tel:" numbers,
// the pay kits' return URLs and the application delegate's return-URL
// entries, web-view navigation, and the link parser of posted texts.
#include "core/ui/helpers/ui_utils.h"
#include "shell/app_delegate.h"
#include "fuzz_support.h"
#include "platform/kits/alipay_kit.h"
#include "platform/kits/kits.h"
#include "platform/kits/recording_kits.h"
#include "platform/kits/url_opener.h"
#include "platform/kits/url_parts.h"
#include "platform/kits/wechat_kit.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/web/web_view.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzz_support::check;

void urlParts(std::string_view text) {
  if (auto parts = platform::kits::parseUrl(text)) {
    for (char c : parts->scheme) check(!(c >= 'A' && c <= 'Z'));
    platform::kits::queryValue(parts->query, "result");
    platform::kits::queryValue(parts->query, "ret");
  }
  const std::string encoded = platform::kits::percentEncodeComponent(text);
  for (char c : encoded) check(c != '&' && c != '=' && c != '?' && c != '#' && c != '/' && c != ' ');
  check(platform::kits::percentDecodeComponent(encoded) == text);
  platform::kits::percentDecodeComponent(text);

  const std::string tel = platform::kits::telUrl(text);
  check(tel.rfind("tel:", 0) == 0);
  for (char c : std::string_view(tel).substr(4)) check((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',');
}

void returnUrls(const std::string& url) {
  platform::kits::alipayResultFromUrl(url, platform::kits::kAlipayPaymentHost);
  platform::kits::weChatResponseFromUrl(url, platform::Config::current().wechatAppId);
  // Fresh recording kits each time: what they record would pile up over millions of runs.
  platform::kits::Kits::setShare(std::make_shared<platform::kits::RecordingShareKit>());
  platform::kits::Kits::setAlipay(std::make_shared<platform::kits::RecordingAlipayKit>());
  platform::kits::Kits::setWeChat(std::make_shared<platform::kits::RecordingWeChatKit>());
  platform::kits::Kits::setUrlOpener(std::make_shared<platform::kits::RecordingUrlOpener>());
  static auto delegate = std::make_shared<nuvrel::AppDelegate>();
  ui::Application& app = ui::Application::shared();
  delegate->openURL(app, url, "fuzz", platform::Json::object());
  delegate->handleOpenURL(app, url);
}

void navigation(const std::string& url) {
  auto view = std::make_shared<ui::WebView>(ui::Rect(0, 0, 320, 480));
  view->loadRequest(ui::URLRequest::requestWithURL(url));
  view->clickLink(url);
  view->finishLoad();
}

void links(std::string_view text) {
  nuvrel::UIUtils::parseLink(text);
  nuvrel::UIUtils::parseContent(text);
  nuvrel::UIUtils::baseUrlWithString(platform::Value(std::string(text)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz_support::setUpOnce();
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  urlParts(text);
  returnUrls(text);
  navigation(text);
  links(text);
  platform::MainLoop::main().runPending();
  return 0;
}
