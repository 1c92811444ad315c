/*
 * Drives the good's screen on a navigation stack with canned server answers and checks what it
 * shows, what it asks for and where it goes next. A test sets its answers first, then opens the
 * screen, because the requests go out as the screen appears; the fixture keeps the newest screen
 * in one field that the helpers read. Taps and alert choices go through the harness, and its clock
 * has to be moved on before a notice, an answer or a page move can be checked. Request counts add
 * up over a whole test, so an unchanged count proves that nothing new was sent.
 */
#include "coinmall/detail/cloud_coin_good_detail_controller.h"

#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/exchange_history/exchange_history_controller.h"
#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"
#include "coinmall/success/cloud_coin_exchange_success_view_controller.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/net/reachability.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/text/text_metrics.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// Holds the screen under test and the steps the tests share. The demo member is logged in before a
// screen is opened, since the comment request carries the member's id.
class GoodDetailTest : public sim::ScreenTest {
 protected:
  GoodDetailTest() { f.loginDemoMember(); }

  // Hands over a good that has nothing but its id, so whatever else the screen shows has to come
  // from the answers. A second call in one test pushes a new screen above the last and points
  // detail at it; the older screen stays below on the stack.
  void open(const std::string& id) {
    detail = std::make_shared<CloudCoinGoodDetailController>();
    auto good = std::make_shared<ExSample>();
    good->exSampleId = platform::Value(id);
    detail->setSample(good);
    detail->hidesBottomBarWhenPushed = true;
    push(detail, 1);
  }
  // A canned detail of the given status and type.
  void serveDetail(Json fields) {
    // Starts from a complete good and lays the given fields over it: a known key is replaced, a
    // new one such as exSampleParamList is added. The answer is the same whatever id is asked for,
    // so a test that opens 6004 after this still reads a detail with the id 6011.
    Json data = {{"exSampleId", "6011"}, {"exSampleName", "洗车体验券"}, {"exSampleExPrice", "100"},
                 {"exSamplePrice", "30"},  {"exSampleFreight", "0"},     {"exSampleStock", "9"},
                 {"exSampleMsgType", "1"}, {"exSampleMsgDetail", "商家"}, {"exSampleExplain", "说明"},
                 {"status", "0"},          {"exSampleType", "2"},  {"exSampleUrl", sim::kDemoGoodsPagePath}};
    for (auto& [key, value] : fields.items()) data[key] = value;
    f.override(operation::exchangeGoodDetail, sim::Answer::ok(data));
  }
  std::shared_ptr<ui::Button> button() { return detail->exchangeBtn.lock(); }
  // A button without a title reads as "", which is what the tests expect before a detail has come
  // and for a status without a title.
  std::string buttonTitle() { return button()->titleForState(ui::kControlStateNormal).value_or(""); }
  // Waits for the text instead of looking once, because a notice may follow an answer that is
  // delayed, by 2 in the sold-out test. It returns false if the text has not come within 12.
  bool notices(const std::string& text) {
    return f.harness().waitUntil([&] { return f.shows(text); }, 12);
  }
  // The short advance lets the tap's alert or notice come up before the caller looks for it.
  void tapButton() {
    f.harness().tap(button());
    f.harness().advance(0.1);
  }

  std::shared_ptr<CloudCoinGoodDetailController> detail;
};

// The first showing sends one comment request and, after its answer, one detail request. The three
// later showings call viewWillAppear directly on the same screen, so what the first load built is
// still there to compare with.
TEST_F(GoodDetailTest, EachShowingAsksForTwoCommentsAndOnlyTheirAnswerLoadsTheGood) {
  open("6001");
  auto comments = f.calls(operation::exchangeComments);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].params,
            (Json{{"memberId", sim::kDemoMemberId}, {"exSampleId", "6001"}, {"pageSize", "2"}, {"pageNumber", "1"}}));
  ASSERT_EQ(f.calls(operation::exchangeGoodDetail).size(), 1u);
  EXPECT_TRUE(f.shows("不锈钢保温杯"));
  EXPECT_TRUE(f.shows("品牌信息"));

  // Back on the screen with the comments refused, lost or answered with
  // another status: no detail is asked for, the earlier load stays and the
  // button takes no touches.
  const auto comment = detail->goodCommentView.lock()->goodsComment;
  // Kept so the loop can compare pointers: after a failed showing the section must hold this very
  // object, not an equal one built from a new answer.
  ASSERT_TRUE(comment);
  for (const sim::Answer& failure :
       {sim::Answer::refuse("忙"), sim::Answer::none(), sim::Answer::json(Json{{"status", "2"}, {"data", Json::array()}})}) {
    f.override(operation::exchangeComments, failure);
    detail->viewWillAppear(false);
    // The wait is long because the second round's request gets no answer at all, and the screen
    // has to be unchanged after that silence too.
    f.harness().advance(10.5);
    EXPECT_EQ(f.calls(operation::exchangeGoodDetail).size(), 1u);
    EXPECT_EQ(detail->goodCommentView.lock()->goodsComment, comment);
    EXPECT_TRUE(f.shows("不锈钢保温杯"));
    EXPECT_FALSE(button()->isUserInteractionEnabled());
    EXPECT_FALSE(f.shows("忙"));
  }
}

// The sections come with the answers, so a refused first showing leaves their weak pointers empty.
// The button is there already, but has no title and takes no touches.
TEST_F(GoodDetailTest, AGoodWhoseCommentsAreRefusedShowsNothingOnItsFirstShowing) {
  f.override(operation::exchangeComments, sim::Answer::refuse("忙"));
  open("6001");
  f.harness().advance(1);
  EXPECT_TRUE(f.calls(operation::exchangeGoodDetail).empty());
  EXPECT_FALSE(detail->goodCommentView.lock());
  EXPECT_FALSE(detail->headerView.lock());
  EXPECT_FALSE(f.shows("不锈钢保温杯"));
  EXPECT_FALSE(button()->isUserInteractionEnabled());
  EXPECT_EQ(buttonTitle(), "");
}

// The demo goods cover the three shapes of the section: 6002 has no comment and shrinks to a
// 40-point line, 6001 has one, and 6003 and 6011 have two, which brings out the button for more.
TEST_F(GoodDetailTest, CommentSectionByCount) {
  struct Case {
    const char* good;
    bool noComment;
    bool moreShown;
  };
  for (const Case& c : {Case{"6002", true, false}, Case{"6001", false, false}, Case{"6003", false, true},
                        Case{"6011", false, true}}) {
    SCOPED_TRACE(c.good);
    open(c.good);
    auto section = detail->goodCommentView.lock();
    ASSERT_TRUE(section);
    EXPECT_EQ(!section->noCommentLabel.lock()->isHidden(), c.noComment);
    if (c.noComment) {
      EXPECT_EQ(section->frame().height(), 40);
      EXPECT_TRUE(f.shows(CommentView::kNoComment));
    } else {
      EXPECT_EQ(section->goodsComment->commentCount, c.moreShown ? 2 : 1);
      EXPECT_EQ(!section->moreCommentBtn.lock()->isHidden(), c.moreShown);
      EXPECT_GT(section->frame().height(), 110);
    }
  }
}

// The status picks the title, the colours and whether touches are taken; the type matters after
// the alert is confirmed. Status 4 keeps the button live with a darker title and answers a tap
// with a notice, while 2 and 3 turn it grey and dead. Status 5 stands for a value with no title of
// its own: the button stays orange and touchable, yet a tap does nothing.
TEST_F(GoodDetailTest, ButtonByStatusAndType) {
  const ui::Color orange = ui::Color::rgb(255, 146, 43);
  const ui::Color grey = ui::Color::rgb(197, 197, 197);
  struct Case {
    const char* status;
    const char* type;
    const char* title;
    ui::Color background;
    ui::Color titleColour;
    bool touches;
    const char* onTap;  // "alert", "sold out" or "" (nothing)
  };
  const Case cases[] = {
      {"4", "2", "立即兑换", orange, ui::Color::rgb(224, 128, 38), true, "sold out"},
      {"3", "2", "没有兑奖机会了", grey, ui::Color::white(), false, ""},
      {"2", "1", "云币不足，无法兑换", grey, ui::Color::white(), false, ""},
      {"0", "2", "立即兑换", orange, ui::Color::white(), true, "alert"},
      {"1", "1", "立即兑换", orange, ui::Color::white(), true, "alert"},
      {"5", "1", "", orange, ui::Color::white(), true, ""},
      {"0", "3", "立即兑换", orange, ui::Color::white(), true, "alert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + "/" + c.type);
    serveDetail({{"status", c.status}, {"exSampleType", c.type}});
    open("6011");
    EXPECT_EQ(buttonTitle(), c.title);
    EXPECT_EQ(button()->backgroundColor(), c.background);
    EXPECT_EQ(button()->titleColorForState(ui::kControlStateNormal), c.titleColour);
    EXPECT_EQ(button()->isUserInteractionEnabled(), c.touches);
    tapButton();
    const std::string onTap = c.onTap;
    // Compares both ways, so a row that expects a notice or nothing also fails if an alert comes
    // up.
    EXPECT_EQ(f.harness().alertText().has_value(), onTap == "alert");
    if (onTap == "sold out") {
      EXPECT_TRUE(f.shows("商品已兑换完了"));
    }
    if (onTap == "alert") {
      // The 100 is the exSampleExPrice of the canned detail, which no row replaces.
      EXPECT_EQ(f.harness().alertText()->first, "确定使用100云币兑换吗?");
      // A type neither real nor virtual: "确定" does nothing.
      if (std::string(c.type) == "3") {
        ASSERT_TRUE(f.harness().pickAlertAction("确定"));
        f.harness().advance(1);
        EXPECT_EQ(f.stack()->topViewController(), detail);
        EXPECT_TRUE(f.calls(operation::exchangeVirtual).empty());
      } else {
        // Closes the alert so that it cannot be taken for the next row's.
        f.harness().pickAlertAction("取消");
      }
    }
    f.harness().advance(1);
  }
}

// The request itself succeeds; the refusal is the status "0" inside its data. The answer is held
// back by 2 while the two rounds of tap and confirm take about 0.6, so the second confirm falls
// while the first exchange is still open. It still gets its alert, but sends nothing.
TEST_F(GoodDetailTest, VirtualGoodRefusedAsSoldOutAndOneExchangeAtATime) {
  f.override(operation::exchangeVirtual,
             sim::Answer::ok(Json{{"status", "0"}, {"errorMsg", "没有了"}}).after(2));
  open("6011");
  // Read before the exchange because the refusal sets the stock in the detail to "0", while the
  // label on the page keeps the text it was built with.
  const std::string stockBefore = "数量:" + detail->sampleDetail->exSampleStock.text() + "份";
  for (int i = 0; i < 2; ++i) {
    tapButton();
    ASSERT_TRUE(f.harness().pickAlertAction("确定"));
    f.harness().advance(0.2);
  }
  EXPECT_TRUE(notices("商品已兑换完了"));
  EXPECT_EQ(f.calls(operation::exchangeVirtual).size(), 1u);
  EXPECT_EQ(detail->sampleDetail->exSampleStock.text(), "0");
  EXPECT_EQ(button()->titleColorForState(ui::kControlStateNormal), ui::Color::rgb(224, 128, 38));
  EXPECT_TRUE(f.shows(stockBefore));
  f.harness().advance(1);
  tapButton();
  EXPECT_TRUE(f.harness().alertText().has_value());
}

// Type and freight are the same in both rounds, so the status alone makes the difference: "1"
// leads to the contact editor, "0" to the postage payment. Both screens receive the same detail
// object as this one, not a copy, so a change made in one is seen in the other.
TEST_F(GoodDetailTest, RealGoodsGoToTheContactEditorOrThePostage) {
  for (const char* status : {"1", "0"}) {
    SCOPED_TRACE(status);
    serveDetail({{"status", status}, {"exSampleType", "1"}, {"exSampleFreight", "8"}});
    open("6004");
    tapButton();
    ASSERT_TRUE(f.harness().pickAlertAction("确定"));
    f.harness().advance(1);
    if (std::string(status) == "1") {
      auto editor = std::dynamic_pointer_cast<CloudCoinEditAddsViewController>(f.stack()->topViewController());
      ASSERT_TRUE(editor);
      EXPECT_EQ(editor->sampleDetail, detail->sampleDetail);
    } else {
      auto pay = std::dynamic_pointer_cast<CloudCoinMailConfirmPayViewController>(f.stack()->topViewController());
      ASSERT_TRUE(pay);
      EXPECT_EQ(pay->sampleDetail, detail->sampleDetail);
    }
  }
}

TEST_F(GoodDetailTest, PagesAndSections) {
  serveDetail({{"exSampleExplain", ""},
               {"exSampleParamList",
                Json::array({{{"exSampleParamName", "短"}, {"exSampleParamValue", "一行"}},
                             {{"exSampleParamName", "长"},
                              {"exSampleParamValue", std::string(60, 'x') + "很长很长很长很长很长很长的参数说明文字"}}})}});
  open("6011");
  const double g = CloudCoinGoodDetailController::gap();
  EXPECT_EQ(g, 15);  // the 375 x 667 phone at scale 2
  // With no explanation text the section is its 40-point title and the gap, here 40 + 15 = 55.
  EXPECT_EQ(detail->exchangeIntroductionView.lock()->frame().height(), 40 + g);
  auto table = detail->productParameterView.lock()->subviews().back();
  ASSERT_EQ(table->subviews().size(), 2u);
  // The second value is long enough to wrap, so its row must grow, and the rows must be placed by
  // the height of the one before, 5 points apart, rather than at a fixed step.
  EXPECT_GT(table->subviews()[1]->frame().height(), table->subviews()[0]->frame().height());
  EXPECT_EQ(table->subviews()[1]->frame().minY(), table->subviews()[0]->frame().maxY() + 5);

  // Starting the footer's refresh by hand stands in for the pull past the end. The move takes 0.5,
  // so the advance of 1 lets it finish before the offset is read.
  ui::refreshFooterOf(*detail->contentScrollView)->beginRefreshing();
  f.harness().advance(1);
  EXPECT_EQ(detail->bgScrollView->contentOffset().y, screenHeight());
  // The two addresses are joined so that the check holds whether the page is still loading or has
  // arrived.
  EXPECT_NE((detail->webV->loadingURL() + detail->webV->currentURL()).find(sim::kDemoGoodsPagePath), std::string::npos);
  ui::refreshHeaderOf(*detail->webV->scrollView())->beginRefreshing();
  f.harness().advance(1);
  EXPECT_EQ(detail->bgScrollView->contentOffset().y, 0);
}

TEST_F(GoodDetailTest, TheCoinPriceIsTwentyPointButItsUnit) {
  serveDetail({{"exSampleExPrice", "1200"}});
  open("6011");
  std::shared_ptr<ui::Label> price;
  for (const auto& view : detail->headerView.lock()->subviews()) {
    auto label = std::dynamic_pointer_cast<ui::Label>(view);
    if (label && label->attributedText().string() == "1200云币") price = label;
  }
  ASSERT_TRUE(price);
  const auto runs = price->attributedText().runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "1200");
  EXPECT_EQ(runs[0].attributes.font, ui::Font::system(20));
  EXPECT_EQ(runs[1].text, "云币");
  EXPECT_EQ(runs[1].attributes.font, ui::Font::system(14));
  for (const auto& run : runs) {
    EXPECT_EQ(run.attributes.foregroundColor, ui::Color::rgb(255, 146, 43));
  }
  // The label's width is measured as if the whole text were 20-point, so the smaller unit always
  // fits.
  EXPECT_EQ(price->frame().width(), ui::text::width("1200云币", ui::Font::system(20)));
}

TEST_F(GoodDetailTest, ThePictureAndTextPageStartsBelowItsStrip) {
  f.useAssetImages();
  f.useWebPages();
  open("6011");
  ui::refreshFooterOf(*detail->contentScrollView)->beginRefreshing();
  f.harness().advance(1);
  auto& web = *detail->webV;
  // The offset is set when the page finishes, so the checks must wait for that. Not loading is
  // also true before a load begins, hence the second condition.
  ASSERT_TRUE(f.harness().waitUntil([&] { return !web.isLoading() && !web.currentURL().empty(); }));
  ASSERT_TRUE(f.shows(CloudCoinGoodDetailController::kWebTitle));
  // The page's first line sits just under the 40-point "图文详情" strip.
  EXPECT_EQ(web.scrollView()->contentInset().top, 40);
  // With a top inset of 40, the resting position is -40; at 0 the page's first 40 points would lie
  // behind the strip.
  EXPECT_EQ(web.scrollView()->contentOffset().y, -40);
  EXPECT_TRUE(f.shot("coin-good-picture-page.png"));
  // Pulling down still takes the member back to the good.
  ui::refreshHeaderOf(*web.scrollView())->beginRefreshing();
  f.harness().advance(1);
  EXPECT_EQ(detail->bgScrollView->contentOffset().y, 0);
}

TEST_F(GoodDetailTest, ReportAComment) {
  open("6001");
  auto section = detail->goodCommentView.lock();
  f.reachability().setStatus(platform::NetworkStatus::NotReachable);
  section->reportBtn.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(f.harness().pickAlertAction("举报"));
  EXPECT_TRUE(notices("网络无连接"));
  // Without a network the report stops at the notice, before any request goes out.
  EXPECT_TRUE(f.calls(operation::exchangeReportComment).empty());
  f.harness().advance(1);

  f.reachability().setStatus(platform::NetworkStatus::ReachableViaWiFi);
  section->reportBtn.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(f.harness().pickAlertAction("举报"));
  EXPECT_TRUE(notices("举报成功"));
  ASSERT_EQ(f.calls(operation::exchangeReportComment).size(), 1u);
  EXPECT_EQ(f.calls(operation::exchangeReportComment)[0].param("commentId"), "1");
  f.harness().advance(3);

  // Only the status "1" is a done report; any other shows the server's text.
  f.override(operation::exchangeReportComment, sim::Answer::json(Json{{"status", "2"}, {"errorMsg", "已举报过"}}));
  section->reportBtn.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(f.harness().pickAlertAction("举报"));
  EXPECT_TRUE(notices("已举报过"));
}

// Follows a voucher from the exchange through the success page to the history, then back. The
// source type 1 is handed from the success page to the history.
TEST_F(GoodDetailTest, VoucherExchangeLandsOnTheSuccessPage) {
  f.useAssetImages();
  open("6011");
  EXPECT_TRUE(f.shot("coin-good-detail.png"));
  tapButton();
  ASSERT_TRUE(f.harness().pickAlertAction("确定"));
  f.harness().advance(1);
  auto success = std::dynamic_pointer_cast<CloudCoinExchangeSuccessViewController>(f.stack()->topViewController());
  ASSERT_TRUE(success);
  EXPECT_EQ(success->sourceVCType, 1);
  EXPECT_TRUE(f.shows("兑换成功"));
  EXPECT_TRUE(f.shot("coin-exchange-success.png"));

  ASSERT_TRUE(f.harness().tap("查看商品"));
  f.harness().advance(1);
  auto history = std::dynamic_pointer_cast<ExchangeHistoryController>(f.stack()->topViewController());
  ASSERT_TRUE(history);
  EXPECT_EQ(history->selectedIndex(), 1);
  EXPECT_EQ(history->sourceVCType, 1);
  // The history has to go first, so that the success page is on top when its own way back is
  // tried.
  f.stack()->popViewController(false);
  f.harness().advance(1);

  success->backAction();
  f.harness().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), detail);
  // "返回首页" goes to the root.
  auto again = std::make_shared<CloudCoinExchangeSuccessViewController>();
  f.stack()->pushViewController(again, false);
  f.harness().advance(1);
  ASSERT_TRUE(f.harness().tap("返回首页"));
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"RootScreen"}));
}

}  // namespace
}  // namespace nuvrel
