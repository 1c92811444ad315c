/*
 * Gives a table a carousel header holding one picture, and later swaps in a longer run whose ends
 * repeat the picture from the opposite end. The refill finds the carousel through the table's own
 * header view, so it has an effect only after the header was added.
 */
#include "core/ui/lists/list_picture_header.h"

#include "core/ui/helpers/view_helpers.h"

#include <string>

namespace nuvrel {

std::vector<ui::CarouselItem> ListPictureHeader::firstItems() { return {{"girl2", "", -1}}; }

// The result is girl4 (-1), girl1 (0), girl2 (1), girl3 (2), girl4 (3), girl1 (4). The tags of the
// end items are changed after copying, so the four originals keep 0 to 3.
std::vector<ui::CarouselItem> ListPictureHeader::loopingItems() {
  std::vector<ui::CarouselItem> four;
  for (int i = 0; i < 4; ++i) four.push_back({"girl" + std::to_string(i + 1), "title" + std::to_string(i), i});
  std::vector<ui::CarouselItem> items;
  items.push_back(four.back());
  items.back().tag = -1;
  items.insert(items.end(), four.begin(), four.end());
  items.push_back(four.front());
  items.back().tag = 4;
  return items;
}

std::shared_ptr<ui::CarouselView> ListPictureHeader::addTo(ui::TableView& table,
                                                           std::weak_ptr<ui::CarouselViewDelegate> delegate) {
  auto carousel = std::make_shared<ui::CarouselView>(ui::Rect{0, -kHeight, screenWidth(), kHeight});
  carousel->delegate = std::move(delegate);
  carousel->setItems(firstItems(), ui::CarouselLooping::SeamCopies);
  table.setTableHeaderView(carousel);
  return carousel;
}

void ListPictureHeader::refill(ui::TableView& table) {
  auto carousel = std::dynamic_pointer_cast<ui::CarouselView>(table.tableHeaderView());
  // The cast gives null both for a table with no header and for a header of another type.
  if (!carousel) return;
  carousel->setItems(loopingItems(), ui::CarouselLooping::SeamCopies);
}

}  // namespace nuvrel
