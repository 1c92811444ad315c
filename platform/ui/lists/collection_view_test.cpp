/*
 * Checks the flow layout, cell reuse and selection of a CollectionView through one data source and
 * delegate. A single test lays out seven items under a test root and compares item frames and
 * content height with values worked out by hand. It then reloads to see the same cell objects come
 * back, and ends with a touch on one item and a drag that must not scroll.
 */
#include "platform/ui/lists/collection_view.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/test_root.h"
#include "platform/ui/views/touch_driver.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct Items : CollectionViewDataSource, CollectionViewDelegate {
  int count = 7;
  int asked = 0;
  std::vector<IndexPath> selected;
  int numberOfItemsInSection(CollectionView&, int) override { return count; }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& v, IndexPath p) override {
    ++asked;
    return v.dequeueReusableCellWithReuseIdentifier("item", p);
  }
  void didSelectItemAtIndexPath(CollectionView&, IndexPath p) override { selected.push_back(p); }
};

TEST(CollectionViewTest, FlowLayoutWrapsRowsReusesCellsAndSelects) {
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  auto root = std::make_shared<testing::TestRoot>(Rect{0, 0, 320, 480});
  CollectionViewFlowLayout flow{{100, 80}, {10, 5, 10, 5}, 5, 8};
  auto view = std::make_shared<CollectionView>(Rect{0, 0, 320, 400}, flow);
  view->registerCellBuilder("item", [] { return std::make_shared<CollectionViewCell>(); });
  auto items = std::make_shared<Items>();
  view->dataSource = items;
  view->collectionDelegate = items;
  view->setScrollEnabled(false);
  root->addSubview(view);
  root->layoutIfNeeded();
  // Three a row: 5 + 100 + 5 + 100 + 5 + 100 = 315 <= 315.
  EXPECT_EQ(view->frameForItemAtIndexPath({0, 2}), (Rect{215, 10, 100, 80}));
  // The fourth item wraps to a second row at y = 10 + 80 + 8 = 98.
  EXPECT_EQ(view->frameForItemAtIndexPath({0, 3}), (Rect{5, 98, 100, 80}));
  EXPECT_EQ(view->contentSize().height, 10 + 3 * 80 + 2 * 8 + 10);
  // Seven items make three rows, 276 high in a view of 400, so every item shows and is asked for
  // once.
  EXPECT_EQ(items->asked, 7);
  auto before = view->visibleCells();
  view->reloadData();
  root->layoutIfNeeded();
  auto after = view->visibleCells();
  // The sets of cell pointers are compared, not their order, since a reused cell may come back at
  // another index path.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);

  // A drag of no distance serves as a tap.
  testing::drag(*view->cellForItemAtIndexPath({0, 4}), 0, 0);
  EXPECT_EQ(items->selected, (std::vector<IndexPath>{{0, 4}}));
  EXPECT_TRUE(view->cellForItemAtIndexPath({0, 4})->isSelected());
  testing::drag(*view, 0, -100);  // scrolling is off
  EXPECT_EQ(view->contentOffset().y, 0);
}

}  // namespace
}  // namespace ui
