#pragma once
// The 59-second SMS resend countdown on a button, on the main loop's clock.
//
// How to use (keep the countdown as a member of the screen or view that owns
// the button; it holds the button weakly and stops when destroyed):
//   SmsCountdown countdown_{SmsCountdown::resendStyle()};   // ends on "重新发送"
//   countdown_.start(getCodeBtn);
// At start the title becomes "59秒后重发" and the button stops taking
// touches; each second the number drops ("58秒后重发" ... "01秒后重发", always
// two digits); 59 seconds after the start the title becomes the style's
// finish title and touches are back on. A start while counting starts over.
// registrationStyle() also colours the title: RGB(204,204,204) while
// counting, RGB(255,146,43) at the end, and ends on "重新发送验证码".
#include "core/ui/helpers/theme.h"
#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/color.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class SmsCountdown {
 public:
  static constexpr int kSeconds = 59;

  struct Style {
    std::string finishTitle;
    std::optional<ui::Color> countingColor;  // nothing: the colour stays
    std::optional<ui::Color> finishColor;
  };
  static Style resendStyle() { return {"重新发送", std::nullopt, std::nullopt}; }
  static Style registrationStyle() {
    return {"重新发送验证码", kBorderGrey, kAccentOrange};
  }
  // "59秒后重发" ... "01秒后重发".
  static std::string countingTitle(int seconds);

  explicit SmsCountdown(Style style = resendStyle()) : style_(std::move(style)) {}
  SmsCountdown(const SmsCountdown&) = delete;
  SmsCountdown& operator=(const SmsCountdown&) = delete;

  void start(const std::shared_ptr<ui::Button>& button);
  // Stops without touching the button.
  void stop() { timer_ = {}; }
  bool isCounting() const { return timer_.active(); }
  // The seconds the title shows now (0 when not counting).
  int secondsLeft() const { return isCounting() ? counter_ + 1 : 0; }
  const Style& style() const { return style_; }

 private:
  void tick();

  Style style_;
  std::weak_ptr<ui::Button> button_;
  int counter_ = 0;
  platform::TimerHandle timer_;
};

}  // namespace nuvrel
