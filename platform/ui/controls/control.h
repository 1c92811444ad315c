#pragma once
// Controls: enabled, selected and highlighted state, and actions per event.
// A touch that begins in an enabled control highlights it and sends "touch
// down"; ending it inside (the bounds grown by 70 points, as the platform
// counts it) sends "touch up inside", outside "touch up outside"; a cancelled
// touch sends "touch cancel". A disabled control takes the touch and does
// nothing with it.
#include "platform/ui/views/view.h"

#include <functional>
#include <vector>

namespace ui {

enum ControlEvents : unsigned {
  kControlEventTouchDown = 1 << 0,
  kControlEventTouchDownRepeat = 1 << 1,
  kControlEventTouchDragInside = 1 << 2,
  kControlEventTouchDragOutside = 1 << 3,
  kControlEventTouchDragEnter = 1 << 4,
  kControlEventTouchDragExit = 1 << 5,
  kControlEventTouchUpInside = 1 << 6,
  kControlEventTouchUpOutside = 1 << 7,
  kControlEventTouchCancel = 1 << 8,
  kControlEventValueChanged = 1 << 12,
  kControlEventEditingDidBegin = 1 << 16,
  kControlEventEditingChanged = 1 << 17,
  kControlEventEditingDidEnd = 1 << 18,
  kControlEventEditingDidEndOnExit = 1 << 19,
  kControlEventAllTouchEvents = 0x0FFF,
  kControlEventAllEditingEvents = 0xF0000,
  kControlEventAllEvents = 0xFFFFFFFF,
};

enum ControlState : unsigned {
  kControlStateNormal = 0,
  kControlStateHighlighted = 1 << 0,
  kControlStateDisabled = 1 << 1,
  kControlStateSelected = 1 << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;
  using View::View;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isSelected() const { return selected_; }
  void setSelected(bool on);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool on);
  // The ControlState bits in force.
  unsigned state() const;

  ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  // Runs `action` for each of `events`, in the order actions were added.
  void addTarget(const void* target, Action action, unsigned events);
  // Drops the target's actions for `events` (every target's for nullptr).
  void removeTarget(const void* target, unsigned events = kControlEventAllEvents);
  void sendActionsForControlEvents(unsigned events);
  // Actions registered for any of `events`.
  size_t actionCount(unsigned events) const;

  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  // A control's own tap wins over single-tap recognizers of other views.
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

 protected:
  // After enabled, selected or highlighted changed.
  virtual void stateDidChange() {}
  bool touchIsInside(const Touch& touch) const;

 private:
  struct Entry {
    const void* target;
    Action action;
    unsigned events;
  };
  std::vector<Entry> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
};

}  // namespace ui
