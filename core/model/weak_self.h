#pragma once
// Callbacks that outlive a call (replies, timers, observers, delayed pops,
// bar items, kit results) hold their object weakly and do nothing once it
// is gone. Nobody writes the lock-and-check or a cast of shared_from_this()
// by hand: these guards are the one way.
//
// How to use (inside a member function of a screen, view or delegate):
//   DataService::call(operation::x, params, guarded(this, [](Screen& self, const Reply<>& reply) {
//     self.show(reply.data);
//   }));
//   timer_ = platform::after(0.5, guarded(this, [](Screen& self) { self.pop(); }));
//   // void nameChanged(const Notification&):
//   observer_ = center.observe(kName, memberAction(this, &Screen::nameChanged));
//   button->addTarget(this, memberAction(this, &Screen::commitClick), ui::kControlEventTouchUpInside);
//   cell->delegate = sharedFrom(this);                     // the object as its own type
//   guarded(backdrop, [](ui::View& view) { ... });         // another object than `this`
//   std::weak_ptr<Screen> weak = weakFrom(this);           // to keep as a member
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

// The object as a shared_ptr of its own type (of a delegate base it derives
// from, by conversion); empty while no shared_ptr holds it.
template <class T>
std::shared_ptr<T> sharedFrom(T* object) {
  return weakFrom(object).lock();
}

// `body(object, args...)` while the object lives; nothing after.
template <class T, class Body>
auto guarded(std::weak_ptr<T> weak, Body body) {
  return [weak = std::move(weak), body = std::move(body)](auto&&... args) {
    if (auto object = weak.lock()) body(*object, std::forward<decltype(args)>(args)...);
  };
}
template <class T, class Body>
auto guarded(const std::shared_ptr<T>& object, Body body) {
  return guarded(std::weak_ptr<T>(object), std::move(body));
}
template <class T, class Body>
auto guarded(T* object, Body body) {
  return guarded(weakFrom(object), std::move(body));
}

// A callback that runs `method` on the object while it lives: a control's
// action (its arguments dropped for a method without any), a timer, or an
// observer (the notification handed on).
template <class T, class C, class... Args>
auto memberAction(T* object, void (C::*method)(Args...)) {
  static_assert(std::is_base_of_v<C, T>, "the method must be the object's own");
  return [weak = weakFrom(object), method](auto&&... args) {
    auto self = weak.lock();
    if (!self) return;
    if constexpr (sizeof...(Args) == 0) {
      ((*self).*method)();
    } else {
      ((*self).*method)(std::forward<decltype(args)>(args)...);
    }
  };
}

}  // namespace nuvrel
