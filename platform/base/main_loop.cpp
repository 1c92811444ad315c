/*
 * Runs posted tasks and timers in turn on one thread. Tasks wait in a queue under a mutex, so
 * other threads can post, while timers sit in a map ordered by deadline and then by scheduling
 * order, with no lock of their own. runPending is the common step: it empties the queue, fires one
 * due timer and repeats until neither has work. advance, runUntil and run differ in how time
 * passes between those steps. A handle shares a small state record with its timer, so cancelling
 * just sets a flag and the map entry goes later.
 */
#include "platform/base/main_loop.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {
namespace {
// Deadlines are sums of float intervals; treat a timer due within a nanosecond as due.
constexpr double kEpsilon = 1e-9;
}  // namespace

// Cancels the timer held so far before taking the other one, so reusing a handle does not leave
// the old timer running without an owner.
TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

// Letting go of the state makes a second cancel, or one on an empty or detached handle, do
// nothing. The task stays in the map until dropCancelled erases it.
void TimerHandle::cancel() {
  if (state_) state_->cancelled = true;
  state_.reset();
}

bool TimerHandle::active() const { return state_ && !state_->cancelled && !state_->done; }

struct MainLoop::Impl {
  struct Timer {
    double interval = 0;  // 0 for a one-shot
    std::function<void()> task;
    std::shared_ptr<TimerHandle::State> state;
  };
  using Key = std::pair<double, uint64_t>;  // deadline, order of scheduling

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> posted;  // guarded by mutex
  bool quitting = false;                      // guarded by mutex
  std::map<Key, Timer> timers;                // main thread only
  uint64_t nextOrder = 0;
  std::thread::id owner = std::this_thread::get_id();

  void dropCancelled() {
    for (auto it = timers.begin(); it != timers.end();) {
      if (it->second.state->cancelled) it = timers.erase(it);
      else ++it;
    }
  }
};

MainLoop::MainLoop() : impl_(std::make_unique<Impl>()), clock_(std::make_shared<SystemClock>()) {}
MainLoop::~MainLoop() = default;

MainLoop& MainLoop::main() {
  static MainLoop loop;
  return loop;
}

void MainLoop::reset(std::shared_ptr<Clock> clock) {
  std::map<Impl::Key, Impl::Timer> oldTimers;
  std::deque<std::function<void()>> oldPosted;
  {
    std::lock_guard lock(impl_->mutex);
    oldPosted.swap(impl_->posted);
    impl_->quitting = false;
  }
  oldTimers.swap(impl_->timers);
  // Handles kept from before the reset now report inactive, though their timers did not fire.
  for (auto& [key, timer] : oldTimers) timer.state->done = true;
  impl_->owner = std::this_thread::get_id();
  // A null clock selects the system clock.
  clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
  // The dropped tasks may own objects whose destructors touch the loop: let
  // them go only after the loop is consistent again.
  oldTimers.clear();
  oldPosted.clear();
}

ManualClock* MainLoop::manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }

void MainLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->posted.push_back(std::move(task));
  }
  impl_->wake.notify_all();
}

TimerHandle MainLoop::schedule(double seconds, double interval, std::function<void()> task) {
  auto state = std::make_shared<TimerHandle::State>();
  // A negative delay counts as zero, so the timer is due now and does not sort ahead of timers
  // already due.
  if (seconds < 0) seconds = 0;
  impl_->timers.emplace(Impl::Key{now() + seconds, impl_->nextOrder++}, Impl::Timer{interval, std::move(task), state});
  impl_->wake.notify_all();
  return TimerHandle(state);
}

TimerHandle MainLoop::after(double seconds, std::function<void()> task) {
  return schedule(seconds, 0, std::move(task));
}

TimerHandle MainLoop::every(double seconds, std::function<void()> task) {
  // A repeating timer needs a positive period, or it would fire forever at one instant.
  if (seconds <= 0) seconds = 1e-3;
  return schedule(seconds, seconds, std::move(task));
}

// Swaps out the whole queue and runs it unlocked, so a task can post without deadlock. Its new
// task waits for the next batch: if task 1 posts 3 while 2 is queued, the order is 1, 2, 3.
size_t MainLoop::drainPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(impl_->mutex);
    batch.swap(impl_->posted);
  }
  for (auto& task : batch) task();
  return batch.size();
}

bool MainLoop::runOneDueTimer(double upTo) {
  impl_->dropCancelled();
  if (impl_->timers.empty()) return false;
  auto it = impl_->timers.begin();
  if (it->first.first > upTo + kEpsilon) return false;
  Impl::Key key = it->first;
  // The timer is moved out of the map before its task runs, since the task may itself change the
  // map.
  Impl::Timer timer = std::move(it->second);
  impl_->timers.erase(it);
  // The next deadline counts from the old one, not from the present time. A 0.1 s timer due at 0.2
  // that runs late at 0.25 is next due at 0.3, so delays do not add up.
  if (timer.interval > 0) {
    // Reschedule before running, so the task can cancel its own timer.
    impl_->timers.emplace(Impl::Key{key.first + timer.interval, impl_->nextOrder++},
                          Impl::Timer{timer.interval, timer.task, timer.state});
  } else {
    timer.state->done = true;
  }
  timer.task();
  return true;
}

// Fires one timer per round, so tasks posted by a timer run before the next timer. A task that
// always posts itself again would keep this from returning.
size_t MainLoop::runPending() {
  size_t ran = 0;
  for (;;) {
    size_t n = drainPosted();
    if (runOneDueTimer(now())) ++n;
    if (n == 0) break;
    ran += n;
  }
  return ran;
}

void MainLoop::advance(double seconds) {
  ManualClock* manual = manualClock();
  if (!manual) {
    runPending();
    return;
  }
  const double target = manual->now() + seconds;
  runPending();
  for (;;) {
    impl_->dropCancelled();
    if (impl_->timers.empty()) break;
    double deadline = impl_->timers.begin()->first.first;
    if (deadline > target + kEpsilon) break;
    // The clock only moves forward; an overdue timer fires at the present time. With timers at 0.2
    // and 0.5 and a target of 1.0, the clock stops at 0.2 and 0.5 before reaching 1.0.
    if (deadline > manual->now()) manual->set(deadline);
    runOneDueTimer(manual->now());
    runPending();
  }
  if (target > manual->now()) manual->set(target);
  runPending();
}

double MainLoop::nextDeadlineIn() const {
  // The map is sorted, so the first timer not cancelled is the earliest one.
  for (auto& [key, timer] : impl_->timers)
    if (!timer.state->cancelled) return key.first - clock_->now();
  return -1;
}

size_t MainLoop::pendingTimerCount() const {
  size_t n = 0;
  for (auto& [key, timer] : impl_->timers)
    if (!timer.state->cancelled) ++n;
  return n;
}

bool MainLoop::waitForPosted(std::chrono::microseconds timeout) {
  std::unique_lock lock(impl_->mutex);
  // The condition is tested before sleeping, so a task already queued returns at once, and a
  // wake-up from schedule() or quit() alone does not end the wait.
  return impl_->wake.wait_for(lock, timeout, [this] { return !impl_->posted.empty(); });
}

bool MainLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const double limit = now() + timeoutSeconds;
  for (;;) {
    runPending();
    // Tested before the time limit, so a condition met exactly at the limit still counts.
    if (done()) return true;
    if (now() >= limit) return false;
    double next = nextDeadlineIn();
    double wait = limit - now();
    if (next >= 0 && next < wait) wait = next;
    if (ManualClock* manual = manualClock()) {
      // Nothing can happen on a manual clock but timers and other threads' posts.
      std::unique_lock lock(impl_->mutex);
      // With no timer left, another thread gets 5 ms of real time to post before the clock jumps
      // to the limit, where the next round gives the final answer.
      if (impl_->posted.empty() && next < 0) {
        impl_->wake.wait_for(lock, std::chrono::milliseconds(5));
        if (impl_->posted.empty()) {
          lock.unlock();
          manual->set(limit);
        }
      } else if (impl_->posted.empty()) {
        lock.unlock();
        manual->set(now() + wait);
      }
      continue;
    }
    std::unique_lock lock(impl_->mutex);
    // Checked under the lock, so a task posted since runPending is not slept through.
    if (impl_->posted.empty())
      impl_->wake.wait_for(lock, std::chrono::duration<double>(std::max(0.0, wait)));
  }
}

void MainLoop::run() {
  {
    std::lock_guard lock(impl_->mutex);
    // Cleared on entry, so only a quit() made after this point ends the loop, once the pending
    // work of that round is done.
    impl_->quitting = false;
  }
  for (;;) {
    runPending();
    std::unique_lock lock(impl_->mutex);
    if (impl_->quitting) return;
    if (!impl_->posted.empty()) continue;
    double next = nextDeadlineIn();
    // A manual clock jumps straight to the next deadline instead of sleeping.
    if (ManualClock* manual = manualClock(); manual && next >= 0) {
      lock.unlock();
      manual->set(manual->now() + next);
      continue;
    }
    if (next < 0) impl_->wake.wait(lock);
    else impl_->wake.wait_for(lock, std::chrono::duration<double>(next));
  }
}

void MainLoop::quit() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->quitting = true;
  }
  impl_->wake.notify_all();
}

bool MainLoop::isMainThread() const { return std::this_thread::get_id() == impl_->owner; }

}  // namespace platform
