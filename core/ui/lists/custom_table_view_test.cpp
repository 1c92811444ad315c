/*
 * Drives the paged list in a test window with finger drags, taps and a clock advanced by hand,
 * then checks what the owner was asked and what the table and header show. The owner screen stores
 * the done blocks it is given instead of calling them, so a test picks the moment and the row
 * count of the answer. Tests in which rows arrive change the models and isLoadMore first and call
 * the stored block afterwards, the order the list relies on. The last two cases check the ring's
 * drawing and the load-more cell without a list.
 */
#include "core/ui/lists/custom_table_view.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/views/layer.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using ui::IndexPath;

// An owner that pages ten rows at a time, as the merchant lists do.
class PageScreen : public ui::ViewController, public CustomTableViewDataSource, public CustomTableViewDelegate {
 public:
  void viewDidLoad() override {
    list = std::make_shared<CustomTableView>(ui::Rect{0, 64, 375, 554});
    view()->addSubview(list);
  }
  int numberOfRowsInTableView(ui::TableView&, int, CustomTableView& v) override {
    // Counting the asks lets a test tell whether the table was reloaded, even when the row count
    // stays the same.
    ++countAsks;
    return static_cast<int>(v.tableInfoArray.size());
  }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView&, IndexPath path, CustomTableView&) override {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->textLabel()->setText("shop " + std::to_string(path.row));
    return cell;
  }
  float heightForRowAthIndexPath(ui::TableView&, IndexPath, CustomTableView&) override { return 44; }
  void didSelectedRowAthIndexPath(ui::TableView&, IndexPath path, CustomTableView&) override {
    selected.push_back(path.row);
  }
  void loadData(LoadDoneBlock done, CustomTableView&) override {
    ++loads;
    // Kept rather than called: the load stays open until a test calls the block with a row count.
    loadDone = std::move(done);
  }
  void refreshData(DoneBlock done, CustomTableView&) override {
    ++refreshes;
    refreshDone = std::move(done);
  }

  std::shared_ptr<CustomTableView> list;
  int loads = 0, refreshes = 0, countAsks = 0;
  std::vector<int> selected;
  LoadDoneBlock loadDone;
  DoneBlock refreshDone;
};

// The same owner without a refresh of its own.
class NoRefreshScreen : public PageScreen {
 public:
  // Going to the base version makes the list treat the refresh as unanswered and start its
  // 3-second fallback.
  void refreshData(DoneBlock done, CustomTableView& v) override { CustomTableViewDelegate::refreshData(done, v); }
};

// Shows a screen and fills its list with the given number of models. The order of the members
// matters: h refers into fixture, so fixture has to be built first, and screen, declared last, is
// released first.
template <class Screen = PageScreen>
struct ListRig {
  explicit ListRig(int rows = 0) {
    screen = std::make_shared<Screen>();
    h.show(screen);
    // The list exists only once viewDidLoad has run, so the screen is shown before this. The list
    // holds its owner weakly; the rig's screen pointer keeps it alive.
    screen->list->dataSource = screen;
    screen->list->delegate = screen;
    screen->list->tableInfoArray.assign(static_cast<size_t>(rows), std::any(0));
    table().reloadData();
    h.window()->layoutIfNeeded();
  }
  ui::TableView& table() { return *screen->list->homeTableView(); }
  DragReloadHeaderView& header() { return *screen->list->header(); }
  ui::Point tableCentre() { return ui::testing::visibleCenter(table()); }
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  std::shared_ptr<Screen> screen;
};

TEST(CustomTableViewTest, PullingFillsTheRingAndReleasingPastTheMarkRefreshes) {
  ListRig<> s(3);
  auto& header = s.header();
  EXPECT_EQ(header.statusLabel()->text(), "下拉刷新...");
  EXPECT_EQ(s.screen->list->subviews().front(), s.screen->list->header());  // behind the table

  {
    ui::testing::FingerDrag finger(s.h.window(), s.tableCentre());
    finger.moveBy(0, 50);
    ASSERT_TRUE(s.table().isDragging());
    // Pull to exactly 40 points, whatever the recognizer's slop took.
    finger.moveBy(0, s.table().contentOffset().y + 40);
    EXPECT_DOUBLE_EQ(s.table().contentOffset().y, -40);
    EXPECT_FLOAT_EQ(header.circleView()->progress(), 0.5f);
    EXPECT_EQ(header.statusLabel()->text(), "下拉刷新...");
    finger.release();
  }
  s.h.advance(1);
  // Released at 40, short of the 65-point trigger, so the owner is not asked.
  EXPECT_EQ(s.screen->refreshes, 0);
  EXPECT_EQ(header.state(), DragReloadState::Normal);

  {
    ui::testing::FingerDrag finger(s.h.window(), s.tableCentre());
    finger.moveBy(0, 120);
    EXPECT_LT(s.table().contentOffset().y, -65);
    EXPECT_EQ(header.statusLabel()->text(), "放开以刷新...");
    EXPECT_FLOAT_EQ(header.circleView()->progress(), 1);
    // Back above the mark while still dragging: the text returns, the ring stays full.
    finger.moveBy(0, s.table().contentOffset().y + 60);
    EXPECT_EQ(header.statusLabel()->text(), "下拉刷新...");
    // The step that returns to Normal does not recompute the ring; one more step at -60 would set
    // it to 45 / 50 = 0.9.
    EXPECT_FLOAT_EQ(header.circleView()->progress(), 1);
    finger.moveBy(0, 30);
    EXPECT_EQ(header.statusLabel()->text(), "放开以刷新...");
    finger.release();
  }
  EXPECT_EQ(header.statusLabel()->text(), "正在载入...");
  EXPECT_EQ(header.state(), DragReloadState::Loading);
  EXPECT_EQ(s.table().contentInset().top, 60);
  EXPECT_EQ(s.screen->refreshes, 1);
  EXPECT_TRUE(s.screen->list->reloading);
  auto spin = header.circleView()->layer().animationForKey("rotateAnimation");
  ASSERT_TRUE(spin);
  auto basic = std::dynamic_pointer_cast<ui::BasicAnimation>(spin);
  ASSERT_TRUE(basic);
  EXPECT_EQ(basic->keyPath, "transform.rotation.z");
  EXPECT_DOUBLE_EQ(basic->duration, 0.25);
  EXPECT_DOUBLE_EQ(*basic->toValue, std::numbers::pi / 2);
  EXPECT_TRUE(basic->cumulative);
  EXPECT_EQ(basic->repeatCount, 999);
  s.h.advance(1);
  EXPECT_EQ(s.table().contentInset().top, 60);
  EXPECT_DOUBLE_EQ(s.table().contentOffset().y, -60);  // the content rests showing the header

  // A second trigger while the owner is loading does nothing.
  s.screen->list->forceToFreshData();
  // One second outlasts the 0.2-second wait, so forceToRefresh has run and returned early because
  // reloading is still true.
  s.h.advance(1);
  EXPECT_EQ(s.screen->refreshes, 1);

  // Done: the gap closes half a second later, in a half-second animation.
  std::exchange(s.screen->refreshDone, nullptr)();
  // The flag falls at once, while the header keeps its gap and spin until its half-second timer
  // fires.
  EXPECT_FALSE(s.screen->list->reloading);
  // Steps of 0.49 and then 0.01 seconds bracket the 0.5-second timer.
  s.h.advance(0.49);
  EXPECT_EQ(s.table().contentInset().top, 60);
  // Taken just before the timer fires, so the closing animation shows up as one more.
  size_t before = ui::AnimationSupport::runningCount();
  s.h.advance(0.01);
  EXPECT_EQ(s.table().contentInset().top, 0);
  EXPECT_EQ(s.table().contentOffset().y, 0);
  EXPECT_EQ(ui::AnimationSupport::runningCount(), before + 1);
  EXPECT_FALSE(header.circleView()->layer().animationForKey("rotateAnimation"));
  s.h.advance(0.5);
  EXPECT_EQ(ui::AnimationSupport::runningCount(), before);
  // The header says "正在载入..." until the next drag begins.
  EXPECT_EQ(header.statusLabel()->text(), "正在载入...");
  {
    ui::testing::FingerDrag finger(s.h.window(), s.tableCentre());
    // The start of this drag resets the header, as the list is no longer reloading; 20 points is
    // too short to refresh again on release.
    finger.moveBy(0, 20);
    EXPECT_EQ(header.statusLabel()->text(), "下拉刷新...");
    finger.release();
  }
}

TEST(CustomTableViewTest, ForcedRefreshPullsDownAndStartsAfterAFifthOfASecond) {
  ListRig<> s(3);
  s.screen->list->forceToFreshData();
  // The offset reads as its target at once, though the scroll is animated.
  EXPECT_DOUBLE_EQ(s.table().contentOffset().y, -66);
  s.h.advance(0.19);
  EXPECT_EQ(s.screen->refreshes, 0);
  s.h.advance(0.01);
  EXPECT_EQ(s.screen->refreshes, 1);
  EXPECT_EQ(s.header().state(), DragReloadState::Loading);
  EXPECT_FLOAT_EQ(s.header().circleView()->progress(), 1);
  EXPECT_EQ(s.table().contentInset().top, 60);
}

TEST(CustomTableViewTest, AnOwnerWithoutRefreshGetsTheHeaderBackAfterThreeSeconds) {
  ListRig<NoRefreshScreen> s(3);
  s.screen->list->forceToFreshData();
  s.h.advance(0.2);
  EXPECT_TRUE(s.screen->list->reloading);
  // The 3 seconds count from the refresh, which began at 0.2: after 2.9 more the load is still
  // open, and 0.1 later it ends.
  s.h.advance(2.9);
  EXPECT_TRUE(s.screen->list->reloading);
  s.h.advance(0.1);
  EXPECT_FALSE(s.screen->list->reloading);
  // Covers the half-second wait and the half-second closing animation.
  s.h.advance(1);
  EXPECT_EQ(s.table().contentInset().top, 0);
}

TEST(CustomTableViewTest, ArrivingRowsGoBeforeTheLoadMoreRow) {
  ListRig<> s(10);
  EXPECT_EQ(s.table().numberOfRowsInSection(0), 11);
  auto more = std::dynamic_pointer_cast<LoadMoreCell>(s.table().cellForRowAtIndexPath({0, 10}));
  // The table may hold no cell for a row outside the visible area, so the row is scrolled into
  // view and laid out first.
  if (!more) {
    s.table().scrollToRowAtIndexPath({0, 10}, ui::TableViewScrollPosition::None, false);
    s.h.window()->layoutIfNeeded();
    more = std::dynamic_pointer_cast<LoadMoreCell>(s.table().cellForRowAtIndexPath({0, 10}));
  }
  ASSERT_TRUE(more);
  EXPECT_EQ(more->reuseIdentifier(), "loadMoreCell");

  ASSERT_TRUE(s.h.tap(more));
  EXPECT_EQ(s.screen->loads, 1);
  EXPECT_TRUE(s.screen->selected.empty());

  // Two rows, more pages to come.
  s.screen->list->tableInfoArray.resize(12);
  // Rows 10 and 11 go in, taking the table from 11 rows to 13 with load-more at row 12.
  std::exchange(s.screen->loadDone, nullptr)(2);
  EXPECT_TRUE(s.table().updateErrors().empty());
  EXPECT_EQ(s.table().lastRowAnimation(), ui::TableViewRowAnimation::Fade);
  EXPECT_EQ(s.table().numberOfRowsInSection(0), 13);
  s.h.window()->layoutIfNeeded();
  EXPECT_TRUE(s.table().cellForRowAtIndexPath({0, 10}));  // the tapped place shows
  EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(s.table().cellForRowAtIndexPath({0, 10})));

  // The last page brings one row: it takes the load-more row's place.
  s.h.tap(s.table().cellForRowAtIndexPath({0, 12}));
  EXPECT_EQ(s.screen->loads, 2);
  s.screen->list->tableInfoArray.resize(13);
  s.screen->list->isLoadMore = true;
  // Row 12 was tapped and one row came on the last page, so the end is 12 + 1 - 1 = 12: nothing is
  // inserted, the table reloads and the count stays 13.
  std::exchange(s.screen->loadDone, nullptr)(1);
  EXPECT_TRUE(s.table().updateErrors().empty());
  EXPECT_EQ(s.table().numberOfRowsInSection(0), 13);
  s.h.window()->layoutIfNeeded();
  for (auto& cell : s.table().visibleCells()) EXPECT_FALSE(std::dynamic_pointer_cast<LoadMoreCell>(cell));
}

TEST(CustomTableViewTest, NothingArrivingReloadsOnlyAfterTheLastPage) {
  for (bool last : {false, true}) {
    SCOPED_TRACE(last);
    ListRig<> s(10);
    s.table().scrollToRowAtIndexPath({0, 10}, ui::TableViewScrollPosition::None, false);
    s.h.window()->layoutIfNeeded();
    ASSERT_TRUE(s.h.tap(s.table().cellForRowAtIndexPath({0, 10})));
    ASSERT_TRUE(s.screen->loadDone);
    s.screen->list->isLoadMore = last;
    // Taken after the layout and the tap, so a later rise comes from the done block.
    int asks = s.screen->countAsks;
    std::exchange(s.screen->loadDone, nullptr)(0);
    // With pages left the table is not asked again and keeps 11 rows; after the last page it
    // reloads to 10.
    EXPECT_EQ(s.screen->countAsks > asks, last);
    EXPECT_EQ(s.table().numberOfRowsInSection(0), last ? 10 : 11);
  }
}

TEST(CustomTableViewTest, AnEmptyListAsksForAPageWhenItsRowIsTapped) {
  ListRig<> s(0);
  ASSERT_EQ(s.table().numberOfRowsInSection(0), 1);
  auto cell = std::dynamic_pointer_cast<NoDataCell>(s.table().cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  s.screen->list->noDataCellStyle("附近暂无商家");
  s.h.window()->layoutIfNeeded();
  cell = std::dynamic_pointer_cast<NoDataCell>(s.table().cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->messageLabel.lock()->text(), "附近暂无商家");
  // Row 0 is also the load-more index when the count is 0, so the tap asks for a page.
  ASSERT_TRUE(s.h.tap(cell));
  EXPECT_EQ(s.screen->loads, 1);
}

TEST(CustomTableViewTest, RingDrawsAnArcFromTheUpperRightClockwise) {
  CircleView ring({0, 0, 35, 35});
  ring.setProgress(0.5f);
  const auto& drawn = ring.drawing();
  ASSERT_EQ(drawn.size(), 1u);
  const auto* arc = drawn[0].path.firstArc();
  ASSERT_TRUE(arc);
  EXPECT_DOUBLE_EQ(arc->radius, 35 / 2.0 - 3);
  EXPECT_EQ(arc->center, (ui::Point{17.5, 17.5}));
  // The start of -60 degrees is -pi / 3, and half of the full 330 degrees is a sweep of 165.
  EXPECT_NEAR(arc->startAngle, -std::numbers::pi / 3, 1e-9);
  EXPECT_NEAR(arc->sweep(), 165 * std::numbers::pi / 180, 1e-9);
  EXPECT_EQ(drawn[0].state.strokeColor, ui::Color::rgb(87, 130, 243));
  EXPECT_EQ(drawn[0].state.lineWidth, 1);
  EXPECT_EQ(drawn[0].state.lineCap, ui::LineCap::Round);
  // Zero progress makes draw return before it strokes anything.
  ring.setProgress(0);
  EXPECT_TRUE(ring.drawing().empty());
}

TEST(CustomTableViewTest, LoadMoreCellTakesTheBlueStyleOnlyWhenAsked) {
  auto cell = LoadMoreCell::loadFromNib();
  ASSERT_TRUE(cell);
  auto title = cell->titleLabel.lock();
  cell->refreshStyle(false);
  EXPECT_EQ(cell->backgroundColor(), ui::Color::white());
  cell->refreshStyle(true);
  EXPECT_EQ(cell->backgroundColor(), ui::Color::clear());
  EXPECT_EQ(title->font(), ui::Font::system(14));
  EXPECT_EQ(title->textColor(), ui::Color::rgb(87, 130, 243));
}

}  // namespace
}  // namespace nuvrel
