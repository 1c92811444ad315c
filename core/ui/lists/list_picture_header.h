#pragma once
// The picture header a list page may carry: a carousel of local pictures,
// turning by itself, as the header of the page's table. `addTo` gives the
// table the header with its one first picture; `refill` puts the four
// titled pictures in, arranged for looping (a copy of the last before them,
// tag -1, and of the first after them, tag 4). The page that owns the table
// is the carousel's delegate.
#include "platform/ui/lists/carousel_view.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <vector>

namespace nuvrel {

class ListPictureHeader {
 public:
  static constexpr double kHeight = 105;

  // Made at (0, -105, screen width, 105); the table then puts its header at
  // the top of its content, as tables do.
  static std::shared_ptr<ui::CarouselView> addTo(ui::TableView& table,
                                                 std::weak_ptr<ui::CarouselViewDelegate> delegate);
  // Refills the table's header carousel; a table without one is left alone.
  static void refill(ui::TableView& table);

  // The one picture the header starts with, and the refilled items in order.
  static std::vector<ui::CarouselItem> firstItems();
  static std::vector<ui::CarouselItem> loopingItems();
};

}  // namespace nuvrel
