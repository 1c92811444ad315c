#include "core/ui/form/sms_countdown.h"

#include <cstdio>

namespace nuvrel {

std::string SmsCountdown::countingTitle(int seconds) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%.2d", seconds % 60);
  return std::string(digits) + "秒后重发";
}

void SmsCountdown::start(const std::shared_ptr<ui::Button>& button) {
  button_ = button;
  counter_ = kSeconds;
  // The timer belongs to this object: once it goes (with its screen) the
  // button hears nothing more.
  timer_ = platform::every(1, [this] { tick(); });
  tick();
}

void SmsCountdown::tick() {
  auto button = button_.lock();
  if (counter_ <= 0) {
    timer_ = {};
    if (!button) return;
    button->setTitle(style_.finishTitle);
    if (style_.finishColor) button->setTitleColor(*style_.finishColor);
    button->setUserInteractionEnabled(true);
    return;
  }
  if (button) {
    button->setTitle(countingTitle(counter_));
    if (style_.countingColor) button->setTitleColor(*style_.countingColor);
    button->setUserInteractionEnabled(false);
  }
  --counter_;
}

}  // namespace nuvrel
