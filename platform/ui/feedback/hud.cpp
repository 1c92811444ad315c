/*
 * Lays out the loading HUD and runs the countdown button's clock. The HUD's public fields are
 * plain data without setters, so they are read again at show and at each layout, and a field
 * changed after show counts from the next layout. The button counts whole seconds on a repeating
 * main-loop timer, and its ending mode decides whether the count closes at 0 or one tick below it.
 * Timer callbacks in both views check a weak reference first, so one that fires after its view has
 * gone does nothing.
 */
#include "platform/ui/feedback/hud.h"

#include <algorithm>
#include <cmath>

namespace ui {

// ---- ProgressHUD

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
  setAccessibilityIdentifier("ProgressHUD");
  label_ = std::make_shared<Label>();
  label_->setTextColor(Color::white());
  label_->setTextAlignment(TextAlignment::Center);
  details_ = std::make_shared<Label>();
  details_->setTextColor(Color::white());
  details_->setTextAlignment(TextAlignment::Center);
  details_->setNumberOfLines(0);
  indicator_ = std::make_shared<View>(Rect{0, 0, 37, 37});
  indicator_->setAccessibilityIdentifier("ProgressHUD.indicator");
  addSubview(indicator_);
  addSubview(label_);
  addSubview(details_);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(View& view, bool animated) {
  auto hud = std::make_shared<ProgressHUD>(view.bounds());
  hud->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  view.addSubview(hud);
  hud->show(animated);
  return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(View& view) {
  auto& subs = view.subviews();
  // Later subviews lie in front, so the search runs from the back of the list.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) return hud;
  return nullptr;
}

bool ProgressHUD::hideHUDForView(View& view, bool animated) {
  auto hud = HUDForView(view);
  if (!hud) return false;
  // Set even when the owner had turned it off, so that the HUD leaves the view and the next search
  // finds the one behind it.
  hud->removeFromSuperViewOnHide = true;
  hud->hide(animated);
  return true;
}

void ProgressHUD::show(bool) {
  // A delayed hide left from before would otherwise take down the HUD just shown.
  hideTimer_.cancel();
  showing_ = true;
  setAlpha(1);
  setHidden(false);
  refresh();
  setNeedsLayout();
}

void ProgressHUD::hide(bool) {
  hideTimer_.cancel();
  // A repeated hide ends here, so the completion block runs once for each showing.
  if (!showing_) return;
  showing_ = false;
  setAlpha(0);
  // Leaving the superview may drop the last owner, so this reference keeps the HUD alive until the
  // completion block has returned.
  auto keep = std::static_pointer_cast<ProgressHUD>(shared());
  if (removeFromSuperViewOnHide) removeFromSuperview();
  // Runs from a copy, so the block may replace completionBlock while it is running.
  if (auto done = completionBlock) done();
}

void ProgressHUD::hide(bool animated, double afterDelay) {
  std::weak_ptr<View> weak = shared();
  hideTimer_ = platform::after(afterDelay, [weak, animated] {
    if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->hide(animated);
  });
}

void ProgressHUD::refresh() {
  // Compared first: a long text is not copied again on every layout.
  if (label_->text() != labelText) label_->setText(labelText);
  label_->setFont(labelFont);
  if (details_->text() != detailsLabelText) details_->setText(detailsLabelText);
  details_->setFont(detailsLabelFont);
  indicator_->setHidden(mode != ProgressHUDMode::Indeterminate);
  if (customView && customView->superview() != this) addSubview(customView);
  if (customView) customView->setHidden(mode != ProgressHUDMode::CustomView);
  setBackgroundColor(dimBackground ? std::optional<Color>(Color::black().withAlpha(0.4)) : std::nullopt);
}

void ProgressHUD::layoutSubviews() {
  refresh();
  Rect b = bounds();
  // One margin on each side outside the box and one on each side inside it: a view 320 wide with a
  // margin of 20 leaves 240 for the texts.
  double maxW = b.width() - 4 * margin;
  Size top{};
  if (mode == ProgressHUDMode::Indeterminate) top = indicator_->bounds().size;
  if (mode == ProgressHUDMode::CustomView && customView) top = customView->bounds().size;
  // The texts get no more lines than the HUD can hold, so a long one is
  // laid out only as far as it can show.
  auto lines = [&](const Font& font) {
    // In a height of 480 with a margin of 20, 400 are left, which holds 20 lines of height 20. A
    // very low view still gets one line.
    return std::max(1, static_cast<int>(std::floor((b.height() - 4 * margin) / text::lineHeight(font))));
  };
  Size ls = labelText.empty() ? Size{} : label_->sizeWithinLines({maxW, 0}, lines(labelFont));
  ls.width = std::min(ls.width, maxW);
  Size ds = detailsLabelText.empty() ? Size{} : details_->sizeWithinLines({maxW, 0}, lines(detailsLabelFont));
  ds.width = std::min(ds.width, maxW);
  double w = std::max({top.width, ls.width, ds.width}) + 2 * margin;
  double gap = 4;
  double h = top.height + ls.height + ds.height + 2 * margin;
  if (top.height > 0 && ls.height > 0) h += gap;
  // With details alone the gap counts too, since placing the empty label below still moves y on by
  // it.
  if (ds.height > 0) h += gap;
  w = std::max(w, h);  // never narrower than tall
  box_ = {(b.width() - w) / 2 + xOffset, (b.height() - h) / 2 + yOffset, w, h};
  double y = box_.y() + margin;
  auto place = [&](const std::shared_ptr<View>& v, Size s) {
    // Centres the view across the box and moves y down past it, so the calls must come in order
    // from top to bottom.
    v->setFrame({box_.midX() - s.width / 2, y, s.width, s.height});
    y += s.height + gap;
  };
  if (top.height > 0) place(mode == ProgressHUDMode::Indeterminate ? indicator_ : customView, top);
  place(label_, ls);
  place(details_, ds);
}

// ---- CountdownButton

CountdownButton::CountdownButton() : CountdownButton(Rect{}) {}

CountdownButton::CountdownButton(Rect frame) : Button(frame) {
  addTarget(this, [this](Control&) {
    // Stopped before the block runs, so the block may start a new count. The block runs from a
    // copy and may be replaced meanwhile.
    timer_.cancel();
    if (auto tap = tapBlock_) tap(*this, tag());
  }, kControlEventTouchUpInside);
}

void CountdownButton::startWithSecond(int seconds) {
  if (ending == Ending::BelowZero) {
    left_ = seconds;
    std::weak_ptr<View> weak = shared();
    timer_ = platform::every(1, [this, weak] {
      if (weak.expired()) return;
      // Starting from 3, the ticks give titles for 2, 1 and 0, and the fourth tick reaches -1 and
      // finishes.
      if (--left_ < 0) return finishBelowZero();
      if (titleBlock_) setTitle(titleBlock_(*this, left_));
    });
    return;
  }
  // A negative count is taken as 0, which finishes within this call and starts no timer.
  left_ = std::max(0, seconds);
  if (left_ == 0) {
    tick();
    return;
  }
  if (titleBlock_) setTitle(titleBlock_(*this, left_));
  std::weak_ptr<View> weak = shared();
  timer_ = platform::every(1, [this, weak] {
    if (!weak.expired()) tick();
  });
}

void CountdownButton::tick() {
  // Guarded because a start at 0 calls this directly, and the count must not go below 0 in this
  // mode.
  if (left_ > 0) --left_;
  if (left_ > 0) {
    if (titleBlock_) setTitle(titleBlock_(*this, left_));
    return;
  }
  timer_.cancel();
  if (finishBlock_) setTitle(finishBlock_(*this, 0));
}

void CountdownButton::stop() {
  // The check for a running timer keeps a stop after the end, or after a tap, from running the
  // finish block again.
  if (ending == Ending::BelowZero && timer_.active()) return finishBelowZero();
  timer_.cancel();
}

void CountdownButton::finishBelowZero() {
  timer_.cancel();
  // The returned string is dropped here, which leaves the last title in place.
  if (auto finish = finishBlock_) finish(*this, 0);
}

}  // namespace ui
