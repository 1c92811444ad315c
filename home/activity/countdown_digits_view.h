#pragma once
// The countdown digits the home entrance and the activity screens share: three
// dark squares (minutes, seconds, tenths) under a clear label that a
// count-down TickDownLabel drives, so each field falls on its square.
#include "core/ui/text/tick_down_label.h"
#include "platform/ui/views/view.h"

#include <memory>

namespace nuvrel {

class CountdownDigitsView : public ui::View {
 public:
  static constexpr double kWidth = 90;
  static constexpr double kHeight = 20;

  // A box of kWidth x kHeight at `origin`.
  explicit CountdownDigitsView(ui::Point origin);

  const std::shared_ptr<ui::Label>& label() const { return label_; }
  // The driver of the label (count-down type).
  const std::shared_ptr<TickDownLabel>& timer() const { return timer_; }

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<TickDownLabel> timer_;
};

}  // namespace nuvrel
