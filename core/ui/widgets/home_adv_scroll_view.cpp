/*
 * Shows ads as side-by-side buttons in a paging strip and keeps a page indicator in step with it.
 * Two paths move the page: the timer's step sets indicator and offset together, while a hand swipe
 * moves the strip first and settle then reads the page back from the offset. Both take the page
 * count from advTypes, whereas the buttons change only in refreshView, so that call must follow a
 * change of the ads.
 */
#include "core/ui/widgets/home_adv_scroll_view.h"

#include "core/net/ad_manager.h"
#include "core/session/global_utils.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/remote_image.h"

#include <cmath>

namespace nuvrel {

class HomeAdvScrollView::StripDelegate : public ui::ScrollViewDelegate {
 public:
  explicit StripDelegate(HomeAdvScrollView* owner) : owner_(owner) {}
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { owner_->settle(); }
  void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override {
    // A drag that goes on gliding is not at rest yet; scrollViewDidEndDecelerating settles that
    // one.
    if (!willDecelerate) owner_->settle();
  }

 private:
  HomeAdvScrollView* owner_;  // owns this delegate
};

HomeAdvScrollView::HomeAdvScrollView(ui::Rect frame) : ui::View(frame) {
  const double w = frame.width();
  const double h = frame.height();
  // The timer belongs to the carousel and dies with it.
  timer_ = platform::MainLoop::main().every(kStepSeconds, [this] { step(); });

  strip_ = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, h});
  strip_->setBackgroundColor(kGroundGrey);
  strip_->setPagingEnabled(true);
  strip_->setTag(kStripTag);
  strip_->showsHorizontalScrollIndicator = false;
  strip_->showsVerticalScrollIndicator = false;
  stripDelegate_ = std::make_shared<StripDelegate>(this);
  strip_->delegate = stripDelegate_;
  addSubview(strip_);

  pageControl_ = std::make_shared<ui::PageControl>(ui::Rect{0, h - 32, w, 32});
  addSubview(pageControl_);
}

void HomeAdvScrollView::refreshView() {
  for (const auto& ad : advTypes) {
    if (ad) AdManager::increaseAdBrowseCount(ad->id.text());
  }
  // The loop walks a copy of the list, so removing views cannot disturb the iteration.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(strip_->subviews())) subview->removeFromSuperview();

  const double w = bounds().width();
  const double h = bounds().height();
  const int n = static_cast<int>(advTypes.size());
  pageControl_->setNumberOfPages(n);
  for (int i = 0; i < n; ++i) {
    auto button = std::make_shared<ui::Button>(ui::Rect{i * screenWidth(), 0, w, h});
    button->adjustsImageWhenHighlighted = false;
    // A null ad still gets a page without a picture, and a tap on it passes the null pointer to
    // onClicktype.
    button->setTag(i);
    // Through addBaseUrl, so an absolute picture address works too.
    if (const auto& ad = advTypes[i]) {
      ui::RemoteImageLoader::shared().setBackgroundImageWithURL(*button, GlobalUtils::addBaseUrl(ad->url.text()),
                                                                ui::kControlStateNormal);
    }
    button->addTarget(this, [this, i](ui::Control&) { tapped(i); }, ui::kControlEventTouchUpInside);
    strip_->addSubview(button);
  }
  strip_->setContentSize({w * n, 100});
}

void HomeAdvScrollView::step() {
  const int n = static_cast<int>(advTypes.size());
  const int page = pageControl_->currentPage();
  // With three ads the pages run 0, 1, 2 and back to 0.
  const int next = page < n - 1 ? page + 1 : 0;  // n is signed: no ads keeps page 0
  pageControl_->setCurrentPage(next);
  strip_->setContentOffset({next * bounds().width(), 0}, true);
}

void HomeAdvScrollView::tapped(int index) {
  // advTypes can be replaced while the old buttons still stand, so an index from an older, longer
  // list is dropped here.
  if (index < 0 || index >= static_cast<int>(advTypes.size())) return;
  if (onClicktype) onClicktype(advTypes[index]);
}

void HomeAdvScrollView::settle() {
  const double w = bounds().width();
  const int n = static_cast<int>(advTypes.size());
  // This guards the division by w, and also the clamp below, whose upper bound would be -1 without
  // ads.
  if (w <= 0 || n == 0) return;
  // Rounds to the nearest page: at width 375 an offset of 600 is 1.6 and gives page 2, and an
  // overscroll to -30 gives page 0.
  int page = static_cast<int>(std::lround(strip_->contentOffset().x / w));
  pageControl_->setCurrentPage(std::clamp(page, 0, n - 1));
}

}  // namespace nuvrel
