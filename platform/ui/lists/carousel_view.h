#pragma once
// The carousel kit: items (a named picture, a title, a tag) side by side in a
// paged strip that steps one item on by itself every few seconds on a
// main-loop timer the carousel owns. A tap on an item tells the delegate.
//
// Two ways of going round:
// - Rewind: after the last item the strip goes back to the first.
// - SeamCopies: the caller put a copy of the last item before the others
//   and a copy of the first after them. The strip starts on the first real
//   item; whenever it comes to rest on a copy (stepping or dragging) it
//   jumps, without animation, to the item the copy stands for, so going
//   round never runs backwards. Needs three items; fewer rewind.
#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

struct CarouselItem {
  std::string image;  // a named picture
  std::string title;  // shown on a bar along the bottom; empty for none
  int tag = 0;
};

class CarouselView;

class CarouselViewDelegate {
 public:
  virtual ~CarouselViewDelegate() = default;
  virtual void carouselViewDidSelectItem(CarouselView& carousel, const CarouselItem& item) {}
};

enum class CarouselLooping { Rewind, SeamCopies };

class CarouselView : public View {
 public:
  static constexpr double kDefaultStepSeconds = 3.0;
  static constexpr double kTitleBarHeight = 24;

  explicit CarouselView(Rect frame, double stepSeconds = kDefaultStepSeconds);
  ~CarouselView() override;

  std::weak_ptr<CarouselViewDelegate> delegate;

  // Replaces the items and shows the first one to show (see above).
  void setItems(std::vector<CarouselItem> items, CarouselLooping looping = CarouselLooping::Rewind);
  const std::vector<CarouselItem>& items() const { return items_; }
  CarouselLooping looping() const { return looping_; }
  double stepSeconds() const { return stepSeconds_; }

  // The index in items() of the item in sight.
  int currentIndex() const;
  // Moves one item on, as the timer does (nothing while a finger holds the strip).
  void step();

  ScrollView& strip() const;
  PageControl& pageControl() const;
  // The tappable page of item `index`, nullptr outside the items.
  std::shared_ptr<Button> pageAt(int index) const;

  void layoutSubviews() override;

 private:
  class StripDelegate;
  bool usesSeams() const;
  // Jumps from a seam copy to the item it stands for; updates the dots.
  void settle();
  void showIndex(int index);
  void tapped(int index);

  double stepSeconds_;
  std::vector<CarouselItem> items_;
  CarouselLooping looping_ = CarouselLooping::Rewind;
  std::shared_ptr<ScrollView> strip_;
  std::shared_ptr<StripDelegate> stripDelegate_;
  std::shared_ptr<PageControl> pageControl_;
  std::vector<std::shared_ptr<Button>> pages_;
  platform::TimerHandle timer_;
};

}  // namespace ui
