/*
 * Runs the group list and the history screen behind it against a simulated server. The fixture
 * pushes the group screen on a navigation stack; the tests then tap, or call the screens' own
 * table methods, and look at the requests sent, the rows and the controller on top. Replies and
 * pushes run on the harness clock, so it must be advanced before their results are read.
 */
#include "home/activity/activity_detail_view_controller.h"
#include "home/activity/activity_history_list_controller_view.h"
#include "home/activity/group_join.h"
#include "home/activity/group_rob_view_controller.h"
#include "services/home/sample_service.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

class GroupListTest : public sim::ScreenTest {
 protected:
  GroupListTest() {
    f.useAssetImages();
    f.loginDemoMember();
    f.showStack(std::make_shared<BaseViewController>());
  }
  // Each call makes a new screen and replaces `screen`. The area is set before the push, as
  // loading sends it with the request. The half second covers the push and a prompt reply.
  std::shared_ptr<GroupRobViewController> open(const std::string& areaId = "101") {
    screen = std::make_shared<GroupRobViewController>();
    screen->areaId = areaId;
    screen->hidesBottomBarWhenPushed = true;
    f.stack()->pushViewController(screen, false);
    f.harness().advance(0.5);
    return screen;
  }
  // Gives null if the cell is of another type. The cell need not be the one on display, so a test
  // that taps takes its cell from the table instead.
  std::shared_ptr<NextReleaseSampleCell> row(int index) {
    // Asked of the screen: rows lower down are not on screen.
    return std::dynamic_pointer_cast<NextReleaseSampleCell>(screen->cellForRowAtIndexPath(*screen->tableView(), {0, index}));
  }

  std::shared_ptr<GroupRobViewController> screen;
};

TEST_F(GroupListTest, TheCommunitysGroupsInTheirStatesAndAJoin) {
  open();
  ASSERT_EQ(f.calls(operation::groupRobList).size(), 1u);
  EXPECT_EQ(f.calls(operation::groupRobList)[0].params, (Json{{"memberId", sim::kDemoMemberId}, {"areaId", "101"}}));
  ASSERT_EQ(screen->groupRobModelArrs.size(), 4u);
  EXPECT_TRUE(f.shows(GroupRobViewController::kHistoryTitle));
  ASSERT_TRUE(row(0));
  EXPECT_EQ(row(0)->totalRemind.lock()->text(), " 已有12个邻居团结在一起 ");

  // The reply takes 1 s, so both taps fall before it.
  f.override(operation::togetherJoin, sim::Answer::ok().after(1));
  auto shown = std::dynamic_pointer_cast<NextReleaseSampleCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(shown);
  // The test holds the button strongly, which keeps both taps on the same one.
  auto button = shown->remindRodBtn.lock();
  f.harness().tap(button);
  f.harness().tap(button);  // on its way: nothing more
  f.harness().advance(1.5);
  EXPECT_EQ(f.calls(operation::togetherJoin).size(), 1u);
  EXPECT_EQ(f.calls(operation::togetherJoin)[0].params,
            (Json{{"memberId", sim::kDemoMemberId}, {"areaId", "101"}, {"togetherId", "31"}}));
  f.harness().advance(0.1);
  // The join's answer carries no data, yet the row must go from 12 to 13 and its button must be
  // disabled.
  EXPECT_EQ(row(0)->totalRemind.lock()->text(), " 已有13个邻居团结在一起 ");
  EXPECT_EQ(row(0)->remindRodBtn.lock()->titleForState(ui::kControlStateNormal).value_or(""), "抢过了");
  EXPECT_FALSE(row(0)->remindRodBtn.lock()->isEnabled());

  // A refusal keeps the row as it was.
  f.override(operation::togetherJoin, sim::Answer::refuse("已结束"));
  // Status 0 is set by hand so that the click sends a join; the refusal must then leave it at 0.
  screen->groupRobModelArrs[1]->togetherStatus = platform::Value("0");
  // The cells have to take the changed model before the click.
  screen->tableView()->reloadData();
  f.harness().advance(0.1);
  row(1)->remindRodBtnClick();
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows(GroupJoin::kJoinFailed));
  EXPECT_EQ(screen->groupRobModelArrs[1]->togetherStatus.text(), "0");

  // Won and lost groups show their stamps and still open the detail.
  EXPECT_EQ(row(2)->robStatusImageView.lock()->image()->name(), "抢赢啦");
  EXPECT_EQ(row(3)->robStatusImageView.lock()->image()->name(), "抢输啦");
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 3});
  f.harness().advance(1);
  auto detail = std::dynamic_pointer_cast<ActivityDetailViewController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->robType, 3);
  // Compares the pointers: the detail shares the list's model rather than having a copy.
  EXPECT_EQ(detail->model, screen->groupRobModelArrs[3]);
}

TEST_F(GroupListTest, AnEmptyListShowsOneRowThatTakesNoTouches) {
  // Area 102 has no groups in the simulated data, unlike 101 with its four.
  open("102");
  // The notice is itself a row, so the row count is 1 while the list of models is empty. Code that
  // takes a row number as an index must check for this.
  EXPECT_EQ(screen->numberOfRowsInSection(*screen->tableView(), 0), 1);
  EXPECT_TRUE(f.shows(GroupRobViewController::kEmptyText));
  auto cell = screen->tableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->isUserInteractionEnabled());
  // Calls the delegate directly, past the disabled cell, to check that the selection itself opens
  // nothing.
  screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
  f.harness().advance(1);
  EXPECT_EQ(f.stack()->topViewController(), screen);
}

TEST_F(GroupListTest, AStoredListAnswersAFailedExchange) {
  // The first visit gets a real reply, which is what the second one falls back on.
  open();
  f.stack()->popViewController(false);
  f.harness().advance(0.5);
  f.override(operation::groupRobList, sim::Answer::none());
  open();
  // Together with the half second in open this makes 10.5 s, enough to pass the request's 10 s
  // timeout.
  f.harness().advance(10);
  EXPECT_EQ(screen->groupRobModelArrs.size(), 4u);
}

TEST_F(GroupListTest, TheHistoryListsPastGrabsAndOpensTheirDetail) {
  open();
  f.harness().tap(f.harness().findText(GroupRobViewController::kHistoryTitle));
  f.harness().advance(1);
  auto history = std::dynamic_pointer_cast<ActivityHistoryListControllerView>(f.stack()->topViewController());
  ASSERT_TRUE(history);
  EXPECT_EQ(f.calls(operation::activityHistory).back().params,
            (Json{{"memberId", sim::kDemoMemberId}, {"areaId", "101"}}));
  ASSERT_EQ(history->rows.size(), 3u);
  auto table = history->listView->myTableView();
  auto cell = std::dynamic_pointer_cast<ActHistoryTableViewCell>(
      history->cellForRowInTableView(*table, {0, 2}, *history->listView));
  ASSERT_TRUE(cell);
  // The pictures sit in one container inside the scroll view, not directly in it.
  ASSERT_EQ(cell->imgScrollView->subviews().size(), 1u);
  auto pictures = cell->imgScrollView->subviews()[0]->subviews();
  ASSERT_EQ(pictures.size(), 3u);
  // Pictures are 100 wide and 110 apart: the second starts at 120 and the third at 230. The
  // content ends with the last picture, 230 + 100 = 330.
  EXPECT_EQ(pictures[1]->frame(), (ui::Rect{120, 0, 100, 100}));
  EXPECT_EQ(pictures[2]->frame().minX(), 230);
  EXPECT_EQ(cell->imgScrollView->contentSize(), (ui::Size{330, 80}));
  // Every row carries one stamp that tells no past grab as won or lost.
  ui::ImagePtr stamp;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto row = std::dynamic_pointer_cast<ActHistoryTableViewCell>(
        history->cellForRowInTableView(*table, {0, i}, *history->listView));
    ASSERT_TRUE(row && row->statsImgView->image());
    const ui::ImagePtr image = row->statsImgView->image();
    // Each row is compared with the one before, so all three must share the same image object.
    if (stamp) {
      EXPECT_EQ(image.get(), stamp.get());
    }
    stamp = image;
    std::string words = image->name();
    // Collects the text drawn inside the image as well as its name, so a won or lost stamp is
    // found under another name too.
    for (const auto& command : image->commands()) words += command.text.string();
    EXPECT_EQ(words.find("抢输"), std::string::npos) << words;
    EXPECT_EQ(words.find("抢赢"), std::string::npos) << words;
  }
  history->didSelectedRowAthIndexPath(*table, {0, 1}, *history->listView);
  f.harness().advance(1);
  auto detail = std::dynamic_pointer_cast<ActivityDetailViewController>(f.stack()->topViewController());
  ASSERT_TRUE(detail);
  // The kind is 4 from the history, where the group list gave 3.
  EXPECT_EQ(detail->robType, 4);
  EXPECT_EQ(detail->activityId, "651");
}

TEST_F(GroupListTest, AnEmptyHistoryShowsItsNoticeAndALaterPullBringsRows) {
  // An empty array in a successful reply, which is a different case from the refusal further down.
  f.override(operation::activityHistory, sim::Answer::ok(Json::array()));
  auto history = std::make_shared<ActivityHistoryListControllerView>();
  history->setAreaId("101");
  f.stack()->pushViewController(history, false);
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows(ActivityHistoryListControllerView::kEmptyText));
  EXPECT_FALSE(history->noDataView->isUserInteractionEnabled());
  EXPECT_TRUE(history->rows.empty());

  f.override(operation::activityHistory, sim::Answer::refuse("忙"));
  // Does what a pull does, since refreshData only passes on to requestData; the done block stays
  // empty here.
  history->requestData();
  f.harness().advance(0.5);
  // A refusal shows the server's own words.
  EXPECT_TRUE(f.shows("忙"));

  f.override(operation::activityHistory, sim::Answer::ok(Json::array({{{"activityId", "9"}, {"name", "旧"}}})));
  history->requestData();
  f.harness().advance(0.5);
  EXPECT_EQ(history->rows.size(), 1u);
  // The notice must be released, not just hidden.
  EXPECT_FALSE(history->noDataView);
  EXPECT_FALSE(f.shows(ActivityHistoryListControllerView::kEmptyText));
}

TEST_F(GroupListTest, RendersTheGroupListAndTheHistory) {
  f.stack()->setNavigationBarHidden(false);
  open();
  // The fetcher holds picture requests until the test delivers them, so the shot does not depend
  // on a network.
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows("整箱牛奶团购"));
  EXPECT_TRUE(f.shot("group-rob-list.png"));
  screen->activitoryHistory();
  f.harness().advance(1);
  // The history asks for its pictures only after it has opened, so they need a second round.
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.2);
  EXPECT_TRUE(f.shows(ActivityHistoryListControllerView::kTitle));
  EXPECT_TRUE(f.shot("activity-history.png"));
}

}  // namespace
}  // namespace nuvrel
