/*
 * Turns scroll view movement into refresh states for a header and a footer. Once attached, a
 * component observes its scroll view: offset changes while dragging switch it between Idle and
 * Pulling, and the end of the pan turns Pulling into Refreshing. setState then widens the content
 * inset and runs the block from the completion, and leaving Refreshing restores originalInset_.
 * That saved inset is updated from offset changes only while not refreshing, because during a
 * refresh the scroll view's inset includes the component's own space.
 */
#include "platform/ui/lists/refresh.h"

#include <algorithm>

namespace ui {

namespace {
constexpr int kHeaderTag = 0x52480001;
constexpr int kFooterTag = 0x52480002;
}  // namespace

// ---- RefreshComponent

RefreshComponent::RefreshComponent() : View(Rect{}) {
  setAutoresizingMask(kAutoresizingFlexibleWidth);
  setBackgroundColor(std::nullopt);
}

RefreshComponent::~RefreshComponent() = default;

void RefreshComponent::prepare() {}

// Stops observing the old scroll view before the pointer is dropped, so a component moved
// elsewhere no longer reacts to it.
void RefreshComponent::willMoveToSuperview(View* newSuperview) {
  if (scrollView_) scrollView_->removeScrollObserver(this);
  scrollView_ = nullptr;
  // Build the look once, before the first placement.
  if (newSuperview && bounds().height() == 0) prepare();
}

void RefreshComponent::didMoveToSuperview() {
  // Null when the superview is gone or is no scroll view; the state methods then change the state
  // but leave insets alone.
  scrollView_ = dynamic_cast<ScrollView*>(superview());
  if (!scrollView_) return;
  originalInset_ = scrollView_->contentInset();
  scrollView_->alwaysBounceVertical = true;
  auto self = std::dynamic_pointer_cast<RefreshComponent>(shared());
  // The observer is registered weakly, so the registration does not keep the component alive.
  if (self) scrollView_->addScrollObserver(std::weak_ptr<ScrollObserver>(self));
  setNeedsLayout();
}

void RefreshComponent::layoutSubviews() { placeSubviews(); }

void RefreshComponent::setState(RefreshState state) {
  state_ = state;
  setNeedsLayout();
}

void RefreshComponent::beginRefreshing() { setState(RefreshState::Refreshing); }

void RefreshComponent::endRefreshing() { setState(RefreshState::Idle); }

// While refreshing, the percent is stored but the alpha is left as it is.
void RefreshComponent::setPullingPercent(double percent) {
  pullingPercent_ = percent;
  if (autoAlpha_ && !isRefreshing()) setAlpha(std::clamp(percent, 0.0, 1.0));
}

void RefreshComponent::setAutomaticallyChangeAlpha(bool on) {
  autoAlpha_ = on;
  if (on && !isRefreshing()) setAlpha(std::clamp(pullingPercent_, 0.0, 1.0));
  if (!on) setAlpha(1);
}

void RefreshComponent::executeRefreshingCallback() {
  ++refreshCount_;
  // Runs a copy, so the block may replace refreshingBlock while it is running. The count goes up
  // even when no block is set.
  if (auto block = refreshingBlock) block();
}

// ---- RefreshHeader

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(Block block) {
  auto header = std::make_shared<RefreshHeader>();
  header->refreshingBlock = std::move(block);
  return header;
}

// Gives the header its height, which placeSubviews keeps from then on. A height above zero also
// stops prepare from running on a later move.
void RefreshHeader::prepare() { setFrame({0, -kHeight, frame().width(), kHeight}); }

void RefreshHeader::placeSubviews() {
  if (auto* sv = scrollView_) setFrame({0, -bounds().height(), sv->bounds().width(), bounds().height()});
}

void RefreshHeader::setState(RefreshState state) {
  RefreshState old = state_;
  // Repeated states do nothing, so a second endRefreshing does not restore the inset again.
  if (state == old) return;
  RefreshComponent::setState(state);
  auto* sv = scrollView_;
  if (!sv) return;
  std::weak_ptr<View> weak = shared();
  if (state == RefreshState::Refreshing) {
    setAlpha(1);
    EdgeInsets inset = originalInset_;
    inset.top += bounds().height();
    sv->setContentInset(inset, true, [this, weak](bool) {
      // The view may be gone, or endRefreshing called, before the inset has settled. In either
      // case the block does not run.
      if (weak.lock() && state_ == RefreshState::Refreshing) executeRefreshingCallback();
    });
  } else if (old == RefreshState::Refreshing && state == RefreshState::Idle) {
    sv->setContentInset(originalInset_, true);
    // Only a list still resting above its top is moved. With a top inset of 20 and the header held
    // open at -74, it goes to -20; a list scrolled down to 100 stays there, and so does one under
    // a finger.
    if (sv->contentOffset().y < -originalInset_.top && !sv->isDragging())
      sv->setContentOffset({sv->contentOffset().x, -originalInset_.top}, true);
    setPullingPercent(0);
  }
}

void RefreshHeader::beginRefreshing() {
  if (isRefreshing()) return;
  // Comes before the state change, since auto alpha ignores the percent once refreshing. Without a
  // scroll view only the state and percent change and the block does not run.
  setPullingPercent(1);
  setState(RefreshState::Refreshing);
  if (auto* sv = scrollView_) sv->setContentOffset({sv->contentOffset().x, -sv->contentInset().top}, true);
}

void RefreshHeader::scrollViewContentOffsetDidChange(ScrollView& sv) {
  // Keeps the widened inset from being saved as the original one.
  if (isRefreshing()) return;
  originalInset_ = sv.contentInset();
  double y = sv.contentOffset().y;
  // The offset at which the header starts to show. With a top inset of 20 and a height of 54, it
  // is -20: an offset of -47 gives 0.5, and going below -74 while dragging switches to Pulling.
  // Returning to -74 or above switches back to Idle.
  double happen = -originalInset_.top;
  if (y > happen) {
    if (pullingPercent_ != 0) setPullingPercent(0);
    return;
  }
  double height = bounds().height();
  double percent = height > 0 ? (happen - y) / height : 0;
  if (sv.isDragging()) {
    setPullingPercent(percent);
    if (state_ == RefreshState::Idle && y < happen - height) setState(RefreshState::Pulling);
    else if (state_ == RefreshState::Pulling && y >= happen - height) setState(RefreshState::Idle);
  } else if (percent < 1) {
    // After the finger lifts, the percent follows the way back once it is under 1.
    setPullingPercent(percent);
  }
}

void RefreshHeader::scrollViewPanStateDidChange(ScrollView&, GestureState state) {
  // A pull released short of the threshold is still Idle here, so nothing starts.
  if ((state == GestureState::Ended || state == GestureState::Cancelled) && state_ == RefreshState::Pulling)
    setState(RefreshState::Refreshing);
}

// ---- RefreshFooter

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingBlock(Block block) {
  auto footer = std::make_shared<RefreshFooter>();
  footer->refreshingBlock = std::move(block);
  return footer;
}

void RefreshFooter::prepare() { setFrame({0, 0, frame().width(), kHeight}); }

void RefreshFooter::placeSubviews() {
  if (auto* sv = scrollView_)
    setFrame({0, sv->contentSize().height + ignoredScrollViewContentInsetTop, sv->bounds().width(), bounds().height()});
}

// The offset at which the footer starts to show; it needs a scroll view. For a view 400 high with
// a top inset of 20 and no bottom inset, 380 is visible: content of 1000 gives 620 - 20 = 600.
// Content shorter than 380 gives -20, the resting offset, so any pull up counts.
double RefreshFooter::happenOffsetY() const {
  auto* sv = scrollView_;
  double top = originalInset_.top - ignoredScrollViewContentInsetTop;
  double visible = sv->bounds().height() - originalInset_.bottom - top;
  double delta = sv->contentSize().height - visible;
  return delta > 0 ? delta - top : -top;
}

void RefreshFooter::setState(RefreshState state) {
  RefreshState old = state_;
  if (state == old) return;
  RefreshComponent::setState(state);
  auto* sv = scrollView_;
  if (!sv) return;
  std::weak_ptr<View> weak = shared();
  if (state == RefreshState::Refreshing) {
    double top = originalInset_.top - ignoredScrollViewContentInsetTop;
    double visible = sv->bounds().height() - originalInset_.bottom - top;
    // Short content needs extra inset to make room for the footer. With 380 visible and content of
    // 200, 180 is added to the height of 44, so content and inset come to 424, one footer height
    // more than is visible.
    double shortBy = std::max(0.0, visible - sv->contentSize().height);
    EdgeInsets inset = originalInset_;
    inset.bottom += bounds().height() + shortBy;
    sv->setContentInset(inset, true, [this, weak](bool) {
      if (weak.lock() && state_ == RefreshState::Refreshing) executeRefreshingCallback();
    });
  } else if (old == RefreshState::Refreshing) {
    sv->setContentInset(originalInset_, true);
    setPullingPercent(0);
  }
}

void RefreshFooter::beginRefreshing() {
  if (isRefreshing()) return;
  setState(RefreshState::Refreshing);
  if (auto* sv = scrollView_) sv->setContentOffset({sv->contentOffset().x, sv->maximumContentOffset().y}, true);
}

// In this state offset changes are ignored, so pulling cannot start a refresh until
// resetNoMoreData.
void RefreshFooter::endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }

void RefreshFooter::resetNoMoreData() { setState(RefreshState::Idle); }

// The footer sits at the end of the content, so its frame must follow the new height.
void RefreshFooter::scrollViewContentSizeDidChange(ScrollView&) { setNeedsLayout(); }

void RefreshFooter::scrollViewContentOffsetDidChange(ScrollView& sv) {
  if (isRefreshing() || state_ == RefreshState::NoMoreData || isHidden()) return;
  originalInset_ = sv.contentInset();
  double y = sv.contentOffset().y;
  double happen = happenOffsetY();
  if (y <= happen) return;
  double height = bounds().height();
  double percent = height > 0 ? (y - happen) / height : 0;
  if (sv.isDragging()) {
    setPullingPercent(percent);
    // Starts at a full footer height past the point from happenOffsetY: 644 when that is 600 and
    // the height is 44.
    if (state_ == RefreshState::Idle && percent >= 1) setState(RefreshState::Pulling);
    else if (state_ == RefreshState::Pulling && percent < 1) setState(RefreshState::Idle);
  }
}

void RefreshFooter::scrollViewPanStateDidChange(ScrollView&, GestureState state) {
  if ((state == GestureState::Ended || state == GestureState::Cancelled) && state_ == RefreshState::Pulling)
    setState(RefreshState::Refreshing);
}

// ---- RefreshBackStateFooter

std::shared_ptr<RefreshBackStateFooter> RefreshBackStateFooter::footerWithRefreshingBlock(Block block) {
  auto footer = std::make_shared<RefreshBackStateFooter>();
  footer->refreshingBlock = std::move(block);
  return footer;
}

void RefreshBackStateFooter::setTitle(std::string title, RefreshState state) {
  titles_[state] = std::move(title);
  // Looks up the current state's title, so setting one for another state leaves the shown text
  // unchanged.
  if (stateLabel_) stateLabel_->setText(titleForState(state_));
}

std::string RefreshBackStateFooter::titleForState(RefreshState state) const {
  auto it = titles_.find(state);
  return it == titles_.end() ? std::string{} : it->second;
}

void RefreshBackStateFooter::prepare() {
  RefreshFooter::prepare();
  if (stateLabel_) return;
  stateLabel_ = std::make_shared<Label>();
  stateLabel_->setFont(Font::boldSystem(14));
  stateLabel_->setTextColor(Color::rgb(90, 90, 90));
  stateLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(stateLabel_);
  // The defaults go in only when no title was set beforehand. Setting even one early means the
  // other states show empty text.
  if (titles_.empty()) {
    titles_[RefreshState::Idle] = "上拉加载更多";
    titles_[RefreshState::Pulling] = "松开加载更多";
    titles_[RefreshState::Refreshing] = "正在加载...";
    titles_[RefreshState::NoMoreData] = "没有更多了";
  }
  stateLabel_->setText(titleForState(state_));
}

void RefreshBackStateFooter::placeSubviews() {
  RefreshFooter::placeSubviews();
  if (stateLabel_) stateLabel_->setFrame(bounds());
}

void RefreshBackStateFooter::setState(RefreshState state) {
  RefreshFooter::setState(state);
  // Runs after the base call, so the label reads the state just stored.
  if (stateLabel_) stateLabel_->setText(titleForState(state_));
}

// ---- attaching

void setRefreshHeader(ScrollView& scrollView, std::shared_ptr<RefreshHeader> header) {
  // Putting the same header on again does not remove it first. Passing nullptr removes the present
  // header and adds none.
  if (auto old = scrollView.viewWithTag(kHeaderTag); old && old.get() != header.get()) old->removeFromSuperview();
  if (!header) return;
  header->setTag(kHeaderTag);
  scrollView.insertSubview(header, 0);
}

void setRefreshFooter(ScrollView& scrollView, std::shared_ptr<RefreshFooter> footer) {
  if (auto old = scrollView.viewWithTag(kFooterTag); old && old.get() != footer.get()) old->removeFromSuperview();
  if (!footer) return;
  footer->setTag(kFooterTag);
  scrollView.insertSubview(footer, 0);
}

std::shared_ptr<RefreshHeader> refreshHeaderOf(ScrollView& scrollView) {
  // Gives nullptr when no view has the tag or the tagged view is not a header.
  return std::dynamic_pointer_cast<RefreshHeader>(scrollView.viewWithTag(kHeaderTag));
}

std::shared_ptr<RefreshFooter> refreshFooterOf(ScrollView& scrollView) {
  return std::dynamic_pointer_cast<RefreshFooter>(scrollView.viewWithTag(kFooterTag));
}

}  // namespace ui
