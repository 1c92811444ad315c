/*
 * Drives the screen against a simulated server and checks the paging, the footer, the notices and
 * the row contents. The usual course is to override the answer for the history operation, open the
 * screen with show, pull the header or footer, then advance the simulated clock so that the reply
 * arrives before anything is checked. An override stays until the next one, so changing the answer
 * midway affects just the requests after it. Pages are built by units and served by answerPages.
 */
#include "downstairs/history_buy_view_controller.h"

#include "core/net/operations.h"
#include "testing/downstairs/downstairs_test_support.h"
#include "downstairs/history_buy_cell.h"
#include "downstairs/list_rows.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// The ids restart at 0 on each call, so two pages served in one test hold the same ids; the 20
// rows expected later show that appending drops no repeats.
Json units(int count, const char* status = "0") {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"goodsId", std::to_string(i)}, {"name", "水"}, {"status", status}, {"openCode", "123456"},
                    {"cost", "3.50"}, {"time", "2026-12-01 10:00"}, {"cabinetAddr", "3号楼"}});
  }
  return list;
}

class HistoryBuyTest : public sim::ScreenTest {
 protected:
  void SetUp() override { f.loginDemoMember(); }

  std::shared_ptr<HistoryBuyViewController> show() {
    auto screen = std::make_shared<HistoryBuyViewController>();
    f.showStack(screen);
    h().advance(1);
    return screen;
  }
  // Pages of the given sizes, in the order they are asked for.
  void answerPages(std::vector<int> sizes) {
    f.override(operation::buyHistory, [sizes](const sim::Call& call, sim::State&) {
      // Pages count from 1: with sizes {10, 4}, page 2 gives sizes[1] = 4 units and page 3 gives
      // none.
      size_t page = static_cast<size_t>(platform::Value(call.param("pageNumber")).intValue());
      return sim::Answer::ok(units(page >= 1 && page <= sizes.size() ? sizes[page - 1] : 0));
    });
  }
  void pullFooter(HistoryBuyViewController& screen) {
    // Starts the footer directly, so this works even while the footer is hidden.
    screen.footer->beginRefreshing();
    h().advance(0.4);  // the reply has come; its notice is still up
  }
  std::vector<double> heights(HistoryBuyViewController& screen) {
    std::vector<double> list;
    for (int row = 0; row < screen.tableView()->numberOfRowsInSection(0); ++row) {
      list.push_back(screen.tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height());
    }
    return list;
  }
};

TEST_F(HistoryBuyTest, TheFirstPageAndTheFooterRule) {
  struct Case {
    int count;
    bool footerShown;
  };
  // 0 is a whole number of pages, so the footer stays on an empty list. The 0 case must remain
  // last: the screen opened after the loop relies on its answer.
  for (Case c : {Case{10, true}, Case{7, false}, Case{0, true}}) {
    SCOPED_TRACE(c.count);
    answerPages({c.count});
    auto screen = show();
    auto call = f.calls(operation::buyHistory).back();
    EXPECT_EQ(call.params, (Json{{"memberId", "7"}, {"pageNumber", "1"}, {"pageSize", "10"}}));
    EXPECT_EQ(screen->pages.rows().size(), static_cast<size_t>(c.count));
    EXPECT_EQ(!screen->footer->isHidden(), c.footerShown);
    EXPECT_EQ(f.shows(HistoryBuyViewController::kEmptyTitle), c.count == 0);
  }
  auto empty = show();
  ASSERT_TRUE(empty->noDataCell);
  EXPECT_FALSE(empty->noDataCell->isUserInteractionEnabled());
  EXPECT_EQ(empty->noDataCell->noDataIconImage(), kDownstairsEmptyIcon);
  EXPECT_EQ(heights(*empty), (std::vector<double>{empty->tableView()->bounds().height()}));
}

TEST_F(HistoryBuyTest, NextPagesAppendAndAnEmptyOneEndsThePaging) {
  // Two full pages give no sign of the end, since 20 % 10 is 0; only the third request, past the
  // list of sizes, brings nothing and hides the footer.
  answerPages({10, 10});
  auto screen = show();
  pullFooter(*screen);
  EXPECT_EQ(screen->pages.rows().size(), 20u);
  EXPECT_FALSE(screen->footer->isHidden());
  pullFooter(*screen);
  EXPECT_EQ(f.calls(operation::buyHistory).back().param("pageNumber"), "3");
  EXPECT_EQ(screen->pages.rows().size(), 20u);
  EXPECT_TRUE(screen->footer->isHidden());
  EXPECT_TRUE(f.shows(HistoryBuyViewController::kNoMoreText));
  EXPECT_FALSE(screen->footer->isRefreshing());
  EXPECT_EQ(screen->pages.pageIndex(), 2);
}

TEST_F(HistoryBuyTest, AFailedNextPageWithoutAStoredCopyAsksForTheSamePageAgain) {
  answerPages({10, 4});
  auto screen = show();
  h().advance(3);
  // Page 2 has not been fetched here yet, so there is no stored copy and the failure report comes
  // alone.
  f.override(operation::buyHistory, sim::Answer::raw(500, "down"));
  pullFooter(*screen);
  EXPECT_TRUE(f.shows(HistoryBuyViewController::kBusyText));
  EXPECT_FALSE(f.shows(HistoryBuyViewController::kNoMoreText));
  EXPECT_FALSE(screen->footer->isHidden());
  EXPECT_FALSE(screen->footer->isRefreshing());
  EXPECT_EQ(screen->pages.rows().size(), 10u);
  h().advance(3);

  answerPages({10, 4});
  pullFooter(*screen);
  auto calls = f.calls(operation::buyHistory);
  // The last two calls are the failed one and the retry, both for page 2; the 4 units then make
  // 14, which hides the footer.
  EXPECT_EQ(calls[calls.size() - 2].param("pageNumber"), "2");
  EXPECT_EQ(calls.back().param("pageNumber"), "2");
  EXPECT_EQ(screen->pages.rows().size(), 14u);
  EXPECT_TRUE(screen->footer->isHidden());
}

TEST_F(HistoryBuyTest, WithTheNetworkFailingThePulledHeaderShowsTheStoredFirstPageThenTheToast) {
  auto screen = show();  // the demo member's twelve units: 10, then 2
  pullFooter(*screen);
  ASSERT_EQ(screen->pages.rows().size(), 12u);
  h().advance(3);
  f.override(operation::buyHistory, sim::Answer::raw(500, "down"));
  screen->header->beginRefreshing();
  h().advance(0.5);
  // One pull gives two results: the stored first page replaces the 12 rows with its 10 and sets
  // the index back to 1, then the failure brings the busy notice.
  EXPECT_EQ(screen->pages.rows().size(), 10u);
  EXPECT_EQ(screen->pages.pageIndex(), 1);
  EXPECT_TRUE(f.shows(HistoryBuyViewController::kBusyText));
  EXPECT_FALSE(screen->header->isRefreshing());

  // Refused: the message, and the list empties.
  h().advance(3);
  // A refusal is an answer from the server, so unlike the failure above it does not fall back on
  // the stored page.
  f.override(operation::buyHistory, sim::Answer::refuse("请先登录"));
  screen->header->beginRefreshing();
  h().advance(0.5);
  EXPECT_TRUE(f.shows("请先登录"));
  EXPECT_TRUE(f.shows(HistoryBuyViewController::kEmptyTitle));
}

TEST_F(HistoryBuyTest, APulledHeaderTakesWhatTheStatusPassesAndEmptiesOnAReplyThatDoesNotRead) {
  // Each case starts from 10 rows, so both 3 and 0 prove that the reply replaced the list.
  struct Case {
    const char* name;
    sim::Answer answer;
    size_t rows;
  };
  Json passed = {{"status", "1"}, {"errorMsg", "部分记录未同步"}, {"data", units(3)}};
  Case cases[] = {
      // Only the status "0" refuses: a message beside another status is no refusal.
      {"a message beside the status", sim::Answer::json(passed), 3},
      {"a body that does not read", sim::Answer::raw(200, "<html>维护中</html>"), 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerPages({10});
    auto screen = show();
    ASSERT_EQ(screen->pages.rows().size(), 10u);
    h().advance(3);
    f.override(operation::buyHistory, c.answer);
    screen->header->beginRefreshing();
    h().advance(0.5);
    EXPECT_EQ(screen->pages.rows().size(), c.rows);
    EXPECT_EQ(f.shows(HistoryBuyViewController::kEmptyTitle), c.rows == 0);
    EXPECT_FALSE(screen->header->isRefreshing());
    // The next page after it is the second.
    answerPages({10, 2});
    // Even the unreadable reply counts as page 1, so the next request is for page 2 after either
    // case.
    pullFooter(*screen);
    EXPECT_EQ(f.calls(operation::buyHistory).back().param("pageNumber"), "2");
    h().advance(3);
  }
}

TEST_F(HistoryBuyTest, RowsShowTheCodeUntilCollected) {
  f.override(operation::buyHistory, sim::Answer::ok(units(1)));
  auto one = show();
  // A sole row is also the last one and so has no gap: 150, not 165.
  EXPECT_EQ(heights(*one), (std::vector<double>{150}));

  Json list = units(3, "1");
  list[0]["status"] = "0";
  f.override(operation::buyHistory, sim::Answer::ok(list));
  auto screen = show();
  EXPECT_EQ(heights(*screen), (std::vector<double>{165, 165, 150}));
  auto row = [&](int index) {
    return std::dynamic_pointer_cast<HistoryBuyCell>(
        screen->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
  };
  auto waiting = row(0);
  EXPECT_EQ(waiting->topLabel->text(), HistoryBuyCell::kCodeTitle);
  EXPECT_FALSE(waiting->extractionCodeLabel->isHidden());
  EXPECT_EQ(waiting->extractionCodeLabel->text(), "123456");
  EXPECT_EQ(waiting->extractionCodeLabel->textColor(), ui::Color::rgb(255, 146, 43));
  EXPECT_EQ(waiting->goodNameLabel->textColor(), ui::Color::rgb(51, 48, 59));
  EXPECT_EQ(waiting->goodPriceLabel->text(), "￥3.50");
  EXPECT_EQ(waiting->timeLabel->text(), "2026-12-01 10:00");
  auto collected = row(1);
  EXPECT_EQ(collected->topLabel->text(), HistoryBuyCell::kCollectedTitle);
  EXPECT_TRUE(collected->extractionCodeLabel->isHidden());
  // The code label stays out of this list: it keeps its orange while hidden. The time is light in
  // both states.
  for (auto label : {collected->topLabel, collected->addressLabel, collected->goodNameLabel, collected->goodPriceLabel,
                     collected->priceLabel}) {
    EXPECT_EQ(label->textColor(), ui::Color::rgb(153, 153, 153));
  }
}

TEST_F(HistoryBuyTest, ShowsTheDemoMembersUnits) {
  f.useAssetImages();
  show();
  // The pictures come after show because the cells ask for them as they are filled.
  testing::deliverDemoPictures(h());
  EXPECT_TRUE(f.shows(HistoryBuyCell::kCodeTitle));
  EXPECT_TRUE(f.shows(HistoryBuyCell::kCollectedTitle));
  EXPECT_TRUE(f.shot("downstairs-buy-history.png"));
}

}  // namespace
}  // namespace nuvrel
