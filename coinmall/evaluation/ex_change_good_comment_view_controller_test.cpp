/*
 * Drives the comment list against a simulated backend: paging, refusals, the empty list, row
 * layout, reporting and the way in from the good's detail. Tests that need comments of their own
 * set the canned pages before opening the screen, because opening sends the first request at once.
 * The checks then compare the controller's frames, the laid-out rows and the recorded calls.
 */
#include "coinmall/evaluation/ex_change_good_comment_view_controller.h"

#include "coinmall/detail/cloud_coin_good_detail_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// `count` comments numbered from `first`, with the given stars.
Json cannedComments(int first, int count, const char* star = "4") {
  Json list = Json::array();
  // Ids run from first to first + count - 1: (21, 3) gives 21, 22 and 23, so the last id in the
  // list tells which page was added last.
  for (int i = first; i < first + count; ++i) {
    list.push_back({{"commentId", std::to_string(i)},
                    {"nickName", "邻居" + std::to_string(i)},
                    {"headImageUrl", "/upload/heads/c" + std::to_string(i) + ".png"},
                    {"commentDate", "2026-11-20"},
                    {"commentContent", "评价内容" + std::to_string(i)},
                    {"commentStar", star}});
  }
  return list;
}

class CommentListTest : public sim::ScreenTest {
 protected:
  // The member has to be logged in, as the request for comments carries the member id.
  CommentListTest() { f.loginDemoMember(); }

  // Answers page n with pages[n-1] (an empty list past the end).
  void servePages(std::vector<Json> pages) {
    // The pages are copied into the handler because it answers long after servePages has returned.
    // Numbers start at 1: with three pages, 3 gives pages[2] and 4 an empty list. A later call
    // replaces the former answers, a refusal included.
    f.override(operation::exchangeComments, [pages](const sim::Call& call, sim::State&) {
      const size_t n = static_cast<size_t>(std::stoi(call.param("pageNumber")));
      return sim::Answer::ok(n >= 1 && n <= pages.size() ? pages[n - 1] : Json::array());
    });
  }
  void open(const std::string& good = "6011") {
    list = std::make_shared<ExChangeGoodCommentViewController>();
    // Set before the push, since loading the view already asks for page 1 of this good.
    list->exSampleId = good;
    list->hidesBottomBarWhenPushed = true;
    push(list, 1);
  }
  void loadMore() {
    // Starts the footer as a pull would, then lets simulated time pass so that the answer is in
    // before the caller checks.
    list->footer->beginRefreshing();
    f.harness().advance(0.3);
  }
  bool notices(const std::string& text) {
    // Waits instead of looking once, so a notice that comes up a little later still counts.
    return f.harness().waitUntil([&] { return f.shows(text); }, 1);
  }
  bool footerShown() { return !list->footer->isHidden(); }
  // The page numbers in the order they were asked; a number that appears twice is a page that was
  // tried again.
  std::vector<std::string> pagesAsked() {
    std::vector<std::string> pages;
    for (const auto& call : f.calls(operation::exchangeComments)) pages.push_back(call.param("pageNumber"));
    return pages;
  }

  std::shared_ptr<ExChangeGoodCommentViewController> list;
};

TEST_F(CommentListTest, RefreshesAtOnceAndShowsTheFooterOnlyForFullPages) {
  struct Case {
    int firstPage;
    bool footer;
  };
  // Ten is exactly kPageSize, so more may follow; seven is a short page and must leave the footer
  // hidden.
  for (const Case& c : {Case{10, true}, Case{7, false}}) {
    SCOPED_TRACE(c.firstPage);
    servePages({cannedComments(1, c.firstPage)});
    open();
    auto call = f.lastCall();
    ASSERT_TRUE(call);
    // Compares the whole set, so a missing or an extra parameter fails too. Page size and number
    // travel as text.
    EXPECT_EQ(call->params, (Json{{"memberId", sim::kDemoMemberId}, {"exSampleId", "6011"},
                                  {"pageSize", "10"}, {"pageNumber", "1"}}));
    EXPECT_EQ(list->exGoodCommentFrames().size(), static_cast<size_t>(c.firstPage));
    EXPECT_EQ(footerShown(), c.footer);
  }
  // A full page, then an empty one: the footer goes.
  loadMore();
  EXPECT_EQ(pagesAsked().back(), "2");
  EXPECT_FALSE(footerShown());
}

TEST_F(CommentListTest, NextPagesAppendAndAFailedOneIsAskedAgain) {
  servePages({cannedComments(1, 10), cannedComments(11, 10), cannedComments(21, 3)});
  open();
  loadMore();
  EXPECT_EQ(list->exGoodCommentFrames().size(), 20u);
  EXPECT_TRUE(footerShown());

  // Page 3 is refused here. The 20 rows must stay, and the next pull has to ask for 3 again and
  // not for 4.
  f.override(operation::exchangeComments, sim::Answer::refuse("服务器忙"));
  loadMore();
  EXPECT_TRUE(notices("服务器忙"));
  EXPECT_EQ(list->exGoodCommentFrames().size(), 20u);
  servePages({cannedComments(1, 10), cannedComments(11, 10), cannedComments(21, 3)});
  loadMore();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3", "3"}));
  // The retried page adds its three comments once: 20 + 3 = 23.
  ASSERT_EQ(list->exGoodCommentFrames().size(), 23u);
  EXPECT_EQ(list->exGoodCommentFrames().back()->goodsComment->commentId.text(), "23");
  // The footer follows the count before the page; the empty page after ends it.
  EXPECT_TRUE(footerShown());
  loadMore();
  EXPECT_EQ(pagesAsked().back(), "4");
  EXPECT_FALSE(footerShown());
}

TEST_F(CommentListTest, RefusedRefreshKeepsTheComments) {
  servePages({cannedComments(1, 4)});
  open();
  f.override(operation::exchangeComments, sim::Answer::refuse("服务器忙"));
  list->header->beginRefreshing();
  f.harness().advance(0.3);
  EXPECT_TRUE(notices("服务器忙"));
  EXPECT_EQ(list->exGoodCommentFrames().size(), 4u);
  // The refusal has to end the pull as well, or the header would go on spinning.
  EXPECT_FALSE(list->header->isRefreshing());
}

TEST_F(CommentListTest, NoCommentsShowOneScreenHighRowAndNoFooter) {
  // No pages are served here: the simulated backend itself has no comments for this good.
  open("6002");
  auto table = list->tableView();
  // The no-data row counts as a row, so the table reports 1 although there is no comment.
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  EXPECT_EQ(noDataRowText(*table), ExChangeGoodCommentViewController::kNoComment);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 667);
  EXPECT_FALSE(laidOutRow<NoDataCell>(*table, 0)->isUserInteractionEnabled());
  EXPECT_EQ(laidOutRow<NoDataCell>(*table, 0)->noDataIconImage(), "noDataCellImage.png");
  EXPECT_FALSE(footerShown());
}

TEST_F(CommentListTest, RowsShowStarsAndGrowWithTheirText) {
  Json comments = cannedComments(1, 3);
  comments[0]["commentStar"] = "3";
  comments[1]["commentStar"] = "0";
  std::string longText;
  // 60 full-width characters at 13 points run to about 780, too wide for one line, while the
  // canned texts are short enough to fit on one.
  for (int i = 0; i < 60; ++i) longText += "好";
  comments[2]["commentContent"] = longText;
  servePages({comments});
  open();
  auto table = list->tableView();
  auto first = laidOutRow<GoodCommentCell>(*table, 0);
  auto second = laidOutRow<GoodCommentCell>(*table, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->starView.lock()->shownStars(), 3);
  // A comment with 0 stars still shows one.
  EXPECT_EQ(second->starView.lock()->shownStars(), 1);
  EXPECT_FALSE(first->starView.lock()->isUserInteractionEnabled());
  const double shortRow = table->rectForRowAtIndexPath({0, 0}).height();
  const double longRow = table->rectForRowAtIndexPath({0, 2}).height();
  // 83 is the fixed part of the row height, so a row with text must be higher.
  EXPECT_GT(shortRow, 83);
  EXPECT_GT(longRow, shortRow + 13);
  // The point left over is the grey divider under the card.
  EXPECT_EQ(first->card.lock()->frame().height(), shortRow - 1);
}

TEST_F(CommentListTest, ReportFromARow) {
  servePages({cannedComments(1, 2)});
  open();
  // The second row is used on purpose: a cell that reported the first comment would send id 1 and
  // fail the last check.
  auto row = laidOutRow<GoodCommentCell>(*list->tableView(), 1);
  ASSERT_TRUE(row);
  // The reporting itself is the good detail's (offline, refusal); the row
  // reports its own comment.
  row->reportBtn.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(f.harness().pickAlertAction("举报"));
  EXPECT_TRUE(f.harness().waitUntil([&] { return f.shows("举报成功"); }, 5));
  auto reports = f.calls(operation::exchangeReportComment);
  // One tap and one choice must send exactly one report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].param("commentId"), "2");
}

TEST_F(CommentListTest, TheGoodDetailOpensItsComments) {
  f.useAssetImages();
  f.showStack(std::make_shared<sim::RootScreen>());
  auto detail = std::make_shared<CloudCoinGoodDetailController>();
  auto good = std::make_shared<ExSample>();
  good->exSampleId = platform::Value("6011");
  detail->setSample(good);
  f.stack()->pushViewController(detail, false);
  f.harness().advance(1);
  f.harness().tap(detail->goodCommentView.lock()->moreCommentBtn.lock());
  f.harness().advance(1);
  // The detail creates the list itself, so it is taken from the top of the stack to check the id
  // it was given and that its first page has loaded.
  auto opened = std::dynamic_pointer_cast<ExChangeGoodCommentViewController>(f.stack()->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->exSampleId, "6011");
  EXPECT_TRUE(opened->hidesBottomBarWhenPushed);
  EXPECT_EQ(opened->exGoodCommentFrames().size(), 10u);
  EXPECT_TRUE(f.shows(ExChangeGoodCommentViewController::kTitle));
  EXPECT_TRUE(f.shows("返回"));
  EXPECT_TRUE(f.shot("good-comment-list.png"));
}

}  // namespace
}  // namespace nuvrel
