/*
 * Collects a star score and a text for one order and sends them to the service. The view's subview
 * tree holds the widgets and the view keeps weak pointers to them; the controller reads text and
 * score out of the view when submitting. Star changes arrive through the delegate call and are
 * kept as text, ready to send. build() must run before the other view methods have widgets to act
 * on. After an accepted evaluation the controller stays on the stack under the success page, so it
 * can be given another order and used again.
 */
#include "coinmall/evaluation/evaluation_sample_view_controller.h"

#include "coinmall/evaluation/evaluation_success_view_controller.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/base/notification_center.h"
#include "platform/store/device_profile.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/coinmall/cloud_coin_service.h"

#include <cmath>

namespace nuvrel {
namespace {

const ui::Color kEvaluationBoxFill = ui::Color::rgb(249, 249, 249);

// 130 on a phone under 568 points, else 160.
double evaluationBoxHeight() {
  const auto& profile = platform::DeviceProfile::current();
  // The comparison is strict, so a phone of exactly 568 points gets 160, as does a device that is
  // not phone-like, whatever its height.
  return profile.isPhoneLike() && profile.height < 568 ? 130 : 160;
}

}  // namespace

EvaluationSampleView::EvaluationSampleView(ui::Rect frame) : ui::View(frame) {}

void EvaluationSampleView::build() {
  setBackgroundColor(kPictureGrey);
  auto stars = std::make_shared<RatingStarsView>(ui::Rect{25, 15, 140, 21}, 5);
  stars->setForegroundImageName("foregroundStar");
  stars->setBackgroundImageName("backgroundStar");
  stars->setForegroundViewColor(ui::Color::orange());
  // The score set here is a share of the whole, 1 meaning all five stars, while starRatingView()
  // is handed a count of stars.
  stars->setScore(1, false);
  stars->delegate = sharedFrom(this);
  addSubview(stars);
  starView = stars;

  // On a view 375 points wide the box is 339 wide and starts at 15 + 21 + 13 = 49. The text view
  // in it is 307 wide and, in a box of 160, 110 high, which leaves 35 points beneath it.
  const double boxWidth = bounds().width() - 36;
  const double boxHeight = evaluationBoxHeight();
  auto box = std::make_shared<ui::View>(ui::Rect{18, stars->frame().maxY() + 13, boxWidth, boxHeight});
  box->layer().cornerRadius = 5;
  box->layer().borderWidth = 0.5;
  box->layer().borderColor = kFrameGrey;
  box->setBackgroundColor(kEvaluationBoxFill);
  addSubview(box);
  textBox = box;

  auto text = std::make_shared<LimitedTextView>(ui::Rect{16, 15, boxWidth - 32, boxHeight - 50});
  text->setBackgroundColor(kEvaluationBoxFill);
  text->font = theme::bodyFont();
  text->setPlaceholderFont(theme::bodyFont());
  text->setPlaceholderColor(ui::Color::rgb(176, 176, 176));
  text->setPlaceholder(kPlaceholder);
  box->addSubview(text);
  text->addMaxTextLengthWithMaxLength(kMaxLength, nullptr);
  text->resetCountLabel();
  textView = text;
}

// Returns the text as typed, spaces included, or an empty string when the text view is gone.
std::string EvaluationSampleView::readEvaluationText() {
  auto text = textView.lock();
  evaluationText = text ? text->text() : std::string();
  return evaluationText;
}

void EvaluationSampleView::clear() {
  evaluationText.clear();
  if (auto text = textView.lock()) {
    text->setText("");
    text->resetCountLabel();
  }
  if (auto stars = starView.lock()) stars->setScore(1, false);
  // Set after setScore(), so that "5" stands whatever the stars report to their delegate during
  // the reset.
  evaluationScore = "5";
}

void EvaluationSampleView::openKeyboard() {
  if (auto text = textView.lock()) text->becomeFirstResponder();
}

void EvaluationSampleView::closeKeyboard() {
  if (auto text = textView.lock()) text->resignFirstResponder();
}

// Rounds to whole stars with halves going up: 2.5 is kept as "3".
void EvaluationSampleView::starRatingView(RatingStarsView&, float score) {
  evaluationScore = std::to_string(static_cast<int>(std::lround(score)));
}

void EvaluationSampleView::touchesBegan(const ui::Touches&, const ui::Event&) { closeKeyboard(); }

EvaluationSampleViewController::EvaluationSampleViewController() { setTitle(kTitle); }

void EvaluationSampleViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(kPageGrey);
  setBackView("返回");
  submitItem = ui::BarButtonItem::withTitle(kSubmit, ui::BarButtonItemStyle::Plain,
                                            memberAction(this, &EvaluationSampleViewController::submit));
  submitItem->titleTextAttributes.font = theme::headingFont();
  submitItem->tintColor = kEvaluateYellow;
  navigationItem().setRightBarButtonItem(submitItem);
  evaluationView = std::make_shared<EvaluationSampleView>(view()->bounds());
  evaluationView->build();
  view()->addSubview(evaluationView);
}

void EvaluationSampleViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* nav = navigationController()) {
    nav->navigationBar().setBackgroundImageName("");
    nav->navigationBar().setShadowImageName("");
  }
  setSwipeBackOff(true);
}

// Also runs on the return from the success page, so the keyboard opens again for the next order.
void EvaluationSampleViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  evaluationView->openKeyboard();
}

void EvaluationSampleViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  setSwipeBackOff(false);
}

// The cast gives null without a navigation controller or with one of another type, and the call
// then does nothing.
void EvaluationSampleViewController::setSwipeBackOff(bool off) {
  if (auto* stack = dynamic_cast<BaseNavigationController*>(navigationController())) stack->setIsGenBack(off);
}

void EvaluationSampleViewController::submit() {
  if (submitting_) return;
  const std::string text = evaluationView->readEvaluationText();
  const std::string stars = evaluationView->evaluationScore;
  evaluationView->closeKeyboard();
  if (text.empty()) {
    makeToast(kEmptyText);
    return;
  }
  // Set only after the check for empty text, since that path returns without a reply that would
  // clear the flag.
  submitting_ = true;
  // The order id is copied into the callback, so the announcement names the order that was sent
  // even if exOrderId has changed by then.
  CloudCoinService::submitCommentWithexOrderId(
      exOrderId, text, stars,
      requests().indicated<std::monostate>(
          this, [orderId = exOrderId](EvaluationSampleViewController& self, const Reply<std::monostate>& reply) {
            // Cleared before the status is looked at, so a refused evaluation can be sent again
            // with its text still in place.
            self.submitting_ = false;
            if (!reply.isSuccessful()) {
              self.makeToast(reply.status.errorMsg);
              return;
            }
            platform::NotificationCenter::defaultCenter().post(kKVRExchangeGoodStatusChangedNotification, {},
                                                               {{kKVRExchangeGoodId, orderId}});
            auto success = std::make_shared<EvaluationSuccessViewController>();
            success->hidesBottomBarWhenPushed = true;
            if (auto* nav = self.navigationController()) nav->pushViewController(success, true);
          }));
}

void EvaluationSampleViewController::resetEvaluationInfo(const std::string& orderId) {
  exOrderId = orderId;
  // The view does not exist before viewDidLoad(); until then taking the order id is enough, as a
  // new view starts out empty.
  if (evaluationView) evaluationView->clear();
}

}  // namespace nuvrel
