/*
 * Drives a paged list through taps, swipes, pulls and simulated time, with a screen that plays the
 * owner and records what the list asks of it. Load and refresh requests are not answered at once:
 * the screen keeps the done block in `pending`, so a test can look at the refreshing state, change
 * the data and then run the block itself. The number of models and the number of rows the owner
 * reports are set apart, which shows which of the two decides a case.
 */
#include "core/ui/lists/base_table_view.h"

#include "testing/screen/screen_test.h"
#include "platform/ui/images/image.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvrel {
namespace {

using ui::IndexPath;

// A screen that owns a paged list the way the message center does.
class ListScreen : public ui::ViewController, public BaseTableViewDataSource, public BaseTableViewDelegate {
 public:
  void viewDidLoad() override {
    list = std::make_shared<BaseTableView>(ui::Rect{0, 0, 375, 600});
    view()->addSubview(list);
  }
  // Runs after the screen is shown, because viewDidLoad() makes the list; before that `list` is
  // null.
  void attach() {
    list->dataSource = std::static_pointer_cast<ListScreen>(shared_from_this());
    list->delegate = std::static_pointer_cast<ListScreen>(shared_from_this());
  }

  int numberOfSectionsInTableView(ui::TableView&, BaseTableView&) override { return 1; }
  int numberOfRowsInTableView(ui::TableView&, int, BaseTableView&) override { return rowCount; }
  std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& table, IndexPath path,
                                                           BaseTableView&) override {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->textLabel()->setText("row " + std::to_string(path.row));
    return cell;
  }
  float heightForRowAthIndexPath(ui::TableView&, IndexPath, BaseTableView&) override { return 50; }
  void loadData(DoneBlock done, BaseTableView&) override {
    ++loads;
    pending = std::move(done);
  }
  void refreshData(DoneBlock done, BaseTableView&) override {
    ++refreshes;
    pending = std::move(done);
  }
  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView&, IndexPath, BaseTableView&) override {
    return ui::TableViewCellEditingStyle::Delete;
  }
  void didSelectedRowAthIndexPath(ui::TableView&, IndexPath path, BaseTableView&) override {
    selected.push_back(path.row);
  }
  void commitEditingAthIndexPath(ui::TableView&, IndexPath path, ui::TableViewCellEditingStyle,
                                 BaseTableView&) override {
    committed.push_back(path.row);
  }

  // `elements` is what the list counts and `rows` what the owner answers: fill(0, 5) gives the one
  // no-data row, fill(2, 3) gives three rows.
  void fill(int elements, int rows) {
    list->myDataArray.assign(static_cast<size_t>(elements), std::any(0));
    rowCount = rows;
    list->myTableView()->reloadData();
  }

  std::shared_ptr<BaseTableView> list;
  // This is the owner's answer, not the list's own `rowCount` hook, which stays unset here, so the
  // list counts myDataArray.
  int rowCount = 0;
  int loads = 0, refreshes = 0;
  DoneBlock pending;
  std::vector<int> selected, committed;
};

class BaseTableViewTest : public sim::ScreenTest {
 protected:
  BaseTableViewTest() : ScreenTest(sim::ScreenBackend::FakeTransport) {}
  void SetUp() override {
    for (const char* name : {"1@2x.png", "2@2x.png", "3@2x.png", "nodata_icon", "other_icon"})
      ui::Image::registerNamed(name, {54, 44});
    screen = std::make_shared<ListScreen>();
    h().show(screen);
    screen->attach();
    // Until attach() the list has no data source and reports no rows; this reload lets the table
    // ask again.
    screen->list->myTableView()->reloadData();
    h().runPending();
  }

  ui::TableView& table() { return *screen->list->myTableView(); }
  std::vector<std::shared_ptr<ui::TableViewCell>> cells() {
    h().window()->layoutIfNeeded();
    return table().visibleCells();
  }


  std::shared_ptr<ListScreen> screen;
};

TEST_F(BaseTableViewTest, AnEmptyListShowsOneNoDataRowThatGoesNowhere) {
  screen->fill(0, 5);  // the owner would count five rows, but there is no data
  EXPECT_EQ(table().numberOfRowsInSection(0), 1);
  auto shown = cells();
  ASSERT_EQ(shown.size(), 1u);
  auto cell = std::dynamic_pointer_cast<NoDataCell>(shown[0]);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->selectionStyle, ui::TableViewCellSelectionStyle::None);
  EXPECT_EQ(cell->backgroundColor(), ui::Color::white());
  EXPECT_EQ(screen->list->noDataCell(), cell);

  EXPECT_TRUE(h().tap(cell));
  EXPECT_TRUE(screen->selected.empty());
  EXPECT_FALSE(table().indexPathForSelectedRow());  // deselected at once
  // Refused because the model count is zero, although the owner would give the Delete style.
  EXPECT_FALSE(table().showDeleteConfirmation({0, 0}));
  EXPECT_FALSE(cell->isShowingDeleteConfirmation());
}

TEST_F(BaseTableViewTest, WithDataTheOwnerCountsSelectsAndDeletes) {
  screen->fill(2, 3);  // the owner's count wins even where it differs from the data
  EXPECT_EQ(table().numberOfRowsInSection(0), 3);
  ASSERT_EQ(cells().size(), 3u);

  ASSERT_TRUE(h().tap(table().cellForRowAtIndexPath({0, 1})));
  EXPECT_EQ(screen->selected, (std::vector<int>{1}));
  EXPECT_FALSE(table().indexPathForSelectedRow());

  // The row just past the data is never editable; the others swipe to "删除".
  EXPECT_FALSE(table().showDeleteConfirmation({0, 2}));
  // Row 0 lies below the count of 2, the owner keeps the default that allows editing, and its
  // Delete style gives the button.
  ASSERT_TRUE(table().showDeleteConfirmation({0, 0}));
  auto cell = table().cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(cell && cell->deleteConfirmationButton());
  EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "删除");
  // A drag over no distance is a press and release in place, which fires the button.
  ui::testing::drag(*cell->deleteConfirmationButton(), 0, 0);
  EXPECT_EQ(screen->committed, (std::vector<int>{0}));
}

TEST_F(BaseTableViewTest, ForcedRefreshAsksTheOwnerAndDoneEndsIt) {
  auto header = screen->list->header();
  ASSERT_TRUE(header);
  screen->list->forceToFreshData();
  EXPECT_EQ(header->state(), ui::RefreshState::Refreshing);
  h().advance(1);
  EXPECT_EQ(screen->refreshes, 1);
  ASSERT_TRUE(screen->pending);

  // The owner replaces the rows and calls back: the table shows them and the header rests.
  screen->list->myDataArray.assign(3, std::any(0));
  screen->rowCount = 3;
  // `pending` is emptied before the block runs, so each stored block is run once.
  std::exchange(screen->pending, nullptr)();
  EXPECT_EQ(table().numberOfRowsInSection(0), 3);
  EXPECT_EQ(header->state(), ui::RefreshState::Idle);
  // The header is idle right away; its top inset is checked a second later, once it has had time
  // to close.
  h().advance(1);
  EXPECT_EQ(table().contentInset().top, 0);
}

TEST_F(BaseTableViewTest, ADoneBlockAfterTheListIsGoneDoesNothing) {
  screen->list->forceToFreshData();
  h().advance(1);
  ASSERT_TRUE(screen->pending);
  auto table = screen->list->myTableView();  // someone still holds the table
  auto header = screen->list->header();
  // The view tree and the screen both hold the list, so both must let go before its destructor
  // runs.
  screen->list->removeFromSuperview();
  screen->list.reset();
  // Holds a row count in spite of its name; the table, cut off from the adapter, has no source
  // left to ask.
  int reloadsBefore = table->numberOfRowsInSection(0);
  std::exchange(screen->pending, nullptr)();
  // Still refreshing, since the block found no adapter and returned without ending the header.
  EXPECT_EQ(header->state(), ui::RefreshState::Refreshing);
  EXPECT_EQ(table->numberOfRowsInSection(0), reloadsBefore);
  EXPECT_TRUE(table->dataSource.expired());
}

TEST_F(BaseTableViewTest, PullingUpLoadsTheNextPageAndDoneEndsTheFooter) {
  screen->fill(10, 10);
  auto footer = screen->list->footer();
  ASSERT_TRUE(footer);
  EXPECT_EQ(table().contentInset(), (ui::EdgeInsets{0, 0, 30, 0}));
  EXPECT_EQ(footer->ignoredScrollViewContentInsetTop, 30);
  h().window()->layoutIfNeeded();
  // Starting from the furthest resting offset, the whole pull of 80 goes beyond the content; ten
  // rows of 50 make only 500 of the list's 600 points.
  table().setContentOffset({0, table().maximumContentOffset().y});
  ui::testing::pull(table(), -80);
  h().advance(1);
  EXPECT_EQ(screen->loads, 1);
  EXPECT_EQ(footer->state(), ui::RefreshState::Refreshing);
  // Adds five empty models, which is enough because the list counts them without reading them.
  screen->list->myDataArray.resize(15);
  screen->rowCount = 15;
  std::exchange(screen->pending, nullptr)();
  EXPECT_EQ(footer->state(), ui::RefreshState::Idle);
  EXPECT_EQ(table().numberOfRowsInSection(0), 15);
}

TEST_F(BaseTableViewTest, NoDataStyleSetsTheMessageAndKeepsTheIconWhenNoneIsGiven) {
  // Set before the row was ever made: the row still says it.
  screen->list->noDataCellStyle("暂无消息", ui::Image::named("nodata_icon"));
  auto cell = std::dynamic_pointer_cast<NoDataCell>(cells().at(0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->messageLabel.lock()->text(), "暂无消息");
  EXPECT_EQ(cell->noDataImg.lock()->image()->name(), "nodata_icon");

  screen->list->noDataCellStyle("网络不给力");
  // The style change reloads the table, so the cell is fetched anew instead of relying on the old
  // pointer.
  cell = std::dynamic_pointer_cast<NoDataCell>(cells().at(0));
  EXPECT_EQ(cell->messageLabel.lock()->text(), "网络不给力");
  EXPECT_EQ(cell->noDataImg.lock()->image()->name(), "nodata_icon");

  cell->setNoDataIconImage("other_icon");
  EXPECT_EQ(cell->noDataIconImage(), "other_icon");
  EXPECT_EQ(cell->noDataImg.lock()->image()->name(), "other_icon");
}

TEST_F(BaseTableViewTest, HeaderCyclesItsFramesWhilePulledOrRefreshing) {
  auto header = screen->list->header();
  h().window()->layoutIfNeeded();
  EXPECT_EQ(header->frame().height(), 80);
  EXPECT_EQ(header->backgroundColor(), ui::Color::rgb(242, 242, 242));
  auto image = header->imageView();
  // Centred across 375 points, x is 160.5; the bottom edge at 8 + 44 = 52 is where the title
  // starts.
  EXPECT_EQ(image->frame(), (ui::Rect{(375 - 54) / 2.0, 8, 54, 44}));
  EXPECT_EQ(header->titleLabel()->text(), "正在努力加载中...");
  EXPECT_EQ(header->titleLabel()->frame(), (ui::Rect{0, 52, 375, 15}));
  EXPECT_EQ(header->titleLabel()->textColor(), ui::Color::rgb(102, 102, 102));

  // Gives a plain name when no image is shown, so a missing frame fails the comparison instead of
  // dereferencing null.
  auto shownName = [&] { return image->displayedImage() ? image->displayedImage()->name() : std::string("none"); };
  EXPECT_FALSE(image->isAnimating());
  EXPECT_EQ(shownName(), "1@2x.png");

  header->setState(ui::RefreshState::Pulling);
  ASSERT_TRUE(image->isAnimating());
  EXPECT_DOUBLE_EQ(image->animationDuration, 0.33);
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    seen.push_back(shownName());
    // Each step is a quarter of the 0.33 second cycle, 0.0825 seconds, so eight samples cover two
    // rounds of 1, 2, 3, 2.
    h().advance(0.33 / 4);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1@2x.png", "2@2x.png", "3@2x.png", "2@2x.png", "1@2x.png", "2@2x.png",
                                             "3@2x.png", "2@2x.png"}));
  header->setState(ui::RefreshState::Refreshing);
  EXPECT_TRUE(image->isAnimating());
  // Going from Pulling to Refreshing kept the cycle running; Idle ends it and puts the first frame
  // back.
  header->setState(ui::RefreshState::Idle);
  EXPECT_FALSE(image->isAnimating());
  EXPECT_EQ(shownName(), "1@2x.png");
}

}  // namespace
}  // namespace nuvrel
