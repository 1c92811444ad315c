#pragma once
// Shared pieces of the kits: the call log of the recording stand-ins and the
// "later turn" rule every kit keeps (a kit never answers inside the call that
// asked it; answers arrive on a later turn of the main loop).
#include "platform/base/json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kits {

// One call a stand-in received: the operation's name and its arguments.
struct KitCall {
  std::string name;
  Json args;
};

// The ordered log of every call a recording stand-in received.
class CallRecorder {
 public:
  const std::vector<KitCall>& calls() const { return calls_; }
  std::vector<KitCall> callsNamed(std::string_view name) const;
  size_t callCount(std::string_view name) const;
  // The names only, in order ("start", "beginLogPageView", ...).
  std::vector<std::string> callNames() const;
  void clearCalls() { calls_.clear(); }

 protected:
  void record(std::string name, Json args = Json::object()) { calls_.push_back({std::move(name), std::move(args)}); }

 private:
  std::vector<KitCall> calls_;
};

// Posts work to a later turn of the main loop on behalf of an object; the
// work is dropped when the object is gone by then.
class Lifeline {
 public:
  Lifeline() : token_(std::make_shared<char>(0)) {}
  Lifeline(const Lifeline&) : Lifeline() {}
  Lifeline& operator=(const Lifeline&) { return *this; }

  void later(std::function<void()> task) const;
  std::weak_ptr<char> watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace platform::kits
