/*
 * Follows the picture header through its life on a simulated screen: added with one picture,
 * refilled, turned by the clock and tapped. A second test hands the refill tables whose header is
 * absent or is a plain view, and expects no change. Time passes only through the harness, so the
 * turns happen at known points.
 */
#include "core/ui/lists/list_picture_header.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

// Records the tag of a picked item in order of the taps. The carousel is given a weak pointer, so
// the test has to hold this object itself.
struct PickedTags : ui::CarouselViewDelegate {
  std::vector<int> tags;
  void carouselViewDidSelectItem(ui::CarouselView&, const ui::CarouselItem& item) override { tags.push_back(item.tag); }
};

// Takes a pointer to member, so the same helper pulls out either the images or the titles as one
// list to compare.
std::vector<std::string> field(const std::vector<ui::CarouselItem>& items, std::string ui::CarouselItem::*member) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.*member);
  return out;
}

TEST(ListPictureHeaderTest, StartsWithOnePictureThenRefillsForLooping) {
  sim::ScreenFixture f{sim::ScreenBackend::FakeTransport};
  f.useAssetImages();
  auto screen = std::make_shared<ui::ViewController>();
  f.harness().show(screen);
  auto table = std::make_shared<ui::TableView>(screen->view()->bounds());
  screen->view()->addSubview(table);
  auto picked = std::make_shared<PickedTags>();

  auto carousel = ListPictureHeader::addTo(*table, picked);
  EXPECT_EQ(table->tableHeaderView(), carousel);
  // Made above the content; the table puts its header at the top.
  EXPECT_EQ(carousel->frame(), (ui::Rect{0, 0, 375, 105}));
  EXPECT_EQ(table->contentSize().height, 105);
  EXPECT_EQ(field(carousel->items(), &ui::CarouselItem::image), (std::vector<std::string>{"girl2"}));
  EXPECT_EQ(carousel->items()[0].tag, -1);
  // Two full steps are long enough for a turn to show if a single picture did turn.
  f.harness().advance(ui::CarouselView::kDefaultStepSeconds * 2);
  EXPECT_EQ(carousel->currentIndex(), 0);  // one picture does not turn

  ListPictureHeader::refill(*table);
  const auto& items = carousel->items();
  EXPECT_EQ(field(items, &ui::CarouselItem::image),
            (std::vector<std::string>{"girl4", "girl1", "girl2", "girl3", "girl4", "girl1"}));
  EXPECT_EQ(field(items, &ui::CarouselItem::title),
            (std::vector<std::string>{"title3", "title0", "title1", "title2", "title3", "title0"}));
  std::vector<int> tags;
  for (const auto& item : items) tags.push_back(item.tag);
  EXPECT_EQ(tags, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
  // Index 0 is the copy of the last picture, so the carousel rests on index 1, the real first one
  // with title0.
  EXPECT_EQ(carousel->currentIndex(), 1);
  EXPECT_TRUE(f.shows("title0"));

  // Half a second beyond one step leaves exactly one turn: from index 1 to 2. The page at index 2
  // is girl2 with tag 1, because the leading copy shifts the indexes by one.
  f.harness().advance(ui::CarouselView::kDefaultStepSeconds + 0.5);
  EXPECT_EQ(carousel->currentIndex(), 2);
  EXPECT_TRUE(f.harness().tap(carousel->pageAt(2)));
  EXPECT_EQ(picked->tags, (std::vector<int>{1}));
  EXPECT_TRUE(f.shot("list-picture-header.png"));
}

TEST(ListPictureHeaderTest, RefillLeavesATableWithoutTheHeaderAlone) {
  sim::ScreenFixture f{sim::ScreenBackend::FakeTransport};
  ui::TableView bare({0, 0, 375, 300});
  ListPictureHeader::refill(bare);
  EXPECT_FALSE(bare.tableHeaderView());
  // A header that is no carousel must stay the very same object.
  auto other = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 40});
  bare.setTableHeaderView(other);
  ListPictureHeader::refill(bare);
  EXPECT_EQ(bare.tableHeaderView(), other);
}

}  // namespace
}  // namespace nuvrel
