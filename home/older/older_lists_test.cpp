/*
 * Drives the older home lists and their rows on a simulated screen and checks what they show, how
 * high they make themselves and whom a tap reaches. The fixture puts a view under a fresh view
 * controller, advances the harness clock and records delegate calls. Activity rows are tested
 * inside HomeActListView, where heights pass between model and table, and alone through showRow
 * and fill, which refill one cell to expose leftovers of its previous model. In both lists the
 * data goes in before loadContentView, and later changes to it show after refreshView.
 */
#include "home/activity/activity_reminder.h"
#include "home/older/home_act_list_view.h"
#include "home/older/home_sample_list_view.h"
#include "platform/kits/kits.h"
#include "platform/kits/local_notification_kit.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/view_controller.h"
#include "sim/demo_picture.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Serves two looks: title and border of an upcoming row's reminder button, and the fill behind the
// white title once a running row's draw is open.
const ui::Color kRowOrange = ui::Color::rgb(253, 145, 58);

// The picture number wraps after three, so pictures(4) asks for 0, 1, 2 and 0 again: four entries
// but three distinct addresses. A count of 0 gives an empty array, not a null value.
Json pictures(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back({{"iconUrl", "/upload/samples/" + std::to_string(i % 3) + ".png"}});
  return list;
}

// Numbers and flags go in as strings, and the same "36" has to turn up in the row's reminder text.
// isRemind alone does not decide the button's title; the scheduled notification counts as well.
std::shared_ptr<WillRobActModel> upcoming(const std::string& id, const std::string& isRemind, const std::string& name = "周末零食大礼包") {
  return modelFromData<WillRobActModel>(
      Json{{"activityId", id}, {"name", name}, {"isRemind", isRemind}, {"totalRemind", "36"}, {"sampleList", pictures(3)}});
}

// Puts a pending local notification in place for an activity. The id stored under kActivityIdKey
// is what ties the note to a row, and a fire date 600 ahead keeps it pending while the test moves
// the clock by fractions of a second.
void scheduleReminder(const std::string& activityId) {
  platform::kits::LocalNotification note;
  note.fireDate = platform::kits::currentDate() + 600;
  note.alertBody = "零食，要开始了，快来抢吧";
  note.userInfo = {{ActivityReminder::kActivityIdKey, activityId}};
  platform::kits::Kits::localNotifications().schedule(note);
}

// Stands in for the screen behind the list and writes down what it is told. finishBlocks counts
// the button calls that came with a callable finish function; the function itself is not run.
struct ListOwner : HomeActListViewDelegate {
  void clickCell(int type, std::shared_ptr<WillRobActModel> model) override { cells.emplace_back(type, model); }
  void clickUpdateLoaclNotiBtn(std::shared_ptr<WillRobActModel> model, std::function<void()> finish) override {
    buttons.push_back(model);
    finishBlocks += finish ? 1 : 0;
  }
  std::vector<std::pair<int, std::shared_ptr<WillRobActModel>>> cells;
  std::vector<std::shared_ptr<WillRobActModel>> buttons;
  int finishBlocks = 0;
};

// The older lists and rows on an otherwise empty screen: no screen opens them.
class OlderHomeListTest : public sim::ScreenTest {
 protected:
  OlderHomeListTest() { f.useAssetImages(); }

  // Models and delegate are set before loadContentView, which builds the table from them. The
  // caller gets the list after a short advance, so its rows have already been displayed and their
  // heights measured.
  std::shared_ptr<HomeActListView> showActList(std::vector<std::shared_ptr<WillRobActModel>> models) {
    auto list = std::make_shared<HomeActListView>(ui::Screen::mainScreen().bounds());
    list->willRobModelList = std::move(models);
    list->delegate = owner;
    list->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    host(list);
    list->loadContentView();
    f.harness().advance(0.1);
    return list;
  }
  // Wraps the view in a new controller per call, so nothing from an earlier call shares the window
  // with it.
  void host(const std::shared_ptr<ui::View>& view) {
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::white());
    screen->view()->addSubview(view);
    f.harness().show(screen);
  }
  // A row of `kind` in a window, as high as it measures itself.
  std::shared_ptr<HomeActTableViewCell> showRow(unsigned kind, const std::shared_ptr<BaseModel>& model) {
    // The scratch table is just the argument the cell factory needs; the row itself is hosted
    // directly and never becomes part of that table.
    auto cell = HomeActTableViewCell::cellWithTableView(scratch);
    fill(*cell, kind, model);
    // The height can be asked for only after fill, because it depends on the texts and pictures
    // the model brought.
    cell->setFrame({0, 20, ui::Screen::mainScreen().bounds().width(), cell->fittingHeight(ui::Screen::mainScreen().bounds().width())});
    host(cell);
    f.harness().advance(0.1);
    return cell;
  }
  // Sets up a cell the way a table does on reuse: type and models first, then refreshCell to read
  // them, then layout. The caller has to pass a kind that matches the model's class, since nothing
  // here compares the two.
  static void fill(HomeActTableViewCell& cell, unsigned kind, const std::shared_ptr<BaseModel>& model) {
    cell.robType = kind;
    // Casts that do not fit give null, so filling with one class of model also clears the pointers
    // left by a previous fill with another.
    cell.ingModel = std::dynamic_pointer_cast<RobbingActModel>(model);
    cell.willModel = std::dynamic_pointer_cast<WillRobActModel>(model);
    cell.groupModel = std::dynamic_pointer_cast<RobGroupActModel>(model);
    cell.refreshCell();
    cell.layoutIfNeeded();
  }
  // leftTime is a string of milliseconds: "5000" starts a countdown of five seconds, while "-1"
  // means the draw is already open. leftTotal over total gives the bar, 3 of 10 by default in the
  // counting case.
  static std::shared_ptr<RobbingActModel> running(const std::string& leftTime, const std::string& total,
                                                  const std::string& leftTotal = "3") {
    return modelFromData<RobbingActModel>(Json{{"name", "新鲜水果免费抽"}, {"activityId", "7"}, {"leftTime", leftTime},
                                               {"total", total}, {"leftTotal", leftTotal}, {"sampleList", pictures(2)}});
  }
  // The status string selects button or stamp, and samples sets how many pictures the strip gets,
  // zero included.
  static std::shared_ptr<RobGroupActModel> group(const std::string& status, int samples = 2) {
    return modelFromData<RobGroupActModel>(Json{{"togetherName", "团结抢洗衣液"}, {"togetherTotal", "18"},
                                                {"togetherStatus", status}, {"sampleList", pictures(samples)}});
  }
  // The screen with its pictures, as the stand-in serves them.
  bool shot(const std::string& name) {
    // Each address gets a demo picture made from the address itself. Delivery and the short
    // advance come before the screenshot, which would otherwise be taken without the pictures.
    for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
    f.harness().advance(0.01);
    return f.shot(name);
  }
  // A button without a title reads as an empty string, so a comparison fails normally instead of
  // dereferencing an empty optional.
  static std::string title(const ui::Button& button) { return button.titleForState(ui::kControlStateNormal).value_or(""); }

  // Held by the fixture so that the recorder lives through the whole test. Googletest builds a new
  // fixture per test, so the recorded calls start empty.
  std::shared_ptr<ListOwner> owner = std::make_shared<ListOwner>();
  ui::TableView scratch;
};

TEST_F(OlderHomeListTest, AnEmptyActivityListShowsOneEmptyRowAsHighAsTheTable) {
  auto list = showActList({});
  auto& table = *list->table();
  // An empty list does not take the full screen: 64 points are left off, and table, list and the
  // single empty row all have to agree on that height.
  const double tableHeight = ui::Screen::mainScreen().bounds().height() - 64;
  EXPECT_EQ(table.frame().height(), tableHeight);
  EXPECT_EQ(list->myViewHeight, tableHeight);
  EXPECT_EQ(table.numberOfSections(), 1);
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), tableHeight);
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 0);
  EXPECT_FALSE(table.tableFooterView());
  // The cast tells the placeholder from an activity row: cellForRowAtIndexPath hands back a
  // general cell, and a row of the wrong class would give null here.
  auto empty = std::dynamic_pointer_cast<NoDataCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->imgTopContraint.lock()->constant(), 10);
  EXPECT_TRUE(f.shows(HomeActListView::kEmptyText));
  // A tap on the empty row reaches nobody.
  f.harness().tap(empty);
  EXPECT_TRUE(owner->cells.empty());
  EXPECT_TRUE(shot("older-act-list-empty.png"));
}

TEST_F(OlderHomeListTest, UpcomingRowsSayWhetherAReminderIsStillScheduled) {
  scheduleReminder("1");
  scheduleReminder("3");
  // Flag and notification are crossed on purpose. Row 0 has both and offers to cancel; row 1 has
  // the flag "1" but no note, and row 2 has a note but the flag "0", so both of these offer to
  // remind.
  auto list = showActList({upcoming("1", "1"), upcoming("2", "1"), upcoming("3", "0")});
  auto& table = *list->table();
  const ui::Color grey = ui::Color::rgb(153, 153, 153);
  struct Case {
    int row;
    const char* title;
    ui::Color colour;
  } cases[] = {{0, "取消提醒", grey}, {1, "提醒我抢", kRowOrange}, {2, "提醒我抢", kRowOrange}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto cell = std::dynamic_pointer_cast<HomeActTableViewCell>(table.cellForRowAtIndexPath({0, c.row}));
    ASSERT_TRUE(cell);
    auto button = cell->commitBtn.lock();
    EXPECT_EQ(title(*button), c.title);
    EXPECT_EQ(button->titleColorForState(ui::kControlStateNormal), c.colour);
    EXPECT_EQ(button->layer().borderColor, c.colour);
    EXPECT_EQ(button->layer().borderWidth, 0.5);
    EXPECT_EQ(cell->leftTimeLabel.lock()->text(), "已经有36人设置提醒");
    // Only the last row hides its bottom line.
    EXPECT_EQ(cell->bottemLine.lock()->isHidden(), c.row == 2);
    // Row height and model must agree because the measured height is stored in the model and read
    // back by the table.
    EXPECT_EQ(list->willRobModelList[static_cast<size_t>(c.row)]->cellHeight, table.rectForRowAtIndexPath({0, c.row}).height());
  }
  // Header, rows and the 20-point footer strip make the list's height.
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 30);
  ASSERT_TRUE(table.tableFooterView());
  EXPECT_EQ(table.tableFooterView()->frame().height(), 20);
  EXPECT_EQ(table.tableFooterView()->backgroundColor(), ui::Color::rgb(242, 242, 242));
  double rows = 0;
  for (auto& model : list->willRobModelList) rows += model->cellHeight;
  EXPECT_EQ(list->myViewHeight, 30 + rows + 20);
  EXPECT_EQ(table.frame().height(), list->myViewHeight);

  // The button hands the row's model on, without a finish block; a row tap sends 2 and the model.
  auto second = std::dynamic_pointer_cast<HomeActTableViewCell>(table.cellForRowAtIndexPath({0, 1}));
  f.harness().tap(second->commitBtn.lock());
  ASSERT_EQ(owner->buttons.size(), 1u);
  // Compares shared pointers, so the owner must receive the very model of row 1 and not an equal
  // copy.
  EXPECT_EQ(owner->buttons[0], list->willRobModelList[1]);
  EXPECT_EQ(owner->finishBlocks, 0);
  // The label does not handle the tap itself, so it counts as a tap on the row. The button tap
  // before it left no entry in cells, which is why exactly one is expected afterwards.
  f.harness().tap(second->actTitleLabel.lock());
  ASSERT_EQ(owner->cells.size(), 1u);
  EXPECT_EQ(owner->cells[0], std::make_pair(2, list->willRobModelList[1]));
  EXPECT_TRUE(shot("older-act-list.png"));

  // Gone from the list: the empty state again, at the table's height.
  list->willRobModelList.clear();
  // Emptying the vector does not tell the list anything; refreshView rebuilds the rows, drops the
  // footer and sets the height again.
  list->refreshView();
  EXPECT_FALSE(table.tableFooterView());
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  EXPECT_EQ(list->frame().height(), ui::Screen::mainScreen().bounds().height() - 64);
}

TEST_F(OlderHomeListTest, RowHeightsComeFromTheModelAndEachDisplayMeasuresAgain) {
  auto model = upcoming("1", "0");
  // A height no measurement of this row produces, so the test can tell the stored value from the
  // measured one. The order is: the table lays the row out at 300, display overwrites cellHeight,
  // and the next refresh lays it out at the new value.
  model->cellHeight = 300;
  auto list = showActList({model});
  // The stored height laid the row out; showing it measured the row again.
  EXPECT_EQ(list->table()->rectForRowAtIndexPath({0, 0}).height(), 300);
  const double measured = model->cellHeight;
  EXPECT_NE(measured, 300);
  list->refreshView();
  EXPECT_EQ(list->table()->rectForRowAtIndexPath({0, 0}).height(), measured);
  // A long name takes two lines and a taller row.
  auto longName = upcoming("2", "0", "周末零食大礼包：进口坚果、牛奶、饼干和水果干，一次抢个够");
  // The expected height is that of a two-line name, so the comparison is against the one-line row
  // measured above, on the same screen width.
  list->willRobModelList = {longName};
  list->refreshView();
  EXPECT_GT(longName->cellHeight, measured);
}

TEST_F(OlderHomeListTest, ARunningRowCountsDownThenOpensItsButton) {
  auto cell = showRow(HomeActTableViewCell::kRunning, running("5000", "10"));
  auto button = cell->commitBtn.lock();
  auto remaining = cell->remainingCountLabel.lock();
  auto progress = cell->progressView.lock();
  EXPECT_EQ(title(*button), "免费抽奖");
  EXPECT_EQ(remaining->text(), "还剩3份");
  // 3 left out of 10 gives 0.3; the bar shows what remains, not what has been taken.
  EXPECT_DOUBLE_EQ(cell->progressBar()->progress(), 0.3);
  EXPECT_EQ(cell->leftTimeLabel.lock()->text(), "距离开始仅剩:");
  EXPECT_FALSE(cell->leftTimeView.lock()->isHidden());
  EXPECT_EQ(button->backgroundColor(), ui::Color::rgb(238, 238, 238));
  EXPECT_EQ(button->titleColorForState(ui::kControlStateNormal), ui::Color::rgb(202, 203, 204));
  // While the countdown runs the button is grey and ignores taps, although it already carries its
  // final title.
  EXPECT_FALSE(button->isUserInteractionEnabled());
  // After the first 0.1 about 4.9 seconds remain, hence "00 : 04". Cutting at seven characters
  // leaves out the faster-changing part behind it.
  EXPECT_EQ(cell->countdown()->label()->text().substr(0, 7), "00 : 04");
  // The positions during the countdown are the base for the later checks, where both views sit 25
  // points lower.
  const double remainingY = remaining->frame().y();
  const double progressY = progress->frame().y();
  EXPECT_TRUE(shot("older-act-row-running.png"));

  // With the 0.1 from showRow and the 0.01 from shot this makes 4.61 seconds, still short of five.
  // The next 0.6 brings it to 5.21, past the end, so the two checks enclose the moment of opening.
  f.harness().advance(4.5);
  EXPECT_FALSE(button->isUserInteractionEnabled());
  f.harness().advance(0.6);
  EXPECT_TRUE(cell->leftTimeView.lock()->isHidden());
  EXPECT_TRUE(cell->leftTimeLabel.lock()->isHidden());
  EXPECT_EQ(button->backgroundColor(), kRowOrange);
  EXPECT_EQ(button->titleColorForState(ui::kControlStateNormal), ui::Color::white());
  EXPECT_TRUE(button->isUserInteractionEnabled());
  // The positions are read after a further 0.3 and a layout pass, not right at the end of the
  // countdown, when just the visibility and colours are checked.
  f.harness().advance(0.3);
  cell->layoutIfNeeded();
  EXPECT_EQ(remaining->frame().y(), remainingY + 25);
  EXPECT_EQ(progress->frame().y(), progressY + 25);

  // An open draw ("-1") starts there at once; a total of 0 leaves the bar empty.
  fill(*cell, HomeActTableViewCell::kRunning, running("-1", "0"));
  EXPECT_TRUE(cell->leftTimeView.lock()->isHidden());
  EXPECT_TRUE(button->isUserInteractionEnabled());
  // The row had already moved down by 25 when its countdown ended. Filling it again in the open
  // state must leave it at 25 and not add up to 50.
  EXPECT_EQ(remaining->frame().y(), remainingY + 25);
  // With 3 left of a total of 0 the plain quotient would be infinite; the row has to show 0
  // instead.
  EXPECT_EQ(cell->progressBar()->progress(), 0);
  EXPECT_TRUE(shot("older-act-row-open.png"));
  // The same row counting again sits where it started.
  fill(*cell, HomeActTableViewCell::kRunning, running("5000", "10"));
  EXPECT_EQ(remaining->frame().y(), remainingY);
}

TEST_F(OlderHomeListTest, GroupRowsByStatusAndAReusedRowStartsAfresh) {
  // One cell is used for the whole test, so whatever a fill fails to reset shows up in a later
  // check.
  auto cell = showRow(HomeActTableViewCell::kGroup, group("0"));
  auto button = cell->commitBtn.lock();
  auto stamp = cell->resultsTagView.lock();
  EXPECT_EQ(cell->leftTimeLabel.lock()->text(), "已经有18个邻居团结在一起");
  struct Case {
    const char* status;
    const char* title;  // nullptr: no button
    const char* stamp;  // nullptr: no stamp
  } cases[] = {{"0", "抢到小区", nullptr}, {"1", "抢过了", nullptr}, {"2", nullptr, "抢赢啦"}, {"3", nullptr, "抢输啦"}, {"9", nullptr, nullptr}};
  // The order makes each change of look visible: "2" has to hide the button that "1" showed, and
  // "9", an unknown status, has to hide the stamp left by "3".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    fill(*cell, HomeActTableViewCell::kGroup, group(c.status));
    EXPECT_EQ(button->isHidden(), c.title == nullptr);
    // A hidden button may keep the title of an earlier status, so the title is compared just for
    // the cases that show one.
    if (c.title) {
      EXPECT_EQ(title(*button), c.title);
    }
    EXPECT_EQ(stamp->isHidden(), c.stamp == nullptr);
    if (c.stamp) {
      EXPECT_EQ(stamp->image()->name(), c.stamp);
    }
    if (std::string(c.status) == "2") {
      EXPECT_TRUE(shot("older-act-row-group-won.png"));
    }
  }

  // Taken from a joined group for an upcoming row: the button takes taps, and the block gets the row's model.
  fill(*cell, HomeActTableViewCell::kGroup, group("1"));
  // The precondition for the reuse check below: a joined group turns taps off, and the upcoming
  // row has to turn them on again.
  EXPECT_FALSE(button->isUserInteractionEnabled());
  std::vector<std::shared_ptr<BaseModel>> tapped;
  // The block captures tapped by reference, so the vector has to stay alive as long as the cell
  // can still be tapped.
  cell->onclickBtnBlock = [&](std::shared_ptr<BaseModel> model) { tapped.push_back(model); };
  auto model = upcoming("5", "0");
  fill(*cell, HomeActTableViewCell::kUpcoming, model);
  f.harness().tap(button);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], model);
  EXPECT_TRUE(shot("older-act-row-upcoming.png"));

  // The last row's line comes back on reuse; the strip is 110 points per picture.
  cell->hiddenBottemLine();
  // Four pictures make the strip 110 * 4 = 440 wide. The pass with 0 then proves that the old four
  // leave the container and the width falls back to 0.
  for (int samples : {4, 0}) {
    SCOPED_TRACE(samples);
    fill(*cell, HomeActTableViewCell::kGroup, group("0", samples));
    EXPECT_FALSE(cell->bottemLine.lock()->isHidden());
    EXPECT_EQ(cell->imgViewScroll.lock()->contentSize().width, 110 * samples);
    EXPECT_EQ(cell->stripContainer()->subviews().size(), static_cast<size_t>(samples));
  }
}

TEST_F(OlderHomeListTest, TheSampleListGroupsItsRowsUnderTitles) {
  // The list receives this shared pointer and not a copy of the groups, so clearing the vector
  // further down reaches the list as well.
  auto groups = std::make_shared<std::vector<HomeSampleGroup>>();
  auto sample = [](const std::string& name, const std::string& price) {
    return modelFromData<HomeSampleModel>(
        Json{{"name", name}, {"price", price}, {"iconUrl", "/upload/samples/1.png"}, {"sampleId", name}});
  };
  groups->push_back({"今日体验", {sample("进口牛奶", "59.00"), sample("洗衣凝珠", "29.90"), sample("护手霜", "19")}});
  groups->push_back({"明日预告", {sample("坚果礼盒", "88.00")}});
  auto list = std::make_shared<HomeSampleListView>(ui::Screen::mainScreen().bounds());
  list->sampleArr = groups;
  host(list);
  list->loadContentView();
  f.harness().advance(0.1);
  auto& table = *list->sampleTable();
  // The rows add up to 120 + 130 + 130 + 120 = 500. The other 120 points lie outside the rows, 50
  // of them in the second section's header.
  EXPECT_EQ(list->myViewHeight, 620);
  EXPECT_EQ(table.frame().height(), 620);
  std::vector<double> heights;
  for (auto [section, row] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}})
    heights.push_back(table.rectForRowAtIndexPath({section, row}).height());
  // The first row of a section is 120 high and the following ones 130; the last value shows that
  // the count starts over in the second section.
  EXPECT_EQ(heights, (std::vector<double>{120, 130, 130, 120}));
  EXPECT_EQ(table.rectForHeaderInSection(1).height(), 50);
  EXPECT_TRUE(f.shows("今日体验"));

  // Taps without blocks do nothing; with them, the row's sample and the tapped control.
  auto second = std::dynamic_pointer_cast<HomeSampleCell>(table.cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(second);
  // These two taps come before any block is set, so they also prove that nothing is saved up: the
  // counts below remain at one.
  f.harness().tap(second->nameLabel);
  f.harness().tap(second->wantBtn);
  std::vector<std::shared_ptr<HomeSampleModel>> opened;
  std::vector<std::shared_ptr<ui::View>> wanted;
  list->onclickBlock = [&](std::shared_ptr<HomeSampleModel> s) { opened.push_back(s); };
  list->onclickIwantBlock = [&](std::shared_ptr<ui::View> control) { wanted.push_back(control); };
  f.harness().tap(second->nameLabel);
  f.harness().tap(second->wantBtn);
  // Both controls were tapped, yet one sample was opened: a tap on the want button does not count
  // as a tap on its row too.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (*groups)[0].samples[1]);
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_EQ(wanted[0], second->wantBtn);
  EXPECT_TRUE(shot("older-sample-list.png"));

  // Without groups: one empty row, no header, the table's height after either build.
  const double emptyHeight = ui::Screen::mainScreen().bounds().height() - 64;
  groups->clear();
  list->refreshView();
  EXPECT_EQ(list->myViewHeight, emptyHeight);
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), emptyHeight);
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 0);
  // This list is never hosted or advanced, so its height has to come from loadContentView alone,
  // while the one above got the same value through refreshView.
  auto fresh = std::make_shared<HomeSampleListView>(ui::Screen::mainScreen().bounds());
  fresh->sampleArr = groups;
  fresh->loadContentView();
  EXPECT_EQ(fresh->myViewHeight, emptyHeight);
}

}  // namespace
}  // namespace nuvrel
