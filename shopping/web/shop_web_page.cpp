/*
 * Parses and answers the shop pages' script calls, compares address origins, and keeps the views
 * of one shop web screen. makeWebView() and load() collect origins in one set; when a page asks
 * for the login name, the origin of the page on show is looked up in that set before a script with
 * the escaped name is run. makeWebView() has to come first, since without a web view load() sends
 * no request and showFailView() does nothing. The loading message and the failure view are held
 * here so that later calls can end, hide or reuse them.
 */
#include "shopping/web/shop_web_page.h"

#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/store/config.h"
#include "platform/ui/text/label.h"
#include "shopping/sso/shop_address.h"

#include <cctype>
#include <cstdio>

namespace nuvrel {
namespace {

constexpr std::string_view kShopBridgeScheme = "webactivity";
constexpr std::string_view kShopSchemeEnd = "://";

std::string shopLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<ShopBridgeCommand> shopBridgeCommand(std::string_view url) {
  const size_t schemeEnd = url.find(kShopSchemeEnd);
  if (schemeEnd == std::string_view::npos || url.substr(0, schemeEnd) != kShopBridgeScheme) return std::nullopt;
  std::string_view rest = url.substr(schemeEnd + kShopSchemeEnd.size());
  // Cut at a second "://", then at the first ":/", so "backNativeApp:/home" leaves
  // "backNativeApp". When a mark is absent, find() gives npos and substr() keeps the whole rest.
  rest = rest.substr(0, rest.find(kShopSchemeEnd));
  const std::string_view command = rest.substr(0, rest.find(":/"));
  // Prefix matches, so "getLoginUserAccountNow" counts as getLoginUserAccount too.
  if (command.starts_with("getLoginUserAccount")) return ShopBridgeCommand::GetLoginUserAccount;
  if (command.starts_with("backNativeApp")) return ShopBridgeCommand::BackNativeApp;
  return ShopBridgeCommand::Other;
}

std::string setLoginUserAccountScript(std::string_view userName) {
  std::string escaped;
  for (size_t i = 0; i < userName.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(userName[i]);
    switch (c) {
      case '\\': escaped += "\\\\"; continue;
      case '\'': escaped += "\\'"; continue;
      case '"': escaped += "\\\""; continue;
      case '\n': escaped += "\\n"; continue;
      case '\r': escaped += "\\r"; continue;
      case '<': escaped += "\\x3c"; continue;  // no "</script>" either
      default: break;
    }
    // A code is four characters plus the closing null, as byte 0x01 becomes "\x01", so eight bytes
    // are enough.
    if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      escaped += code;
    } else if (c == 0xe2 && i + 2 < userName.size() && static_cast<unsigned char>(userName[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(userName[i + 2]) == 0xa8 ||
                static_cast<unsigned char>(userName[i + 2]) == 0xa9)) {
      // U+2028 and U+2029 end a line inside script strings.
      escaped += static_cast<unsigned char>(userName[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
      // Moves to the last of the three bytes; the loop's ++i then steps past it.
      i += 2;
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return "setLoginUserAccount('" + escaped + "');";
}

std::string shopAddressOrigin(std::string_view url) {
  const size_t schemeEnd = url.find(kShopSchemeEnd);
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return {};
  const std::string scheme = shopLowerAscii(url.substr(0, schemeEnd));
  std::string_view authority = url.substr(schemeEnd + kShopSchemeEnd.size());
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Engines differ on whether "\\" ends the host or belongs to a user name,
  // so such an address has no origin to trust.
  if (authority.find('\\') != std::string_view::npos) return {};
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string host = shopLowerAscii(authority);
  const size_t colon = host.rfind(':');
  // A colon inside brackets belongs to an IPv6 host: "[::1]" has a "]" after its last colon and so
  // no port, while "[::1]:8080" gives port 8080.
  const bool hasPort = colon != std::string::npos && host.find(']', colon) == std::string::npos;
  std::string port = hasPort ? host.substr(colon + 1) : std::string();
  if (hasPort) host.resize(colon);
  if (host.empty()) return {};
  // Written out so that an https address with ":443" and one without it compare equal; schemes
  // other than http and https get a port only when the address names one.
  if (port.empty()) port = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
  return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

ShopWebPage::~ShopWebPage() {
  // A failure view still held elsewhere, such as by its web view, must not run onTap once this
  // object is gone.
  if (failView_ && failTap_) failView_->removeGestureRecognizer(failTap_.get());
}

const std::shared_ptr<ui::WebView>& ShopWebPage::makeWebView(ui::Rect frame, std::weak_ptr<ui::WebViewDelegate> delegate) {
  webView_ = std::make_shared<ui::WebView>(frame);
  webView_->scrollView()->bounces = false;
  webView_->setBackgroundColor(ui::Color::white());
  webView_->setOpaque(false);
  webView_->delegate = std::move(delegate);
  const platform::Config& config = platform::Config::current();
  allowHostOf(config.apiBase);
  allowHostOf(config.apiSecureBase);
  return webView_;
}

void ShopWebPage::allowHostOf(std::string_view url) {
  std::string origin = shopAddressOrigin(url);
  if (!origin.empty()) ownOrigins_.insert(std::move(origin));
}

void ShopWebPage::load(const std::string& url) {
  // Origins are added and not removed, so the host of a page loaded before stays allowed too.
  allowHostOf(url);
  if (webView_) webView_->loadRequest(ui::URLRequest::requestWithURL(url));
}

bool ShopWebPage::showsOwnPage() const {
  if (!webView_) return false;
  // Read at the time of the request, so a link followed to another host changes the answer.
  const std::string origin = shopAddressOrigin(webView_->currentURL());
  return !origin.empty() && ownOrigins_.count(origin) > 0;
}

void ShopWebPage::answerLoginUserAccount() {
  // Also covers the missing web view, which the next line would dereference.
  if (!showsOwnPage()) return;
  webView_->stringByEvaluatingJavaScriptFromString(setLoginUserAccountScript(shopUserName()));
}

void ShopWebPage::showLoading(BaseViewController& screen) {
  endLoading();
  loading_ = screen.showHUD(kLoadingText, true);
}

void ShopWebPage::endLoading() {
  // loading_ is emptied before hide(), so a second call finds nothing to do.
  if (auto hud = std::exchange(loading_, nullptr)) hud->hide(true);
}

void ShopWebPage::showFailView(const std::string& text, std::function<void()> onTap) {
  if (!webView_) return;
  // The first call's text and onTap stay in force; those of later calls are ignored.
  if (!failView_) {
    failView_ = std::make_shared<ui::View>(webView_->bounds());
    failView_->setBackgroundColor(kPageGrey);
    failView_->addSubview(systemLabel({.text = text,
                                       .font = ui::Font::boldSystem(20),
                                       .alignment = ui::TextAlignment::Center,
                                       .frame = failView_->bounds()}));
    failTap_ = std::make_shared<ui::TapGestureRecognizer>([tap = std::move(onTap)](ui::GestureRecognizer&) {
      if (tap) tap();
    });
    failView_->addGestureRecognizer(failTap_);
  }
  webView_->addSubview(failView_);
}

void ShopWebPage::hideFailView() {
  if (failView_) failView_->removeFromSuperview();
}

std::shared_ptr<ui::Button> ShopWebPage::makeCloseButton(std::function<void()> action) {
  auto button = systemButton({.title = std::string(kCloseTitle),
                              .font = theme::bodyFont(),
                              .titleColour = ui::Color::white(),
                              .frame = ui::Rect{0, 0, 80, 40}});
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  button->addTarget(nullptr, [action = std::move(action)](auto&&...) {
    if (action) action();
  }, ui::kControlEventTouchUpInside);
  return button;
}

}  // namespace nuvrel
