/*
 * Answers queries on the recorded calls by scanning the log in order, and posts tasks to the main
 * loop tied to their owner's lifetime.
 */
#include "platform/kits/call_recorder.h"

#include "platform/base/main_loop.h"

#include <algorithm>

namespace platform::kits {

// Returns copies, so the result stays usable after clearCalls.
std::vector<KitCall> CallRecorder::callsNamed(std::string_view name) const {
  std::vector<KitCall> found;
  for (const auto& call : calls_)
    if (call.name == name) found.push_back(call);
  return found;
}

size_t CallRecorder::callCount(std::string_view name) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const KitCall& c) { return c.name == name; }));
}

std::vector<std::string> CallRecorder::callNames() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const auto& call : calls_) names.push_back(call.name);
  return names;
}

void Lifeline::later(std::function<void()> task) const {
  // The task holds only a weak reference, so waiting in the queue does not prolong the token's
  // life. Expiry is tested when the task runs, which lets tasks capture their owner's this.
  MainLoop::main().post([alive = std::weak_ptr<char>(token_), task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

}  // namespace platform::kits
