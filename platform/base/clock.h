#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// Time as the client sees it. Tests install a ManualClock and advance it.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double now() const = 0;
  // Wall-clock milliseconds since 1970-01-01 UTC.
  virtual int64_t wallMilliseconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  double now() const override;
  int64_t wallMilliseconds() const override;
};

class ManualClock final : public Clock {
 public:
  // Starts at monotonic 0 and at the given wall time (default 2026-01-05 09:00 UTC).
  explicit ManualClock(int64_t wallStartMs = 1767603600000LL) : wallStart_(wallStartMs) {}
  double now() const override { return now_; }
  int64_t wallMilliseconds() const override { return wallStart_ + static_cast<int64_t>(now_ * 1000.0 + 0.5); }
  // Moves time; the main loop's advance() is what fires timers on the way.
  void set(double seconds) { now_ = seconds; }
  void setWallMilliseconds(int64_t ms) { wallStart_ = ms - static_cast<int64_t>(now_ * 1000.0 + 0.5); }

 private:
  double now_ = 0;
  int64_t wallStart_;
};

}  // namespace platform
