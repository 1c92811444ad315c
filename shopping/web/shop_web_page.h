#pragma once
// What the two shop web screens share: the script bridge of the shop pages
// ("webactivity://<command>..."), the web view and its loading message, the
// failure view, and the hosts whose pages may ask for the login name.
#include "core/ui/feedback/hud_notice.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/web/web_view.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace nuvrel {

class BaseViewController;

// The commands a shop page sends through the bridge.
enum class ShopBridgeCommand { GetLoginUserAccount, BackNativeApp, Other };

// The bridge command of a request address; nothing when the address is no
// bridge call (its scheme part is not exactly "webactivity").
std::optional<ShopBridgeCommand> shopBridgeCommand(std::string_view url);

// "setLoginUserAccount('<name>');" with the name escaped as the inside of a
// single-quoted script string, so no name can end the string.
std::string setLoginUserAccountScript(std::string_view userName);

// "scheme://host:port" of an address in lower case, the default port
// written out; "" when the address has no host.
std::string shopAddressOrigin(std::string_view url);

// The parts of one shop web screen, owned by it.
class ShopWebPage {
 public:
  static constexpr const char* kTitle = "Orvane优品";
  static constexpr const char* kLoadingText = "正在加载，请稍等";
  static constexpr const char* kCloseTitle = "关闭";

  // The web view of `frame`: no bouncing, white, not opaque, `delegate`'s.
  const std::shared_ptr<ui::WebView>& makeWebView(ui::Rect frame, std::weak_ptr<ui::WebViewDelegate> delegate);
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

  // Loads `url` as a plain request; its host may use the bridge.
  void load(const std::string& url);
  // Pages from this address's host may use the bridge too.
  void allowHostOf(std::string_view url);
  // Whether the page shown comes from a host the screen opened itself or
  // from the API base.
  bool showsOwnPage() const;
  // Runs "setLoginUserAccount(...)" with the login name in the page, when
  // the page is the screen's own (no page of another host learns the name).
  void answerLoginUserAccount();

  // The dimmed "正在加载，请稍等" over the screen; end it with endLoading().
  void showLoading(BaseViewController& screen);
  void endLoading();
  const std::shared_ptr<NoticeHUD>& loadingHud() const { return loading_; }
  // The loading message of the first request let through: true once.
  bool takeFirstLoad() { return !std::exchange(firstLoadSeen_, true); }

  // The failure view over the web view's bounds: made once with `text` and
  // `onTap`, put back over the web view on each later failure.
  void showFailView(const std::string& text, std::function<void()> onTap);
  void hideFailView();
  const std::shared_ptr<ui::View>& failView() const { return failView_; }

  // The "关闭" bar button: 80 x 40, white title in system font 15, right-aligned.
  static std::shared_ptr<ui::Button> makeCloseButton(std::function<void()> action);

  ~ShopWebPage();

 private:
  std::shared_ptr<ui::WebView> webView_;
  std::shared_ptr<NoticeHUD> loading_;
  std::shared_ptr<ui::View> failView_;
  std::shared_ptr<ui::GestureRecognizer> failTap_;
  std::set<std::string> ownOrigins_;
  bool firstLoadSeen_ = false;
};

}  // namespace nuvrel
