#pragma once
// A questionnaire page: the operator's web page of the questionnaire, and
// at once the request for its coins, whose answer the page toasts (coins
// added, or already filled in).
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/web/web_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class QuestionViewController : public BaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = "问卷调查";
  static constexpr const char* kPatternImage = "webmap320x640.png";

  // Set by the opener before the push: the page, and the activity (when not
  // empty it names the coins) or the questionnaire.
  std::string questionUrl;
  std::string activityId;
  std::string questionnaireId;
  std::shared_ptr<ui::WebView> webView;

  void loadWebPageWithString(const std::string& address);
  void loadData(const Reply<>& reply);

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  // The blue bar; a dark title is hard to read on it.
  BarLook barLook() const override { return {.tint = kAccentBlue, .title = ui::Color::white()}; }

  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;
};

}  // namespace nuvrel
