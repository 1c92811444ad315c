/*
 * Opens the activity detail screen on a navigation stack with simulated replies and checks what it
 * asks for, what it shows and where its taps lead. A test hands over the list's model, opens the
 * screen with a kind, lets simulated time pass so the reply lands, then reads the button, the rows
 * and the recorded calls. The model stays in the test's hands, because the screen is expected to
 * change that same object. Replies are overridden before the action that fetches them, and rows
 * are asked of the content view directly, so they need not be on screen.
 */
#include "home/activity/activity_detail_view_controller.h"

#include "core/ui/widgets/adv_web_view_controller.h"
#include "home/activity/group_join.h"
#include "home/routes.h"
#include "home/sample/sample_deatil_controller.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/home/routes_test_support.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

using DrawScreen = RecordingLuckyDrawScreen;

class ActivityDetailTest : public sim::ScreenTest {
 protected:
  ActivityDetailTest() {
    f.useAssetImages();
    f.loginDemoMember();
    // openLuckyDraw gives up when this route is unset, so the draw tests depend on it; the
    // recording screen lets them read back the ids it was given.
    homeRoutes().makeLuckyPan = typedRoute<DrawScreen, LuckyDrawScreen>();
    f.showStack(std::make_shared<BaseViewController>());
  }
  // The routes are shared by the whole process, so they are put back to empty, or a later test
  // would inherit this one's draw screen.
  ~ActivityDetailTest() override { homeRoutes() = HomeRoutes{}; }

  // The kind, model and id are set before the push because viewDidLoad splits the model by type
  // and sends the request at once; set later, they would miss it. The half second afterwards is
  // simulated time for the reply.
  std::shared_ptr<ActivityDetailViewController> open(int kind, std::shared_ptr<BaseModel> model,
                                                     std::string activityId = "") {
    screen = std::make_shared<ActivityDetailViewController>();
    screen->robType = kind;
    screen->model = std::move(model);
    screen->activityId = std::move(activityId);
    screen->hidesBottomBarWhenPushed = true;
    f.stack()->pushViewController(screen, false);
    f.harness().advance(0.5);
    return screen;
  }
  // The reminder flag starts at "0" unless a test says otherwise. The returned pointer is worth
  // keeping, since a toggle writes to this object and not to a copy.
  std::shared_ptr<WillRobActModel> upcoming(const std::string& id, const std::string& isRemind = "0") {
    return modelFromData<WillRobActModel>(
        Json{{"activityId", id}, {"name", "进口零食大礼包"}, {"isRemind", isRemind}, {"totalRemind", "36"}});
  }
  ui::Button& button() { return *screen->detailView->commitBtn; }
  std::string buttonTitle() { return button().titleForState(ui::kControlStateNormal).value_or(""); }
  // Sends the touch event to the control itself, so the button's action runs without a touch being
  // placed on the screen. The wait lets a reply that comes within half a second arrive.
  void tapButton() {
    button().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    f.harness().advance(0.5);
  }
  ui::TableView& list() { return *screen->detailView->baseTabelView; }
  // Rows are asked of the view itself: the tall head keeps most off screen.

  std::shared_ptr<ActivityDetailViewController> screen;
};

TEST_F(ActivityDetailTest, AnUpcomingGrabLoadsAndItsReminderSwapsTheButton) {
  auto row = upcoming("701");
  open(2, row);
  ASSERT_EQ(f.calls(operation::robDetail).size(), 1u);
  EXPECT_EQ(f.calls(operation::robDetail)[0].params,
            (Json{{"memberId", sim::kDemoMemberId}, {"areaId", "101"}, {"activityId", "701"}}));
  EXPECT_TRUE(f.shows("开始时间: 2026-12-18 10:00:00"));
  EXPECT_TRUE(f.shows("本期共发放30份"));
  EXPECT_EQ(buttonTitle(), "提醒我抢");
  EXPECT_EQ(button().backgroundColor(), ui::Color::rgb(250, 145, 55));
  // The heading and three items.
  ASSERT_EQ(screen->detailView->numberOfRowsInSection(list(), 0), 4);
  EXPECT_EQ(screen->detailView->heightForRowAtIndexPath(list(), {0, 0}), 50);
  EXPECT_EQ(screen->detailView->heightForRowAtIndexPath(list(), {0, 1}), 100);

  tapButton();
  // The request carries the new state: the flag was "0", so this tap asks for "1", and the second
  // tap asks for "0" again.
  EXPECT_EQ(f.calls(operation::activityRemind).back().params["isRemind"], "1");
  EXPECT_EQ(buttonTitle(), "取消提醒");
  EXPECT_EQ(button().backgroundColor(), ui::Color::rgb(238, 238, 238));
  EXPECT_EQ(row->isRemind.text(), "1");  // the home row shows it on return
  f.harness().advance(1);
  tapButton();
  EXPECT_EQ(f.calls(operation::activityRemind).back().params["isRemind"], "0");
  EXPECT_EQ(buttonTitle(), "提醒我抢");
  EXPECT_EQ(row->isRemind.text(), "0");
}

TEST_F(ActivityDetailTest, TheListsFlagDecidesWhatTheButtonSays) {
  // The detail reply of 702 says "1"; the row says nothing was set.
  f.override(operation::robDetail, sim::Answer::ok(Json{{"status", "1"}, {"name", "x"}}));
  // Kind 2 copies the row's "0" over whatever the reply held, so the button offers the reminder.
  open(2, upcoming("702", "0"));
  EXPECT_EQ(buttonTitle(), "提醒我抢");
  // From the history the button shows the reply's flag and does nothing.
  open(4, nullptr, "650");
  EXPECT_EQ(f.calls(operation::robDetail).back().params["activityId"], "650");
  // No row flag replaces the reply's here, and the view offers a reminder only on exactly "0";
  // anything else reads as one to cancel.
  EXPECT_EQ(buttonTitle(), "取消提醒");
  // Kind 4 passes the loaded check but matches neither the reminder nor the group branch.
  tapButton();
  EXPECT_TRUE(f.calls(operation::activityRemind).empty());
}

TEST_F(ActivityDetailTest, ARefusedLoadToastsAndTheUntitledButtonDoesNothing) {
  f.override(operation::robDetail, sim::Answer::refuse("忙"));
  open(2, upcoming("701"));
  EXPECT_TRUE(f.shows(ActivityDetailViewController::kLoadFailed));
  // No detail model was handed to the view, so even the heading row is absent.
  EXPECT_EQ(screen->detailView->numberOfRowsInSection(list(), 0), 0);
  EXPECT_EQ(buttonTitle(), "");
  // The refused reply left the screen marked as not loaded, and the tap stops at that check.
  tapButton();
  EXPECT_TRUE(f.calls(operation::activityRemind).empty());
}

TEST_F(ActivityDetailTest, AStartingGrabCountsDownThenOpensTheDraw) {
  f.override(operation::robDetail,
             sim::Answer::ok(Json{{"status", "8"}, {"name", "蔬菜"}, {"leftTime", "65000"}, {"cabinetId", "C-9"}}));
  open(2, upcoming("702", "1"));
  auto head = screen->detailView->headDetailView;
  // 65000 is milliseconds, so the countdown starts at 65 seconds. Part of the half second in open
  // has run by now, leaving 64 whole seconds, shown as "01 : 04" in the first seven characters.
  EXPECT_EQ(head->leftTimeView->label()->text().substr(0, 7), "01 : 04");
  EXPECT_FALSE(head->countDownLabel->isHidden());
  // Longer by itself than whatever remains, so the end is reached inside this step.
  f.harness().advance(65);
  EXPECT_TRUE(head->countDownLabel->isHidden());
  EXPECT_TRUE(head->leftTimeView->isHidden());
  EXPECT_EQ(buttonTitle(), ActivityDetailViewController::kFreeDraw);
  EXPECT_EQ(button().backgroundColor(), ui::Color::rgb(252, 147, 58));
  tapButton();
  auto draw = std::dynamic_pointer_cast<DrawScreen>(f.stack()->topViewController());
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->activityId, "702");
  EXPECT_EQ(draw->cabinetId, "C-9");
  EXPECT_EQ(draw->luckyDrawId, "");
  // The finished countdown is checked before the reminder branch, so this kind 2 row is not
  // toggled by the tap.
  EXPECT_TRUE(f.calls(operation::activityRemind).empty());
}

TEST_F(ActivityDetailTest, AReminderSetDuringTheCountdownStillLetsTheEndOpenTheDraw) {
  f.override(operation::robDetail,
             sim::Answer::ok(Json{{"status", "8"}, {"name", "蔬菜"}, {"leftTime", "65000"}, {"cabinetId", "C-9"}}));
  auto row = upcoming("702");
  open(2, row);
  // The reminder redraws the view while the countdown runs.
  tapButton();
  ASSERT_EQ(f.calls(operation::activityRemind).size(), 1u);
  EXPECT_EQ(row->isRemind.text(), "1");
  f.harness().advance(65);
  EXPECT_EQ(buttonTitle(), ActivityDetailViewController::kFreeDraw);
  f.harness().tap(screen->detailView->commitBtn);
  f.harness().advance(0.5);
  auto draw = std::dynamic_pointer_cast<DrawScreen>(f.stack()->topViewController());
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->activityId, "702");
  // Still one call: the second tap went to the draw instead of cancelling the reminder.
  EXPECT_EQ(f.calls(operation::activityRemind).size(), 1u);
  EXPECT_EQ(row->isRemind.text(), "1");
}

TEST_F(ActivityDetailTest, AnEndedGrabHasNoButtonAndTheListReachesTheBottom) {
  open(4, nullptr, "650");
  // Status "7" hides the button and gives its strip to the list.
  EXPECT_TRUE(button().isHidden());
  EXPECT_EQ(list().frame(), screen->detailView->bounds());
  EXPECT_TRUE(f.shows("结束时间: 2026-12-01 12:00:00"));
}

TEST_F(ActivityDetailTest, ItemRowsPricesBuyingAndSamples) {
  open(2, upcoming("701"));
  f.harness().advance(0.5);
  auto row = std::dynamic_pointer_cast<ActivitySampleCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 1}));
  ASSERT_TRUE(row);
  std::vector<std::pair<std::string, double>> runs;
  for (const auto& run : row->samplePriceLabel->attributedText().runs())
    runs.emplace_back(run.text, run.attributes.font->size);
  // "12.50" comes apart as sign, whole part and decimals, with only the whole part in the larger
  // size.
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, double>>{{"￥", 14}, {"12", 20}, {".50", 14}}));
  EXPECT_EQ(row->payBtn->titleForState(ui::kControlStateNormal).value_or(""), "前往购买");
  // Out of stock still hands its address on.
  auto soldOut = std::dynamic_pointer_cast<ActivitySampleCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 2}));
  ASSERT_TRUE(soldOut);
  EXPECT_EQ(soldOut->payBtn->titleForState(ui::kControlStateNormal).value_or(""), "暂时缺货");
  // The out of stock flag changes only the look; clickBuy goes by the address and the goods id.
  soldOut->clickBuy();
  f.harness().advance(1);
  auto page = std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->searchUrl, "/web/buy.html?id=7012");
  f.stack()->popViewController(false);
  f.harness().advance(0.5);
  // An item with a goods id opens nothing; a row opens its sample.
  size_t depth = f.stackNames().size();
  auto own = std::dynamic_pointer_cast<ActivitySampleCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 3}));
  ASSERT_TRUE(own);
  own->clickBuy();
  f.harness().advance(1);
  // The depth was taken after the buy page was popped, so an equal count means nothing was pushed.
  EXPECT_EQ(f.stackNames().size(), depth);
  screen->detailView->didSelectRowAtIndexPath(list(), {0, 0});
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().size(), depth);
  screen->detailView->didSelectRowAtIndexPath(list(), {0, 1});
  f.harness().advance(1);
  auto sample = std::dynamic_pointer_cast<SampleDeatilController>(f.stack()->topViewController());
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->sampleId, "7011");
}

TEST_F(ActivityDetailTest, AnItemWithAGoodsIdPromisesNoActionOnItsButton) {
  open(2, upcoming("701"));
  // The row that showed "前往购买" is taken again for the item with a goods id.
  auto row = std::dynamic_pointer_cast<ActivitySampleCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 1}));
  ASSERT_TRUE(row);
  ASSERT_EQ(row->payBtn->titleForState(ui::kControlStateNormal).value_or(""), "前往购买");
  // Filling the same row object again imitates reuse: what the earlier item set must be undone by
  // refreshView.
  row->dataModel = BaseModel::initWithDataDic<ActSampleModel>(
      Json{{"sampleId", "7013"}, {"name", "巧克力"}, {"price", "29.90"}, {"isHaveBuyUrl", "1"}, {"goodId", "G-88"}});
  row->refreshView();
  EXPECT_EQ(row->payBtn->titleForState(ui::kControlStateNormal).value_or(""), "");
  EXPECT_EQ(row->payBtn->layer().borderWidth, 0);
  auto own = std::dynamic_pointer_cast<ActivitySampleCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 3}));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->payBtn->titleForState(ui::kControlStateNormal).value_or(""), "");
  f.stack()->setNavigationBarHidden(false);
  list().setContentOffset({0, screen->detailView->headDetailView->frame().height() - 60});
  f.harness().advance(0.2);
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows("巧克力"));
  EXPECT_TRUE(f.shot("activity-detail-items.png"));
}

TEST_F(ActivityDetailTest, JoiningAGroupAddsOneNeighbourToEachModel) {
  auto group = modelFromData<RobGroupActModel>(
      Json{{"togetherId", "31"}, {"togetherName", "整箱牛奶团购"}, {"togetherTotal", "12"}, {"togetherStatus", "0"}});
  open(3, group);
  EXPECT_EQ(f.calls(operation::togetherDetail).back().params,
            (Json{{"memberId", sim::kDemoMemberId}, {"areaId", "101"}, {"togetherId", "31"}}));
  EXPECT_EQ(buttonTitle(), "抢到小区");
  f.harness().advance(0.5);
  auto first = std::dynamic_pointer_cast<CurrankingTableCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->numberLabel->text(), "预约人数12人");
  // A group reverses the heights: 90 for the own place on top, 50 for the ranking rows.
  EXPECT_EQ(screen->detailView->heightForRowAtIndexPath(list(), {0, 0}), 90);
  EXPECT_EQ(screen->detailView->heightForRowAtIndexPath(list(), {0, 3}), 50);

  // The ranking: places 1 to 3 their own pictures, then rank4; gaps and durations.
  struct Row {
    const char* image;
    const char* count;
    // Set for the row whose place equals the group's own place, which the view tints grey.
    bool grey;
  } rows[] = {{"rank1", "历时3小时", true}, {"rank2", "历时4小时", false}, {"rank3", "还差4人", false},
              {"rank4", "还差6人", false}, {"rank4", "还差8人", false}};
  // Row 0 is the own place, so ranking entry i is asked for as row i + 1.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto cell = std::dynamic_pointer_cast<RobRankingTableViewCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, i + 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rankImgView->image()->name(), rows[i].image);
    EXPECT_EQ(cell->countLabel->text(), rows[i].count);
    EXPECT_EQ(cell->backgroundColor() == ui::Color::rgb(245, 245, 245), rows[i].grey);
    EXPECT_EQ(cell->rankNumberLabel->textColor(), i < 3 ? ui::Color::white() : ui::Color::black());
  }

  // The answer takes one second and each tapButton waits half of one, so the second tap falls
  // while the first join is still under way.
  f.override(operation::togetherJoin, sim::Answer::ok().after(1));
  tapButton();
  tapButton();  // on its way: nothing more
  f.harness().advance(1);
  EXPECT_EQ(f.calls(operation::togetherJoin).size(), 1u);
  EXPECT_EQ(buttonTitle(), "抢过了");
  EXPECT_FALSE(button().isUserInteractionEnabled());
  // The list's model and the shown detail are counted up separately, each from 12 to 13; the row
  // below shows the detail's number.
  EXPECT_EQ(group->togetherTotal.text(), "13");
  EXPECT_EQ(group->togetherStatus.text(), "1");
  f.harness().advance(0.5);
  first = std::dynamic_pointer_cast<CurrankingTableCell>(screen->detailView->cellForRowAtIndexPath(list(), {0, 0}));
  EXPECT_EQ(first->numberLabel->text(), "预约人数13人");
}

TEST_F(ActivityDetailTest, ARefusedJoinChangesNothingAndAnEmptyRemarkTakes25) {
  f.override(operation::togetherDetail, sim::Answer::ok(Json{{"togetherName", "团"}, {"remark", ""}, {"togetherStatus", "0"},
                                                              {"togetherTotal", "5"}, {"rankList", Json::array()}}));
  auto group = modelFromData<RobGroupActModel>(Json{{"togetherId", "32"}, {"togetherTotal", "5"}, {"togetherStatus", "0"}});
  open(3, group);
  // An empty remark measures 0, so only the fixed 25 points remain.
  EXPECT_EQ(screen->detailView->headDetailView->ruleHeight, 25);
  f.override(operation::togetherJoin, sim::Answer::refuse("已结束"));
  tapButton();
  EXPECT_TRUE(f.shows(GroupJoin::kJoinFailed));
  EXPECT_EQ(buttonTitle(), "抢到小区");
  EXPECT_EQ(group->togetherTotal.text(), "5");
}

TEST_F(ActivityDetailTest, RendersAGroupWithItsRanking) {
  f.stack()->setNavigationBarHidden(false);
  auto group = modelFromData<RobGroupActModel>(Json{{"togetherId", "31"}, {"togetherTotal", "12"}, {"togetherStatus", "0"}});
  open(3, group);
  // Pictures arrive only when the test delivers them, so each requested address is answered before
  // the shot.
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.2);
  list().setContentOffset({0, 330});
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows("抢到小区"));
  EXPECT_TRUE(f.shot("activity-group-detail.png"));
}

}  // namespace
}  // namespace nuvrel
