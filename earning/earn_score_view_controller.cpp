/*
 * Builds the three cards once, when the view loads, and fills them from a new ScoreService reply
 * on each appearance. makeTaskCard creates a card's views, placeTaskCard gives them frames, and
 * viewDidLoad keeps references to those that change later. A reply with data is stored in
 * scoreTaskInfo and passed to showTasks, which alone writes loaded values into the cards. The
 * button actions push further screens; the questionnaire one also reads scoreTaskInfo, so it opens
 * nothing before a first good load.
 */
#include "earning/earn_score_view_controller.h"

#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/view_helpers.h"
#include "earning/question/questionnaire_list_controller.h"
#include "earning/signin/sign_in_view_controller.h"
#include "earning/task/invite_friends_view_controller.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/scroll_view.h"
#include "services/earning/score_service.h"

#include <initializer_list>

namespace nuvrel {
namespace {

constexpr uint32_t kSignInHex = 0xFEB914;
constexpr uint32_t kQuestionnaireHex = 0x8598B5;
// Replaces kQuestionnaireHex on both the border and the title while no questionnaire is open.
constexpr uint32_t kQuestionnaireOffHex = 0xDDDDDD;
constexpr uint32_t kInviteHex = 0xFF8199;
constexpr double kCardMargin = 10;
constexpr double kCardHeight = 150;

// A card's button: white, its title in the card's colour.
ButtonStyle taskButton(const std::string& title, uint32_t hex, const char* identifier) {
  return {.title = title,
          .font = theme::bodyFont(),
          .titleColour = colorWithHex(hex),
          .background = ui::Color::white(),
          .identifier = identifier};
}

// taskButton sets no border, so it is added here; showTasks later changes the width or colour of
// this same border.
void outline(ui::Button& button, uint32_t hex) {
  button.layer().cornerRadius = 5;
  button.layer().borderWidth = 1;
  button.layer().borderColor = colorWithHex(hex);
}

// One card: its picture on the left, a title and two lines of text, the
// button on the right.
struct TaskCard {
  std::shared_ptr<ui::View> card;
  std::shared_ptr<ui::ImageView> picture;
  std::shared_ptr<ui::Label> title;
  std::shared_ptr<ui::Label> first;
  std::shared_ptr<ui::Label> second;
  std::shared_ptr<ui::Button> button;
};

// Only the card gets its frame here, from y and the screen width; the views inside have none until
// placeTaskCard runs.
TaskCard makeTaskCard(double y, double width, const std::string& picture, const std::string& title,
                      std::shared_ptr<ui::Button> button) {
  TaskCard c;
  c.card = std::make_shared<ui::View>(ui::Rect{kCardMargin, y, width - 2 * kCardMargin, kCardHeight});
  c.card->setBackgroundColor(ui::Color::white());
  c.card->layer().cornerRadius = 6;
  c.picture = std::make_shared<ui::ImageView>(ui::Image::named(picture));
  c.title = systemLabel({.text = title, .font = ui::Font::system(18), .colour = kTextDark});
  c.title->setFont(ui::Font::boldSystem(18));
  c.first = systemLabel({.font = theme::detailFont(), .colour = kTextGrey});
  c.second = systemLabel({.font = theme::detailFont(), .colour = kTextLight});
  c.button = std::move(button);
  // The element type is spelled out because the pointers are of different view classes, and a bare
  // braced list of mixed types would not compile.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{c.picture, c.title, c.first, c.second, c.button})
    c.card->addSubview(view);
  return c;
}

// side is the edge of the square picture, centred vertically; firstTop is the drop from its top to
// the first line of text. On a 414-point screen the card is 394 wide and side is 110, so top is
// (150 - 110) / 2 = 20 and the texts start at x = 12 + 110 + 12 = 134. With firstTop 32 the two
// lines sit at y = 52 and 76.
void placeTaskCard(const TaskCard& c, double side, double firstTop) {
  const double w = c.card->bounds().size.width;
  const double top = (kCardHeight - side) / 2;
  c.picture->setFrame({12, top, side, side});
  const double x = 12 + side + 12;
  const double textWidth = w - x - 12;
  c.title->setFrame({x, top, textWidth, 24});
  c.first->setFrame({x, top + firstTop, textWidth, 20});
  c.second->setFrame({x, top + firstTop + 24, textWidth, 20});
  // Held to the bottom right corner, 12 points from both edges: 90 - 78 and 44 - 32.
  c.button->setFrame({w - 90, kCardHeight - 44, 78, 32});
}

}  // namespace

// The title is set here too, so that it is there before the view is loaded.
EarnScoreViewController::EarnScoreViewController() { setTitle(kTitle); }

void EarnScoreViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Keeps the view from reaching under the bars, so the first card's y counts from below the
  // navigation bar.
  edgesForExtendedLayout = ui::kRectEdgeNone;
  setTitle(kTitle);
  setNavigationBarColor(*this);
  view()->setBackgroundColor(kPictureGrey);
  const double w = screenWidth();
  auto scroll = std::make_shared<ui::ScrollView>(view()->bounds());
  scroll->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // Three cards with a margin above each, and one more margin below the last: 3 * (150 + 10) + 10
  // = 490 points.
  scroll->setContentSize({w, 3 * (kCardHeight + kCardMargin) + kCardMargin});
  // The cards end above the shell's tab view.
  scroll->setContentInset({0, 0, kTabViewHeight, 0});
  view()->addSubview(scroll);

  // The cards start at y = 10, 170 and 330, each one card height and one margin below the one
  // before.
  auto sign = makeTaskCard(kCardMargin, w, "earn_sign_in", "每日签到", systemButton(taskButton(kSignInTitle, kSignInHex, "signInButton")));
  auto question = makeTaskCard(kCardMargin * 2 + kCardHeight, w, "earn_questionnaire", "填写问卷",
                               systemButton(taskButton("去填写", kQuestionnaireHex, "fillQuestionnaireButton")));
  auto invite = makeTaskCard(kCardMargin * 3 + kCardHeight * 2, w, "earn_invite", "邀请好友",
                             systemButton(taskButton("去邀请", kInviteHex, "inviteFriendButton")));
  for (const auto* card : {&sign, &question, &invite}) scroll->addSubview(card->card);
  // Placeholders that stay until a load succeeds. The first is fixed text; showTasks replaces the
  // other five.
  sign.first->setText("每天签到抽云币，连签有奖励");
  sign.second->setText("已签到0天");
  question.first->setText("每份问卷奖励0云币");
  question.second->setText("0份问卷可填");
  invite.first->setText("每邀请一位好友赠送0云币");
  invite.second->setText("已邀请0人");
  auto signed_ = std::make_shared<ui::ImageView>(ui::Image::named("earn_signed"));
  sign.card->addSubview(signed_);

  // These members are weak: the views stay alive because their cards hold them and the scroll view
  // holds the cards.
  signInTitleLabel = sign.title;
  signInSummaryLabel = sign.first;
  continuousSignInDaysLabel = sign.second;
  signInButton = sign.button;
  signInImageView = sign.picture;
  signedImageView = signed_;
  questionnaireScoreLabel = question.first;
  unfilledQuestionnairesLabel = question.second;
  fillQuestionnaireButton = question.button;
  inviteScoreLabel = invite.first;
  invitedFriendsLabel = invite.second;
  inviteFriendButton = invite.button;

  // The sign-in picture is a square drawn for a 1242-pixel-wide screen.
  const double side = w / 1242 * 330;
  // side follows the screen width: 414 / 1242 * 330 = 110 points. The constraints only carry
  // numbers here, with no change handler set, so a constant altered after viewDidLoad does not
  // move the views by itself.
  signInImageViewWidthConstraint = std::make_shared<ui::LayoutConstraint>("signInImageViewWidthConstraint", side);
  signInImageViewHeightConstraint = std::make_shared<ui::LayoutConstraint>("signInImageViewHeightConstraint", side);
  continuesSignInDaysLabelTopConstraint =
      std::make_shared<ui::LayoutConstraint>("continuesSignInDaysLabelTopConstraint", 32);
  placeTaskCard(sign, signInImageViewWidthConstraint->constant(), continuesSignInDaysLabelTopConstraint->constant());
  placeTaskCard(question, side, 32);
  placeTaskCard(invite, side, 32);
  // A 56-point square, 10 points in from the card's top and right edges (66 - 56).
  signed_->setFrame({sign.card->bounds().size.width - 66, 10, 56, 56});

  outline(*sign.button, kSignInHex);
  outline(*question.button, kQuestionnaireHex);
  outline(*invite.button, kInviteHex);
  // Stays disabled until showTasks gets a count other than "0".
  question.button->setEnabled(false);
  signed_->setHidden(true);

  sign.button->addTarget(this, memberAction(this, &EarnScoreViewController::signInButtonClicked),
                         ui::kControlEventTouchUpInside);
  question.button->addTarget(this, memberAction(this, &EarnScoreViewController::fillQuestionnaireButtonClicked),
                             ui::kControlEventTouchUpInside);
  invite.button->addTarget(this, memberAction(this, &EarnScoreViewController::inviteFriendsButtonClicked),
                           ui::kControlEventTouchUpInside);
}

// Coming back from a pushed screen also lands here, so the cards pick up what was done there.
void EarnScoreViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  showTabBar(*this);
  updateScoreTaskInfo();
}

void EarnScoreViewController::updateScoreTaskInfo() {
  ScoreService::getScoreTaskInfo(requests().indicated<std::shared_ptr<ScoreTaskInfo>>(
      this, [](EarnScoreViewController& self, const Reply<std::shared_ptr<ScoreTaskInfo>>& reply) {
        // A refusal only shows its message; scoreTaskInfo and the cards keep the last good load.
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        // A success without "data" leaves the cards as they were.
        if (!reply.data) return;
        // Stored along with the display, so that the questionnaire action judges by the same reply
        // the cards show.
        self.scoreTaskInfo = reply.data;
        self.showTasks(*reply.data);
      }));
}

// The values are text and are joined into the sentences as they come. Only "1" counts as signed;
// any other value, an empty one included, shows the open state. A view that is gone is skipped.
void EarnScoreViewController::showTasks(const ScoreTaskInfo& info) {
  if (auto label = continuousSignInDaysLabel.lock()) label->setText("已签到" + info.successiveSignedDays + "天");
  if (auto label = questionnaireScoreLabel.lock()) label->setText("每份问卷奖励" + info.socreOfQuestionaire + "云币");
  if (auto label = unfilledQuestionnairesLabel.lock()) label->setText(info.questionnaireNumber + "份问卷可填");
  if (auto label = inviteScoreLabel.lock()) label->setText("每邀请一位好友赠送" + info.scoreOfInvitation + "云币");
  if (auto label = invitedFriendsLabel.lock()) label->setText("已邀请" + info.invitationNumber + "人");
  const bool isSigned = info.isSigned == "1";
  if (auto button = signInButton.lock()) {
    button->setTitle(isSigned ? kSignedTitle : kSignInTitle);
    // Only the look changes: the button stays enabled and still opens the sign-in screen.
    button->layer().borderWidth = isSigned ? 0 : 1;
  }
  if (auto mark = signedImageView.lock()) mark->setHidden(!isSigned);
  if (auto button = fillQuestionnaireButton.lock()) {
    const uint32_t hex = info.questionnaireNumber == "0" ? kQuestionnaireOffHex : kQuestionnaireHex;
    button->setEnabled(info.questionnaireNumber != "0");
    button->layer().borderColor = colorWithHex(hex);
    button->setTitleColor(colorWithHex(hex));
    // A disabled button can have a title colour of its own, so the grey is set for that state as
    // well.
    button->setTitleColor(colorWithHex(hex), ui::kControlStateDisabled);
  }
}

void EarnScoreViewController::signInButtonClicked() {
  auto* nav = navigationController();
  if (!nav) return;
  auto screen = std::make_shared<SignInViewController>();
  // Set before the push, so that the flag is in place when the new screen loads its view.
  screen->autoSignIn = true;
  nav->pushViewController(screen, true);
}

void EarnScoreViewController::fillQuestionnaireButtonClicked() {
  // The action checks for itself, apart from the button's enabled state: no load yet, an empty
  // count or "0" opens nothing.
  if (!scoreTaskInfo || scoreTaskInfo->questionnaireNumber.empty() || scoreTaskInfo->questionnaireNumber == "0") return;
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<QuestionnaireListController>(), true);
}

void EarnScoreViewController::inviteFriendsButtonClicked() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<InviteFriendsViewController>(), true);
}

}  // namespace nuvrel
