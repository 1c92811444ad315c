#include "core/ui/text/tick_down_label.h"

#include "platform/ui/text/attributed_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nuvrel {

namespace {

// Formats a duration with a date-format pattern: H or h hours, m minutes,
// s seconds, S fractions (truncated, one digit per letter), quoted text and
// any other character as it stands. Without an hour field the minutes field
// carries every whole minute, so an hour and a minute reads 61.
std::string formatDuration(const std::string& pattern, long long millis) {
  millis = std::max(0LL, millis);
  bool hasHours = pattern.find_first_of("Hh") != std::string::npos;
  long long totalSeconds = millis / 1000;
  long long hours = totalSeconds / 3600;
  long long minutes = hasHours ? (totalSeconds / 60) % 60 : totalSeconds / 60;
  long long seconds = totalSeconds % 60;
  long long fraction = millis % 1000;

  std::string out;
  auto number = [&out](long long value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
  };
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '\'') {
      size_t close = pattern.find('\'', i + 1);
      if (close == i + 1) {
        out += '\'';
        i += 2;
        continue;
      }
      if (close == std::string::npos) close = pattern.size();
      out.append(pattern, i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'H':
      case 'h': number(hours, run); break;
      case 'm': number(minutes, run); break;
      case 's': number(seconds, run); break;
      case 'S': {
        // The fraction to `run` digits, truncated.
        long long scaled = fraction;
        size_t digits = std::min<size_t>(run, 3);
        for (size_t d = digits; d < 3; ++d) scaled /= 10;
        number(scaled, digits);
        if (run > 3) out.append(run - 3, '0');
        break;
      }
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

}  // namespace

TickDownLabel::TickDownLabel() : timerType(kStopWatch) {}

TickDownLabel::TickDownLabel(int type) : TickDownLabel(nullptr, type) {}

TickDownLabel::TickDownLabel(std::shared_ptr<ui::Label> label, int type) : timerType(type) {
  timeLabel_ = std::move(label);
  setup();
}

TickDownLabel::~TickDownLabel() = default;

long long TickDownLabel::nowMillis() const { return std::llround(platform::MainLoop::main().now() * 1000); }

long long TickDownLabel::tickMillis() const { return timeFormat_.find("SS") != std::string::npos ? 20 : 100; }

std::string TickDownLabel::format(long long millis) const { return formatDuration(timeFormat_, millis); }

void TickDownLabel::setup() {
  if (timeFormat_.empty()) timeFormat_ = kDefaultFormat;
  timeLabel().setAdjustsFontSizeToFitWidth(true);
  updateLabel();
}

void TickDownLabel::setTimeFormat(const std::string& fmt) {
  if (!fmt.empty()) timeFormat_ = fmt;
  updateLabel();
}

void TickDownLabel::setCountDownTime(double seconds) {
  timeUserValue_ = seconds;
  timeToCountOff_ = std::llround(seconds * 1000);
  updateLabel();
}

void TickDownLabel::setStopWatchTime(double seconds) {
  timeUserValue_ = std::max(0.0, seconds);
  if (timeUserValue_ <= 0) return;
  startCountDate_ = nowMillis() - std::llround(timeUserValue_ * 1000);
  start();
  updateLabel();
  pause();
}

void TickDownLabel::start() {
  setup();
  if (timer_.active()) return;
  timer_ = platform::MainLoop::main().every(static_cast<double>(tickMillis()) / 1000, [this] { updateLabel(); });
  long long now = nowMillis();
  if (!startCountDate_) {
    startCountDate_ = now;
    if (timerType == kStopWatch && timeUserValue_ > 0) *startCountDate_ -= std::llround(timeUserValue_ * 1000);
    // A pause from before the count was cleared (a finish) has nothing to carry over.
    pausedTime_.reset();
  }
  if (pausedTime_) {
    // What was counted before the pause still counts.
    startCountDate_ = now - (*pausedTime_ - *startCountDate_);
    pausedTime_.reset();
  }
  counting_ = true;
  updateLabel();
}

void TickDownLabel::startWithEndingBlock(std::function<void(double)> ended) {
  start();
  endedBlock_ = std::move(ended);
}

void TickDownLabel::pause() {
  timer_.cancel();
  counting_ = false;
  pausedTime_ = nowMillis();
}

void TickDownLabel::reset() {
  pausedTime_.reset();
  if (timerType == kStopWatch) timeUserValue_ = 0;
  if (counting_) startCountDate_ = nowMillis();
  else startCountDate_.reset();
  updateLabel();
}

void TickDownLabel::showFinished(long long shownMillis) {
  pause();
  setLabelText(format(shownMillis));
  if (auto d = delegate.lock()) d->timerLabel(*this, timeUserValue_);
}

void TickDownLabel::updateLabel() {
  long long now = nowMillis();
  if (timerType == kStopWatch) {
    // A paused stopwatch stands where it was paused.
    long long elapsed = startCountDate_ ? (pausedTime_ && !counting_ ? *pausedTime_ : now) - *startCountDate_ : 0;
    if (auto d = delegate.lock()) d->timerLabel(*this, static_cast<double>(elapsed) / 1000, timerType);
    setLabelText(format(elapsed));
    return;
  }
  if (!counting_) {
    // Nothing to show before a time was ever set.
    if (!timeToCountOff_) return;
    if (*timeToCountOff_ <= 0) showFinished(0);
    else setLabelText(format(*timeToCountOff_));
    return;
  }
  long long elapsed = startCountDate_ ? now - *startCountDate_ : 0;
  long long left = std::llround(timeUserValue_ * 1000) - elapsed;
  if (auto d = delegate.lock()) d->timerLabel(*this, static_cast<double>(left) / 1000, timerType);
  if (left <= -tickMillis()) {
    // The end passed unseen (the app slept): start over or stop at zero.
    reset();
    pausedTime_.reset();
    startCountDate_.reset();
    if (endedBlock_) endedBlock_(timeUserValue_);
    if (resetTimerAfterFinish) {
      reset();
      return;
    }
    showFinished(0);
    return;
  }
  if (left <= 0) {
    showFinished(0);
    return;
  }
  // A refresh shows the unit under way: with exactly ten seconds left the
  // tenth from 9.9 to 10 is running, as a device shows an instant after its tick.
  setLabelText(format(left - 1));
}

void TickDownLabel::setLabelText(const std::string& text) {
  // Digits white, colons black, found where they really stand: with all
  // the minutes in the minutes field a long countdown ("2880 : 05 :  0 ")
  // moves the later fields to the right. Everything else keeps the label's
  // own colour. Positions are UTF-16 units, as the attributed text counts.
  ui::AttributedString shown(text);
  auto colour = [&shown](size_t from, size_t length, ui::Color c) {
    ui::TextAttributes attributes;
    attributes.foregroundColor = c;
    shown.addAttributes(attributes, {from, length});
  };
  size_t unit = 0;
  std::optional<size_t> digitsFrom;
  for (size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    bool digit = byte >= '0' && byte <= '9';
    if (digit && !digitsFrom) digitsFrom = unit;
    if (!digit && digitsFrom) {
      colour(*digitsFrom, unit - *digitsFrom, ui::Color::white());
      digitsFrom.reset();
    }
    if (byte == ':') colour(unit, 1, ui::Color::black());
    unit += byte >= 0xF0 ? 2 : 1;
  }
  if (digitsFrom) colour(*digitsFrom, unit - *digitsFrom, ui::Color::white());
  timeLabel().setAttributedText(shown);
}

}  // namespace nuvrel
