// The prize screen offers the questionnaire of a questionnaire push through
// the routes the shell fills with coin earning's dialog and page.
#include "earning/question/question_dialog.h"
#include "earning/question/question_view_controller.h"
#include "lucky/prize/kvr_my_prize_view_controller.h"
#include "platform/base/notification_center.h"
#include "shell/main_shell.h"
#include "testing/shell/push_test_support.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Keeps the prize screen as the root of a stack and posts pushes to it by notification name, so a
// pushed questionnaire shows up as a second entry.
class PrizeQuestionnaireTest : public sim::ScreenTest {
 protected:
  // The shell fills the routes before the prize screen is made, and the pending work runs before
  // any test posts, so the screen is already in place to hear it.
  void SetUp() override {
    f.loginDemoMember();
    installMainShell();
    prizes = std::make_shared<KVRMyPrizeViewController>();
    f.showStack(prizes);
    h().runPending();
  }
  // The routes are shared by the whole process, so they are emptied again for the tests that
  // follow.
  void TearDown() override { uninstallMainShell(); }
  void post(const char* name, const Json& payload) {
    platform::NotificationCenter::defaultCenter().post(name, pushWith(payload));
    h().advance(1);
  }
  // Searches the views by type, so it finds the offer wherever it was added; null means that no
  // offer is on screen.
  std::shared_ptr<QuestionDialog> dialog() {
    auto found = h().findAll([](const ui::View& view) { return dynamic_cast<const QuestionDialog*>(&view) != nullptr; });
    return found.empty() ? nullptr : std::dynamic_pointer_cast<QuestionDialog>(found.front());
  }

  std::shared_ptr<KVRMyPrizeViewController> prizes;
};

TEST_F(PrizeQuestionnaireTest, AnsweringClosesTheOfferAndOpensTheQuestionnaire) {
  post(KVRMyPrizeViewController::kPrizesQuestionnaireNotification,
       {{"type", "600"}, {"activityId", "31"}, {"questionnaireId", "Q5"}, {"questionnaireUrl", "/questionnaire/5.html"},
        {"scoreNum", "20"}});
  auto shown = dialog();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->frame().size.width, 320);
  EXPECT_EQ(shown->frame().size.height, 250);
  // The push's scoreNum of "20" is shown with a plus sign.
  EXPECT_TRUE(f.shows("+20"));
  // The dialog's buttons are weak pointers, so they are locked for the tap.
  ASSERT_TRUE(h().tap(shown->questionBtn.lock()));
  h().advance(1);
  EXPECT_FALSE(dialog());
  ASSERT_EQ(f.stackNames().back(), "QuestionViewController");
  auto page = std::dynamic_pointer_cast<QuestionViewController>(f.stack()->topViewController());
  // The id and the address reach the page as the push gave them; the address is still a bare path
  // here.
  EXPECT_EQ(page->questionnaireId, "Q5");
  EXPECT_EQ(page->questionUrl, "/questionnaire/5.html");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed);
}

TEST_F(PrizeQuestionnaireTest, AnOfferStillOpenClosesWithTheScreen) {
  post(KVRMyPrizeViewController::kPrizesQuestionnaireNotification,
       {{"questionnaireId", "Q8"}, {"questionnaireUrl", "/questionnaire/8.html"}, {"scoreNum", "20"}});
  ASSERT_TRUE(dialog());
  // The fixture's own pointer goes first, or it would keep the screen alive after the stack has
  // let it go.
  prizes.reset();
  f.stack()->setViewControllers({std::make_shared<ui::ViewController>()}, false);
  h().advance(1);
  EXPECT_FALSE(dialog());
}

TEST_F(PrizeQuestionnaireTest, ClosingOnlyClosesAndAPushWithoutAQuestionnaireShowsNothing) {
  // Posted under the second notification name, which must bring up the same offer.
  post(KVRMyPrizeViewController::kBgPrizesQuestionnaireNotification,
       {{"questionnaireId", "Q6"}, {"questionnaireUrl", "/questionnaire/6.html"}, {"scoreNum", "20"}});
  auto shown = dialog();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(h().tap(shown->closeBtn.lock()));
  h().advance(1);
  EXPECT_FALSE(dialog());
  // Still only the prize screen: closing the offer pushed nothing.
  EXPECT_EQ(f.stackNames().size(), 1u);

  // An ordinary prize push has no questionnaire id or address, so it brings up no offer.
  post(KVRMyPrizeViewController::kPrizesQuestionnaireNotification, {{"type", "500"}, {"activityId", "7"}});
  EXPECT_FALSE(dialog());
  // A parameter that does not decipher, or deciphers into no object.
  for (const Json& push : {Json{{"parameter", "not-a-cipher"}}, Json{{"parameter", ""}}}) {
    // Posted directly, because post() would wrap the payload with pushWith() and these need a raw
    // parameter.
    platform::NotificationCenter::defaultCenter().post(KVRMyPrizeViewController::kPrizesQuestionnaireNotification, push);
    h().advance(1);
    EXPECT_FALSE(dialog());
  }
  {
    // This one is enciphered with the real request key and does decipher, but into a JSON array
    // where an object is needed.
    auto cipher = MyEncrypt::encryptUseDES("[1,2]", platform::Config::current().requestKey);
    platform::NotificationCenter::defaultCenter().post(KVRMyPrizeViewController::kBgPrizesQuestionnaireNotification,
                                                       Json{{"parameter", cipher.value_or("")}});
    h().advance(1);
    EXPECT_FALSE(dialog());
  }
  // Once the screen is gone, a push that would have made an offer must find nobody to show it.
  prizes.reset();
  f.stack()->setViewControllers({std::make_shared<ui::ViewController>()}, false);
  h().runPending();
  post(KVRMyPrizeViewController::kPrizesQuestionnaireNotification, {{"questionnaireId", "Q7"}});
  EXPECT_FALSE(dialog());
}

}  // namespace
}  // namespace nuvrel
