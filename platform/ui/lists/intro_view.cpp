/*
 * Runs a paged intro whose end is decided by the scroll offset or by the skip button. Offset
 * changes reach offsetChanged, which sets the alpha and calls finish at the blank page; the skip
 * button goes through hideWithFadeOutDuration to the same finish. The finished_ flag joins both
 * paths, so whichever comes first ends the intro and the other does nothing.
 */
#include "platform/ui/lists/intro_view.h"

#include "platform/ui/images/image_view.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Forwards offset changes to the intro. It holds a plain reference, so the intro must be alive
// whenever the offset changes.
class IntroView::PagesScrollView : public ScrollView {
 public:
  PagesScrollView(Rect frame, IntroView& owner) : ScrollView(frame), owner_(owner) {}

 protected:
  void contentOffsetDidChange() override { owner_.offsetChanged(); }

 private:
  IntroView& owner_;
};

IntroView::IntroView(Rect frame, std::vector<IntroPage> pages) : View(frame), pages_(std::move(pages)) {
  setBackgroundColor(Color::clear());
  scrollView_ = std::make_shared<PagesScrollView>(bounds(), *this);
  scrollView_->setPagingEnabled(true);
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->showsVerticalScrollIndicator = false;
  scrollView_->bounces = false;
  addSubview(scrollView_);
  for (const auto& page : pages_) {
    auto view = std::make_shared<ImageView>(page.bgImage);
    view->setBackgroundColor(page.bgImage ? Color::clear() : Color::white());
    scrollView_->addSubview(view);
    pageViews_.push_back(view);
  }
  auto skip = std::make_shared<Button>();
  skip->setTitle("Skip");
  setSkipButton(skip);
  layoutSubviews();
}

IntroView::~IntroView() = default;

ScrollView& IntroView::scrollView() const { return *scrollView_; }

void IntroView::setSkipButton(std::shared_ptr<Button> button) {
  if (skipButton_) skipButton_->removeFromSuperview();
  skipButton_ = std::move(button);
  if (!skipButton_) return;
  skipButton_->addTarget(this, [this](Control&) { hideWithFadeOutDuration(0.3); }, kControlEventTouchUpInside);
  addSubview(skipButton_);
  setNeedsLayout();
}

// The scroll view takes its frame first, then the pages and content size follow from the same
// width. In a 320 by 480 view the skip button lands at 240, 430, leaving 20 to the right and
// below.
void IntroView::layoutSubviews() {
  View::layoutSubviews();
  const Rect area = bounds();
  scrollView_->setFrame(area);
  for (size_t i = 0; i < pageViews_.size(); ++i)
    pageViews_[i]->setFrame({area.width() * static_cast<double>(i), 0, area.width(), area.height()});
  // One blank page after the last: scrolling onto it ends the intro.
  scrollView_->setContentSize({area.width() * static_cast<double>(pageViews_.size() + 1), area.height()});
  if (skipButton_) skipButton_->setFrame({area.width() - 80, area.height() - 50, 60, 30});
}

int IntroView::currentPageIndex() const {
  const double width = bounds().width();
  if (width <= 0) return 0;
  // Rounds to the nearest page: at width 320, offset 470 gives 1 and 480 gives 2.
  return static_cast<int>(std::lround(scrollView_->contentOffset().x / width));
}

void IntroView::offsetChanged() {
  const double width = bounds().width();
  if (finished_ || width <= 0) return;
  const double last = width * static_cast<double>(pageViews_.size());
  const double x = scrollView_->contentOffset().x;
  // Fades over the way from the last page to the blank one.
  const double towardBlank = std::clamp((x - (last - width)) / width, 0.0, 1.0);
  setAlpha(pageViews_.empty() ? 1 : 1 - towardBlank);
  // Half a point of slack ends the intro even if scrolling settles just short. With two pages of
  // 320, that is from 639.5 on.
  if (x >= last - 0.5) finish();
}

void IntroView::showInView(View& view, double duration) {
  view.addSubview(std::static_pointer_cast<View>(shared_from_this()));
  if (duration <= 0) {
    setAlpha(1);
    return;
  }
  setAlpha(0);
  animateWithDuration(duration, [this] { setAlpha(1); });
}

void IntroView::hideWithFadeOutDuration(double duration) {
  if (finished_) return;
  if (duration <= 0) return finish();
  // The completion holds the intro, so it lives until the fade is over.
  auto self = std::static_pointer_cast<IntroView>(shared_from_this());
  animateWithDuration(duration, [this] { setAlpha(0); }, [self](bool) { self->finish(); });
}

void IntroView::finish() {
  if (finished_) return;
  // Set before the removal and the delegate call, so anything they trigger finds the intro already
  // finished.
  finished_ = true;
  // Kept alive until the delegate has heard, which may drop the last owner.
  auto self = std::static_pointer_cast<IntroView>(shared_from_this());
  removeFromSuperview();
  if (auto d = delegate.lock()) d->introDidFinish(*this);
}

}  // namespace ui
