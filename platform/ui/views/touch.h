#pragma once
// Touches and events. A touch keeps the view it began in and its locations in
// the coordinates of the root of that view's tree (the window).
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/responder.h"

#include <memory>
#include <vector>

namespace ui {

class View;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
 public:
  TouchPhase phase = TouchPhase::Began;
  double timestamp = 0;
  int tapCount = 1;
  std::weak_ptr<View> view;    // the hit view, fixed for the touch's life
  std::weak_ptr<View> window;  // the root the touch was delivered to
  Point windowLocation;
  Point previousWindowLocation;
  // The recognizers that receive this touch, chosen when it began.
  std::vector<std::weak_ptr<GestureRecognizer>> gestureRecognizers;

  // Location in `v`'s bounds coordinates; nullptr gives window coordinates.
  Point locationInView(const View* v) const;
  Point previousLocationInView(const View* v) const;
};

class Event {
 public:
  enum class Type { Touches, Motion };
  Event(Type type, double timestamp, Touches touches = {})
      : type_(type), timestamp_(timestamp), touches_(std::move(touches)) {}
  Type type() const { return type_; }
  double timestamp() const { return timestamp_; }
  const Touches& allTouches() const { return touches_; }

 private:
  Type type_;
  double timestamp_;
  Touches touches_;
};

}  // namespace ui
