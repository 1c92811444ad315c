/*
 * Drives swipeable cells inside a table with simulated touches, on a main loop whose manual clock
 * the tests move forward themselves. One screen object is data source, table delegate and cell
 * delegate at once, so it records both selected rows and button taps, and a test can tell which of
 * the two a touch led to. The fixture lays the table out before a test runs, because the cells are
 * fetched from the table rather than built directly. A test then drags a row, lets the scrolling
 * settle, and checks the cell's state, its offset and the reported events.
 */
#include "platform/ui/lists/swipeable_table_view_cell.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// A row that counts the sliding events it overrides, as rows that switch
// their own buttons off while sliding do.
struct Row : SwipeableTableViewCell {
  Row() : SwipeableTableViewCell(TableViewCellStyle::Default, "swipe") {}
  std::vector<std::string> events;
  void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("will-begin"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("did-end-decelerating"); }
};

struct CellScreen : TableViewDataSource, TableViewDelegate, SwipeableTableViewCellDelegate {
  // Has to be set before the first load: cells copy it as their delegate when they are created,
  // and an empty pointer would leave their button taps unreported.
  std::weak_ptr<CellScreen> self;
  std::vector<std::pair<int, int>> rightTaps;  // row, button
  std::vector<IndexPath> selected;
  int numberOfRowsInSection(TableView&, int) override { return 20; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath p) override {
    // A cell from the pool keeps its buttons and delegate from its first use, so those are set
    // just once, on creation.
    auto cell = std::dynamic_pointer_cast<Row>(t.dequeueReusableCellWithIdentifier("swipe"));
    if (!cell) {
      cell = std::make_shared<Row>();
      UtilityButtons right;
      addUtilityButtonWithColor(right, Color::white(), "删除");
      cell->setCellSetContainingTableView(std::static_pointer_cast<TableView>(t.shared()), {}, right);
      cell->delegate = self;
    }
    cell->textLabel()->setText("row " + std::to_string(p.row));
    // Set for both outcomes, since the cell of row 0 may come back later for a row that has to
    // slide.
    cell->setIsDefault(p.row == 0);
    return cell;
  }
  void didSelectRowAtIndexPath(TableView&, IndexPath p) override { selected.push_back(p); }
  void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, int index) override {
    auto table = cell.containingTableView();
    auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    // A row of -1 records that the table is gone or no longer shows the cell.
    rightTaps.emplace_back(path ? path->row : -1, index);
  }
};

class SwipeableCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    screen->self = screen;
    root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
    table = std::make_shared<TableView>(Rect{0, 0, 320, 400});
    table->setDataSource(screen);
    table->setDelegate(screen);
    root->addSubview(table);
    table->reloadData();
    // reloadData measures and asks for layout; the cells are made in this pass, and without it
    // row() would give null.
    root->layoutIfNeeded();
  }
  std::shared_ptr<Row> row(int r) { return std::dynamic_pointer_cast<Row>(table->cellForRowAtIndexPath({0, r})); }
  void tapAt(Point p) {
    TouchSequence touch(root, p);
    touch.end();
    platform::MainLoop::main().runPending();
  }
  std::shared_ptr<CellScreen> screen = std::make_shared<CellScreen>();
  std::shared_ptr<testing::TestRoot> root;
  std::shared_ptr<TableView> table;
};

TEST_F(SwipeableCellTest, LeftDragRevealsTheButtonWhoseTapTellsTheDelegate) {
  auto cell = row(2);
  // One button is 90 wide, so the halfway mark is 45; a drag of 100 passes it and the cell snaps
  // to 90.
  testing::drag(*cell, -100, 0);
  testing::settle(*cell->cellScrollView());
  EXPECT_EQ(cell->cellState(), SwipeableTableViewCell::State::Right);
  EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffset().x, 90);
  EXPECT_EQ(cell->events, (std::vector<std::string>{"will-begin", "did-end-decelerating"}));
  EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);  // the table did not move

  // The button now fills the right 90 points of the row.
  auto& button = cell->rightUtilityButtons().at(0);
  Rect shown = button->convertRect(button->bounds(), nullptr);
  // 320 for the row less 90 for the button.
  EXPECT_DOUBLE_EQ(shown.x(), 230);
  EXPECT_DOUBLE_EQ(shown.width(), 90);
  EXPECT_EQ(button->currentTitle(), "删除");
  EXPECT_EQ(button->currentTitleColor(), Color::red());

  tapAt(shown.center());
  EXPECT_EQ(screen->rightTaps, (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_TRUE(screen->selected.empty());
}

TEST_F(SwipeableCellTest, ShortDragSpringsBackAndTapOnAnOpenRowClosesItWithoutSelecting) {
  auto cell = row(1);
  // 30 stays short of the halfway mark of 45, so the cell closes again.
  testing::drag(*cell, -30, 0);
  testing::settle(*cell->cellScrollView());
  EXPECT_EQ(cell->cellState(), SwipeableTableViewCell::State::Center);
  EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffset().x, 0);
  // Coming back to rest is reported, so a row that switched its buttons off turns them on again.
  ASSERT_FALSE(cell->events.empty());
  EXPECT_EQ(cell->events.back(), "did-end-decelerating");

  testing::drag(*cell, -80, 0);
  testing::settle(*cell->cellScrollView());
  ASSERT_EQ(cell->cellState(), SwipeableTableViewCell::State::Right);
  // x = 40 is on the content, well left of the button that starts at 230.
  tapAt({40, table->rectForRowAtIndexPath({0, 1}).center().y});
  platform::MainLoop::main().advance(kScrollAnimationDuration);
  EXPECT_EQ(cell->cellState(), SwipeableTableViewCell::State::Center);
  EXPECT_TRUE(screen->selected.empty());

  // The same touch on the closed row now selects, which shows that it was the open state that held
  // the first one back.
  tapAt({40, table->rectForRowAtIndexPath({0, 1}).center().y});
  EXPECT_EQ(screen->selected, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(SwipeableCellTest, DefaultRowDoesNotSlideAndVerticalDragsScrollTheTable) {
  auto first = row(0);
  testing::drag(*first, -120, 0);
  EXPECT_EQ(first->cellState(), SwipeableTableViewCell::State::Center);
  EXPECT_DOUBLE_EQ(first->cellScrollView()->contentOffset().x, 0);
  EXPECT_TRUE(first->events.empty());
  // The buttons still exist on a default row; it is the view holding them that is hidden.
  EXPECT_TRUE(first->rightUtilityButtons().at(0)->superview()->isHidden());

  auto cell = row(3);
  testing::drag(*cell, 0, -100);
  testing::settle(*table);
  EXPECT_GT(table->contentOffset().y, 50);
  EXPECT_TRUE(cell->events.empty());
  EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffset().x, 0);
}

TEST_F(SwipeableCellTest, ReusedRowComesBackClosed) {
  auto cell = row(1);
  cell->showRightUtilityButtonsAnimated(false);
  ASSERT_EQ(cell->cellState(), SwipeableTableViewCell::State::Right);
  // The same call the table makes when it takes a cell out of its pool.
  cell->prepareForReuse();
  EXPECT_EQ(cell->cellState(), SwipeableTableViewCell::State::Center);
  EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffset().x, 0);
}

}  // namespace
}  // namespace ui
