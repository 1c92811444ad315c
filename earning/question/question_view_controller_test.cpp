/*
 * Drives the questionnaire page on a simulated screen with a logged-in demo member, and checks
 * what it sends, what it toasts and how it treats a failed or abandoned load. The page tests share
 * one fixture that opens the page with a fixed relative address and the ids under test, then read
 * the recorded calls and the visible text. A last test takes the coins dialog by itself, to show
 * which of its behaviour is left to the delegate.
 */
#include "earning/question/question_view_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "earning/question/question_dialog.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class QuestionPageTest : public sim::ScreenTest {
 protected:
  QuestionPageTest() {
    f.loginDemoMember();
    f.useAssetImages();
  }
  // The fields are filled in before the push because the page reads them once, when its view
  // loads. An id left empty is not sent.
  std::shared_ptr<QuestionViewController> open(const std::string& questionnaireId, const std::string& activityId = "") {
    auto page = std::make_shared<QuestionViewController>();
    page->questionUrl = "/questionnaire/1.html";
    page->questionnaireId = questionnaireId;
    page->activityId = activityId;
    push(page);
    return page;
  }
};

TEST_F(QuestionPageTest, CoinsComeOnceAndTheSecondOpeningSaysSo) {
  auto page = open("Q1");
  auto calls = f.calls(operation::questionnaireScore);
  ASSERT_EQ(calls.size(), 1u);
  // The whole parameter set is compared, so an extra key would fail too. The page adds the
  // questionnaire's id; the member's id comes with the default parameters.
  EXPECT_EQ(calls[0].params, (Json{{"memberId", "7"}, {"questionnaireId", "Q1"}}));
  EXPECT_TRUE(f.shows("云币增加20个"));
  // The relative address is a page under the API base.
  EXPECT_EQ(page->webView->loadingURL(), GlobalUtils::addBaseUrl("/questionnaire/1.html"));
  EXPECT_FALSE(page->webView->scrollView()->bounces);
  EXPECT_TRUE(f.shot("question-page.png"));
  h().advance(3);
  open("Q1");
  EXPECT_TRUE(f.shows("已经填写过了。"));
}

TEST_F(QuestionPageTest, TheActivityWinsOverTheQuestionnaireAndGoesOverHttps) {
  open("Q2", "88");
  auto calls = f.calls(operation::questionnaireScore);
  ASSERT_EQ(calls.size(), 1u);
  // Both ids were set on the page, yet questionnaireId must be missing from the request.
  EXPECT_EQ(calls[0].params, (Json{{"memberId", "7"}, {"activityId", "88"}}));
  // Starting from false makes the test fail also when no request went to that path.
  bool https = false;
  for (const auto& request : f.transport().requests())
    if (request.url.find("/manage/score") != std::string::npos) https = request.url.starts_with("https://");
  EXPECT_TRUE(https);
}

// Each case replaces the answer and opens a fresh page. The fourth carries 5 coins under a status
// of "2", which shows that a refused reply is not toasted even when it holds a value. The last
// gives the coins as a number instead of a string.
TEST_F(QuestionPageTest, RepliesWithoutCoinsShowNothingAndNoReplySaysSo) {
  struct Case {
    sim::Answer answer;
    double wait;
    const char* toast;
  } cases[] = {
      {sim::Answer::none(), 11, "网络无连接"},
      {sim::Answer::ok(Json::object()), 0, nullptr},
      {sim::Answer::ok(Json{{"changeScore", nullptr}}), 0, nullptr},
      {sim::Answer::json({{"status", "2"}, {"data", {{"changeScore", "5"}}}}), 0, nullptr},
      {sim::Answer::ok(Json{{"changeScore", 15}}), 0, "云币增加15个"},
  };
  for (auto& c : cases) {
    f.override(operation::questionnaireScore, c.answer);
    open("Q3");
    // The unanswered case needs its 11 of simulated time before the request is given up; the
    // others are answered as soon as pending work runs.
    h().advance(c.wait);
    h().runPending();
    if (c.toast) {
      EXPECT_TRUE(f.shows(c.toast)) << c.toast;
    } else {
      // Looks for the common start of the coins toast, so a wrong "云币增加5个" would be caught
      // whatever its number.
      EXPECT_FALSE(f.harness().findText("云币增加", false)) << "no toast expected";
    }
    h().advance(3);
  }
}

TEST_F(QuestionPageTest, AFailedLoadAlertsUnlessCancelledAndLeavingStopsTheLoad) {
  auto page = open("Q4");
  page->webView->failLoad(ui::kURLErrorNotConnectedToInternet);
  h().advance(1);
  auto alert = h().alertText();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->first, "");
  EXPECT_EQ(alert->second, "The Internet connection appears to be offline.");
  ASSERT_TRUE(h().pickAlertAction("OK"));
  h().advance(1);

  // A new load is started so that there is one to cancel; the alert of the first failure was
  // closed above, so an alert found now could come just from the cancellation.
  page->loadWebPageWithString("http://127.0.0.1/questionnaire/2.html");
  h().runPending();
  page->webView->failLoad(ui::kURLErrorCancelled);
  h().advance(1);
  EXPECT_FALSE(h().alertText());

  page->loadWebPageWithString("http://127.0.0.1/questionnaire/3.html");
  h().runPending();
  // Without this check the test could pass on a load that had already ended before the page was
  // left.
  ASSERT_TRUE(page->webView->isLoading());
  f.stack()->popViewController(false);
  h().runPending();
  EXPECT_FALSE(page->webView->isLoading());
  EXPECT_FALSE(h().alertText());
}

// Counts the taps on the answer button and overrides nothing else, so what a tap on the close
// button does falls to the base class.
class DialogDelegate : public QuestionDialogDelagate {
 public:
  void questionButtonDidClick(QuestionDialog&) override { ++answers; }
  int answers = 0;
};

TEST(QuestionDialogTest, ShowsTheCoinsAndLeavesClosingToItsDelegate) {
  sim::ScreenFixture f;
  f.showStack(std::make_shared<ui::ViewController>());
  auto dialog = QuestionDialog::load();
  ASSERT_TRUE(dialog);
  auto model = std::make_shared<QuestionnaireNotificationModel>();
  mapByName(*model, Json{{"scoreNum", 20}, {"questionnaireId", "Q9"}});
  dialog->setQuestionnaireNotificationModel(model);
  // The same scoreNum of 20 feeds two labels, once with a plus sign and once inside the sentence.
  EXPECT_EQ(dialog->scoreNum.lock()->text(), "+20");
  EXPECT_EQ(dialog->detailScoreNum.lock()->text(), "您已经成功领取奖品，Orvo提示填写调查问卷送20云币哦~");
  auto answersOnly = std::make_shared<DialogDelegate>();
  auto neither = std::make_shared<QuestionDialogDelagate>();
  dialog->delegate = answersOnly;
  dialog->showDialog();
  f.harness().advance(1);
  ASSERT_TRUE(f.harness().tap(dialog->questionBtn.lock()));
  EXPECT_EQ(answersOnly->answers, 1);
  ASSERT_TRUE(f.harness().tap(dialog->closeBtn.lock()));
  // With a delegate that overrides nothing, a tap on the answer button must leave the dialog and
  // its backdrop standing: closing is the delegate's business.
  dialog->delegate = neither;
  ASSERT_TRUE(f.harness().tap(dialog->questionBtn.lock()));
  f.harness().advance(1);
  EXPECT_TRUE(dialog->isShowing());
  EXPECT_TRUE(dialogBackdropOf(*dialog));
}

}  // namespace
}  // namespace nuvrel
