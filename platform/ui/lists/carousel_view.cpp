/*
 * Lays the items out as buttons in a paged scroll strip and moves it on with a repeating timer.
 * The strip's offset is the one record of which item is in sight: currentIndex() derives the index
 * from it and showIndex() writes it together with the dots. Steps and drags both end in settle(),
 * which swaps a seam copy for its real item. Setting items rebuilds the pages, lays them out and
 * then picks the starting item.
 */
#include "platform/ui/lists/carousel_view.h"

#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Brings the ways a scroll can end together in settle(). A drag that goes on gliding is left alone
// until the glide ends, so the strip is not moved under it.
class CarouselView::StripDelegate : public ScrollViewDelegate {
 public:
  explicit StripDelegate(CarouselView* owner) : owner_(owner) {}
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { owner_->settle(); }
  void scrollViewDidEndDecelerating(ScrollView&) override { owner_->settle(); }
  void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override {
    if (!willDecelerate) owner_->settle();
  }

 private:
  CarouselView* owner_;  // owns this delegate; the strip holds it weakly
};

namespace {

// Links carouselPage(), which tags the title, with layoutSubviews(), which finds the title and its
// bar by this tag.
constexpr int kCarouselTitleTag = 1;

std::shared_ptr<Button> carouselPage(const CarouselItem& item) {
  auto page = std::make_shared<Button>();
  page->adjustsImageWhenHighlighted = false;
  page->setBackgroundColor(Color::rgb(238, 238, 238));
  page->setBackgroundImage(Image::named(item.image));
  if (!item.title.empty()) {
    auto bar = std::make_shared<View>();
    bar->setBackgroundColor(Color::white(0, 0.35));
    // The bar takes no touches, so a tap on the title still reaches the page button beneath it.
    bar->setUserInteractionEnabled(false);
    auto title = std::make_shared<Label>();
    title->setTag(kCarouselTitleTag);
    title->setText(item.title);
    title->setFont(Font::system(14));
    title->setTextColor(Color::white());
    bar->addSubview(title);
    page->addSubview(bar);
  }
  return page;
}

}  // namespace

CarouselView::CarouselView(Rect frame, double stepSeconds) : View(frame), stepSeconds_(stepSeconds) {
  setClipsToBounds(true);
  strip_ = std::make_shared<ScrollView>(bounds());
  strip_->setPagingEnabled(true);
  strip_->showsHorizontalScrollIndicator = false;
  strip_->showsVerticalScrollIndicator = false;
  strip_->scrollsToTop = false;
  stripDelegate_ = std::make_shared<StripDelegate>(this);
  strip_->delegate = stripDelegate_;
  addSubview(strip_);

  pageControl_ = std::make_shared<PageControl>();
  pageControl_->hidesForSinglePage = true;
  pageControl_->setUserInteractionEnabled(false);
  addSubview(pageControl_);

  // The timer belongs to the carousel and dies with it.
  timer_ = platform::MainLoop::main().every(stepSeconds_, [this] { step(); });
}

CarouselView::~CarouselView() = default;

ScrollView& CarouselView::strip() const { return *strip_; }
PageControl& CarouselView::pageControl() const { return *pageControl_; }

std::shared_ptr<Button> CarouselView::pageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

// Three is also the smallest count for which n - 2 in showIndex() is at least 1; with two items
// its remainder would divide by zero.
bool CarouselView::usesSeams() const { return looping_ == CarouselLooping::SeamCopies && items_.size() >= 3; }

void CarouselView::setItems(std::vector<CarouselItem> items, CarouselLooping looping) {
  items_ = std::move(items);
  looping_ = looping;
  for (auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto page = carouselPage(items_[i]);
    const int index = static_cast<int>(i);
    // The index stays right because the pages are thrown away and built anew whenever the items
    // change.
    page->addTarget(this, [this, index](Control&) { tapped(index); }, kControlEventTouchUpInside);
    strip_->addSubview(page);
    pages_.push_back(page);
  }
  const int n = static_cast<int>(items_.size());
  // The two copies get no dot: six items with seams show four.
  pageControl_->setNumberOfPages(usesSeams() ? n - 2 : n);
  layoutSubviews();
  showIndex(usesSeams() ? 1 : 0);
}

void CarouselView::layoutSubviews() {
  View::layoutSubviews();
  // Read before the strip is resized, because the index is the offset divided by the strip's
  // width. At width 320 and offset 640 it is 2; after growing to 400 the last line moves the
  // offset to 800, which is still item 2.
  const int shown = currentIndex();
  const double w = bounds().width();
  const double h = bounds().height();
  strip_->setFrame(bounds());
  const Size dots = pageControl_->sizeForNumberOfPages(pageControl_->numberOfPages());
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setFrame({w * static_cast<double>(i), 0, w, h});
    if (auto title = pages_[i]->viewWithTag(kCarouselTitleTag)) {
      title->superview()->setFrame({0, h - kTitleBarHeight, w, kTitleBarHeight});
      // Leaves room for the dots to the right of the title; the maximum keeps a narrow carousel
      // from giving a negative width.
      title->setFrame({10, 0, std::max(0.0, w - 20 - dots.width), kTitleBarHeight});
    }
  }
  strip_->setContentSize({w * static_cast<double>(pages_.size()), h});
  pageControl_->setFrame({w - dots.width - 5, h - kTitleBarHeight, dots.width, kTitleBarHeight});
  if (strip_->contentOffset().x != w * shown) strip_->setContentOffset({w * shown, 0});
}

int CarouselView::currentIndex() const {
  const double w = strip_->bounds().width();
  const int n = static_cast<int>(items_.size());
  if (w <= 0 || n == 0) return 0;
  // Rounds to the nearest page, so offset 500 at width 320 gives 2. The clamp covers offsets
  // pulled past either end, and n is at least 1 here, so its range is valid.
  return std::clamp(static_cast<int>(std::lround(strip_->contentOffset().x / w)), 0, n - 1);
}

void CarouselView::showIndex(int index) {
  strip_->setContentOffset({bounds().width() * index, 0});
  const int n = static_cast<int>(items_.size());
  if (!usesSeams()) {
    pageControl_->setCurrentPage(index);
    return;
  }
  // Item 1 is the first real one; the copies stand for the far ends.
  const int real = n - 2;
  // Adding `real` before the second remainder keeps the result from being negative. With six
  // items, index 0 gives -1, then 3, the last dot; index 5 gives 4 % 4 = 0, the first.
  pageControl_->setCurrentPage(((index - 1) % real + real) % real);
}

void CarouselView::settle() {
  const int n = static_cast<int>(items_.size());
  const int index = currentIndex();
  // With six items, index 0 jumps to 4 and index 5 to 1. Both pairs show the same picture, so the
  // jump is not seen.
  if (usesSeams() && index == 0) return showIndex(n - 2);
  if (usesSeams() && index == n - 1) return showIndex(1);
  showIndex(index);
}

void CarouselView::step() {
  const int n = static_cast<int>(items_.size());
  // A tick that finds the strip held is simply dropped; the repeating timer tries again at the
  // next one.
  if (n <= 1 || bounds().width() <= 0 || strip_->isTracking() || strip_->isDragging()) return;
  // A step that comes before the last one settled goes on from the real item.
  if (usesSeams()) settle();
  int next = currentIndex() + 1;
  // Reached only when rewinding: with seams, settle() has left the index at n - 2 at most, so the
  // next one is still a valid item.
  if (next >= n) next = 0;
  strip_->setContentOffset({bounds().width() * next, 0}, true);
  // With seams the dot waits for settle() at the end of the animation; without them it changes as
  // the step starts.
  if (!usesSeams()) pageControl_->setCurrentPage(next);
}

void CarouselView::tapped(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // A copy of the item, so a delegate that sets new items keeps a valid one.
  const CarouselItem item = items_[static_cast<size_t>(index)];
  // The locked pointer keeps the delegate alive for the length of the call.
  if (auto d = delegate.lock()) d->carouselViewDidSelectItem(*this, item);
}

}  // namespace ui
