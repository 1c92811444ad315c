#pragma once
// The countdown display: "mm : ss :  S " (minutes, seconds, tenths), ten
// refreshes a second, digits and separators coloured apart, and a delegate
// told when the time is up. It drives its own text or that of a label a
// screen already laid out. Type 1 counts down (every screen uses it); type 0
// is a stopwatch.
//
// The minutes field holds all the minutes left (61 for an hour and a minute)
// when the format has no hour field, and a countdown ends when the time left
// reaches zero, not when the display first reads zero.
#include "platform/base/main_loop.h"
#include "platform/ui/text/label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class TickDownLabel;

class TickDownLabelDelegate {
 public:
  virtual ~TickDownLabelDelegate() = default;
  // The countdown is over; `time` is the preset seconds.
  virtual void timerLabel(TickDownLabel& label, double time) {}
  // On refreshes: the time left (countdown) or counted (stopwatch).
  virtual void timerLabel(TickDownLabel& label, double time, int timertype) {}
};

class TickDownLabel : public ui::Label {
 public:
  static constexpr const char* kDefaultFormat = "mm : ss :  S ";
  static constexpr int kStopWatch = 0;
  static constexpr int kCountDown = 1;

  // A stopwatch that drives its own text; set up at start.
  TickDownLabel();
  explicit TickDownLabel(int timerType);
  // Drives `label` (this label itself when null).
  explicit TickDownLabel(std::shared_ptr<ui::Label> label, int timerType = kStopWatch);
  ~TickDownLabel() override;

  std::weak_ptr<TickDownLabelDelegate> delegate;
  const std::string& timeFormat() const { return timeFormat_; }
  // An empty pattern keeps the current one.
  void setTimeFormat(const std::string& format);
  // The label whose text is driven.
  ui::Label& timeLabel() const { return timeLabel_ ? *timeLabel_ : const_cast<TickDownLabel&>(*this); }
  int timerType = kStopWatch;
  bool counting() const { return counting_; }
  bool resetTimerAfterFinish = false;
  bool hasTimer() const { return timer_.active(); }

  void setCountDownTime(double seconds);
  void setStopWatchTime(double seconds);
  void start();
  // Starts, and runs `ended` with the preset when a late refresh finds the time already up.
  void startWithEndingBlock(std::function<void(double)> ended);
  void pause();
  void reset();
  void setup();
  // One refresh.
  void updateLabel();
  // Colours and shows `text` on the driven label.
  void setLabelText(const std::string& text);

 private:
  // Milliseconds between refreshes.
  long long tickMillis() const;
  long long nowMillis() const;
  std::string format(long long millis) const;
  void showFinished(long long shownMillis);

  platform::TimerHandle timer_;
  std::string timeFormat_;
  std::shared_ptr<ui::Label> timeLabel_;
  bool counting_ = false;
  std::function<void(double)> endedBlock_;
  double timeUserValue_ = 0;
  // Times in milliseconds on the main loop's clock.
  std::optional<long long> startCountDate_;
  std::optional<long long> pausedTime_;
  std::optional<long long> timeToCountOff_;
};

}  // namespace nuvrel
