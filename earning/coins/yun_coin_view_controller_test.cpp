/*
 * Drives the coin page against simulated server replies and checks what a member would see: rows,
 * total, toasts and the page pushed for the rules. Tests set their overrides before open(),
 * because opening sends the requests, and then move the simulated clock on to let late or missing
 * replies play out. The fixture holds the screen and its navigation stack, and helpers read the
 * laid-out rows and the page numbers asked for.
 */
#include "earning/coins/yun_coin_view_controller.h"

#include "earning/coins/my_scroe_detail_cell.h"

#include "core/ui/controllers/base_navigation_controller.h"
#include "testing/core/table_rows_for_tests.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "platform/store/config.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Numbers the remarks from first, so pages can be told apart: scoreRecords(11, 4) gives 签到11 to
// 签到14, each worth 5.
Json scoreRecords(int first, int count) {
  Json data = Json::array();
  for (int i = 0; i < count; ++i) {
    data.push_back({{"remark", "签到" + std::to_string(first + i)}, {"issuingTime", "2026-12-01 10:00"},
                    {"scoreValue", "5"}});
  }
  return data;
}

class YunCoinTest : public sim::ScreenTest {
 protected:
  // Logs in before the push, since the page reads the member id as soon as it loads. Passing false
  // hands kHeld to push() in place of 1.
  void open(bool answer = true) {
    f.loginDemoMember();
    screen = push(std::make_shared<YunCoinViewController>(), answer ? 1 : kHeld);
    nav = f.stack();
  }
  BaseTableView& list() { return *screen->tableView; }
  ui::TableView& table() { return *list().myTableView(); }
  std::shared_ptr<MyScroeDetailCell> row(int index) { return laidOutRow<MyScroeDetailCell>(table(), index); }
  std::string noDataText() { return noDataRowText(table()); }
  // Lists the pageNumber of the record calls in the order they were made, so a repeated page shows
  // up as a duplicate.
  std::vector<std::string> askedPages() {
    std::vector<std::string> pages;
    for (auto& call : f.calls(operation::coinRecords)) pages.push_back(call.param("pageNumber"));
    return pages;
  }

  std::shared_ptr<BaseNavigationController> nav;
  std::shared_ptr<YunCoinViewController> screen;
};

// The call order checked here is the one in viewDidLoad(): records first, then the total.
TEST_F(YunCoinTest, OpeningAsksTheFirstRecordsThenTheTotalOverHttpsAndShowsThem) {
  open();
  auto calls = f.calls();
  // Stops the test here if a call is missing, because the lines below index calls[0] and calls[1].
  ASSERT_GE(calls.size(), 2u);
  EXPECT_TRUE(calls[0].is(operation::coinRecords));
  EXPECT_EQ(calls[0].param("pageNumber"), "1");
  EXPECT_EQ(calls[0].param("pageSize"), "10");
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_TRUE(calls[1].is(operation::coinTotal));
  // rfind with position 0 can match at the start alone, so a result of 0 means the address begins
  // with https.
  for (const auto& request : h().transport().requests()) EXPECT_EQ(request.url.rfind("https://", 0), 0u) << request.url;

  EXPECT_EQ(screen->title(), "我的云币");
  EXPECT_EQ(screen->headView->counts->text(), "260");
  EXPECT_EQ(table().numberOfRowsInSection(0), 10);
  EXPECT_FALSE(list().isLoadMore);
  auto bar = nav->navigationBar().barTintColor();
  ASSERT_TRUE(bar);
  EXPECT_EQ(*bar, ui::Color::rgb(87, 130, 243));
  EXPECT_EQ(nav->navigationBar().titleTextAttributes().foregroundColor, ui::Color::white());

  ASSERT_TRUE(f.shot("yun-coin.png"));
}

// Covers both sides of the sign test and its boundary: -30 keeps its own minus, 15 gains a plus,
// and 0 falls on the earning side as "+0".
TEST_F(YunCoinTest, TheCoinsOfARowAreSignedAndColouredByTheirValue) {
  f.override(operation::coinRecords,
             sim::Answer::ok(Json::array({{{"remark", "兑换"}, {"issuingTime", "t1"}, {"scoreValue", "-30"}},
                                          {{"remark", "签到"}, {"issuingTime", "t2"}, {"scoreValue", "15"}},
                                          {{"remark", "活动"}, {"issuingTime", "t3"}, {"scoreValue", "0"}}})));
  open();
  struct Shown {
    const char* text;
    ui::Color colour;
  };
  // The colours are written out instead of taken from the cell's constants, so changing a constant
  // fails this test.
  const Shown expected[] = {{"-30", ui::Color::rgb(110, 110, 130)},
                            {"+15", ui::Color::rgb(232, 146, 51)},
                            {"+0", ui::Color::rgb(232, 146, 51)}};
  for (int i = 0; i < 3; ++i) {
    auto cell = row(i);
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(cell->scroeLabel->text(), expected[i].text) << i;
    EXPECT_EQ(cell->scroeLabel->textColor(), expected[i].colour) << i;
    EXPECT_TRUE(cell->statsImg->isHidden());
  }
  EXPECT_EQ(row(1)->title1Label->text(), "签到");
  EXPECT_EQ(row(1)->dataLabel->text(), "t2");
}

// A page that got no reply must not move pageIndex on, or the next pull would skip its records.
TEST_F(YunCoinTest, AFullPageLoadsMoreAndAPullUpWithoutReplyAsksTheSamePageAgain) {
  bool failNext = false;
  // The handler captures failNext by reference, so flipping the flag changes later replies without
  // a new override.
  f.override(operation::coinRecords, [&](const sim::Call& call, sim::State&) {
    if (failNext) return sim::Answer::none();
    int number = std::stoi(call.param("pageNumber"));
    return sim::Answer::ok(number == 1 ? scoreRecords(1, 10) : scoreRecords(11, 4));
  });
  open();
  // The counter runs on across tests, so the check at the end uses the difference from this
  // reading, taken once the first ten rows are in.
  const int measured = ScoreRecordPages::measureCount();
  failNext = true;
  pullUp(table());
  // Lets the unanswered call run out before the next pull.
  h().advance(11);
  EXPECT_EQ(screen->records.pages.pageIndex(), 1);
  EXPECT_EQ(table().numberOfRowsInSection(0), 10);

  failNext = false;
  pullUp(table());
  // The first 2 is the pull that got no reply; pageIndex stayed at 1, so the next pull asks for 1
  // + 1 = 2 again.
  EXPECT_EQ(askedPages(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(screen->records.pages.pageIndex(), 2);
  EXPECT_EQ(table().numberOfRowsInSection(0), 14);
  // Reloading measured only the four new records.
  EXPECT_EQ(ScoreRecordPages::measureCount() - measured, 4);
}

// One outcome of the first request, with the no-data text and the pageIndex it should leave
// behind.
struct CoinPageCase {
  const char* name;
  sim::Answer answer;
  const char* noData;
  int pageIndex;
};

class YunCoinPageTest : public YunCoinTest, public ::testing::WithParamInterface<CoinPageCase> {};

TEST_P(YunCoinPageTest, AFirstPageThatBringsNothingShowsTheNoDataRow) {
  // Registered under the name the pages use for their network image, and before open(), so it
  // exists when the no-reply row is built.
  ui::Image::registerNamed("err_net.png", {80, 80});
  f.override(operation::coinRecords, GetParam().answer);
  open();
  // Needed for the no-reply case, which settles after the wait has run out; the answered cases go
  // through the same step.
  h().advance(11);
  EXPECT_EQ(noDataText(), GetParam().noData);
  EXPECT_EQ(screen->records.pages.pageIndex(), GetParam().pageIndex);
  // Checks the branch of height() for an empty list, where the single row is as high as the list
  // itself.
  EXPECT_EQ(table().rectForRowAtIndexPath({0, 0}).height(), list().bounds().height());
}

// An empty success counts as a loaded page, so pageIndex is 1, while a refusal and a missing reply
// leave it at 0. The refusal shows the same text as an empty list, not the server's message.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, YunCoinPageTest,
    ::testing::Values(CoinPageCase{"NoReply", sim::Answer::none(), "网络好像很忙哦，试试下拉刷新把~", 0},
                      CoinPageCase{"Empty", sim::Answer::ok(Json::array()), "没有积分信息", 1},
                      CoinPageCase{"Refused", sim::Answer::refuse("查询失败"), "没有积分信息", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YunCoinTest, TheRulesLinkWaitsForTheSummaryThenOpensTheAbsolutePage) {
  // The delay of 3 leaves a stretch in which the page is open but ruleUrl is still empty, which is
  // when the first tap lands.
  f.override(operation::coinTotal,
             sim::Answer::ok(Json{{"totalScore", "88"}, {"ruleUrl", sim::kDemoCoinRulePagePath}}).after(3));
  open();
  ASSERT_TRUE(h().tap(screen->headView->ruleButton));
  EXPECT_EQ(lastToast(*screen), "未获取规则连接");
  // The early tap must push nothing, so the coin page is still on top.
  EXPECT_EQ(nav->topViewController(), screen);

  h().advance(3);
  EXPECT_EQ(screen->headView->counts->text(), "88");
  ASSERT_TRUE(h().tap(screen->headView->ruleButton));
  h().advance(1);
  auto page = std::dynamic_pointer_cast<AdvWebViewController>(nav->topViewController());
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->hidesBottomBarWhenPushed);
  // The simulated server sends a bare path; the pushed page must hold it with the API base in
  // front.
  EXPECT_EQ(page->searchUrl, platform::Config::current().apiBase + sim::kDemoCoinRulePagePath);
}

// Takes the two early returns of loadYunCardAndRuleUrlData() in turn. The head's "0" is the text
// set by build(), so finding it afterwards shows that neither reply reached the label.
TEST_F(YunCoinTest, ASummaryWithoutReplyOrRefusedToastsAndKeepsTheHead) {
  f.override(operation::coinTotal, sim::Answer::none());
  open();
  h().advance(11);
  EXPECT_EQ(lastToast(*screen), "网络繁忙，请稍后重试");
  EXPECT_EQ(screen->headView->counts->text(), "0");

  f.override(operation::coinTotal, sim::Answer::refuse("会员不存在"));
  // Called directly because opening the page asks for the total once, and the new override needs a
  // second request to answer.
  screen->requestYunBi();
  h().advance(1);
  EXPECT_EQ(lastToast(*screen), "会员不存在");
  EXPECT_EQ(screen->headView->counts->text(), "0");
}

}  // namespace
}  // namespace nuvrel
