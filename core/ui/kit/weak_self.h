#pragma once
// Callbacks that outlive a call (replies, timers, delayed pops, kit results)
// hold their screen weakly and do nothing once it is gone.
//
// How to use (inside a member function of a screen or view):
//   DataService::call(operation::x, params, guarded(this, [](Screen& self, const Reply<>& reply) {
//     self.show(reply.data);
//   }));
//   std::weak_ptr<Screen> weak = weakFrom(this);   // when the body needs more than one guard
// An object that is not yet held by a shared_ptr gives an empty weak pointer:
// its callbacks then do nothing.
#include <memory>
#include <type_traits>
#include <utility>

namespace nuvrel {

template <class T>
std::weak_ptr<T> weakFrom(T* object) {
  if (!object) return {};
  auto held = object->weak_from_this().lock();
  if constexpr (std::is_same_v<typename decltype(held)::element_type, T>) {
    return held;
  } else {
    return std::dynamic_pointer_cast<T>(held);
  }
}

// `body(self, args...)` while the object lives; nothing after.
template <class T, class Body>
auto guarded(T* object, Body body) {
  return [weak = weakFrom(object), body = std::move(body)](auto&&... args) {
    if (auto self = weak.lock()) body(*self, std::forward<decltype(args)>(args)...);
  };
}

// A control action that runs `method` on the object while it lives:
//   button->addTarget(this, memberAction(this, &Screen::commitClick), ui::kControlEventTouchUpInside);
template <class T>
auto memberAction(T* object, void (T::*method)()) {
  return [weak = weakFrom(object), method](auto&&...) {
    if (auto self = weak.lock()) ((*self).*method)();
  };
}

}  // namespace nuvrel
