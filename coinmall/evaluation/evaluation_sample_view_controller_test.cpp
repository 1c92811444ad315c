/*
 * Drives the evaluation page and the success page in a simulated app and checks what is sent, what
 * is announced and where navigation ends. A typical test opens the page for an order, pastes a
 * text, fires the submit item's action and advances the harness clock so that replies and
 * transitions can finish. The fixture holds the current page by shared pointer, so its views can
 * still be inspected while the success page covers it. Where a refusal, a lost reply or a delay is
 * needed, the answer of that one operation is overridden.
 */
#include "coinmall/evaluation/evaluation_sample_view_controller.h"

#include "coinmall/evaluation/evaluation_success_view_controller.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class EvaluationTest : public sim::ScreenTest {
 protected:
  EvaluationTest() { f.loginDemoMember(); }

  void open(const std::string& orderId) {
    page = std::make_shared<EvaluationSampleViewController>();
    page->exOrderId = orderId;
    page->hidesBottomBarWhenPushed = true;
    push(page, 1);
  }
  // This and stars() dereference a locked weak pointer, so open() must have run and the page's
  // view must be built.
  LimitedTextView& textView() { return *page->evaluationView->textView.lock(); }
  RatingStarsView& stars() { return *page->evaluationView->starView.lock(); }
  void type(const std::string& text) { f.harness().paste(textView(), text); }
  // Calls the item's action directly instead of tapping the bar, then advances the clock by 1 for
  // the reply and the push.
  void submit() {
    page->submitItem->action();
    f.harness().advance(1);
  }
  // Null when the top page is of another type, hence the ASSERT_TRUE before most uses.
  std::shared_ptr<EvaluationSuccessViewController> successPage() {
    return std::dynamic_pointer_cast<EvaluationSuccessViewController>(f.stack()->topViewController());
  }
  // Gives the announced order ids in posting order and checks on the way that no note carries an
  // object. The any_cast needs the id stored as exactly std::string and throws otherwise.
  std::vector<std::string> notifiedOrders() {
    std::vector<std::string> ids;
    for (const auto& note : f.harness().posted(kKVRExchangeGoodStatusChangedNotification)) {
      EXPECT_FALSE(note.object.has_value());
      ids.push_back(std::any_cast<std::string>(note.userInfo.at(kKVRExchangeGoodId)));
    }
    return ids;
  }

  std::shared_ptr<EvaluationSampleViewController> page;
};

// The fractions lie on both sides of a rounding edge: of five stars, 0.30 is 1.5 and becomes 2,
// while 0.29 is 1.45 and becomes 1. A touch at the left edge still counts as one star.
TEST_F(EvaluationTest, StarsFollowTheLiftedTouchAndStartAtFive) {
  struct Case {
    double fraction;  // of the widget's width; below 0: no touch
    const char* sent;
  };
  for (const Case& c : {Case{-1, "5"}, Case{0, "1"}, Case{0.30, "2"}, Case{0.29, "1"}, Case{0.99, "5"}}) {
    SCOPED_TRACE(c.fraction);
    open("9103");
    if (c.fraction >= 0) {
      const ui::Rect frame = ui::Harness::frameInWindow(stars());
      // The extra 0.01 puts the touch just inside the left edge for fraction 0 and just past the
      // half star for 0.30, so neither case sits on an exact boundary.
      f.harness().tapAt({frame.x() + 0.01 + frame.width() * c.fraction, frame.midY()});
      f.harness().advance(0.3);
    }
    EXPECT_EQ(page->evaluationView->evaluationScore, c.sent);
    type("好");
    submit();
    auto calls = f.calls(operation::exchangeSubmitComment);
    ASSERT_FALSE(calls.empty());
    // Calls add up over the loop, so the last one belongs to this case.
    EXPECT_EQ(calls.back().param("commentStar"), c.sent);
    EXPECT_EQ(stars().shownStars(), std::stoi(c.sent));
  }
}

TEST_F(EvaluationTest, EmptyTextSendsNothingAndLongTextIsCut) {
  open("9103");
  // viewDidAppear() has opened the keyboard. submit() closes it before it checks the text, so it
  // is down even when nothing is sent.
  EXPECT_TRUE(textView().isFirstResponder());
  submit();
  EXPECT_TRUE(f.shows(EvaluationSampleViewController::kEmptyText));
  EXPECT_TRUE(f.calls(operation::exchangeSubmitComment).empty());
  EXPECT_FALSE(textView().isFirstResponder());
  // A touch beside the box closes the keyboard again.
  f.harness().advance(2.5);
  textView().becomeFirstResponder();
  f.harness().tapAt({187, 500});
  EXPECT_FALSE(textView().isFirstResponder());

  std::string long200;
  for (int i = 0; i < 200; ++i) long200 += "评";
  type(long200);
  // size() counts bytes, and this character takes three in UTF-8: 140 characters are 420 bytes.
  EXPECT_EQ(textView().text().size(), 140u * 3);
  EXPECT_TRUE(f.shows("140/140字"));
}

TEST_F(EvaluationTest, AcceptedEvaluationIsAnnouncedAndOpensTheSuccessPage) {
  open("9103");
  type("  杯子 很好 ");
  submit();
  auto calls = f.calls(operation::exchangeSubmitComment);
  ASSERT_EQ(calls.size(), 1u);
  // Compares the whole parameter set, so an additional parameter fails the test too. The outer and
  // inner spaces of the text must arrive unchanged.
  EXPECT_EQ(calls[0].params, (Json{{"memberId", sim::kDemoMemberId},
                                   {"exOrderId", "9103"},
                                   {"commentContent", "  杯子 很好 "},
                                   {"commentStar", "5"}}));
  EXPECT_EQ(notifiedOrders(), std::vector<std::string>{"9103"});
  EXPECT_EQ(f.stackNames().back(), "EvaluationSuccessViewController");
  EXPECT_TRUE(successPage()->hidesBottomBarWhenPushed);
}

TEST_F(EvaluationTest, RefusedOrLostEvaluationKeepsTextAndStars) {
  struct Case {
    sim::Answer answer;
    const char* toast;
  };
  for (auto& c : {Case{sim::Answer::refuse("该订单已评价"), "该订单已评价"},
                  Case{sim::Answer::none(), "网络异常，请稍后再试"}}) {
    SCOPED_TRACE(c.toast);
    f.override(operation::exchangeSubmitComment, c.answer);
    open("9103");
    const ui::Rect frame = ui::Harness::frameInWindow(stars());
    // Half the width is 2.5 stars, which rounds up to the "3" expected below.
    f.harness().tapAt({frame.x() + frame.width() * 0.5, frame.midY()});
    type("不错");
    page->submitItem->action();
    // A lost reply shows itself only after a wait, so up to 11 is allowed; the wait ends as soon
    // as the toast appears.
    EXPECT_TRUE(f.harness().waitUntil([&] { return f.shows(c.toast); }, 11));
    EXPECT_TRUE(notifiedOrders().empty());
    EXPECT_EQ(f.stackNames().back(), "EvaluationSampleViewController");
    EXPECT_EQ(textView().text(), "不错");
    EXPECT_EQ(page->evaluationView->evaluationScore, "3");
  }
}

TEST_F(EvaluationTest, TwoQuickTapsSendOneEvaluation) {
  // The reply is held back by 2, so the second action falls while submitting_ is still set.
  // Advancing by 3 then passes the reply, and a second evaluation would show up in both counts.
  f.override(operation::exchangeSubmitComment, sim::Answer::ok().after(2));
  open("9103");
  type("好");
  page->submitItem->action();
  page->submitItem->action();
  f.harness().advance(3);
  EXPECT_EQ(f.calls(operation::exchangeSubmitComment).size(), 1u);
  EXPECT_EQ(notifiedOrders().size(), 1u);
}

TEST_F(EvaluationTest, SwipeBackIsOffOnlyWhileThePageShows) {
  open("9103");
  auto stack = f.stack();
  EXPECT_TRUE(stack->isGenBack());
  // Popping runs viewWillDisappear(), which resets the flag on the navigation controller that
  // outlives the page.
  stack->popViewController(false);
  f.harness().advance(1);
  EXPECT_FALSE(stack->isGenBack());
}

TEST_F(EvaluationTest, SuccessPageListsTheGoodsLeftAndRetargetsTheEvaluation) {
  f.useAssetImages();
  open("9103");
  type("好");
  submit();
  auto success = successPage();
  ASSERT_TRUE(success);
  ASSERT_EQ(f.calls(operation::exchangeEvaluableGoods).size(), 1u);
  // The demo member's other goods still to evaluate: the voucher 9201.
  auto table = success->successView->tableView;
  ASSERT_EQ(success->evaluableGoodsArray->size(), 1u);
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), EvaluationTableViewCell::kRowHeight);
  EXPECT_TRUE(f.shows(EvaluationSuccessView::kThanks));
  EXPECT_TRUE(f.shows(EvaluationSuccessView::kMore));
  EXPECT_TRUE(f.shows("电影兑换券"));
  EXPECT_TRUE(f.shot("evaluation-success.png"));

  // A tap goes back to the same evaluation page, cleared, for the voucher.
  f.harness().tap(laidOutRow<EvaluationTableViewCell>(*table, 0));
  f.harness().advance(1);
  // Compares pointers: the page must be the same object as before, not a new one for the voucher.
  EXPECT_EQ(f.stack()->topViewController(), page);
  EXPECT_EQ(page->exOrderId, "9201");
  EXPECT_EQ(textView().text(), "");
  EXPECT_EQ(page->evaluationView->evaluationScore, "5");
  EXPECT_EQ(stars().shownStars(), 5);
  EXPECT_TRUE(f.shows("0/140字"));
  type("券很好用");
  submit();
  EXPECT_EQ(notifiedOrders(), (std::vector<std::string>{"9103", "9201"}));

  // Nothing left: the header alone; back returns past the evaluation page.
  success = successPage();
  ASSERT_TRUE(success);
  EXPECT_TRUE(success->evaluableGoodsArray->empty());
  EXPECT_EQ(success->successView->tableView->numberOfSections(), 0);
  EXPECT_TRUE(f.shows(EvaluationSuccessView::kThanks));
  EXPECT_FALSE(f.shows(EvaluationSuccessView::kMore));
  // The stack is root, evaluation, success at this point, so going back lands on the root.
  success->backAction();
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames(), std::vector<std::string>{"RootScreen"});
}

// A refused reply leaves the list empty, hence no section, and its message must not appear as a
// toast.
TEST_F(EvaluationTest, RefusedGoodsListShowsTheHeaderOnly) {
  f.override(operation::exchangeEvaluableGoods, sim::Answer::refuse("忙"));
  open("9103");
  type("好");
  submit();
  auto success = successPage();
  ASSERT_TRUE(success);
  EXPECT_EQ(success->successView->tableView->numberOfSections(), 0);
  EXPECT_FALSE(f.shows("忙"));
}

TEST_F(EvaluationTest, LooksRight) {
  f.useAssetImages();
  open("9103");
  type("杯子很保温，快递也很快。");
  EXPECT_TRUE(f.shows(EvaluationSampleViewController::kTitle));
  EXPECT_TRUE(f.shows(EvaluationSampleViewController::kSubmit));
  EXPECT_TRUE(f.shot("evaluation-page.png"));
}

}  // namespace
}  // namespace nuvrel
