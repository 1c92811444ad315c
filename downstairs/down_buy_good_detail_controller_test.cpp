/*
 * Drives the good's detail screen through simulated replies and taps, then checks the request
 * parameters, the texts and styles shown, and what the buy button passes on. The fixture logs in a
 * demo member and can show the screen, override the reply and record purchases. Time moves only
 * when a test advances it, which lets one case act both before and after a delayed reply.
 */
#include "downstairs/down_buy_good_detail_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "downstairs/downstairs_buy_view_controller.h"
#include "testing/downstairs/downstairs_test_support.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class GoodDetailTest : public sim::ScreenTest {
 protected:
  void SetUp() override { f.loginDemoMember(); }

  // The id must be set before the screen is shown, since loading the view sends the request. The
  // one-second advance gives the reply time to arrive.
  std::shared_ptr<DownBuyGoodDetailController> show(std::optional<std::string> goodID) {
    auto detail = std::make_shared<DownBuyGoodDetailController>();
    detail->goodID = std::move(goodID);
    f.showStack(detail);
    h().advance(1);
    return detail;
  }
  void answerGood(Json good) { f.override(operation::saleCabinetGoodDetail, sim::Answer::ok(std::move(good))); }
  // Records what the buy button hands over instead of opening the checkout.
  std::vector<std::string> recordBuys(DownBuyGoodDetailController& detail) {
    // Call this after the screen is loaded, because the content view does not exist earlier and
    // loading installs the controller's own block. Clearing first keeps one screen's purchases out
    // of the next check. The returned copy is still empty, so tests read the member instead.
    buys.clear();
    detail.contentView->clickBuyBlock = [this](std::shared_ptr<Good> good) { buys.push_back(good->goodsId); };
    return buys;
  }

  std::vector<std::string> buys;
};

// Covers the path from the list: the tapped row's id and the current cabinet's id must both reach
// the request, and the pushed screens must hide the bottom bar.
TEST_F(GoodDetailTest, ARowTapAsksForThatGoodOfTheCabinet) {
  auto list = std::make_shared<DownstairsBuyViewController>();
  f.showStack(list);
  h().advance(1);
  // A tap on the row's name (the label passes the touch to its row).
  h().tap("维达抽纸 3包");
  h().advance(1);
  EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"DownstairsBuyViewController", "DownBuyGoodDetailController"}));
  EXPECT_TRUE(f.stack()->topViewController()->hidesBottomBarWhenPushed);
  auto call = f.calls(operation::saleCabinetGoodDetail).back();
  EXPECT_EQ(call.params, (Json{{"goodsId", "2003"}, {"cabinetId", "C-0101"}}));
  EXPECT_TRUE(f.shows("维达抽纸 3包"));
  EXPECT_TRUE(f.shows(DownBuyGoodDetailController::kTitle));

  // Back to the list, whose history button is tested from the same stack.
  f.stack()->popViewController(false);
  h().advance(1);
  h().tap(DownstairsBuyViewController::kHistoryTitle);
  h().advance(1);
  EXPECT_EQ(f.stackNames().back(), "HistoryBuyViewController");
  EXPECT_TRUE(f.stack()->topViewController()->hidesBottomBarWhenPushed);
}

TEST_F(GoodDetailTest, RefusedOrLostRepliesLeaveTheViewEmptyAndBuyDoesNothing) {
  struct Case {
    const char* name;
    sim::Answer answer;
    std::string toast;
  };
  Case cases[] = {
      {"refused", sim::Answer::refuse("商品已下架").after(1), "商品已下架"},
      {"failed", sim::Answer::raw(500, "down").after(1), DownBuyGoodDetailController::kNetworkText},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.override(operation::saleCabinetGoodDetail, c.answer);
    auto detail = std::make_shared<DownBuyGoodDetailController>();
    detail->goodID = "2003";
    f.showStack(detail);
    // Gets the screen loaded while the reply, delayed by one second, is still outstanding.
    h().runPending();
    recordBuys(*detail);
    // Before the reply the button does nothing.
    detail->contentView->buyBtnClick();
    // Passes the one-second delay while the toast is still up.
    h().advance(1.5);
    EXPECT_TRUE(f.shows(c.toast));
    EXPECT_FALSE(detail->detailModel);
    // The image view is created in refreshView, so its absence shows that the view was never
    // filled.
    EXPECT_FALSE(detail->contentView->goodImageView());
    EXPECT_EQ(detail->contentView->goodNameLabel.lock()->text(), "");
    detail->contentView->buyBtnClick();
    // One check covers both clicks, the one before the reply and the one after it.
    EXPECT_TRUE(buys.empty());
  }
  // Without an id the request carries none.
  f.override(operation::saleCabinetGoodDetail, sim::Answer::refuse("商品不存在"));
  show(std::nullopt);
  EXPECT_EQ(f.calls(operation::saleCabinetGoodDetail).back().params, (Json{{"cabinetId", "C-0101"}}));
}

TEST_F(GoodDetailTest, PricesStockAndTheSoldOutButton) {
  // Prices come as strings here and as plain numbers in the second good, so both forms are
  // covered.
  answerGood({{"goodsId", "9"}, {"name", "洗衣液"}, {"stock", "0"}, {"memberPrice", "12.50"}, {"marketPrice", "15.00"}});
  auto detail = show("9");
  recordBuys(*detail);
  const auto& view = *detail->contentView;
  auto price = view.priceLabel.lock()->attributedText();
  EXPECT_EQ(price.string(), "￥12.50");
  // Three runs for "￥12.50": the sign at 18, "12" at 24 and ".50" at 18. "￥8" below has no
  // decimals and therefore two runs.
  EXPECT_EQ(testing::runSizes(*view.priceLabel.lock()), (std::vector<double>{18, 24, 18}));
  EXPECT_EQ(price.attributesAt(0).foregroundColor, ui::Color::rgb(255, 146, 43));
  EXPECT_EQ(view.oldPriceLabel.lock()->attributedText().string(), "¥15.00");
  EXPECT_EQ(view.oldPriceLabel.lock()->attributedText().attributesAt(0).strikethroughStyle, ui::kLineStyleSingle);
  EXPECT_EQ(view.leftLabel.lock()->text(), "库存：0");
  auto pay = view.payButton.lock();
  EXPECT_EQ(pay->currentTitle(), DownBuyGoodDetailView::kSoldOutTitle);
  EXPECT_EQ(pay->currentTitleColor(), ui::Color::rgb(138, 138, 138));
  EXPECT_EQ(pay->backgroundColor(), ui::Color::rgb(199, 199, 199));
  // Goes through the touch path, where the disabled button must swallow the tap although a good is
  // loaded.
  h().tap(DownBuyGoodDetailView::kSoldOutTitle);
  EXPECT_TRUE(buys.empty());

  answerGood({{"goodsId", "8"}, {"name", "饼干"}, {"stock", "3"}, {"memberPrice", 8}, {"marketPrice", 10}});
  auto other = show("8");
  recordBuys(*other);
  EXPECT_EQ(other->contentView->priceLabel.lock()->attributedText().string(), "￥8");
  EXPECT_EQ(testing::runSizes(*other->contentView->priceLabel.lock()), (std::vector<double>{18, 24}));
  h().tap(DownBuyGoodDetailView::kBuyTitle);
  EXPECT_EQ(buys, (std::vector<std::string>{"8"}));
}

// A relative path must be joined to the base address, while an absolute address must be loaded
// unchanged.
TEST_F(GoodDetailTest, TheWebPageLoadsAgainstTheBaseAndSetsItsHeight) {
  struct Case {
    std::string detailUrl;
    std::string loaded;
  };
  const Case cases[] = {
      {"/upload/downstairs/9.html", GlobalUtils::addBaseUrl("/upload/downstairs/9.html")},
      {"http://shop.example/9.html", "http://shop.example/9.html"},
  };
  for (const Case& c : cases) {
    answerGood({{"goodsId", "9"}, {"stock", "3"}, {"detailUrl", c.detailUrl}});
    auto detail = show("9");
    auto web = detail->contentView->goodDetailWebView.lock();
    EXPECT_EQ(web->loadingURL(), c.loaded);
    EXPECT_TRUE(web->scalesPageToFit);
    // Finishes the load with a content height of 2000, which reaches the view through its web
    // delegate method.
    ASSERT_TRUE(web->finishLoad(2000));
    EXPECT_EQ(detail->contentView->goodDeatilWebHeightConstraint->constant(), 2000);
    // The new height only marks the view for layout; the frames and the scroll size are checked
    // after this pass.
    detail->contentView->layoutIfNeeded();
    auto scroll = detail->contentView->bgScrollView.lock();
    EXPECT_EQ(scroll->contentSize().height, web->frame().maxY());
    // The picture, the info block and the gap take 366 above the page, so the total is 2366.
    EXPECT_GT(scroll->contentSize().height, 2000);
  }
}

// Pictures are delivered after the screen is shown, so the image can be checked and the screenshot
// taken with it in place.
TEST_F(GoodDetailTest, ShowsTheGoodWithItsPicture) {
  f.useAssetImages();
  auto detail = show("2003");
  testing::deliverDemoPictures(h());
  ASSERT_TRUE(detail->contentView->goodImageView());
  EXPECT_TRUE(detail->contentView->goodImageView()->image());
  EXPECT_TRUE(f.shows("￥9.90"));
  EXPECT_TRUE(f.shot("downstairs-good-detail.png"));
}

}  // namespace
}  // namespace nuvrel
