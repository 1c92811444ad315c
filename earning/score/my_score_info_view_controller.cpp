/*
 * Shows the member's three coin totals, with two ways into the list of score entries. viewDidLoad
 * places everything by fixed frames, a white card for the grand total and a clear panel below it
 * for the two parts, and then sends one request. The reply fills the labels made before; until
 * then, and after a failure, they read "0".
 */
#include "earning/score/my_score_info_view_controller.h"

#include "core/net/data_service.h"
#include "core/net/operations.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "earning/score/my_score_detail_list_controller.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "services/earning/my_score_models.h"

namespace nuvrel {

namespace {

const ui::Color kScoreCaptionGrey = ui::Color::rgb(165, 164, 172);
// The two smaller totals, the activities' and the questionnaires'.
const ui::Color kSubScoreColour = ui::Color::rgb(114, 111, 133);

// Shared by the captions and the totals, which differ in size and colour but are both bold.
std::shared_ptr<ui::Label> scoreLabel(ui::Rect frame, const char* text, double size, ui::Color colour) {
  return systemLabel({.text = text, .font = ui::Font::boldSystem(size), .colour = colour, .frame = frame});
}

// The captions are bold 14 in fixed widths; "活动积分（分）" is a little wider
// than its 100 points, so every caption shrinks rather than losing its tail.
std::shared_ptr<ui::Label> captionLabel(ui::Rect frame, const char* text) {
  auto label = scoreLabel(frame, text, 14, kScoreCaptionGrey);
  label->setAdjustsFontSizeToFitWidth(true);
  // Lets a caption of size 14 shrink to 7 at the least before its text is cut.
  label->setMinimumScaleFactor(0.5);
  return label;
}

}  // namespace

MyScoreInfoViewController::MyScoreInfoViewController() { setTitle(kTitle); }

void MyScoreInfoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("返回");
  view()->setBackgroundColor(kPageGrey);
  // The width is read once, while the view loads, and the frames below are worked out from it.
  const double w = ui::Screen::mainScreen().bounds().width();

  auto card = std::make_shared<ui::View>(ui::Rect{0, 0, w, 150});
  card->setBackgroundColor(ui::Color::white());
  card->addSubview(captionLabel({20, 10, 100, 40}, kTotalCaption));
  // The icon is 15 wide, so it ends at w - 85, just where the button starts. The two look like one
  // control and both open the detail list.
  detailImageView = std::make_shared<ui::ImageView>(ui::Rect{w - 100, 23, 15, 15});
  detailImageView->setImage(ui::Image::named("ScoreDetail"));
  // The tap recognizer added next depends on the image view taking touches.
  detailImageView->setUserInteractionEnabled(true);
  detailImageView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
      guarded(this, [](MyScoreInfoViewController& self, ui::GestureRecognizer&) { self.goToScoreDetail(); })));
  card->addSubview(detailImageView);
  detailButton = std::make_shared<ui::Button>(ui::Rect{w - 85, 10, 60, 40});
  detailButton->setTitle(kDetailTitle);
  detailButton->setTitleColor(ui::Color::rgb(164, 188, 237));
  detailButton->titleLabel()->setFont(ui::Font::boldSystem(14));
  detailButton->addTarget(this, memberAction(this, &MyScoreInfoViewController::goToScoreDetail),
                          ui::kControlEventTouchUpInside);
  card->addSubview(detailButton);
  // Starts at "0" and keeps that until a good reply comes.
  totalScoreLabel = scoreLabel({20, 60, w - 20, 70}, "0", 70, kSoftPink);
  totalScoreLabel->shadowColor = ui::Color::rgb(239, 158, 157);
  totalScoreLabel->shadowOffset = {0, -1};
  card->addSubview(totalScoreLabel);
  view()->addSubview(card);

  // Starts at 150, where the card ends; the two numbers have to change together.
  auto panel = std::make_shared<ui::View>(ui::Rect{0, 150, w, 130});
  panel->setBackgroundColor(ui::Color::clear());
  panel->addSubview(captionLabel({20, 10, 100, 40}, kActivityCaption));
  panel->addSubview(captionLabel({w / 2 + 20, 10, 120, 40}, kQuestionnaireCaption));
  auto divider = std::make_shared<ui::View>(ui::Rect{w / 2 - 1, 20, 1, 90});
  divider->setBackgroundColor(ui::Color::rgb(226, 226, 226));
  panel->addSubview(divider);
  // The columns split at half the width: at 320 the left total starts at 20 and the right one at
  // 180, on either side of the divider at 159.
  activityScoreLabel = scoreLabel({20, 60, w / 2 - 20, 35}, "0", 35, kSubScoreColour);
  questionnaireScoreLabel = scoreLabel({w / 2 + 20, 60, w / 2 - 20, 35}, "0", 35, kSubScoreColour);
  panel->addSubview(activityScoreLabel);
  panel->addSubview(questionnaireScoreLabel);
  view()->addSubview(panel);

  // Comes last because the reply writes straight into the three labels, without checking that they
  // exist.
  requestScore();
}

void MyScoreInfoViewController::requestScore() {
  // Without a current member the request still goes out, with an empty id.
  DataService::call(operation::coinTotal, {{"memberId", DataService::currentMemberId().value_or("")}},
                    requests().indicated<platform::Json>(this, [](MyScoreInfoViewController& self, const Reply<>& reply) {
                      self.loadScore(reply);
                    }));
}

void MyScoreInfoViewController::loadScore(const Reply<>& reply) {
  // No answer passes without a toast from here, while a refusal shows the server's own message. In
  // both cases the labels keep their text.
  if (!reply.answered) return;
  if (!reply.isSuccessful()) {
    makeToast(reply.status.errorMsg);
    return;
  }
  auto score = BaseModel::initWithDataDic<MyScore>(reply.data);
  // Data that gives no model leaves the three totals as they were, so they change together or not
  // at all.
  if (!score) return;
  totalScoreLabel->setText(score->totalScore.text());
  activityScoreLabel->setText(score->activityScore.text());
  questionnaireScoreLabel->setText(score->questionnaireScore.text());
}

void MyScoreInfoViewController::goToScoreDetail() {
  auto list = std::make_shared<MyScoreDetailListController>();
  list->hidesBottomBarWhenPushed = true;
  // Outside a navigation stack the new list is simply dropped and the tap does nothing.
  if (auto* nav = navigationController()) nav->pushViewController(list, true);
}

}  // namespace nuvrel
