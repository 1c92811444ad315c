/*
 * Drives the lucky-draw screen through a simulated service and a hand-moved clock, and checks the
 * requests, views, window overlays and sounds that follow. The tests open the screen with given
 * ids, script the replies, tap or shake, then advance time far enough for the reply, the light and
 * the pop-up. The fixture keeps the screen and the queue of scripted draw results, so replies are
 * queued before the tap that uses them. A pop-up has to be answered or closed before the next
 * draw, because it covers the grid and a shake then only sounds.
 */
#include "lucky/draw/lucky_pan_view_controller.h"

#include "core/session/global_utils.h"
#include "core/store/db_manage.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "lucky/prize/lucky_logistics_view_controller.h"
#include "lucky/routes.h"
#include "platform/kits/recording_kits.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_item.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Builds a draw result of the given kind. Fields in `more` win over the defaults, since they are
// merged last: {"leftDrawTime", "0"} replaces the "3", while the prize name and score stay.
Json drawResult(const char* kind, const char* sampleId, Json more = Json::object()) {
  Json r{{"status", kind}, {"sampleId", sampleId}, {"alertInfo", "今天还有3次抽奖机会"}, {"leftDrawTime", "3"},
         {"prizeName", "有机牛奶一箱"}, {"prizeId", "5001"}, {"exchangeScore", "50"}};
  r.update(more);
  return r;
}

class LuckyPanTest : public sim::ScreenTest {
 protected:
  LuckyPanTest() {
    f.loginDemoMember();
    f.useAssetImages();
  }

  // The ids are set before the screen is shown because loading sends the page request that reads
  // them. The one second that follows lets the page's answer arrive, and it counts towards any
  // timeout a test measures afterwards.
  std::shared_ptr<LuckyPanViewController> open(const char* activityId = "520", const char* cabinetId = "",
                                               const char* luckyDrawId = "31") {
    screen = std::make_shared<LuckyPanViewController>();
    screen->activityId = activityId;
    screen->cabinetId = cabinetId;
    screen->luckyDrawId = luckyDrawId;
    f.showStack(screen);
    f.harness().advance(1);
    return screen;
  }
  // The draws answer these results in turn.
  void answerDraws(std::vector<Json> results) {
    // Assigning drops results left over from an earlier call. The handler reads the queue when a
    // draw arrives, and once it is empty further draws are refused, so an extra draw cannot
    // quietly repeat the last result.
    queued.assign(results.begin(), results.end());
    f.override(operation::luckyDraw, [this](const sim::Call&, sim::State&) {
      if (queued.empty()) return sim::Answer::refuse("no more");
      Json next = queued.front();
      queued.pop_front();
      return sim::Answer::ok(next);
    });
  }
  // The tap goes through the harness to where the cell lies, not to the cell's handler, so a
  // blocker or pop-up above the grid really does catch it.
  void tapDraw() { f.harness().tap(screen->panView->commitCell()); }
  // Draws and lets the light stop and the pop-up come.
  void drawToTheEnd() {
    tapDraw();
    // Twelve seconds cover the reply, the light's run and the pop-up. The blocking test sees the
    // draw still running after 1 second and the pop-up there after 11.
    f.harness().advance(12);
  }
  std::shared_ptr<ui::Window> window() const { return ui::Application::shared().keyWindow(); }
  bool blocked() const { return window() && window()->viewWithTag(LuckyPanViewController::kBlockerTag); }
  // Null when there is no key window, no view with the tag, or a view of another type under it, so
  // tests can use it as a plain condition.
  std::shared_ptr<LuckyResultPopView> pop() const {
    return window() ? std::dynamic_pointer_cast<LuckyResultPopView>(window()->viewWithTag(LuckyPanViewController::kResultTag))
                    : nullptr;
  }
  // Lists the cells in the light's colour by grid item, row by row, not by place on the ring. Ring
  // place 3 is item 5, for instance, because the ring turns down the right-hand column after items
  // 0, 1 and 2.
  std::vector<int> litItems() const {
    std::vector<int> items;
    for (int item = 0; item < 9; ++item) {
      auto cell = screen->panView->luckyCollectionView->cellForItemAtIndexPath({0, item});
      if (cell && cell->backgroundColor() == LuckyCollectionView::kLightColor) items.push_back(item);
    }
    return items;
  }
  std::vector<std::string> played() { return f.kits().sound->played(); }

  std::shared_ptr<LuckyPanViewController> screen;
  std::deque<Json> queued;
};

TEST_F(LuckyPanTest, ThePageAsksWithTheIdsItWasGivenAndFillsTheScreen) {
  open("520", "", "31");
  auto calls = f.calls(operation::luckyDrawPage);
  ASSERT_EQ(calls.size(), 1u);
  // Comparing the whole dump also catches parameters that should not be there: the cabinet id was
  // opened empty and is left out of the request.
  EXPECT_EQ(calls[0].params.dump(), (Json{{"memberId", "7"}, {"activityId", "520"}, {"luckyDrawId", "31"}}).dump());
  EXPECT_EQ(screen->title(), "全民摇一摇");
  EXPECT_TRUE(f.shows("每次抽奖消耗10云币，每天5次机会"));
  EXPECT_TRUE(f.shows("体验品奖项"));
  EXPECT_EQ(ui::Harness::text(*screen->panView->commitCell()->spendLabel.lock()), "云币 -10");
  // The notice line is as wide as its text and 30 more, centred.
  const ui::Rect notice = screen->topTitleLabel->frame();
  EXPECT_DOUBLE_EQ(notice.width(), ui::text::width(screen->topTitleLabel->text(), ui::Font::system(14)) + 30);
  EXPECT_DOUBLE_EQ(notice.midX(), 187.5);
  // Sections stack below the grid.
  EXPECT_EQ(screen->prizeView->frame().y(), screen->ownView->frame().maxY() + 20);
  EXPECT_EQ(screen->otherView->frame().y(), screen->prizeView->frame().maxY() + 20);
  EXPECT_EQ(screen->bgScrollView->contentSize().height, screen->bottomView->frame().maxY());
  EXPECT_TRUE(f.shot("lucky-pan.png"));
  // The long page doesn't fit one picture, so the lists are scrolled into sight, with the member's
  // section 100 points below the top, before the second picture is taken.
  screen->bgScrollView->setContentOffset({0, screen->ownView->frame().y() - 100});
  f.harness().advance(3);
  EXPECT_TRUE(f.shot("lucky-pan-lists.png"));
}

// The first half has no page model at all, so a shake must neither send a draw nor leave the
// blocker up. The second half puts a model in place by hand and checks that a refused reload
// leaves that very object there.
TEST_F(LuckyPanTest, NoPageMeansNoDrawAndARefusalKeepsThePage) {
  f.override(operation::luckyDrawPage, sim::Answer::none());
  open();
  // Opening already used 1 second, so this reaches 10.5 seconds, just past the timeout and early
  // enough to see the toast.
  f.harness().advance(9.5);  // the exchange times out after 10 s
  EXPECT_TRUE(f.shows(LuckyPanViewController::kNetworkBusy));
  f.harness().advance(2);
  f.harness().shake();
  EXPECT_TRUE(f.calls(operation::luckyDraw).empty());
  EXPECT_FALSE(blocked());

  f.override(operation::luckyDrawPage, sim::Answer::refuse("活动已结束"));
  auto loaded = std::make_shared<LuckyPanModel>();
  loaded->luckyDrawId = "31";
  screen->panModel = loaded;
  screen->getLuckyData();
  f.harness().advance(1);
  EXPECT_TRUE(f.shows("活动已结束"));
  EXPECT_EQ(screen->panModel, loaded);
}

TEST_F(LuckyPanTest, ADrawBlocksEverythingUntilTheLightStopsThenShowsTheResult) {
  open();
  answerDraws({drawResult("2", "0")});
  tapDraw();
  auto draws = f.calls(operation::luckyDraw);
  ASSERT_EQ(draws.size(), 1u);
  // The screen was opened with an empty cabinet id, so C-0101 shows that the draw takes it from
  // the loaded page and not from the opener's field. Both marks are "0" because nothing has been
  // won yet.
  EXPECT_EQ(draws[0].params.dump(),
            (Json{{"memberId", "7"}, {"cabinetId", "C-0101"}, {"luckyDrawId", "31"}, {"isHasLucky", "0"},
                  {"activityId", "520"}, {"isHasActivity", "0"}, {"specialSampleIdList", "-1"}, {"isPreSend", "1"}})
                .dump());
  f.harness().advance(1);
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(f.shows("今天还有3次抽奖机会"));
  // Taps reach nothing, the bar's button included; a shake only sounds.
  f.harness().tap(LuckyPanViewController::kMyPrizeTitle);
  tapDraw();
  f.harness().shake();
  EXPECT_EQ(f.stackNames().size(), 1u);
  EXPECT_EQ(f.calls(operation::luckyDraw).size(), 1u);
  // The list holds the shake's sound alone, which also shows that a draw started by a tap plays
  // nothing at its start.
  EXPECT_EQ(played(), std::vector<std::string>{"shake_sound_male"});
  f.harness().advance(10);
  EXPECT_FALSE(blocked());
  ASSERT_TRUE(pop());
  EXPECT_TRUE(f.shows("很遗憾，没有中奖"));
  EXPECT_EQ(played().back(), "shake_match");
  EXPECT_EQ(screen->backCtr->alpha(), 0.8);
  EXPECT_EQ(litItems(), std::vector<int>{5});  // the empty slot, ring place 3
  EXPECT_TRUE(f.shot("lucky-pan-result.png"));
  // While the pop-up is up a shake only sounds.
  f.harness().shake();
  EXPECT_EQ(f.calls(operation::luckyDraw).size(), 1u);
  f.harness().tap("换个姿势，再来一次");
  // Answering the pop-up fades it out together with the dimming control, and 0.3 seconds is enough
  // for both to be gone.
  f.harness().advance(0.3);
  EXPECT_FALSE(pop());
  EXPECT_EQ(screen->backCtr->alpha(), 0);
}

// Both failures must end the same way: blocker gone, no pop-up, no lit cell, and a toast. Each
// case is checked half a second before and half a second after its answer is due, so for the
// missing reply that is 9.5 and 10.5 seconds.
TEST_F(LuckyPanTest, ADrawWithoutAReplyOrRefusedUnblocksAndToasts) {
  open();
  struct Case {
    const char* name;
    sim::Answer answer;
    double wait;  // until the answer is in
    const char* toast;
  };
  const Case cases[] = {
      {"no reply", sim::Answer::none(), 10, LuckyPanViewController::kNetworkBusy},
      {"refused", sim::Answer::refuse("今日抽奖已结束").after(1), 1, "今日抽奖已结束"},
  };
  size_t draws = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.override(operation::luckyDraw, c.answer);
    tapDraw();
    // The running count proves that the earlier failure left the screen ready, as a draw still
    // taken to be running would swallow this tap.
    EXPECT_EQ(f.calls(operation::luckyDraw).size(), ++draws);
    f.harness().advance(c.wait - 0.5);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(f.shows(c.toast));
    f.harness().advance(1);
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(pop());
    EXPECT_TRUE(f.shows(c.toast));
    EXPECT_TRUE(litItems().empty());
    // Lets this case's toast go before the next one looks for its own.
    f.harness().advance(3);
  }
  // Idle again: the next tap draws.
  answerDraws({drawResult("2", "0")});
  drawToTheEnd();
  EXPECT_EQ(f.calls(operation::luckyDraw).size(), draws + 1);
  EXPECT_TRUE(pop());
}

TEST_F(LuckyPanTest, ResultsStopWhereTheirSlotIsOrOnPlaceZero) {
  open();
  // The demo page's slots: 2001, -1, 2002, 0, 2003, 2004, 2005, 2006.
  screen->panModel->luckyTurntableList[6]["sampleId"] = "2002";  // two equal ids
  struct Case {
    const char* sampleId;
    int item;
  };
  // 777 is in no slot and falls back to place 0. The case for -1 comes last so that the light
  // rests on item 1, and the later expectation of item 0 can't be met by a light that never moved.
  for (const Case& c : {Case{"2002", 2}, Case{"777", 0}, Case{"-1", 1}}) {
    SCOPED_TRACE(c.sampleId);
    answerDraws({drawResult("3", c.sampleId, {{"changeScore", "20"}})});
    drawToTheEnd();
    EXPECT_EQ(litItems(), std::vector<int>{c.item});
    f.harness().tap("好的");
    f.harness().advance(0.3);
  }
  // A result whose slot lies past the eighth place.
  screen->panModel->luckyTurntableList.push_back({{"sampleId", "9000"}});
  // The list now has ten entries and 9001 sits at index 9. The ring has only eight places, so the
  // match can't be used and the light goes to place 0.
  screen->panModel->luckyTurntableList.push_back({{"sampleId", "9001"}});
  answerDraws({drawResult("2", "9001")});
  drawToTheEnd();
  EXPECT_EQ(litItems(), std::vector<int>{0});
}

// Neither kind runs the light. Kind 1 brings the pop-up within 0.3 seconds, and kind 7 gives only
// a toast and carries a count of zero draws left, which the page takes over.
TEST_F(LuckyPanTest, CoinsShortShowsThePopUpAtOnceAndNoDrawsLeftToasts) {
  open();
  answerDraws({drawResult("1", "0"), drawResult("7", "0", {{"leftDrawTime", "0"}})});
  tapDraw();
  f.harness().advance(0.3);
  EXPECT_TRUE(pop());
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(litItems().empty());
  EXPECT_TRUE(f.shows("您的云币不足，无法抽奖哦"));
  f.harness().tap("查看如何获得云币");  // the rules page
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().back(), "AdvWebViewController");
  auto rules = std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController());
  EXPECT_EQ(rules->searchUrl, GlobalUtils::addBaseUrl("/web/lucky/rule.html"));
  f.stack()->popViewController(false);
  f.harness().advance(1);

  tapDraw();
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows(LuckyPanViewController::kNoChanceLeft));
  EXPECT_FALSE(blocked());
  EXPECT_FALSE(pop());
  // The page now has no draws left: the button shows it, a shake only toasts.
  f.harness().advance(3);
  f.harness().shake();
  EXPECT_EQ(f.calls(operation::luckyDraw).size(), 2u);
  EXPECT_TRUE(f.shows(LuckyPanViewController::kNoChanceLeft));
}

// Kind 4 sets the activity mark and kind 6 the lucky mark, each seen in the request of the draw
// after it. The first draw therefore sends "0" for both, and the third sends isHasLucky as "1".
TEST_F(LuckyPanTest, WonPrizesLeaveMarksTheNextDrawsSend) {
  open();
  answerDraws({drawResult("4", "2001"), drawResult("6", "2005"), drawResult("2", "0")});
  drawToTheEnd();
  f.harness().tap("兑换成50云币");
  f.harness().advance(2.5);  // the refusal's toast goes
  drawToTheEnd();
  // Closes the pop-up without opening the delivery form, so the screen stays on top for the third
  // draw.
  screen->myActionmethod();
  f.harness().advance(1);
  drawToTheEnd();
  auto draws = f.calls(operation::luckyDraw);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].param("isHasActivity"), "0");
  EXPECT_EQ(draws[0].param("isHasLucky"), "0");
  EXPECT_EQ(draws[1].param("isHasActivity"), "1");
  EXPECT_EQ(draws[1].param("isHasLucky"), "0");
  EXPECT_EQ(draws[2].param("isHasLucky"), "1");
  // The grand prize is remembered under the lucky draw's id, 31, and not under the activity's,
  // 520.
  EXPECT_TRUE(DBManage::selectBestLuckResult("31"));
  EXPECT_FALSE(DBManage::selectBestLuckResult("520"));
}

TEST_F(LuckyPanTest, AWonPrizeIsKeptOrExchangedOnce) {
  open();
  answerDraws({drawResult("4", "2001", {{"openPwd", "385912"}, {"safetyTips", "勿泄露"}}), drawResult("4", "2001"),
               drawResult("4", "2001")});
  drawToTheEnd();
  EXPECT_TRUE(f.shows("安全提醒：勿泄露!"));
  EXPECT_TRUE(f.shot("lucky-pan-prize.png"));
  // The countdown is the last view added to the panel of a kind 4 result, which is why it is found
  // at the back. Tapping it keeps the prize: status "0" is sent and the prize list opens.
  f.harness().tap(pop()->contentView->subviews().back());  // the countdown
  f.harness().advance(1);
  auto exchanges = f.calls(operation::exchangeCloudCoin);
  ASSERT_EQ(exchanges.size(), 1u);
  EXPECT_EQ(exchanges[0].param("status"), "0");
  EXPECT_EQ(exchanges[0].param("prizeId"), "5001");
  EXPECT_EQ(f.stackNames().back(), "KVRMyPrizeViewController");
  f.stack()->popViewController(false);
  f.harness().advance(1);

  // Exchanged: one request for a double tap, and the coin tip.
  f.override(operation::exchangeCloudCoin, sim::Answer::ok());
  drawToTheEnd();
  f.harness().tap("兑换成50云币");
  // The second tap lands on a pop-up that has already been answered. The total of 2 below is the
  // earlier keep request plus this single exchange.
  f.harness().tap("兑换成50云币");
  f.harness().advance(0.1);
  EXPECT_TRUE(f.shows("+50云币"));
  f.harness().advance(2);
  EXPECT_EQ(f.calls(operation::exchangeCloudCoin).size(), 2u);
  EXPECT_EQ(f.calls(operation::exchangeCloudCoin).back().param("status"), "1");

  f.override(operation::exchangeCloudCoin, sim::Answer::refuse("奖品已过期"));
  drawToTheEnd();
  f.harness().tap("兑换成50云币");
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows("奖品已过期"));
}

TEST_F(LuckyPanTest, GrandPrizesOpenTheDeliveryFormOrThePrizes) {
  open();
  answerDraws({drawResult("6", "2005"), drawResult("5", "2006")});
  drawToTheEnd();
  f.harness().tap("去填写资料");
  f.harness().advance(1);
  auto form = std::dynamic_pointer_cast<LuckyLogisticsViewController>(f.stack()->topViewController());
  ASSERT_TRUE(form);
  // Compares pointers: the form has to get the result the screen holds, which must outlive the
  // pop-up that showed it.
  EXPECT_EQ(form->luckyModel, screen->resultModel);
  EXPECT_EQ(form->luckyDrawId, "31");
  EXPECT_FALSE(pop());
  f.stack()->popViewController(false);
  f.harness().advance(1);
  drawToTheEnd();
  f.harness().tap("马上领取");
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().back(), "KVRMyPrizeViewController");
}

TEST_F(LuckyPanTest, PrizeTilesOpenTheSampleOrCountTheBuyClickAndOpenThePage) {
  open();
  auto tile = screen->prizeView->tiles()[0];
  // A harness tap needs its target on screen, so the prize list is scrolled up to 100 points below
  // the top first.
  screen->bgScrollView->setContentOffset({0, screen->prizeView->frame().y() - 100});
  f.harness().advance(0.5);
  f.harness().tap(tile->goShopBtn);
  f.harness().advance(1);
  auto clicks = f.calls(operation::sampleBuyClick);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].params.dump(), (Json{{"memberId", "7"}, {"activityId", "520"}, {"sampleId", "2006"},
                                           {"areaId", "101"}}).dump());
  auto page = std::dynamic_pointer_cast<AdvWebViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->searchUrl, "/web/buy.html?id=2006");
  f.stack()->popViewController(false);
  f.harness().advance(1);

  // The sample's detail (home's) comes through the route with the ids.
  struct SampleDetail : BaseViewController {
    std::string sampleId, activityId;
  };
  // The routes are shared by the whole program, so they are put back right after the tap. That
  // reset also sets up the check below that a title without a route opens nothing.
  luckyRoutes().makeSampleDetail = [](const std::string& sampleId, const std::string& activityId) {
    auto detail = std::make_shared<SampleDetail>();
    detail->sampleId = sampleId;
    detail->activityId = activityId;
    return std::static_pointer_cast<ui::ViewController>(detail);
  };
  f.harness().tap(tile->titleLabel);
  f.harness().advance(1);
  luckyRoutes() = LuckyRoutes{};
  auto detail = std::dynamic_pointer_cast<SampleDetail>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->sampleId, "2006");
  EXPECT_EQ(detail->activityId, "520");
  f.stack()->popViewController(false);
  f.harness().advance(1);
  // Without the route a tile's title opens nothing.
  size_t depth = f.stack()->viewControllers().size();
  f.harness().tap(tile->titleLabel);
  f.harness().advance(1);
  EXPECT_EQ(f.stack()->viewControllers().size(), depth);

  // The second grand prize has no buy page: nothing is counted.
  screen->goBuyGoodModelId("2005", "");
  EXPECT_EQ(f.calls(operation::sampleBuyClick).size(), 1u);
}

// Removes the screen in the middle of a draw. Both the stack's and the fixture's references are
// dropped, and 15 seconds run past the time when the light would stop, so a callback that kept the
// screen alive or still added the pop-up would show.
TEST_F(LuckyPanTest, NothingOfTheScreenStaysOnTheWindowOnceItIsGone) {
  open();
  answerDraws({drawResult("2", "0")});
  tapDraw();
  f.harness().advance(1);
  ASSERT_TRUE(blocked());
  std::weak_ptr<LuckyPanViewController> weak = screen;
  auto keyWindow = window();
  const size_t before = keyWindow->subviews().size();
  f.stack()->setViewControllers({std::make_shared<ui::ViewController>()}, false);
  screen.reset();
  f.harness().advance(15);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(blocked());
  EXPECT_FALSE(pop());
  EXPECT_EQ(keyWindow->subviews().size(), before - 2);  // the blocker and the dimming control
}

TEST_F(LuckyPanTest, ShakesDrawOnlyWhileTheScreenIsInSight) {
  open();
  // Two results are queued although one draw is expected, so a stray shake on the prize list would
  // get a normal answer and show up in the count.
  answerDraws({drawResult("2", "0"), drawResult("2", "0")});
  f.harness().shake();
  EXPECT_EQ(played(), std::vector<std::string>{"shake_sound_male"});
  EXPECT_EQ(f.calls(operation::luckyDraw).size(), 1u);
  f.harness().advance(12);
  screen->myActionmethod();
  f.harness().advance(1);
  f.harness().tap(LuckyPanViewController::kMyPrizeTitle);
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().back(), "KVRMyPrizeViewController");
  f.harness().shake();
  EXPECT_EQ(f.calls(operation::luckyDraw).size(), 1u);
}

}  // namespace
}  // namespace nuvrel
