/*
 * Drives the topic page through simulated requests, touches and time, and checks both what it
 * sends and what it shows. A typical test sets its answers with `override`, opens the page,
 * advances the clock so that replies and animations happen, then reads recorded calls, toasts or
 * view frames. Answers have to be set before the step that sends the request. The expected frames
 * rest on a screen of 375 by 667 with 64 taken by the bars at the top.
 */
#include "board/topic/comment_list_view_controller.h"

#include "board/board_notifications.h"
#include "board/topic/comment_list_cell.h"
#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "platform/kits/recording_kits.h"
#include "platform/store/device_profile.h"
#include "platform/ui/feedback/grid_menu.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include "testing/platform/png_test_support.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace nuvrel {
namespace {

using platform::Json;

// Builds a topic detail with 12 likes, not yet liked by the member. The default empty share
// address also means that the page gets no share button.
Json detailWithPictures(Json pictures, const std::string& shareUrl = "") {
  return {{"themeTitle", "小区春节联欢会"}, {"themeContent", "欢迎报名"},    {"themeDate", "2026-12-16"},
          {"themePicList", std::move(pictures)}, {"themeCommentTotal", "2"}, {"themeIsPraise", "0"},
          {"themePraiseTotal", "12"}, {"shareUrl", shareUrl},           {"shareTitle", "联欢会"}};
}

class TopicPageTest : public sim::ScreenTest {
 protected:
  // The id and the focus flag are set before the page is shown, because loading the view already
  // sends the requests. `wait` is simulated seconds: the default of 1 lets the replies in, and a
  // test with a slow answer can look at the page before it arrives.
  void open(const std::string& topicId = "5001", bool beginComment = false, double wait = 1) {
    f.useAssetImages();
    f.loginDemoMember();
    page = std::make_shared<CommentListViewController>();
    page->topicId = topicId;
    page->beginComment = beginComment;
    f.showStack(page);
    h().advance(wait);
  }
  ui::TableView& table() { return *page->tableView->myTableView(); }
  // Valid only once the first comment reply has created the bar.
  std::shared_ptr<ui::TextField> field() { return page->publishCommentView->commentTextField.lock(); }
  // Types `text` into the comment field and taps send.
  void send(const std::string& text) {
    field()->setText(text);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(h().tap(page->publishCommentView->commentButton.lock()));
  }
  std::shared_ptr<ui::View> headerPart(const std::string& identifier) {
    return h().findIdentifier(identifier);
  }
  std::shared_ptr<CommentListViewController> page;
};

TEST_F(TopicPageTest, ShowsTheTopicOverItsCommentsWithTheBarAtTheFoot) {
  f.useWebPages();
  open();
  EXPECT_EQ(page->title(), "社区聊详情");
  ASSERT_EQ(f.calls(operation::topicDetail).size(), 1u);
  EXPECT_EQ(f.calls(operation::topicDetail)[0].param("themeId"), "5001");
  auto comments = f.calls(operation::topicComments);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].param("themeId"), "5001");
  EXPECT_EQ(comments[0].param("pageNumber"), "1");
  // One full page: the ten rows checked further down are the whole of this request.
  EXPECT_EQ(comments[0].param("pageSize"), "10");
  EXPECT_EQ(table().tableHeaderView(), page->headerView);
  EXPECT_EQ(page->headerView->frame().width(), 375);
  EXPECT_EQ(page->headerView->frame().height(), page->headerView->fittingHeight(375));
  EXPECT_EQ(page->headerView->commentCountLabel.lock()->text(), "全部评论 12");
  EXPECT_EQ(page->headerView->likeCountLabel.lock()->text(), "赞 12");
  // 113 is 64 for the top bars plus 49 for the comment bar, so the list ends at 554, where the bar
  // begins.
  EXPECT_EQ(page->tableView->frame(), (ui::Rect{0, 0, 375, 667 - 113}));
  ASSERT_TRUE(page->publishCommentView);
  EXPECT_EQ(page->publishCommentView->frame(), (ui::Rect{0, 667 - 113, 375, 49}));
  EXPECT_EQ(page->publishCommentView->commentButton.lock()->layer().cornerRadius, 5);
  EXPECT_FALSE(field()->isFirstResponder());
  EXPECT_EQ(page->pages.rows().size(), 10u);
  h().advance(1);
  EXPECT_TRUE(f.shot("board-topic-page.png"));
  // The header can push the comments out of view, so the first row is scrolled up before it is
  // examined and pictured.
  table().scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
  auto row = laidOutRow<CommentListCell>(table(), 0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->headImageView.lock()->layer().cornerRadius, 19);
  // The text starts at 57 and stops 19 short of the right edge: 375 - 57 - 19 = 299.
  EXPECT_EQ(row->commentContentWidthConstraint.lock()->constant(), 375 - 57 - 19);
  EXPECT_TRUE(f.shot("board-topic-page-comments.png"));
}

TEST_F(TopicPageTest, PicturesTakeTheScreenWidthAtTheirRatioOrTwoHundredWhenUnknown) {
  struct Case {
    const char* name;
    Json pictures;
    double areaHeight;
    double firstHeight;
  };
  // Heights follow from the width of 375. A 640 by 320 picture gives 187.5, cut to 187; 6000 by
  // 4000 gives 250. A missing, zero or negative side falls back to 200, so two such pictures with
  // a gap of 13 fill 200 + 13 + 200 = 413. Sides come both as numbers and as strings, and both
  // have to be read.
  const Case cases[] = {
      {"known size", Json::array({{{"iconUrl", "/upload/a.png"}, {"iconWidth", 640}, {"iconHeight", "320"}}}), 187, 187},
      {"two unknown", Json::array({{{"iconUrl", "/upload/b.png"}}, {{"iconUrl", "/upload/c.png"}, {"iconWidth", 0}}}),
       413, 200},
      {"none", Json::array(), 0, 0},
      {"negative side", Json::array({{{"iconUrl", "/upload/d.png"}, {"iconWidth", -640}, {"iconHeight", 320}}}), 200,
       200},
      // Past the largest picture decoded: scaled down with its ratio kept.
      {"past the limit", Json::array({{{"iconUrl", "/upload/e.png"}, {"iconWidth", "6000"}, {"iconHeight", 4000}}}),
       250, 250},
      // Sizes whose product with the width would pass 64 bits.
      {"huge sides", Json::array({{{"iconUrl", "/upload/f.png"}, {"iconWidth", "3000000000000000"},
                                   {"iconHeight", "30000000000000000"}}}),
       3746, 3746},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own fixture, so answers, recorded calls and pictures held in memory do
    // not carry over to the next.
    sim::ScreenFixture fixture;
    fixture.loginDemoMember();
    fixture.override(operation::topicDetail, sim::Answer::ok(detailWithPictures(c.pictures)));
    auto screen = std::make_shared<CommentListViewController>();
    screen->topicId = "5001";
    fixture.showStack(screen);
    fixture.harness().advance(1);
    auto header = screen->headerView;
    ASSERT_EQ(screen->tableView->myTableView()->tableHeaderView(), header);
    auto images = header->topicImagesView.lock();
    EXPECT_EQ(header->topicImagesViewHeightConstraint.lock()->constant(), c.areaHeight);
    ASSERT_EQ(images->subviews().size(), c.pictures.size());
    // With no pictures there is no first subview to look at.
    if (c.pictures.empty()) continue;
    EXPECT_EQ(images->subviews()[0]->frame(), (ui::Rect{0, 0, 375, c.firstHeight}));
    if (c.pictures.size() == 2) {
      // The second picture starts below the first and the gap: 200 + 13 = 213.
      EXPECT_EQ(images->subviews()[1]->frame(), (ui::Rect{0, 213, 375, 200}));
    }
  }
}

// The detail gives no size, so the first layout cannot know it. Once the square picture has been
// fetched, a second detail lays it out at 375 by 375 instead of at the fallback height of 200.
TEST_F(TopicPageTest, APictureSizeHeldInMemoryStandsInForAnUnknownOne) {
  f.useWebPages();
  f.override(operation::topicDetail, sim::Answer::ok(detailWithPictures(Json::array({{{"iconUrl", "/upload/d.png"}}}))));
  open();
  // The stand-in's square picture is in memory now: the next detail uses it.
  h().advance(1);
  page->refreshTopicDetail();
  h().advance(1);
  auto images = page->headerView->topicImagesView.lock();
  ASSERT_EQ(images->subviews().size(), 1u);
  EXPECT_EQ(images->subviews()[0]->frame().height(), 375);
}

// Covers two replies without data, a refusal and a plain success. Neither may set a header.
TEST_F(TopicPageTest, NoHeaderBeforeADetailWithDataAndTheSofaRowWithoutComments) {
  f.override(operation::topicDetail, sim::Answer::refuse("话题不存在"));
  open("5002");
  EXPECT_FALSE(table().tableHeaderView());
  EXPECT_EQ(noDataRowText(table()), "还没有人哦，快来抢沙发");
  // No rows are held, so the next load still asks for page 1.
  EXPECT_EQ(page->pageNumber(), 1);
  // The bar comes with the first comment reply, whatever it held.
  EXPECT_TRUE(page->publishCommentView);
  f.override(operation::topicDetail, sim::Answer::ok());
  page->refreshTopicDetail();
  h().advance(1);
  EXPECT_FALSE(table().tableHeaderView());
}

// The first comment has no address and the second a relative one. Neither picture has arrived at
// first, so both rows show the default head, and only the second may lead to a fetch.
TEST_F(TopicPageTest, AHeadWithoutAddressIsTheDefaultOneAndARelativeOneGetsTheApiBase) {
  const Json comments = Json::array({{{"nickName", "晴天"}, {"headUrl", ""}, {"content", "支持！"}},
                                     {{"nickName", "老王"}, {"headUrl", "/upload/head/9.png"}, {"content", "已报名"}}});
  f.override(operation::topicComments, sim::Answer::ok(comments));
  f.override(operation::topicDetail, sim::Answer::ok(detailWithPictures(Json::array())));
  open();
  table().scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
  const std::string defaultHead = ui::Image::named(CommentListCell::kDefaultHead)->name();
  const std::string address = GlobalUtils::addBaseUrl("/upload/head/9.png");
  // Guards the checks below: if the base added nothing, finding the address among the requests
  // would not show that it had been completed.
  ASSERT_NE(address, "/upload/head/9.png");
  for (int index : {0, 1}) {
    auto row = laidOutRow<CommentListCell>(table(), index);
    ASSERT_TRUE(row);
    auto head = row->headImageView.lock();
    ASSERT_TRUE(head && head->image());
    // Until its own picture comes, a fetched head shows the default one too.
    EXPECT_EQ(head->image()->name(), defaultHead);
  }
  // The head without an address is never fetched (not even as the bare base).
  const auto& asked = h().imageFetcher().requested();
  // Not pinned to one, since the row that measures heights is filled with the same comment and
  // asks for the head as well.
  EXPECT_GT(std::count(asked.begin(), asked.end(), address), 0);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), GlobalUtils::addBaseUrl("")), 0);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), ""), 0);
  // Only now does the second head have a picture of its own, so its name has to differ from the
  // default.
  ASSERT_TRUE(h().imageFetcher().deliver(address, ui::pngHeader(40, 40)));
  h().advance(0.5);
  EXPECT_NE(laidOutRow<CommentListCell>(table(), 1)->headImageView.lock()->image()->name(), defaultHead);
}

TEST_F(TopicPageTest, TheCommentButtonFocusesTheFieldEvenWhenTheCommentsComeLate) {
  // The comments take 3 seconds and the page is first checked after 1. It has appeared by then but
  // has no bar, so the wish to focus must be remembered until the reply creates it.
  f.override(operation::topicComments, sim::Answer::ok(Json::array()).after(3));
  open("5001", true, 1);
  EXPECT_FALSE(page->publishCommentView);
  h().advance(3);
  ASSERT_TRUE(page->publishCommentView);
  EXPECT_TRUE(field()->isFirstResponder());
  // The keyboard lifts the bar by its height; a tap on the list ends the editing.
  const double keyboard = ui::Keyboard::shared().height();
  ASSERT_GT(keyboard, 0);
  // The view is 64 shorter than the screen, which is the difference keyboardWillChangeFrame has to
  // allow for. Without it the lift checked next would be off by 64.
  EXPECT_EQ(page->view()->bounds().height(), 667 - 64);
  EXPECT_DOUBLE_EQ(page->publishCommentView->transform().ty, -keyboard);
  EXPECT_TRUE(f.shot("board-topic-page-typing.png"));
  h().tapAt({187, 300});
  EXPECT_FALSE(field()->isFirstResponder());
  h().advance(1);
  // The hidden keyboard's top is at the screen's foot, so the bar's shift returns to exactly 0.
  EXPECT_DOUBLE_EQ(page->publishCommentView->transform().ty, 0);
  // So does dragging the list.
  field()->becomeFirstResponder();
  ui::testing::drag(table(), 0, -120);
  EXPECT_FALSE(field()->isFirstResponder());
  // Return ends the editing and sends nothing.
  field()->becomeFirstResponder();
  field()->setText("你好");
  field()->tapReturnKey();
  EXPECT_FALSE(field()->isFirstResponder());
  EXPECT_TRUE(f.calls(operation::topicComment).empty());
}

// The limit counts UTF-16 units and must not split a character. An emoji takes two: after 299
// letters it would fill units 300 and 301, so it is dropped whole and 299 letters are sent; after
// 298 it ends exactly at 300 and stays.
TEST_F(TopicPageTest, ACommentIsTrimmedCutToThreeHundredUnitsAndSentWithTheCommunity) {
  open();
  struct Case {
    const char* name;
    std::string typed;
    std::string sent;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const Case cases[] = {
      {"trimmed", " \t 很期待\t ", "很期待"},
      {"301 units", std::string(301, 'a'), std::string(300, 'a')},
      {"an emoji across unit 300", std::string(299, 'b') + emoji + "c", std::string(299, 'b')},
      {"an emoji ending at 300", std::string(298, 'd') + emoji + "e", std::string(298, 'd') + emoji},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    send(c.typed);
    h().advance(1);
    // Earlier cases have sent comments too, so only the latest call belongs to this one.
    auto call = f.calls(operation::topicComment).back();
    EXPECT_EQ(call.param("content"), c.sent);
    EXPECT_EQ(call.param("themeId"), "5001");
    EXPECT_EQ(call.param("areaId"), "101");
    EXPECT_EQ(call.param("memberId"), "7");
    // Leaves time for this comment's toast and page refresh to pass before the next one is sent.
    h().advance(3);
  }
}

TEST_F(TopicPageTest, AnEmptyCommentSendsNothingAndAFailureKeepsTheText) {
  open();
  // Only spaces and tabs: trimming leaves nothing, so the user is asked for a comment and no
  // request goes out.
  send("  \t ");
  EXPECT_TRUE(f.shows("请先输入评论"));
  EXPECT_TRUE(f.shot("board-comment-bar-toast.png"));
  EXPECT_TRUE(f.calls(operation::topicComment).empty());
  h().advance(3);
  EXPECT_FALSE(f.shows("请先输入评论"));

  // A refusal comes at once; no reply ends with the 10-second timeout.
  for (auto [answer, wait] : {std::pair{sim::Answer::refuse("评论太频繁"), 0.5}, {sim::Answer::none(), 10.5}}) {
    f.override(operation::topicComment, answer);
    send("第一条评论");
    h().advance(wait);
    EXPECT_TRUE(h().findText("发表评论失败，请稍后重试！", true));
    EXPECT_EQ(field()->text(), "第一条评论");
    EXPECT_TRUE(h().posted(kTopicCommentAddedNotification).empty());
    h().advance(3);
  }
}

TEST_F(TopicPageTest, AnAcceptedCommentEmptiesTheFieldAndRefreshesThePage) {
  open();
  field()->becomeFirstResponder();
  // Scrolled away from the top on purpose, so that the final offset shows that the refresh moved
  // the list.
  table().setContentOffset({0, 300});
  const size_t details = f.calls(operation::topicDetail).size();
  // Two quick taps send one comment.
  f.override(operation::topicComment, [](const sim::Call&, sim::State&) { return sim::Answer::ok().after(1); });
  send("楼主辛苦了");
  ASSERT_TRUE(h().tap(page->publishCommentView->commentButton.lock()));
  h().advance(0.5);
  EXPECT_TRUE(f.shot("board-topic-page-sending.png"));
  h().advance(1);
  EXPECT_EQ(f.calls(operation::topicComment).size(), 1u);
  EXPECT_TRUE(f.shows("发表评论成功。"));
  EXPECT_EQ(field()->text(), "");
  EXPECT_FALSE(field()->isFirstResponder());
  EXPECT_EQ(h().posted(kTopicCommentAddedNotification).size(), 1u);
  h().advance(1);
  // Counted from before the comment, so exactly one more detail request belongs to the refresh.
  EXPECT_EQ(f.calls(operation::topicDetail).size(), details + 1);
  EXPECT_EQ(f.calls(operation::topicComments).back().param("pageNumber"), "1");
  // Page 1 has replaced the rows, so the next load continues with page 2.
  EXPECT_EQ(page->pageNumber(), 2);
  // The first comment stands at the top, under the head.
  EXPECT_EQ(table().contentOffset().y, page->headerView->frame().height());
}

// Goes through a refused like, an accepted one and two taps that must do nothing. The refusal
// leaves the count at 12 and tells nobody; the accepted like raises it to 13 and posts one
// notification.
TEST_F(TopicPageTest, ALikeInTheHeadCountsOnceAndTellsTheList) {
  f.override(operation::topicDetail, sim::Answer::ok(detailWithPictures(Json::array())));
  open();
  auto header = page->headerView;
  f.override(operation::topicLike, sim::Answer::refuse("稍后再试"));
  header->onLikeButtonTapped();
  h().advance(1);
  EXPECT_EQ(header->likeCountLabel.lock()->text(), "赞 12");
  EXPECT_TRUE(h().posted(kLikeStateChangedNotification).empty());

  f.override(operation::topicLike, sim::Answer::ok().after(1));
  ASSERT_TRUE(h().tap(headerPart("topicDetailLikeButton")));
  // The first like is still waiting for its answer, so this second tap must not send another.
  header->onLikeButtonTapped();
  h().advance(2);
  // One refused request and one accepted; the repeated tap added none.
  EXPECT_EQ(f.calls(operation::topicLike).size(), 2u);
  EXPECT_EQ(header->likeCountLabel.lock()->text(), "赞 13");
  EXPECT_EQ(header->likeCountLabel.lock()->textColor(), kLikedColor);
  EXPECT_EQ(h().posted(kLikeStateChangedNotification).size(), 1u);
  // The topic is liked by now, so a further tap sends nothing and the total stays at two.
  header->onLikeButtonTapped();
  h().advance(1);
  EXPECT_EQ(f.calls(operation::topicLike).size(), 2u);
}

TEST_F(TopicPageTest, TheReportButtonAndALongPressAskThenReportTheTopic) {
  f.override(operation::topicDetail, sim::Answer::ok(detailWithPictures(Json::array())));
  open();
  ASSERT_TRUE(h().tap(headerPart("topicDetailReportButton")));
  h().advance(1);
  // The header does not open the alert itself. It posts the notification, and the page answers it.
  EXPECT_EQ(h().posted(kReportTopicNotification).size(), 1u);
  ASSERT_TRUE(h().pickAlertAction("举报"));
  h().advance(1);
  ASSERT_EQ(f.calls(operation::topicReport).size(), 1u);
  EXPECT_EQ(f.calls(operation::topicReport)[0].param("themeId"), "5001");
  EXPECT_TRUE(f.shows("举报成功"));
  h().advance(3);

  // A long press on a comment asks the same (a shorter one asks nothing);
  // "取消" sends nothing.
  auto row = laidOutRow<CommentListCell>(table(), 0);
  ASSERT_TRUE(row);
  // The page asks for half a second, so presses of 0.4 and 0.6 lie on either side of the limit.
  ASSERT_TRUE(h().longPress(row->contentView(), 0.4));
  h().advance(1);
  EXPECT_FALSE(h().alertText());
  ASSERT_TRUE(h().longPress(row->contentView(), 0.6));
  h().advance(1);
  ASSERT_TRUE(h().pickAlertAction("取消"));
  h().advance(1);
  // Still the one report from the header button: cancelling added none.
  EXPECT_EQ(f.calls(operation::topicReport).size(), 1u);

  // A refused report has to end in the failure toast, not in silence.
  f.override(operation::topicReport, sim::Answer::refuse("已举报"));
  page->reportTopic();
  h().advance(1);
  ASSERT_TRUE(h().pickAlertAction("举报"));
  h().advance(1);
  EXPECT_TRUE(f.shows("举报失败"));
}

// Stands outside the shared fixture because the device profile has to be given when the fixture is
// made. Version 7.1 has the major number 7, which is below 8, so the page takes the action sheet
// branch.
TEST(TopicPageOlderSystemTest, BelowVersionEightTheReportIsAnActionSheet) {
  platform::DeviceProfile profile = platform::DeviceProfile::phone375x667();
  profile.systemVersion = "7.1";
  sim::ScreenFixture f(profile);
  f.loginDemoMember();
  auto page = std::make_shared<CommentListViewController>();
  page->topicId = "5001";
  f.showStack(page);
  f.harness().advance(1);
  page->reportTopic();
  f.harness().advance(1);
  auto sheets = ui::IndexedAlert::visibleAlerts();
  ASSERT_EQ(sheets.size(), 1u);
  auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(sheets[0]);
  ASSERT_TRUE(sheet);
  // Index 0 is the report button, so the click below has to match the sheet's destructive index to
  // send anything.
  EXPECT_EQ(sheet->buttonTitleAtIndex(0), "举报");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "取消");
  sheet->clickButton(0);
  f.harness().advance(1);
  EXPECT_EQ(f.calls(operation::topicReport).size(), 1u);
  EXPECT_TRUE(f.shows("举报成功"));
}

// The first topic has no share address and must show no button. The second is shared three times:
// the first success earns coins, the second earns nothing more, and the third fails in the share
// kit.
TEST_F(TopicPageTest, AShareEarnsCoinsOnceAndATopicWithoutAddressHasNoShareButton) {
  open("5002");
  EXPECT_FALSE(page->navigationItem().rightBarButtonItem());

  page = std::make_shared<CommentListViewController>();
  page->topicId = "5001";
  // Replaces the first page in the same stack, so the button looked up next belongs to the new
  // topic.
  f.stack()->setViewControllers({page}, false);
  h().advance(1);
  auto item = page->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->customView());
  EXPECT_EQ(item->customView()->frame().size, (ui::Size{24, 24}));
  auto& share = *f.kits().share;

  // The kit's answer is scripted before the tap, since choosing a target triggers it. Code 200
  // stands for a success here and 500 for a failure. The pending work is run first so that the
  // share menu is open when its entry is tapped.
  auto shareOnce = [&](int code) {
    share.scriptResponse(code);
    ASSERT_TRUE(h().tap(item->customView()));
    h().runPending();
    ASSERT_TRUE(h().tap("好友"));
    h().advance(1);
  };
  shareOnce(200);
  auto rewards = f.calls(operation::shareReward);
  ASSERT_EQ(rewards.size(), 1u);
  // A topic share carries an empty activity id; the topic's id alone says what was shared.
  EXPECT_EQ(rewards[0].param("activityId"), "");
  EXPECT_EQ(rewards[0].param("themeId"), "5001");
  EXPECT_TRUE(f.shows("+10云币"));
  EXPECT_TRUE(f.shot("board-topic-share-coins.png"));
  h().advance(3);
  shareOnce(200);
  EXPECT_TRUE(f.shows("已经分享过了。"));
  h().advance(3);
  shareOnce(500);
  EXPECT_TRUE(f.shows("分享失败"));
  // Only the two successful shares asked for a reward; the failed one did not reach that request.
  EXPECT_EQ(f.calls(operation::shareReward).size(), 2u);
}

}  // namespace
}  // namespace nuvrel
