#pragma once
// One digit reel of the sign-in slot machine: two identical strips of the
// digits 0 to 9 stacked in a clipped window and moved upwards by a main-loop
// timer, so the reel turns endlessly. A digit is readable only while it is
// centred; one digit takes `stepFactor` ticks.
//
// Loaded from the builder "ScrollNumberView" (registerBuilder); the builder's
// `numberLabel` is the template whose text height is the digit pitch.
#include "platform/base/main_loop.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>

namespace nuvrel {

class ScrollNumberView : public ui::View {
 public:
  static constexpr const char* kNibName = "ScrollNumberView";
  using CompleteBlock = std::function<void()>;

  static void registerBuilder();
  // A new reel from its builder.
  static std::shared_ptr<ScrollNumberView> load();

  int initNumber = 0;
  double frameHeight = 0;
  double scrollStep = 0;
  double scrollInerval = 0.05;
  int stepFactor = 3;
  bool numberStripALeading = true;
  ui::Size numberLabelSize;

  std::weak_ptr<ui::Label> numberLabel;
  std::weak_ptr<ui::View> numberStripA;
  std::weak_ptr<ui::View> numberStripB;
  std::shared_ptr<ui::LayoutConstraint> numberStripATopConstraint;
  std::shared_ptr<ui::LayoutConstraint> numberStripBTopConstraint;
  std::shared_ptr<ui::LayoutConstraint> numberStripAHeightConstraint;
  std::shared_ptr<ui::LayoutConstraint> numberStripBHeightConstraint;

  void startScroll();
  void stopScroll();
  bool isScrolling() const { return scrollTimer_.active(); }
  // One tick: the leading strip moves up a step, the other follows below it.
  void moveNumber();
  // The digit under the centre line, or -1 while none is centred.
  int getCurrentNumber() const;
  // Stops and shows `number` centred at once.
  void moveToNumber(int number);
  // Turns (starting only when not turning) until `number` is centred, stops
  // there and then runs `completeBlock` on a later turn of the main loop.
  void scrollToNumber(int number, CompleteBlock completeBlock);

  void awakeFromNib() override;
  void didMoveToSuperview() override;
  void layoutSubviews() override;

 private:
  double pitch() const { return numberLabelSize.height; }
  // Stops and calls back when the reading is the target.
  void checkTarget();

  platform::TimerHandle scrollTimer_;
  int target_ = -1;
  CompleteBlock targetBlock_;
};

}  // namespace nuvrel
