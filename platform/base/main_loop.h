#pragma once
// The one main loop: replies, timers, screen changes and notifications all run
// on it. Other threads only post() to it.
#include "platform/base/clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class MainLoop;

// Owns one scheduled timer; destroying or cancelling it stops the timer.
class TimerHandle {
 public:
  TimerHandle() = default;
  TimerHandle(TimerHandle&&) noexcept = default;
  TimerHandle& operator=(TimerHandle&& other) noexcept;
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { cancel(); }

  void cancel();
  // Lets the timer run without an owner (it still fires at most as scheduled).
  void detach() { state_.reset(); }
  // True while the timer is scheduled (a one-shot stops being active once fired).
  bool active() const;

 private:
  friend class MainLoop;
  struct State {
    bool cancelled = false;
    bool done = false;
  };
  explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class MainLoop {
 public:
  // The process's main loop; created on first use, bound to the calling thread.
  static MainLoop& main();

  // Back to a fresh loop on the calling thread with this clock (tests: a
  // ManualClock; the app: a SystemClock). Drops every pending task and timer.
  void reset(std::shared_ptr<Clock> clock);
  Clock& clock() { return *clock_; }
  std::shared_ptr<Clock> sharedClock() { return clock_; }
  // The manual clock when one is installed, else nullptr.
  ManualClock* manualClock();
  double now() const { return clock_->now(); }

  // Runs `task` on the main thread on a later turn. Thread-safe.
  void post(std::function<void()> task);
  // One-shot timer after `seconds`; repeating timer every `seconds`.
  [[nodiscard]] TimerHandle after(double seconds, std::function<void()> task);
  [[nodiscard]] TimerHandle every(double seconds, std::function<void()> task);

  // Runs posted tasks and timers that are due now, repeatedly until nothing is
  // left to run at the current time. Returns how many ran.
  size_t runPending();
  // Manual clock only: moves time forward by `seconds`, firing every timer due
  // on the way in (deadline, scheduling order), including ones scheduled by
  // timers meanwhile, with the clock set to each timer's deadline.
  void advance(double seconds);
  // Seconds until the next timer is due (negative: none scheduled).
  double nextDeadlineIn() const;
  size_t pendingTimerCount() const;

  // Runs until quit(): on a system clock it sleeps until a task or a deadline.
  void run();
  // Runs until `done()` or `timeoutSeconds` of clock time passed; true if done.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
  // Waits at most `timeout` of real time, whatever the clock, for another
  // thread to post a task; runs nothing. True when one is waiting.
  bool waitForPosted(std::chrono::microseconds timeout);
  void quit();

  bool isMainThread() const;

  MainLoop();
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Clock> clock_;
  TimerHandle schedule(double seconds, double interval, std::function<void()> task);
  bool runOneDueTimer(double upTo);
  size_t drainPosted();
};

// Shorthands for MainLoop::main().
inline void post(std::function<void()> task) { MainLoop::main().post(std::move(task)); }
[[nodiscard]] inline TimerHandle after(double seconds, std::function<void()> task) {
  return MainLoop::main().after(seconds, std::move(task));
}
[[nodiscard]] inline TimerHandle every(double seconds, std::function<void()> task) {
  return MainLoop::main().every(seconds, std::move(task));
}

}  // namespace platform
