/*
 * Puts one questionnaire's web page on screen and, from the same viewDidLoad, asks for the coins
 * that go with it. The two run side by side: a page that fails to load raises an alert but does
 * not hold back the coins toast, and a refused coins request leaves the page alone. The opener's
 * fields are read while the view loads, so setting them later changes neither the page nor the
 * request.
 */
#include "earning/question/question_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

void QuestionViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadNavView();
  setBackView("返回");
  setTitle(kTitle);
  view()->setBackgroundColor(kPageGrey);
  webView = std::make_shared<ui::WebView>(ui::Rect{0, 0, screenWidth(), screenHeight() - 64});
  webView->scrollView()->bounces = false;
  webView->setOpaque(false);
  webView->setBackgroundPattern(ui::Image::named(kPatternImage));
  webView->delegate = sharedFrom(this);
  view()->addSubview(webView);
  // A relative address from the list or a push is a page under the API base.
  loadWebPageWithString(GlobalUtils::addBaseUrl(questionUrl));

  platform::Json params = DataService::createDefaultParams();
  // One id goes out at most, and the activity wins when both are set. With both empty the request
  // is still made, carrying just the default parameters.
  if (!activityId.empty()) params["activityId"] = activityId;
  else if (!questionnaireId.empty()) params["questionnaireId"] = questionnaireId;
  DataService::call(operation::questionnaireScore, params,
                    memberAction(this, &QuestionViewController::loadData));
}

void QuestionViewController::loadWebPageWithString(const std::string& address) {
  if (webView) webView->loadRequest(ui::URLRequest::requestWithURL(address));
}

void QuestionViewController::loadData(const Reply<>& reply) {
  if (!reply.answered) {
    makeToast("网络无连接");
    return;
  }
  if (!reply.isSuccessful()) return;
  // A successful reply may come without the field or with a null in it, and both end quietly.
  // Reading the value as text lets a number 15 and a string "15" give the same toast, and makes
  // the comparison with "0" work for either.
  const platform::Value changeScore = platform::Value::member(reply.data, "changeScore");
  if (changeScore.isNothing() || changeScore.isNull()) return;
  if (changeScore.text() == "0") makeToast("已经填写过了。");
  else makeToast("云币增加" + changeScore.text() + "个");
}

void QuestionViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  // The load is cut off on leaving, so a slow page does not go on loading behind the next screen.
  if (webView && webView->isLoading()) webView->stopLoading();
}

void QuestionViewController::didFailLoadWithError(ui::WebView&, const ui::WebError& error) {
  // Stopping a load, or replacing it with another, can be reported as a cancelled error; that is
  // no failure to tell the member about.
  if (error.code == ui::kURLErrorCancelled) return;
  auto alert = ui::AlertController::create("", error.localizedDescription());
  alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::Cancel));
  presentViewController(alert, true);
}

}  // namespace nuvrel
