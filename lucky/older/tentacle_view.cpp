/*
 * Turns one finger's drag into a string of dot indexes and draws the line that joins them.
 * touchesBegan() clears the last pattern, touchesMoved() adds dots as the finger enters them, and
 * touchesEnded() asks a delegate for a verdict and colours the dots by it; a refusal wipes the
 * pattern half a second later. `touchesArray_` holds the points of the line and `touchedArray_`
 * the marks of dots already joined, so the two are cleared together.
 */
#include "lucky/older/tentacle_view.h"

#include "core/model/weak_self.h"
#include "lucky/older/gesture_password_button.h"
#include "platform/ui/views/touch.h"

namespace nuvrel {

TentacleView::TentacleView(ui::Rect frame) : ui::View(frame) { setBackgroundColor(ui::Color::clear()); }

void TentacleView::redraw() {
  setNeedsDisplay();
  // Calls made while a pass is waiting share that pass, so a burst of moves does not queue one for
  // each.
  if (displayPass_.active()) return;
  displayPass_ = platform::after(0, guarded(this, [](TentacleView& self) {
    // The view may have been drawn in the meantime; then there is nothing left to do.
    if (self.needsDisplay()) self.drawing();
  }));
}

void TentacleView::redrawButton(GesturePasswordButton& button) { button.setNeedsDisplay(); }

void TentacleView::touchesBegan(const ui::Touches& touches, const ui::Event&) {
  if (touches.empty()) return;
  const ui::Point at = touches.front()->locationInView(this);
  touchesArray_.clear();
  touchedArray_.clear();
  sliding_ = true;
  if (auto begin = touchBeginDelegate.lock()) begin->gestureTouchBegin();
  // Back to the lit colour, and the line follows the finger again: draw() leaves out that last
  // stretch after a refusal.
  success_ = true;
  for (const auto& button : buttonArray) {
    button->success = true;
    button->selected = false;
    redrawButton(*button);
  }
  for (const auto& button : buttonArray) {
    if (!button->frame().contains(at)) continue;
    // Only starts the line; the next redraw drops it.
    touchesArray_.push_back({button->center(), std::nullopt});
    break;
  }
  lineEnd_ = at;
}

void TentacleView::touchesMoved(const ui::Touches& touches, const ui::Event&) {
  if (touches.empty()) return;
  const ui::Point at = touches.front()->locationInView(this);
  for (size_t i = 0; i < buttonArray.size(); ++i) {
    auto& button = *buttonArray[i];
    if (!button.frame().contains(at)) continue;
    const std::string mark = "num" + std::to_string(i);
    // A dot counts once, so crossing it again adds nothing. Dot 4 has the mark "num4".
    if (std::find(touchedArray_.begin(), touchedArray_.end(), mark) == touchedArray_.end()) {
      touchedArray_.push_back(mark);
      button.selected = true;
      redrawButton(button);
      touchesArray_.push_back({button.center(), static_cast<int>(i)});
    }
    break;
  }
  // Updated between dots too, so the loose end of the line keeps up with the finger.
  lineEnd_ = at;
  redraw();
}

// Dots 0, 4 and 8 give "048". An entry without a number ends the string, so a touch that lifts
// before the touch-down entry has been dropped gives an empty one.
std::string TentacleView::pattern() const {
  std::string result;
  for (const auto& entry : touchesArray_) {
    if (!entry.num) break;
    result += std::to_string(*entry.num);
  }
  return result;
}

void TentacleView::touchesEnded(const ui::Touches&, const ui::Event&) {
  const std::string result = pattern();
  // Stays false if the delegate is gone, so an unanswered pattern is treated as refused.
  bool answer = false;
  if (style == 1) {
    if (auto verifier = rerificationDelegate.lock()) answer = verifier->verification(result);
  } else if (auto setter = resetDelegate.lock()) {
    answer = setter->resetPassword(result);
  }
  success_ = answer;
  for (const auto& entry : touchesArray_) {
    // `buttonArray` is public and a delegate has just run, so the index is checked again before
    // use.
    if (!entry.num || *entry.num >= static_cast<int>(buttonArray.size())) continue;
    auto& button = *buttonArray[static_cast<size_t>(*entry.num)];
    button.success = answer;
    redrawButton(button);
  }
  sliding_ = false;
  redraw();
  // An accepted pattern stays on the screen until the next touch or a call of enterArgin().
  if (!answer) clearing_ = platform::after(kClearDelay, guarded(this, [](TentacleView& self) { self.enterArgin(); }));
}

void TentacleView::enterArgin() {
  touchesArray_.clear();
  touchedArray_.clear();
  for (const auto& button : buttonArray) {
    button->selected = false;
    button->success = true;
    redrawButton(*button);
  }
  redraw();
}

// Drawing also changes state: it removes the touch-down entry, which has no number and would
// otherwise block pattern().
void TentacleView::draw(ui::GraphicsContext& context, ui::Rect) {
  const ui::Color tone = success_ ? gesture_colors::kLit : gesture_colors::kWrong;
  context.setStrokeColor(tone.withAlpha(0.7));
  context.setLineWidth(5);
  for (size_t i = 0; i < touchesArray_.size(); ++i) {
    if (!touchesArray_[i].num) {
      // The entry moving into its place waits for the next redraw.
      touchesArray_.erase(touchesArray_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ui::Point to;
    // Three joined dots give two stretches between them, and a third to the finger while it is
    // down. At rest the last dot has no line leading from it.
    if (i + 1 < touchesArray_.size()) to = touchesArray_[i + 1].at;
    else if (sliding_ && success_) to = lineEnd_;
    else continue;
    context.beginPath();
    context.moveTo(touchesArray_[i].at);
    context.addLineTo(to);
    context.strokePath();
  }
}

}  // namespace nuvrel
