/*
 * Runs the earn tab on a simulated stack with prepared replies and checks its texts, its button
 * states and the screens it opens. A test that needs its own reply sets it before open(), because
 * the tab sends its request as it appears; reappear() brings about the next request. runPending
 * and advance let replies and pushes finish before anything is checked.
 */
#include "earning/earn_score_view_controller.h"

#include "core/net/operations.h"
#include "core/ui/helpers/color_category.h"
#include "earning/signin/sign_in_view_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Only the signed flag and the number of open questionnaires vary between tests. All values are
// text, since the controller compares them as text.
Json tasks(const char* isSigned, const char* open) {
  return {{"isSigned", isSigned},          {"successiveSignedDays", "6"}, {"socreOfQuestionaire", "20"},
          {"questionnaireNumber", open}, {"scoreOfInvitation", "50"},   {"invitationNumber", "3"}};
}

class EarnTabTest : public sim::ScreenTest {
 protected:
  EarnTabTest() {
    f.loginDemoMember();
    f.useAssetImages();
    f.useFakeShell();
  }
  void open() {
    tab = std::make_shared<EarnScoreViewController>();
    f.showStack(tab);
    h().runPending();
  }
  // The tab goes under another screen and comes back.
  void reappear() {
    // Covering and uncovering the same tab runs its viewWillAppear again without building new
    // cards.
    f.stack()->pushViewController(std::make_shared<ui::ViewController>(), false);
    h().runPending();
    f.stack()->popViewController(false);
    h().runPending();
  }
  std::shared_ptr<ui::Button> questionnaireButton() const { return tab->fillQuestionnaireButton.lock(); }

  std::shared_ptr<EarnScoreViewController> tab;
};

// Uses the fixture's default reply, whose 4 days and 12 questionnaires differ from what tasks()
// gives.
TEST_F(EarnTabTest, EachAppearanceLoadsTheTasksAndShowsThem) {
  open();
  EXPECT_EQ(f.calls(operation::scoreTaskInfo).size(), 1u);
  for (const char* text : {"已签到4天", "每份问卷奖励20云币", "12份问卷可填", "每邀请一位好友赠送50云币", "已邀请3人",
                           EarnScoreViewController::kSignInTitle})
    EXPECT_TRUE(f.shows(text)) << text;
  EXPECT_TRUE(tab->signedImageView.lock()->isHidden());
  EXPECT_EQ(tab->signInButton.lock()->layer().borderWidth, 1);
  EXPECT_TRUE(questionnaireButton()->isEnabled());
  EXPECT_TRUE(f.shot("earn-tab.png"));
  reappear();
  // One request from open() and one from the return; the screen pushed in between adds none.
  EXPECT_EQ(f.calls(operation::scoreTaskInfo).size(), 2u);
}

TEST_F(EarnTabTest, SignedTodayDropsTheBorderShowsTheMarkAndStillOpensTheSignIn) {
  f.override(operation::scoreTaskInfo, sim::Answer::ok(tasks("1", "2")));
  open();
  auto button = tab->signInButton.lock();
  EXPECT_EQ(button->currentTitle(), EarnScoreViewController::kSignedTitle);
  EXPECT_EQ(button->layer().borderWidth, 0);
  EXPECT_FALSE(tab->signedImageView.lock()->isHidden());
  // A tap, not a direct call, so it also shows that the signed button is still enabled and
  // connected.
  ASSERT_TRUE(h().tap(button));
  h().advance(1);
  ASSERT_EQ(f.stackNames().back(), "SignInViewController");
  auto signIn = std::dynamic_pointer_cast<SignInViewController>(f.stack()->topViewController());
  EXPECT_TRUE(signIn->autoSignIn);
}

TEST_F(EarnTabTest, NoOpenQuestionnaireGreysTheButtonUntilALaterLoadReportsSome) {
  f.override(operation::scoreTaskInfo, sim::Answer::ok(tasks("0", "0")));
  open();
  EXPECT_FALSE(questionnaireButton()->isEnabled());
  EXPECT_EQ(questionnaireButton()->layer().borderColor, colorWithHex(0xDDDDDD));
  EXPECT_EQ(questionnaireButton()->currentTitleColor(), colorWithHex(0xDDDDDD));
  // Calls the action directly, past the disabled button, to test the action's own check.
  tab->fillQuestionnaireButtonClicked();
  h().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);

  // The new answer serves later requests only, so the tab has to reappear to show it.
  f.override(operation::scoreTaskInfo, sim::Answer::ok(tasks("0", "2")));
  reappear();
  EXPECT_TRUE(questionnaireButton()->isEnabled());
  EXPECT_EQ(questionnaireButton()->layer().borderColor, colorWithHex(0x8598B5));
  ASSERT_TRUE(h().tap(questionnaireButton()));
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "QuestionnaireListController");
}

TEST_F(EarnTabTest, ARefusalIsToastedAndNothingOpensBeforeAFirstLoad) {
  f.override(operation::scoreTaskInfo, sim::Answer::refuse("活动维护中"));
  open();
  EXPECT_TRUE(f.shows("活动维护中"));
  EXPECT_TRUE(f.shows("已签到0天"));
  // The refusal left scoreTaskInfo null, and that is what stops the push here.
  tab->fillQuestionnaireButtonClicked();
  h().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);

  // A success without "data" keeps what the cards show.
  f.override(operation::scoreTaskInfo, sim::Answer::ok(tasks("0", "5")));
  // Puts 5 on the card, so that the empty success after it has a loaded value to preserve.
  reappear();
  f.override(operation::scoreTaskInfo, sim::Answer::ok());
  reappear();
  EXPECT_TRUE(f.shows("5份问卷可填"));
}

}  // namespace
}  // namespace nuvrel
