/*
 * Runs a table inside a test root against one object that is both data source and delegate, then
 * reads back geometry, shown cells and the calls that object counted. A layout pass or a driven
 * touch makes the table ask for rows, and the tests compare the answers with heights worked out by
 * hand. The data is changed first and the table told after, because a batch is checked against the
 * counts the source gives at that moment. The last test measures a cell alone, without a table.
 */
#include "platform/ui/lists/table_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// A data source and delegate over a list of sections of texts, counting what it is asked.
struct Rows : TableViewDataSource, TableViewDelegate {
  std::vector<std::vector<std::string>> data{{"a", "b", "c"}};
  int countAsks = 0, cellAsks = 0, heightAsks = 0;
  std::vector<IndexPath> selected, committed;
  bool editable = false;
  // Empty by default, so a table over this source shows no index bar until a test fills it.
  std::vector<std::string> indexTitles;

  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(data.size()); }
  int numberOfRowsInSection(TableView&, int s) override {
    ++countAsks;
    return static_cast<int>(data[s].size());
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath p) override {
    ++cellAsks;
    // The result is used unchecked, so a builder must be registered under "row" before the first
    // layout; otherwise the dequeue answers nullptr.
    auto cell = t.dequeueReusableCellWithIdentifier("row");
    cell->textLabel()->setText(data[p.section][p.row]);
    return cell;
  }
  double heightForRowAtIndexPath(TableView&, IndexPath p) override {
    ++heightAsks;
    // A first row of 60 among rows of 44 makes positions depend on the delegate being asked: row 2
    // starts at 60 + 44 = 104, not at 88.
    return p.row == 0 ? 60 : kTableViewAutomaticDimension;
  }
  void didSelectRowAtIndexPath(TableView&, IndexPath p) override { selected.push_back(p); }
  bool canEditRowAtIndexPath(TableView&, IndexPath) override { return editable; }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) override { return "删除"; }
  void commitEditingStyle(TableView& t, TableViewCellEditingStyle, IndexPath p) override {
    committed.push_back(p);
    // The row leaves the data before the table hears of the delete. In the other order the table
    // would find 3 rows where 3 - 1 = 2 are due and record an update error.
    data[p.section].erase(data[p.section].begin() + p.row);
    t.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Fade);
  }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return indexTitles; }
  int sectionForSectionIndexTitle(TableView&, const std::string& title, int) override {
    // Answers by title and ignores the position, so a jump shows that the table passed the right
    // title; anything but "B" leads to section 0.
    return title == "B" ? 1 : 0;
  }
};

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main loop is shared by the tests, so it is reset before the views are built and work
    // queued by one test does not reach the next.
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
    table = std::make_shared<TableView>(Rect{0, 0, 320, 400});
    table->registerCellBuilder("row", [] { return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row"); });
    // The table holds its data source and delegate weakly; the fixture's own pointer is what keeps
    // them alive through the test.
    table->setDataSource(rows);
    table->setDelegate(rows);
    root->addSubview(table);
  }
  std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (auto& c : table->visibleCells()) out.push_back(c->textLabel()->text());
    return out;
  }
  std::shared_ptr<testing::TestRoot> root;
  std::shared_ptr<TableView> table;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, ReloadAsksCountsHeightsAndCellsAndReusesCells) {
  table->reloadData();
  EXPECT_EQ(rows->countAsks, 1);
  // Heights are asked for the three rows during the reload, since the content size depends on them
  // before a cell exists.
  EXPECT_EQ(rows->heightAsks, 3);
  EXPECT_EQ(rows->cellAsks, 0);  // cells come with the layout pass
  root->layoutIfNeeded();
  EXPECT_EQ(rows->cellAsks, 3);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 60, 320, 44}));
  EXPECT_EQ(table->contentSize().height, 60 + 44 + 44);

  auto before = table->visibleCells();
  rows->data[0][1] = "B";
  table->reloadData();
  root->layoutIfNeeded();
  // Reused cells still go through the data source: 3 asks for the first layout and 3 more after
  // the reload, which is how "B" gets into an old cell.
  EXPECT_EQ(rows->cellAsks, 6);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"a", "B", "c"}));
  auto after = table->visibleCells();
  // The pool may hand the cells out in another order, so both lists are sorted by pointer and
  // compared as sets of the same objects.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);  // the same three cells, handed out again
}

TEST_F(TableViewTest, OnlyShownRowsGetCellsAndScrolledAwayOnesAreReused) {
  rows->data[0].clear();
  for (int i = 0; i < 30; ++i) rows->data[0].push_back("r" + std::to_string(i));
  root->layoutIfNeeded();  // the first layout reloads by itself
  // Eight rows would end at 60 + 7 x 44 = 368, short of 400, so a ninth is needed to fill the
  // table.
  EXPECT_EQ(rows->cellAsks, 9);  // 60 + 8 x 44 >= 400
  table->scrollToRowAtIndexPath({0, 29}, TableViewScrollPosition::Bottom, false);
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 29}));
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0}));
  // The content is 60 + 29 x 44 = 1336 high, so the last screen starts at 936 and touches rows 20
  // to 29. Those 10 cells and the 9 of the first screen make 19, the ceiling even if the jump
  // itself reuses none.
  EXPECT_LE(table->visibleCells().size() + table->reusePoolSize("row"), 19u);
}

TEST_F(TableViewTest, BatchUpdatesCheckCounts) {
  root->layoutIfNeeded();
  // Counts that add up: the row is inserted and the shown cells move down.
  rows->data[0].insert(rows->data[0].begin(), "new");
  table->beginUpdates();
  table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Top);
  table->endUpdates();
  EXPECT_TRUE(table->updateErrors().empty());
  EXPECT_EQ(table->lastRowAnimation(), TableViewRowAnimation::Top);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "new");
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->textLabel()->text(), "c");

  // Counts that do not: an insert of two rows when the data grew by one.
  rows->data[0].push_back("d");
  // An insert outside beginUpdates and endUpdates is a batch of its own. The table knows 4 rows
  // and is told of 2 more, which makes 6, but the source answers 5.
  table->insertRowsAtIndexPaths({{0, 4}, {0, 5}}, TableViewRowAnimation::Fade);
  ASSERT_EQ(table->updateErrors().size(), 1u);
  EXPECT_NE(table->updateErrors()[0].find("invalid number of rows in section 0"), std::string::npos);
  EXPECT_NE(table->updateErrors()[0].find("(5)"), std::string::npos);
  EXPECT_EQ(table->numberOfRowsInSection(0), 5);  // recovered by a reload

  // A delete of a row that is not there, and a section count that is off.
  table->deleteRowsAtIndexPaths({{0, 9}}, TableViewRowAnimation::Fade);
  // The table still has one section, so deleting it should leave 0, while the source now counts 2.
  // Errors add up across batches, hence three in the end.
  rows->data.push_back({"x"});
  table->deleteSections({0}, TableViewRowAnimation::Fade);
  EXPECT_EQ(table->updateErrors().size(), 3u);
}

TEST_F(TableViewTest, SectionsHeadersFootersAndTableHeader) {
  rows->data = {{"a"}, {"b", "c"}};
  // The width of 10 is there to be overridden: the table stretches its header to its own width of
  // 320 and keeps the height of 100.
  auto header = std::make_shared<View>(Rect{0, 0, 10, 100});
  table->setTableHeaderView(header);
  struct Titled : Rows {
    std::optional<std::string> titleForHeaderInSection(TableView&, int s) override { return "S" + std::to_string(s); }
  };
  // This local pointer must outlive the checks below, because the table keeps no strong reference
  // to it.
  auto titled = std::make_shared<Titled>();
  titled->data = rows->data;
  table->setDataSource(titled);
  table->setDelegate(titled);
  root->layoutIfNeeded();
  EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 100}));
  EXPECT_EQ(table->rectForHeaderInSection(0), (Rect{0, 100, 320, 22}));
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), (Rect{0, 100 + 22 + 60 + 22, 320, 60}));
  // The title's label inside the header view is found by its tag, 1.
  EXPECT_EQ(table->headerViewForSection(1)->viewWithTag(1)->textContent(), "S1");

  auto grouped = std::make_shared<TableView>(Rect{0, 0, 320, 400}, TableViewStyle::Grouped);
  grouped->registerCellBuilder("row", [] { return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row"); });
  // No delegate is set here, so the first rows are 44 high too, and the 3 rows of both sections
  // take 132. Two sections with a header and a footer gap of 18 add 72, for 204 in all.
  grouped->setDataSource(rows);
  root->addSubview(grouped);
  root->layoutIfNeeded();
  EXPECT_EQ(grouped->rectForRowAtIndexPath({0, 0}).y(), 18);  // grouped sections keep their gaps
  EXPECT_EQ(grouped->contentSize().height, 3 * 44 + 4 * 18);
}

TEST_F(TableViewTest, TapSelectsAndDeselectRuns) {
  root->layoutIfNeeded();
  testing::drag(*table->cellForRowAtIndexPath({0, 1}), 0, 0);  // a touch that does not move is a tap
  ASSERT_EQ(rows->selected, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
  table->deselectRowAtIndexPath({0, 1}, true);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

  table->allowsSelection = false;
  testing::drag(*table->cellForRowAtIndexPath({0, 2}), 0, 0);
  // The count stays at the one selection made earlier, so the second tap was not reported.
  EXPECT_EQ(rows->selected.size(), 1u);
}

TEST_F(TableViewTest, SwipeLeftShowsDeleteAndTappingItCommits) {
  root->layoutIfNeeded();
  // Not editable: a sideways swipe shows nothing.
  testing::drag(*table->cellForRowAtIndexPath({0, 1}), -100, 0);
  EXPECT_FALSE(table->deleteConfirmationRow());

  rows->editable = true;
  testing::drag(*table->cellForRowAtIndexPath({0, 1}), -100, 0);
  ASSERT_EQ(table->deleteConfirmationRow(), (IndexPath{0, 1}));
  auto cell = table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(cell->deleteConfirmationButton());
  EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "删除");
  EXPECT_EQ(table->contentOffset().y, 0);  // the swipe did not scroll

  testing::drag(*cell->deleteConfirmationButton(), 0, 0);
  EXPECT_EQ(rows->committed, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_TRUE(table->updateErrors().empty());
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"a", "c"}));
  // The touch on the button must not also count as a tap on the row beneath it.
  EXPECT_TRUE(rows->selected.empty());

  // A tap elsewhere closes an open row without selecting.
  testing::drag(*table->cellForRowAtIndexPath({0, 0}), -100, 0);
  ASSERT_TRUE(table->deleteConfirmationRow());
  // The tap lands on a row other than the open one, and that first tap is spent on closing it.
  testing::drag(*table->cellForRowAtIndexPath({0, 1}), 0, 0);
  EXPECT_FALSE(table->deleteConfirmationRow());
  EXPECT_TRUE(rows->selected.empty());
}

TEST_F(TableViewTest, SectionIndexJumpsToTheNamedSection) {
  rows->data = {{"a", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}, {"b"}, {"c"}};
  rows->indexTitles = {"A", "B"};
  root->layoutIfNeeded();
  EXPECT_EQ(table->sectionIndexTitles(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(table->touchSectionIndexTitle(1), 1);
  // Section 0 is 60 + 8 x 44 = 412 high, but 532 of content in a table of 400 can scroll by 132 at
  // most, so the jump stops at the end of the content.
  EXPECT_EQ(table->contentOffset().y, std::min(table->rectForSection(1).y(), table->maximumContentOffset().y));
  // There are two titles, so index 5 names none and the data source's fallback to section 0 must
  // not come through.
  EXPECT_EQ(table->touchSectionIndexTitle(5), -1);
}

TEST_F(TableViewTest, TheIndexRunsDownTheRightEdgeAndTakesTapsAndDragsOverTheRows) {
  rows->data = {{"a", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}, {"b"}, {"c", "c2", "c3", "c4", "c5", "c6"}};
  rows->indexTitles = {"A", "B"};
  root->layoutIfNeeded();
  auto index = table->sectionIndexView();
  ASSERT_TRUE(index);
  EXPECT_EQ(index->titles(), rows->indexTitles);
  EXPECT_EQ(index->frame(), (Rect{305, 0, 15, 400}));
  EXPECT_EQ(table->subviews().back(), index);  // over the rows
  // The titles stack in the middle of the column, 16 points each.
  EXPECT_EQ(index->rectForTitle(0), (Rect{0, 184, 15, 16}));
  // Two titles take 32 of the 400, leaving (400 - 32) / 2 = 184 above the first; the second starts
  // 16 lower.
  EXPECT_EQ(index->rectForTitle(1), (Rect{0, 200, 15, 16}));
  auto windowPointOf = [&](int title) { return index->convertPoint(index->rectForTitle(title).center(), nullptr); };

  // A tap on "B" scrolls to its section and selects no row under it.
  {
    TouchSequence touch(root, windowPointOf(1));
    EXPECT_EQ(touch.hitView(), index);
    touch.end();
  }
  const double atB = std::min(table->rectForSection(1).y(), table->maximumContentOffset().y);
  // Guards the later checks for an offset of 0, which would prove nothing if the jump to "B" had
  // not moved the table.
  ASSERT_GT(atB, 0);
  EXPECT_EQ(table->contentOffset().y, atB);
  EXPECT_TRUE(rows->selected.empty());
  // The index stays where it shows.
  EXPECT_EQ(index->frame(), (Rect{305, atB, 15, 400}));

  // A finger dragged up the column goes to "A" and beyond without scrolling
  // the list by its own movement.
  {
    testing::FingerDrag finger(root, windowPointOf(1));
    // The finger goes from 208 down the bar to 108, above the first title at 184, where the
    // nearest title, "A", still counts. Had the list followed the finger, its offset would have
    // grown instead.
    finger.moveBy(0, -100);
    EXPECT_EQ(table->contentOffset().y, 0);
    finger.release();
  }
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_TRUE(rows->selected.empty());

  // Without titles there is no index.
  rows->indexTitles.clear();
  // Titles are asked for on reload, so clearing them in the source has no effect on the bar before
  // this call.
  table->reloadData();
  EXPECT_FALSE(table->sectionIndexView());
  EXPECT_EQ(std::count_if(table->subviews().begin(), table->subviews().end(),
                          [](auto& v) { return dynamic_cast<TableSectionIndex*>(v.get()); }),
            0);
}

TEST(TableViewCellTest, FittingHeightFollowsTheCellsOwnLayout) {
  struct Tall : TableViewCell {
    std::shared_ptr<Label> body = std::make_shared<Label>();
    Tall() {
      body->setNumberOfLines(0);
      body->setText("一二三四五六七八九十一二三四五六七八九十");
      contentView()->addSubview(body);
    }
    void layoutSubviews() override {
      // The base layout runs first so that the content view has its place before the label is laid
      // out inside it.
      TableViewCell::layoutSubviews();
      Size s = body->sizeThatFits({bounds().width() - 20, 0});
      body->setFrame({10, 10, s.width, s.height});
    }
  };
  Tall cell;
  // The label gets 100 points in one case and 380 in the other, so its 20 characters wrap into
  // more lines in the narrow cell and its bottom edge lies lower.
  double narrow = cell.fittingHeight(120), wide = cell.fittingHeight(400);
  EXPECT_GT(narrow, wide);
  // The label starts at 10, so a larger result shows that its own height was counted as well.
  EXPECT_GT(wide, 10);
}

}  // namespace
}  // namespace ui
