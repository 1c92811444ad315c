/*
 * Tests the prize screen from the member's side: the requests its three lists send, the rows they
 * show, and where taps lead. Answers are scripted with f.override() before the screen opens or a
 * list is pulled, because a list asks as soon as it is shown. open() must come before page() and
 * the other helpers that take a list, as they look at the screen opened last. Each step then moves
 * the simulated clock far enough for the answer to arrive and reads the calls, the rows and the
 * navigation stack.
 */
#include "lucky/prize/kvr_my_prize_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/lists/no_data_cell.h"
#include "lucky/prize/kvr_prize_cell.h"
#include "lucky/prize/kvr_prize_detail_view_controller.h"
#include "lucky/prize/lucky_logistics_view_controller.h"
#include "lucky/prize/prize_list_view_controllers.h"
#include "lucky/routes.h"
#include "platform/base/notification_center.h"
#include "platform/store/config.h"
#include "platform/ui/feedback/grid_menu.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// The id also goes into the name and the icon path, so rows can be told apart. `more` is merged
// last, and a key in it replaces the default.
Json prizeRow(const std::string& id, const std::string& state, Json more = Json::object()) {
  Json p{{"prizeId", id},         {"status", state},        {"prizeName", "保温杯" + id},
         {"prizeIconUrl", "/upload/prize/" + id + ".png"},   {"ownTime", "2026-12-01 10:20"},
         {"address", "锦绣路1号"}, {"openPwd", "385912"}};
  p.update(more);
  return p;
}

// Ids count up from `first`: three rows from 200 are "200", "201" and "202".
Json prizeRows(int count, const std::string& state = "6", int first = 1) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(prizeRow(std::to_string(first + i), state));
  return list;
}

class MyPrizeTest : public sim::ScreenTest {
 protected:
  void SetUp() override { f.loginDemoMember(); }
  // The routes are global. A test may leave one there that refers to its own local variables, so
  // they are reset before the next test runs.
  void TearDown() override { luckyRoutes() = {}; }

  // May be called more than once in a test; the helpers then work on the newest screen.
  std::shared_ptr<KVRMyPrizeViewController> open() {
    screen = std::make_shared<KVRMyPrizeViewController>();
    screen->hidesBottomBarWhenPushed = true;
    push(screen, 1);
    return screen;
  }
  // A wrong index or a page of another type throws here, so a test cannot go on with the wrong
  // list.
  PrizeListViewController& page(int index) {
    return dynamic_cast<PrizeListViewController&>(*screen->childViewControllers().at(static_cast<size_t>(index)));
  }
  // The second lets the page change finish and the list's first request be answered.
  PrizeListViewController& showPage(int index) {
    screen->setSelectedIndex(index);
    h().advance(1);
    return page(index);
  }
  // Pages of the given sizes for every list, in the order they are asked for.
  void answerPages(std::vector<int> sizes, const std::string& state = "6") {
    // `sizes` is captured by value because the handler is called long after this function has
    // returned.
    f.override(operation::prizeList, [sizes, state](const sim::Call& call, sim::State&) {
      size_t number = static_cast<size_t>(std::stoi(call.param("pageNumber")));
      // Page 0 is ruled out first, since 0 - 1 would wrap round to a huge index. Pages past the
      // end are empty: with {10, 5}, page 3 has no rows.
      int count = number >= 1 && number <= sizes.size() ? sizes[number - 1] : 0;
      // Page 2 starts at id 200 and page 3 at 300, so rows of different pages do not share ids as
      // long as a page has at most 100.
      return sim::Answer::ok(prizeRows(count, state, static_cast<int>(number) * 100));
    });
  }
  void pullFooter(PrizeListViewController& list) {
    list.footer->beginRefreshing();
    h().advance(0.4);
  }
  // Asks the table for the cell it has on display, so a row out of sight gives nullptr.
  std::shared_ptr<KVRPrizeCell> row(PrizeListViewController& list, int index) {
    return std::dynamic_pointer_cast<KVRPrizeCell>(list.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
  }
  // The row the list makes for `index`, in sight or not.
  std::shared_ptr<KVRPrizeCell> filledRow(PrizeListViewController& list, int index) {
    // Goes past the table to its data source, which builds and fills a cell wherever the list is
    // scrolled to.
    auto source = list.tableView()->dataSource.lock();
    if (!source) return nullptr;
    return std::dynamic_pointer_cast<KVRPrizeCell>(
        source->cellForRowAtIndexPath(*list.tableView(), ui::IndexPath::forRow(index, 0)));
  }
  // The empty list's one row.
  std::shared_ptr<NoDataCell> noDataRow(PrizeListViewController& list) {
    return std::dynamic_pointer_cast<NoDataCell>(list.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  }
  // Taken from the table's layout, so it is the height the row really gets.
  double rowHeight(PrizeListViewController& list, int index) {
    return list.tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(index, 0)).height();
  }

  std::shared_ptr<KVRMyPrizeViewController> screen;
};

TEST_F(MyPrizeTest, OpensOnToReceiveAndEachPageAsksItsStatusWhenFirstShown) {
  f.useAssetImages();
  open();
  EXPECT_EQ(screen->title(), "我的奖品");
  ASSERT_EQ(screen->titleButtons().size(), 3u);
  std::vector<std::string> titles;
  for (const auto& button : screen->titleButtons()) titles.push_back(button->currentTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"待领取", "已完成", "已过期"}));
  EXPECT_EQ(screen->selectedIndex(), 0);
  EXPECT_EQ(screen->titleScrollView()->backgroundColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_EQ(screen->titleButtons()[0]->currentTitleColor(), ui::Color::rgb(255, 146, 43));
  EXPECT_EQ(screen->titleButtons()[1]->currentTitleColor(), ui::Color::white(0.5, 1));
  EXPECT_FALSE(f.stack()->isNavigationBarHidden());
  EXPECT_TRUE(f.shows("返回"));
  EXPECT_TRUE(f.shot("my-prizes-to-receive.png"));

  auto calls = f.calls(operation::prizeList);
  // One call and not three: the two pages not yet shown have asked for nothing.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("status"), "1");
  EXPECT_EQ(calls[0].param("pageNumber"), "1");
  // A full first page of ten leaves the footer in place, as there may be more.
  EXPECT_EQ(page(0).pages.rows().size(), 10u);
  EXPECT_FALSE(page(0).footer->isHidden());

  for (int index : {1, 2}) {
    auto& list = showPage(index);
    EXPECT_EQ(f.calls(operation::prizeList).back().param("status"), list.listStatus());
    EXPECT_EQ(f.calls(operation::prizeList).back().param("pageNumber"), "1");
    // The status is the page's index plus one: completed, at index 1, asks for "2".
    EXPECT_EQ(list.listStatus(), std::to_string(index + 1));
  }
  EXPECT_EQ(f.calls(operation::prizeList).size(), 3u);
  EXPECT_TRUE(f.shot("my-prizes-expired.png"));
  showPage(1);
  // Going back to a page that has been shown sends no new request, so the count stays at three.
  EXPECT_EQ(f.calls(operation::prizeList).size(), 3u);
  EXPECT_TRUE(f.shot("my-prizes-completed.png"));
}

TEST_F(MyPrizeTest, TheBarTakesTheBaseLookAgainWhenTheDetailGoes) {
  open();
  // Run before and after the detail is opened. A failed ASSERT_TRUE leaves this lambda alone, not
  // the whole test.
  auto expectBaseLook = [&] {
    const ui::NavigationBar& bar = f.stack()->navigationBar();
    EXPECT_EQ(bar.barTintColor(), ui::Color::rgb(247, 248, 249));
    EXPECT_FALSE(bar.isTranslucent());
    EXPECT_EQ(bar.titleTextAttributes().foregroundColor, ui::Color::rgb(80, 72, 75));
    auto back = std::dynamic_pointer_cast<ui::Button>(f.harness().findText("返回"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currentTitleColor(), ui::Color::black());
  };
  expectBaseLook();
  // The prize detail wears the white bar.
  h().tap(row(page(0), 0));
  h().advance(1);
  ASSERT_EQ(f.stackNames().back(), "KVRPrizeDetailViewController");
  // Shows that the bar did change, without which the last check would prove nothing.
  EXPECT_EQ(f.stack()->navigationBar().barTintColor(), ui::Color::rgb(253, 254, 255));
  f.stack()->popViewController(false);
  h().advance(1);
  expectBaseLook();
}

TEST_F(MyPrizeTest, TheFirstPageAndTheFooterRule) {
  struct Case {
    int count;
    bool footerShown;
  };
  // Each round opens a new screen on top of the one before. Ten rows keep the footer; seven or
  // none hide it.
  for (Case c : {Case{10, true}, Case{7, false}, Case{0, false}}) {
    SCOPED_TRACE(c.count);
    answerPages({c.count});
    open();
    auto& list = page(0);
    EXPECT_EQ(list.pages.rows().size(), static_cast<size_t>(c.count));
    EXPECT_EQ(!list.footer->isHidden(), c.footerShown);
    EXPECT_EQ(f.shows(PrizeListViewController::kEmptyTitle), c.count == 0);
    EXPECT_FALSE(list.header->isRefreshing());
  }
  // The last round answered with no rows, so the newest screen is the empty one and its lists go
  // on getting empty pages.
  auto& empty = page(0);
  ASSERT_TRUE(noDataRow(empty));
  EXPECT_FALSE(noDataRow(empty)->isUserInteractionEnabled());
  // The two lists differ when empty: the row to receive has the usual height, while the one under
  // completed fills the page.
  EXPECT_EQ(rowHeight(empty, 0), PrizeListViewController::kRowHeight);
  auto& completed = showPage(1);
  EXPECT_TRUE(completed.pages.rows().empty());
  EXPECT_EQ(rowHeight(completed, 0), completed.view()->bounds().height());
  EXPECT_TRUE(completed.footer->isHidden());
}

TEST_F(MyPrizeTest, NextPagesAskTheSameStatusAndAFailedOneIsAskedAgain) {
  answerPages({10, 10, 0});
  open();
  auto& completed = showPage(1);
  pullFooter(completed);
  auto call = f.calls(operation::prizeList).back();
  EXPECT_EQ(call.param("status"), "2");
  EXPECT_EQ(call.param("pageNumber"), "2");
  EXPECT_EQ(completed.pages.rows().size(), 20u);
  EXPECT_FALSE(completed.footer->isHidden());

  // A refused page must end the footer's spinning and leave both the rows and the page count as
  // they were.
  f.override(operation::prizeList, sim::Answer::refuse("请稍后再试"));
  pullFooter(completed);
  EXPECT_TRUE(f.shows("请稍后再试"));
  EXPECT_FALSE(completed.footer->isRefreshing());
  EXPECT_EQ(completed.pages.rows().size(), 20u);
  h().advance(2);

  answerPages({10, 10, 0});
  pullFooter(completed);
  // Page 3 is asked for again, not 4, so the refusal did not use the number up. The answer is
  // empty: the rows stay at 20 and the footer goes.
  EXPECT_EQ(f.calls(operation::prizeList).back().param("pageNumber"), "3");
  EXPECT_EQ(completed.pages.rows().size(), 20u);
  EXPECT_TRUE(completed.footer->isHidden());

  // A refused first page keeps the rows it had.
  h().advance(2);
  // A server error and not a refusal, so the list shows its own network message and no text from
  // the answer.
  f.override(operation::prizeList, sim::Answer::raw(500, "down"));
  completed.header->beginRefreshing();
  h().advance(0.5);
  EXPECT_TRUE(f.shows("网络异常，请稍后再试"));
  EXPECT_EQ(completed.pages.rows().size(), 20u);
  EXPECT_FALSE(completed.header->isRefreshing());
}

// The footer is judged when the list is refreshed and when the next page is
// pulled, not after a short next page: it stays, and its pull asks on.
TEST_F(MyPrizeTest, AShortNextPageLeavesTheFooterForTheNextPull) {
  answerPages({10, 5, 3});
  open();
  pullFooter(page(0));
  EXPECT_EQ(page(0).pages.rows().size(), 15u);
  EXPECT_FALSE(page(0).footer->isHidden());
  h().advance(2);
  // The rows go from 10 to 15 to 18. Page 2 was short and the footer stayed; once page 3 comes
  // back short as well, it is hidden.
  pullFooter(page(0));
  EXPECT_EQ(f.calls(operation::prizeList).back().param("pageNumber"), "3");
  EXPECT_EQ(page(0).pages.rows().size(), 18u);
  EXPECT_TRUE(page(0).footer->isHidden());
}

TEST_F(MyPrizeTest, RowsTakeTheLookOfTheirState) {
  // State "1" has no header line and shows the notice instead. Starting from it means the cases
  // below must bring the header back and hide the notice.
  f.override(operation::prizeList, sim::Answer::ok(Json::array({prizeRow("1", "1")})));
  open();
  auto cell = row(page(0), 0);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->headerLabel.lock()->isHidden());
  EXPECT_FALSE(cell->noExpressInfoAlart.lock()->isHidden());
  EXPECT_EQ(cell->ownTime.lock()->currentTitle(), "2026-12-01 10:20");

  struct Case {
    const char* state;
    std::string head;
    std::string body;
    bool seeDetail;
    bool contact;
    ui::Color nameColour;
  };
  const ui::Color dark = ui::Color::rgb(51, 51, 51);
  const ui::Color grey = ui::Color::rgb(153, 153, 153);
  // Only state "7" takes its address from the settings and shows the contact line. The two states
  // that can no longer be collected have a grey name and no link to the detail.
  const Case cases[] = {
      {"3", "已发货", "收货地址:锦绣路1号", true, false, dark},
      {"7", "到指定地址领取", "收货地址:" + platform::Config::current().pickupAddress, true, true, dark},
      {"6", "提取码:385912", "锦绣路1号", true, false, dark},
      {"2", "已失效", "网点:锦绣路1号", false, false, grey},
      {"5", "已过期", "锦绣路1号", false, false, grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The same row, filled again.
    cell->setPrize(BaseModel::initWithDataDic<Prize>(prizeRow("2", c.state)));
    EXPECT_FALSE(cell->headerLabel.lock()->isHidden());
    EXPECT_EQ(cell->headerLabel.lock()->text(), c.head);
    EXPECT_EQ(cell->bodyLabel.lock()->text(), c.body);
    EXPECT_TRUE(cell->noExpressInfoAlart.lock()->isHidden());
    EXPECT_EQ(!cell->seePrizeDetail.lock()->isHidden(), c.seeDetail);
    EXPECT_EQ(!cell->contactYouLabel.lock()->isHidden(), c.contact);
    EXPECT_EQ(cell->prizeName.lock()->textColor(), c.nameColour);
    // These prizes carry neither a share nor a questionnaire, so the button strip stays hidden in
    // all states.
    EXPECT_TRUE(cell->footerView.lock()->isHidden());
  }
}

TEST_F(MyPrizeTest, CompletedRowsShowTheirButtonsAndTheirHeight) {
  Json share = {{"shareTitle", "我中奖了"}, {"shareSummary", "来抽奖"}, {"shareUrl", "/share/prize/2"},
                {"shareIconUrl", "/upload/prize/2.png"}};
  Json questionnaire = {{"questionnaireId", "12"}, {"questionnaireIdUrl", "/questionnaire/12.html"}};
  // Five rows cover the combinations: share alone, questionnaire alone, both, and neither in the
  // states "9" and "3".
  f.override(operation::prizeList,
             sim::Answer::ok(Json::array({prizeRow("1", "9", {{"share", share}}),
                                          prizeRow("2", "4", {{"questionnaire", questionnaire}}),
                                          prizeRow("3", "9", {{"share", share}, {"questionnaire", questionnaire}}),
                                          prizeRow("4", "9"), prizeRow("5", "3")})));
  open();
  auto& completed = showPage(1);
  ASSERT_EQ(completed.pages.rows().size(), 5u);
  struct Case {
    int row;
    bool share, questionnaire;
    double height;
  };
  // Any button adds the strip, and two buttons share one strip, so the height is 205 with one or
  // both. Without it the height depends on the state: 164 for "9" and 165 for "3".
  for (Case c : {Case{0, true, false, 205}, Case{1, false, true, 205}, Case{2, true, true, 205},
                 Case{3, false, false, 164}, Case{4, false, false, 165}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(rowHeight(completed, c.row), c.height);
    // The rows add up to 944 points, so the lower ones may be out of sight and have no cell on
    // display.
    auto cell = filledRow(completed, c.row);
    ASSERT_TRUE(cell);
    bool strip = !cell->footerView.lock()->isHidden();
    EXPECT_EQ(strip, c.share || c.questionnaire);
    // The buttons are looked at only when the strip is visible; inside a hidden strip their own
    // state does not matter.
    if (strip) {
      EXPECT_EQ(!cell->share.lock()->isHidden(), c.share);
      EXPECT_EQ(!cell->questionnaire.lock()->isHidden(), c.questionnaire);
    }
  }
  EXPECT_EQ(row(completed, 0)->headerLabel.lock()->textColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_TRUE(f.shot("my-prizes-completed-rows.png"));
}

TEST_F(MyPrizeTest, CompletedRowsShareAndOpenTheQuestionnaire) {
  std::vector<std::pair<std::string, std::string>> opened;
  // Stands in for the real question page and notes what it was asked to open.
  luckyRoutes().makeQuestionPage = [&](const std::string& id, const std::string& url) {
    opened.emplace_back(id, url);
    return std::make_shared<ui::ViewController>();
  };
  Json share = {{"shareTitle", "我中奖了"}, {"shareSummary", "来抽奖"}, {"shareUrl", "/share/prize/2"},
                {"shareIconUrl", "/upload/prize/2.png"}};
  Json questionnaire = {{"questionnaireId", "12"}, {"questionnaireIdUrl", "/questionnaire/12.html"}};
  f.override(operation::prizeList,
             sim::Answer::ok(Json::array({prizeRow("1", "9", {{"share", share}, {"questionnaire", questionnaire}})})));
  open();
  auto& completed = dynamic_cast<ReceivedPrizeViewController&>(showPage(1));
  auto cell = row(completed, 0);
  ASSERT_TRUE(cell);

  // The share kit is told to answer with success first and then with an error. The order matters
  // less than the pause: the success message of the first round has to be gone before the second
  // can check that none appears.
  for (int answer : {200, 500}) {
    SCOPED_TRACE(answer);
    h().advance(2);
    f.kits().share->scriptResponse(answer);
    ASSERT_TRUE(h().tap(cell->share.lock()));
    // The menu opens from work that is still queued after the tap, so it is run before the menu is
    // looked for.
    h().runPending();
    ASSERT_TRUE(ui::MenuSheetView::shared()->isShowing());
    ASSERT_TRUE(h().tap("好友"));
    h().advance(0.3);
    // The message must show after 200 and stay away after 500.
    EXPECT_EQ(f.shows(ReceivedPrizeViewController::kShareSucceeded), answer == 200);
  }
  ASSERT_TRUE(completed.shareManage);
  const auto& post = f.kits().share->posts().back().post;
  EXPECT_EQ(post.title, "我中奖了");
  // The server sends a path without a host; the list completes it before it reaches the share kit,
  // and does the same for the questionnaire below.
  EXPECT_EQ(post.url, GlobalUtils::addBaseUrl("/share/prize/2"));

  h().advance(2);
  ASSERT_TRUE(h().tap(cell->questionnaire.lock()));
  h().advance(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "12");
  EXPECT_EQ(opened[0].second, GlobalUtils::addBaseUrl("/questionnaire/12.html"));
  EXPECT_TRUE(opened[0].second.starts_with("http"));
  // The prize screen and the question page stand on the one screen that was there before.
  EXPECT_EQ(f.stack()->viewControllers().size(), 3u);
  // The route above did not set this, so it was set by the list before the push.
  EXPECT_TRUE(f.stack()->topViewController()->hidesBottomBarWhenPushed);
}

TEST_F(MyPrizeTest, RowTapsOpenTheDetailExceptOnTheExpiredList) {
  f.override(operation::prizeList, sim::Answer::ok(Json::array({prizeRow("1", "6")})));
  open();
  ASSERT_TRUE(h().tap(row(page(0), 0)));
  h().advance(1);
  auto detail = std::dynamic_pointer_cast<KVRPrizeDetailViewController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  // The detail is handed the prize of the tapped row and does not look it up again.
  EXPECT_EQ(detail->prize, page(0).pages.rows()[0]);
  f.stack()->popViewController(false);
  h().advance(1);

  auto& expired = showPage(2);
  auto cell = row(expired, 0);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->isUserInteractionEnabled());
  // The cell does not take touches, so the result of the tap is left alone; what counts is that
  // the prize screen is still on top.
  h().tap(cell);
  h().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), screen);
}

TEST_F(MyPrizeTest, ADeliveryChangeReloadsTheToReceiveListFromPageOne) {
  answerPages({10, 2});
  open();
  // Brings the list to page 2 first, so that the return to page 1 can be seen.
  pullFooter(page(0));
  EXPECT_EQ(page(0).pages.rows().size(), 12u);
  h().advance(2);
  // Replaced before the notification is posted, because the list asks again in response to it.
  answerPages({3});
  platform::NotificationCenter::defaultCenter().post(KVRPrizesDidChangeNotification);
  h().advance(1);
  auto call = f.calls(operation::prizeList).back();
  EXPECT_EQ(call.param("status"), "1");
  EXPECT_EQ(call.param("pageNumber"), "1");
  // Three rows and not fifteen: the answer replaces the old rows and is not added to them.
  EXPECT_EQ(page(0).pages.rows().size(), 3u);
  // The page count starts over too, so it no longer stands at the 2 reached before.
  EXPECT_EQ(page(0).pages.pageIndex(), 1);
}

}  // namespace
}  // namespace nuvrel
