/*
 * Drives the message list against simulated server answers and checks both what the screen shows
 * and which calls it sent. The fixture signs a member in, pushes the screen and normally lets the
 * first answer arrive; the tests then tap, swipe or pull and move the clock forward. An override
 * of the list answer has to be in place before open(), since opening asks for page one at once.
 * Tests without one use the demo messages, four rows with the first unread.
 */
#include "member/message/message_center_view_controller.h"

#include "member/message/message_list_cell.h"

#include "core/net/my_encrypt.h"
#include "core/session/global_utils.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/controllers/tab_shell.h"
#include "platform/base/notification_center.h"
#include "platform/kits/recording_kits.h"
#include "platform/store/config.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_test.h"

#include "testing/core/table_rows_for_tests.h"
#include "testing/platform/png_test_support.h"
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Messages are read by default, so a test wanting a red dot has to pass another isRead. Title and
// text carry the id: id 1 gives "模块1", which lets a test tell which row is left.
Json messageJson(int id, const char* isRead = "1", const std::string& parameter = "") {
  return {{"id", std::to_string(id)}, {"iconUrl", "/i.png"}, {"moduleName", "模块" + std::to_string(id)},
          {"msg", "消息正文" + std::to_string(id)}, {"time", "2026-12-01 10:00"}, {"isRead", isRead},
          {"parameter", parameter}};
}

// Ids run on from `first`: page(1, 10) gives 1 to 10 and page(11, 3) gives 11 to 13, so two pages
// share no id.
Json page(int first, int count) {
  Json data = Json::array();
  for (int i = 0; i < count; ++i) data.push_back(messageJson(first + i));
  return data;
}

class MessageCenterTest : public sim::ScreenTest {
 protected:
  // Pushes the screen from a Me screen; the first page is asked at once.
  void open(bool answer = true) {
    f.loginDemoMember();
    // With `answer` false the reply is held back, and the test has to advance the clock itself to
    // receive it.
    screen = push(std::make_shared<MessageCenterViewController>(), answer ? 1 : kHeld);
    nav = f.stack();
  }
  BaseTableView& list() { return *screen->curTableView; }
  ui::TableView& table() { return *list().myTableView(); }
  std::shared_ptr<MessageListCell> row(int index) { return laidOutRow<MessageListCell>(table(), index); }
  std::string noDataText() { return noDataRowText(table()); }
  // Page numbers in the order they were asked, repeats included, so a retry shows up as the same
  // number twice.
  std::vector<std::string> askedPages() {
    std::vector<std::string> pages;
    for (auto& call : f.calls(operation::messageList)) pages.push_back(call.param("pageNumber"));
    return pages;
  }

  platform::kits::RecordingKits& kits = f.kits();
  std::shared_ptr<BaseNavigationController> nav;
  std::shared_ptr<MessageCenterViewController> screen;
};

// Holds the answer back to see the indicator run, then lets it arrive and checks the request, the
// paging state and the first row's content.
TEST_F(MessageCenterTest, OpeningLoadsPageOneWithTheIndicatorAndShowsTheMessages) {
  open(false);
  EXPECT_TRUE(NuvrelIndicator::getInstance()->isAnimating());
  h().advance(1);
  EXPECT_FALSE(NuvrelIndicator::getInstance()->isAnimating());

  auto calls = f.calls(operation::messageList);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_EQ(calls[0].param("pageSize"), "10");
  EXPECT_EQ(calls[0].param("pageNumber"), "1");
  EXPECT_EQ(screen->title(), "消息中心");
  EXPECT_EQ(screen->pages.pageIndex(), 1);
  ASSERT_EQ(table().numberOfRowsInSection(0), 4);
  EXPECT_TRUE(list().isLoadMore);  // four is a short page

  auto first = row(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->titleLabel->text(), "抽奖活动");
  EXPECT_EQ(first->timeLabel->text(), "2026-12-16 09:30");
  EXPECT_FALSE(first->redBotView->isHidden());
  EXPECT_TRUE(row(2)->redBotView->isHidden());
  // On the 375 wide test screen the text gets 275 points and the title 225.
  EXPECT_EQ(first->contenWidth->constant(), 375 - 100);
  EXPECT_EQ(first->titleWidth->constant(), 375 - 150);
  EXPECT_TRUE(h().findText("小区快递柜将于周六上午维护两小时。"));
}

// The page index moves only when a page arrives. Page 2 fails once, so the index stays 1 and the
// next pull asks for 2 again; its 3 rows then make 13.
TEST_F(MessageCenterTest, AFullPageKeepsLoadingMoreAndAFailedNextPageIsAskedAgain) {
  bool failNext = false;
  // failNext is captured by reference, so changing it between pulls changes the next answer
  // without a new override.
  f.override(operation::messageList, [&](const sim::Call& call, sim::State&) {
    if (failNext) return sim::Answer::none();
    int number = std::stoi(call.param("pageNumber"));
    return sim::Answer::ok(number == 1 ? page(1, 10) : page(11, 3));
  });
  open();
  EXPECT_EQ(table().numberOfRowsInSection(0), 10);
  // Ten rows fill a page of ten, so the flag stays false; the three rows of page 2 set it further
  // down.
  EXPECT_FALSE(list().isLoadMore);

  failNext = true;
  pullUp(table());
  h().advance(11);  // the lost reply times out
  EXPECT_EQ(screen->pages.pageIndex(), 1);
  EXPECT_EQ(table().numberOfRowsInSection(0), 10);  // the rows shown stay

  failNext = false;
  pullUp(table());
  EXPECT_EQ(askedPages(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(screen->pages.pageIndex(), 2);
  EXPECT_EQ(table().numberOfRowsInSection(0), 13);
  EXPECT_TRUE(list().isLoadMore);
}

// One outcome of the first request and what the screen should show for it. An empty `image` means
// the icon is not checked.
struct PageCase {
  const char* name;
  std::function<sim::Answer()> answer;
  const char* noData;
  const char* image;
  int pageIndex;
};

class MessageCenterPageTest : public MessageCenterTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MessageCenterPageTest, AFirstPageThatBringsNothingShowsTheNoDataRow) {
  // Registered under the name the screen asks for, so the row's icon has an image whose name can
  // be compared.
  ui::Image::registerNamed("err_net.png", {80, 80});
  f.override(operation::messageList, GetParam().answer());
  open();
  // Long enough for the unanswered case to time out; the other two cases have their answer
  // already.
  h().advance(11);
  EXPECT_EQ(noDataText(), GetParam().noData);
  auto cell = list().noDataCell();
  ASSERT_TRUE(cell);
  auto icon = cell->noDataImg.lock();
  if (*GetParam().image) {
    ASSERT_TRUE(icon && icon->image());
    EXPECT_EQ(icon->image()->name(), GetParam().image);
  }
  EXPECT_EQ(screen->pages.pageIndex(), GetParam().pageIndex);
  // The no-data row fills the list.
  EXPECT_EQ(table().rectForRowAtIndexPath({0, 0}).height(), list().bounds().height());
}

// Only an accepted answer moves the page index to 1, even with an empty list. A refusal leaves it
// at 0 yet shows the no-messages text, while the network text and image belong to the missing
// reply.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, MessageCenterPageTest,
    ::testing::Values(PageCase{"NoReply", [] { return sim::Answer::none(); }, "网络好像很忙哦，试试下拉刷新把~",
                               "err_net.png", 0},
                      PageCase{"EmptyList", [] { return sim::Answer::ok(Json::array()); }, "没有消息", "", 1},
                      PageCase{"Refused", [] { return sim::Answer::refuse("服务异常"); }, "没有消息", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps the same unread message twice and then a read one: one mark is sent in all, but each of the
// three taps posts a push.
TEST_F(MessageCenterTest, TappingAnUnreadMessageHidesItsDotAndMarksItReadOnce) {
  open();
  auto first = row(0);
  ASSERT_FALSE(first->redBotView->isHidden());
  ASSERT_TRUE(h().tap(first));
  h().advance(1);
  EXPECT_TRUE(first->redBotView->isHidden());
  auto marks = f.calls(operation::readMessage);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].param("id"), "5001");
  EXPECT_EQ(marks[0].param("memberId"), "7");

  // By now the message counts as read locally, so this tap must add no second mark.
  ASSERT_TRUE(h().tap(row(0)));
  h().advance(1);
  EXPECT_EQ(f.calls(operation::readMessage).size(), 1u);
  EXPECT_TRUE(row(0)->redBotView->isHidden());

  // Every tap hands the message's enciphered payload to the shell.
  auto pushes = h().posted("executePush");
  ASSERT_EQ(pushes.size(), 2u);
  auto* payload = std::any_cast<std::string>(&pushes[1].object);
  ASSERT_TRUE(payload);
  // The payload is posted still enciphered; the test deciphers it with the configured request key
  // just to look inside.
  auto plain = MyEncrypt::decryptUseDES(*payload, platform::Config::current().requestKey);
  ASSERT_TRUE(plain);
  EXPECT_EQ(platform::parseJson(*plain).value()["type"], 500);

  // A read message sends no mark but still opens its target.
  ASSERT_TRUE(h().tap(row(2)));
  h().advance(1);
  EXPECT_EQ(f.calls(operation::readMessage).size(), 1u);
  EXPECT_EQ(h().posted("executePush").size(), 3u);
}

// Deletes from the bottom up, so index 0 still names message 1 after message 2 has gone. The calls
// therefore carry the ids 2 and 1 in that order.
TEST_F(MessageCenterTest, SwipeDeleteRemovesTheRowAndTheLastOneLeavesTheNoDataRow) {
  f.override(operation::messageList, sim::Answer::ok(page(1, 2)));
  open();
  ASSERT_EQ(table().numberOfRowsInSection(0), 2);

  auto swipeDelete = [&](int index) {
    ASSERT_TRUE(table().showDeleteConfirmation({0, index}));
    auto cell = table().cellForRowAtIndexPath({0, index});
    ASSERT_TRUE(cell && cell->deleteConfirmationButton());
    // A drag over no distance acts as a press on the delete button.
    ui::testing::drag(*cell->deleteConfirmationButton(), 0, 0);
    h().advance(1);
  };
  swipeDelete(1);
  EXPECT_EQ(table().numberOfRowsInSection(0), 1);
  EXPECT_EQ(table().lastRowAnimation(), ui::TableViewRowAnimation::Left);
  EXPECT_EQ(row(0)->titleLabel->text(), "模块1");

  swipeDelete(0);
  // The table still has one row here, the no-data row, so the check looks at the message rows
  // instead.
  EXPECT_TRUE(screen->pages.rows().empty());
  EXPECT_EQ(noDataText(), "没有消息");
  auto deletes = f.calls(operation::deleteMessage);
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_EQ(deletes[0].param("id"), "2");
  EXPECT_EQ(deletes[1].param("id"), "1");
  EXPECT_EQ(deletes[1].param("memberId"), "7");
}

// Compares the counter with its own value after the first layout, because it is shared by the
// whole process and earlier tests may have raised it.
TEST_F(MessageCenterTest, ARowIsMeasuredOnceWhileItsMessageIsListedAndLongTextIsTaller) {
  Json data = page(1, 2);
  // 180 letters and a run of Chinese text have to wrap over several lines, unlike the short text
  // of the first message.
  data[1]["msg"] = std::string(60 * 3, 'x') + "很长的消息正文很长的消息正文很长的消息正文很长的消息正文很长的消息正文";
  f.override(operation::messageList, sim::Answer::ok(data));
  open();
  h().window()->layoutIfNeeded();
  int measured = MessageCenterViewController::measureCount();
  // Each reload with a layout asks for the heights again; they must come from the stored
  // cellHeight, leaving the counter as it was.
  table().reloadData();
  h().window()->layoutIfNeeded();
  table().reloadData();
  h().window()->layoutIfNeeded();
  EXPECT_EQ(MessageCenterViewController::measureCount(), measured);
  auto* shortOne = screen->pages.rowAt(0);
  auto* longOne = screen->pages.rowAt(1);
  ASSERT_TRUE(shortOne && longOne);
  EXPECT_GT((*shortOne)->cellHeight, 0);
  EXPECT_GT((*longOne)->cellHeight, (*shortOne)->cellHeight);
}

// Uses one cell outside a table and fills it twice, as reuse would, to show that the second
// message does not inherit the first one's icon.
TEST_F(MessageCenterTest, AReusedRowWithoutIconLoadsTheBaseAddressAndKeepsNoEarlierIcon) {
  f.loginDemoMember();
  h().show(std::make_shared<ui::ViewController>());
  MessageListCell cell;
  MessageInfo withIcon;
  withIcon.iconUrl = platform::Value("/i.png");
  cell.setInfo(withIcon);
  const std::string iconAddress = GlobalUtils::addBaseUrl("/i.png");
  ASSERT_TRUE(h().imageFetcher().deliver(iconAddress, ui::pngHeader(40, 40)));
  h().runPending();
  ASSERT_TRUE(cell.iConView->image());

  // The two ways to have no icon: an empty text, and a field that was never set.
  for (const char* icon : std::initializer_list<const char*>{"", nullptr}) {
    SCOPED_TRACE(icon ? "empty text" : "no key");
    // Gives each pass a picture to lose; without it the check for an empty icon would prove
    // nothing.
    cell.setInfo(withIcon);
    ASSERT_TRUE(cell.iConView->image());  // cached
    MessageInfo without;
    if (icon) without.iconUrl = platform::Value(icon);
    cell.setInfo(without);
    // The old icon has to go at once, before the new request ends, and must not return after that
    // request fails.
    EXPECT_FALSE(cell.iConView->image());
    EXPECT_EQ(h().imageFetcher().requested().back(), platform::Config::current().apiBase);
    h().imageFetcher().fail(platform::Config::current().apiBase);
    h().runPending();
    EXPECT_FALSE(cell.iConView->image());
  }
}

// Renders the demo messages and looks for the screen title and the first message's title.
TEST_F(MessageCenterTest, RendersTheList) {
  open();
  EXPECT_TRUE(f.shot("message-center.png", 2));
  EXPECT_TRUE(f.shows(MessageCenterViewController::kTitle));
  EXPECT_TRUE(f.shows("抽奖活动"));
}

}  // namespace
}  // namespace nuvrel
