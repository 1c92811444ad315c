/*
 * Drives the topic list on a simulated screen and checks paging, row layout, empty and failed
 * replies, likes, and the way to a topic's page and back. The fixture's open() shows the screen
 * inside a navigation stack and lets the first page arrive. Tests that need other data therefore
 * override the answer for the operation first, and then read the recorded calls, the rows in pages
 * and the laid-out cells. Time moves only through advance(), which is how the tests place a tap or
 * a closed page between a request and its late answer.
 */
#include "board/topic_list_view_controller.h"

#include "board/board_notifications.h"
#include "board/topic/comment_list_view_controller.h"
#include "board/topic_list_cell.h"
#include "core/net/operations.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Builds one topic as the service would send it, with counts and like state as text. By default it
// is not liked and has 12 likes, the numbers the like test counts from.
Json topicWithPictures(const std::string& id, int pictures, const std::string& liked = "0",
                       const std::string& likes = "12") {
  Json list = Json::array();
  for (int n = 0; n < pictures; ++n) list.push_back({{"iconUrl", "/upload/t/" + id + "-" + std::to_string(n) + ".png"}});
  return {{"themeId", id},          {"themeTitle", "话题" + id}, {"themeCommentTotal", "3"},
          {"themeIsPraise", liked}, {"themePicList", list},        {"themePraiseTotal", likes}};
}

// Looks at the direct subviews of the content view only, and gives null when none carries the
// identifier.
std::shared_ptr<ui::View> partOf(TopicListCell& cell, const std::string& identifier) {
  for (const auto& view : cell.contentView()->subviews()) {
    if (view->accessibilityIdentifier() == identifier) return view;
  }
  return nullptr;
}

class TopicListTest : public sim::ScreenTest {
 protected:
  // The first page is requested while the screen is being shown, so an answer override meant for
  // it must be set before this call. The one second at the end lets the reply arrive.
  void open() {
    f.useAssetImages();
    f.useWebPages();
    f.loginDemoMember();
    screen = std::make_shared<TopicListViewController>();
    f.showStack(screen);
    h().advance(1);
  }
  ui::TableView& table() { return *screen->tableView->myTableView(); }
  std::shared_ptr<TopicListCell> row(int index) { return laidOutRow<TopicListCell>(table(), index); }
  std::shared_ptr<TopicListViewController> screen;
};

TEST_F(TopicListTest, OpensWithTheFirstPageAndLoadsTheNextFromThePageNumber) {
  open();
  EXPECT_EQ(screen->title(), "社区聊");
  auto calls = f.calls(operation::topicList);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("pageSize"), "10");
  EXPECT_EQ(calls[0].param("pageNumber"), "1");
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_EQ(screen->pages.rows().size(), 10u);
  // A full first page moves the next page from 1 to 2.
  EXPECT_EQ(screen->pageNumber(), 2);
  ASSERT_TRUE(row(0));
  EXPECT_EQ(row(0)->topicTitleLabel.lock()->text(), "小区春节联欢会报名开始啦，欢迎各位邻居踊跃参加！");
  EXPECT_EQ(row(0)->likeCountLabel.lock()->text(), "12");
  EXPECT_EQ(row(0)->commentCountLabel.lock()->text(), "12");
  EXPECT_TRUE(f.shot("board-topic-list.png"));

  pullUp(table());
  calls = f.calls(operation::topicList);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].param("pageNumber"), "2");
  // The second page is a short one: 10 rows and 3 more make 13, and the page number still moves on
  // to 3.
  EXPECT_EQ(screen->pages.rows().size(), 13u);
  EXPECT_EQ(screen->pageNumber(), 3);
  // A page past the end adds nothing and keeps the page number.
  pullUp(table());
  EXPECT_EQ(f.calls(operation::topicList).back().param("pageNumber"), "3");
  EXPECT_EQ(screen->pages.rows().size(), 13u);
  EXPECT_EQ(screen->pageNumber(), 3);
}

TEST_F(TopicListTest, TheLastRowAndThePullUpFooterStayAboveTheTabBar) {
  open();
  h().window()->layoutIfNeeded();
  // The list runs down to the screen's bottom edge; the shell's tab bar
  // covers its last 49 points.
  const double tabBarTop = h().window()->bounds().height() - 49;
  // Scrolled as far down as the content inset allows, which is the position where the last row
  // could end up under the bar.
  table().setContentOffset({0, table().maximumContentOffset().y});
  h().window()->layoutIfNeeded();
  // Index 9 is the last row, as only the first page of ten is loaded.
  auto last = row(9);
  ASSERT_TRUE(last);
  EXPECT_LE(ui::Harness::frameInWindow(*last).maxY(), tabBarTop);

  // Pulls past the end to start the footer. It is measured before time advances, because it has to
  // be seen while the second page is still loading.
  ui::testing::pull(table(), -80);
  h().window()->layoutIfNeeded();
  auto footer = screen->tableView->footer();
  ASSERT_TRUE(footer);
  ASSERT_TRUE(footer->isRefreshing());
  const ui::Rect shown = ui::Harness::frameInWindow(*footer);
  EXPECT_GT(shown.height(), 0);
  EXPECT_LE(shown.maxY(), tabBarTop);
  h().advance(1);
  EXPECT_EQ(screen->pages.rows().size(), 13u);
}

TEST_F(TopicListTest, PicturesStandThreeToALineAndTheAreaFitsTheFiveShown) {
  f.override(operation::topicList, sim::Answer::ok(Json::array({topicWithPictures("1", 0), topicWithPictures("2", 1),
                                                                 topicWithPictures("3", 4), topicWithPictures("4", 6),
                                                                 topicWithPictures("5", 7)})));
  open();
  const double s = TopicListCell::pictureSide(375);
  // Three pictures of 109 and two gaps of 4 take 335 of the 375 points, which leaves 40 for the
  // margins.
  ASSERT_EQ(s, 109);
  // What one row should show: its index in the overridden list, the number of pictures in it and
  // the height of the picture area.
  struct Case {
    int row;
    size_t shown;
    double height;
  };
  // One picture needs one line, 109 high. Four need two lines, 2 * (109 + 4) - 4 = 222, the last
  // gap being taken off. Topics with six and seven pictures are cut to five and need the same 222.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, s}, Case{2, 4, 2 * (s + 4) - 4}, Case{3, 5, 2 * (s + 4) - 4},
                        Case{4, 5, 2 * (s + 4) - 4}}) {
    SCOPED_TRACE(c.row);
    // The rows together may be taller than the screen, so the row is scrolled into view before its
    // cell is asked for.
    table().scrollToRowAtIndexPath({0, c.row}, ui::TableViewScrollPosition::Top, false);
    auto cell = row(c.row);
    ASSERT_TRUE(cell);
    auto icons = cell->topicIconsView.lock();
    ASSERT_EQ(icons->subviews().size(), c.shown);
    EXPECT_EQ(cell->topicIconsViewHeightConstraint.lock()->constant(), c.height);
    EXPECT_EQ(icons->frame().height(), c.height);
    EXPECT_EQ(cell->topicTitleLabelWidthConstraint.lock()->constant(), 375 - 38);
    for (size_t i = 0; i < c.shown; ++i) {
      const ui::Rect frame = icons->subviews()[i]->frame();
      EXPECT_EQ(frame.x(), (i % 3) * (s + 4));
      EXPECT_EQ(frame.y(), (i / 3) * (s + 4));
      EXPECT_EQ(frame.width(), s);
      EXPECT_EQ(frame.height(), s);
    }
  }
  // A row as high as the pictures it shows, measured once per topic.
  auto first = screen->pages.rowAt(0);
  auto withFour = screen->pages.rowAt(2);
  ASSERT_TRUE(first && withFour);
  EXPECT_GT((*first)->cellHeight, 0);
  // Both topics have titles of the same length, so the heights differ only by the picture area and
  // the 10 points that come with it: 222 + 10 = 232.
  EXPECT_DOUBLE_EQ((*withFour)->cellHeight - (*first)->cellHeight, 2 * (s + 4) - 4 + 10);
}

TEST_F(TopicListTest, AnEmptyFirstPageAsksForPageOneAgainAndARefusalChangesNothingMore) {
  f.override(operation::topicList, sim::Answer::ok(Json::array()));
  open();
  EXPECT_EQ(noDataRowText(table()), "还没有话题哦");
  EXPECT_EQ(screen->pageNumber(), 1);
  pullUp(table());
  // The list still holds no rows, so the pull-up asks for page 1 and not for page 2.
  EXPECT_EQ(f.calls(operation::topicList).back().param("pageNumber"), "1");
  EXPECT_EQ(screen->pageNumber(), 1);

  // A refusal empties the list on a refresh; the row keeps its last text.
  f.override(operation::topicList, sim::Answer::ok(Json::array({topicWithPictures("1", 0)})));
  pullDown(table());
  // One row is put in the list first, so that the emptying by the refusal can be seen.
  ASSERT_EQ(screen->pages.rows().size(), 1u);
  EXPECT_EQ(screen->pageNumber(), 2);
  f.override(operation::topicList, sim::Answer::refuse("系统繁忙"));
  pullDown(table());
  EXPECT_TRUE(screen->pages.rows().empty());
  EXPECT_EQ(screen->pageNumber(), 1);
  EXPECT_EQ(noDataRowText(table()), "还没有话题哦");
}

TEST_F(TopicListTest, OddDataNeverBreaksTheList) {
  // Data that is no list holds no topics; odd entries make empty rows.
  f.override(operation::topicList, sim::Answer::ok(Json{{"themeId", "1"}}));
  open();
  EXPECT_TRUE(screen->pages.rows().empty());
  EXPECT_EQ(screen->pageNumber(), 1);
  // A string, a number and a topic whose picture list is a string: each entry still takes up a
  // row, and none of them shows a picture.
  f.override(operation::topicList,
             sim::Answer::ok(Json::array({"oops", 5, Json{{"themeId", "9"}, {"themePicList", "none"}}})));
  pullDown(table());
  ASSERT_EQ(screen->pages.rows().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    table().scrollToRowAtIndexPath({0, i}, ui::TableViewScrollPosition::Top, false);
    auto cell = row(i);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->topicIconsView.lock()->subviews().empty());
  }
}

TEST(TopicListNoReplyTest, NoReplyAndNothingStoredShowsTheNetworkRow) {
  sim::ScreenFixture f;
  f.loginDemoMember();
  f.override(operation::topicList, sim::Answer::none());
  auto screen = std::make_shared<TopicListViewController>();
  f.showStack(screen);
  // Nothing answers here, so the wait is 11 seconds instead of the usual one, to let the request
  // run out.
  f.harness().advance(11);
  EXPECT_EQ(noDataRowText(*screen->tableView->myTableView()), "网络好像很忙哦，试试下拉刷新把~");
  EXPECT_EQ(screen->pageNumber(), 1);
  // The HUD went with the reply.
  EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
}

TEST_F(TopicListTest, ARefreshWithoutAReplyEmptiesTheListAndStartsAgainAtPageOne) {
  open();
  pullUp(table());
  ASSERT_EQ(screen->pages.rows().size(), 13u);
  // Starting from page 3 makes a page number left over from before the failed refresh show up in
  // the checks below.
  ASSERT_EQ(screen->pageNumber(), 3);
  // A body that does not decipher is no reply, and the stored page does not
  // stand in for it.
  f.override(operation::topicList, sim::Answer::raw(200, "not a reply"));
  pullDown(table());
  EXPECT_TRUE(screen->pages.rows().empty());
  EXPECT_EQ(noDataRowText(table()), "网络好像很忙哦，试试下拉刷新把~");
  EXPECT_EQ(screen->pageNumber(), 1);
  f.override(operation::topicList, sim::Answer::ok(Json::array({topicWithPictures("1", 0)})));
  pullUp(table());
  // The pull-up after the failure has to begin again at page 1; page 3 would leave a list without
  // its first twenty topics.
  EXPECT_EQ(f.calls(operation::topicList).back().param("pageNumber"), "1");
  EXPECT_EQ(screen->pages.rows().size(), 1u);
  EXPECT_EQ(screen->pageNumber(), 2);
}

TEST(TopicListNoReplyTest, AFailedExchangeShowsTheTopicsLastStoredForTheSamePage) {
  sim::ScreenFixture f;
  f.loginDemoMember();
  auto first = std::make_shared<TopicListViewController>();
  f.showStack(first);
  f.harness().advance(1);
  ASSERT_EQ(first->pages.rows().size(), 10u);

  // The override comes after the first screen has loaded page 1, so there is a stored page for the
  // second screen to fall back on.
  f.override(operation::topicList, sim::Answer::none());
  auto again = std::make_shared<TopicListViewController>();
  f.showStack(again);
  f.harness().advance(11);
  EXPECT_EQ(again->pages.rows().size(), 10u);
  // The stored page counts as page 1 taken, so the next one is 2 just as after a live reply.
  EXPECT_EQ(again->pageNumber(), 2);
}

TEST_F(TopicListTest, ALikeCountsOnceAndOnlyWhenAccepted) {
  f.override(operation::topicList,
             sim::Answer::ok(Json::array({topicWithPictures("1", 0), topicWithPictures("2", 0, "1", "30")})));
  open();
  auto cell = row(0);
  ASSERT_TRUE(cell);

  // Refused: the row keeps its count and look.
  f.override(operation::topicLike, sim::Answer::refuse("稍后再试"));
  cell->onLikeButtonTapped();
  h().advance(1);
  EXPECT_EQ(cell->likeCountLabel.lock()->text(), "12");
  EXPECT_NE(cell->likeCountLabel.lock()->textColor(), kLikedColor);

  // Accepted, answered late: a second tap meanwhile sends nothing.
  f.override(operation::topicLike, sim::Answer::ok().after(2));
  // Counted after the refused like, so the checks below see only the calls made from here on.
  const size_t before = f.calls(operation::topicLike).size();
  ASSERT_TRUE(h().tap(partOf(*cell, "topicLikeButton")));
  // Half a second into the two-second answer the like is still pending when the second tap comes.
  h().advance(0.5);
  cell->onLikeButtonTapped();
  h().advance(3);
  EXPECT_EQ(f.calls(operation::topicLike).size(), before + 1);
  EXPECT_EQ(f.calls(operation::topicLike).back().param("themeId"), "1");
  EXPECT_EQ(cell->likeCountLabel.lock()->text(), "13");
  EXPECT_EQ(cell->likeCountLabel.lock()->textColor(), kLikedColor);
  // The topic itself is changed along with the labels, so the row shows the like again when it is
  // filled from the same topic.
  EXPECT_EQ(cell->topicSummary->hasLike.text(), "1");

  // A liked topic sends nothing.
  cell->onLikeButtonTapped();
  // The second topic came from the service already liked, with \"themeIsPraise\" 1, so its first
  // tap must send nothing either.
  auto liked = row(1);
  liked->onLikeButtonTapped();
  h().advance(1);
  EXPECT_EQ(f.calls(operation::topicLike).size(), before + 1);
  EXPECT_EQ(liked->likeCountLabel.lock()->textColor(), kLikedColor);
}

TEST_F(TopicListTest, ARowOpensTheTopicAndItsCommentButtonOpensItReadyForAComment) {
  open();
  auto cell = row(1);
  ASSERT_TRUE(cell);
  // The title takes no touches: the row under it does.
  ASSERT_TRUE(h().tapAt(ui::Harness::frameInWindow(*cell->topicTitleLabel.lock()).center()));
  h().advance(1);
  auto page = std::dynamic_pointer_cast<CommentListViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->topicId, "5002");
  EXPECT_FALSE(page->beginComment);
  EXPECT_TRUE(page->hidesBottomBarWhenPushed);
  // Popped without animation, so the list is on top again and the same cell can be tapped for the
  // second half.
  f.stack()->popViewController(false);
  h().advance(1);

  ASSERT_TRUE(h().tap(partOf(*cell, "topicCommentButton")));
  // The cell only posts the topic's id; the list screen observes the notification and pushes the
  // page.
  auto posted = h().posted(kCommentButtonClickedNotification);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].infoText("topicId"), "5002");
  h().advance(1);
  page = std::dynamic_pointer_cast<CommentListViewController>(f.stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->topicId, "5002");
  EXPECT_TRUE(page->beginComment);
  ASSERT_TRUE(page->publishCommentView);
  // Ready for a comment means that the text field already has the focus.
  EXPECT_TRUE(page->publishCommentView->commentTextField.lock()->isFirstResponder());
}

TEST_F(TopicListTest, ACommentOrALikeOnTheTopicPageRefreshesTheList) {
  open();
  for (const char* name : {kTopicCommentAddedNotification, kLikeStateChangedNotification}) {
    SCOPED_TRACE(name);
    const size_t before = f.calls(operation::topicList).size();
    // Posted without any info, as the refresh reads nothing from the notification.
    platform::NotificationCenter::defaultCenter().post(name);
    h().advance(1);
    ASSERT_EQ(f.calls(operation::topicList).size(), before + 1);
    EXPECT_EQ(f.calls(operation::topicList).back().param("pageNumber"), "1");
    // Still 10 and not 20, since a refresh replaces the rows instead of adding to them.
    EXPECT_EQ(screen->pages.rows().size(), 10u);
  }
}

TEST_F(TopicListTest, ACommentAcceptedAfterItsPageClosedStillRefreshesTheList) {
  open();
  ASSERT_TRUE(h().tap(partOf(*row(0), "topicCommentButton")));
  h().advance(1);
  // Only a weak pointer leaves the block below; a strong one kept by the test would hold the page
  // alive and void the check that it is gone.
  std::weak_ptr<CommentListViewController> weakPage;
  {
    auto page = std::dynamic_pointer_cast<CommentListViewController>(f.stack()->topViewController());
    ASSERT_TRUE(page && page->publishCommentView);
    weakPage = page;
    // The answer takes two seconds, which leaves time to close the page while the comment is on
    // its way.
    f.override(operation::topicComment, sim::Answer::ok().after(2));
    page->publishCommentView->commentTextField.lock()->setText("楼主辛苦了");
    ASSERT_TRUE(h().tap(page->publishCommentView->commentButton.lock()));
  }
  f.stack()->popViewController(false);
  h().advance(0.5);
  // The page must be gone before the answer comes, or the refresh could still be owed to the
  // living page.
  ASSERT_TRUE(weakPage.expired());
  // Taken after the page has closed, so a list request made by the closing itself would not be
  // counted as the refresh.
  const size_t before = f.calls(operation::topicList).size();
  h().advance(3);
  EXPECT_EQ(f.calls(operation::topicComment).size(), 1u);
  EXPECT_EQ(h().posted(kTopicCommentAddedNotification).size(), 1u);
  ASSERT_EQ(f.calls(operation::topicList).size(), before + 1);
  EXPECT_EQ(f.calls(operation::topicList).back().param("pageNumber"), "1");
}

}  // namespace
}  // namespace nuvrel
