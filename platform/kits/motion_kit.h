#pragma once
// Device motion: shakes. A shake's phases go, each on a later turn, to the
// motion sink the application registers (Kits::setMotionSink), which hands
// them to the first responder. Tests and the desktop app (a key) shake here.
#include "platform/kits/call_recorder.h"

#include <vector>

namespace platform::kits {

enum class MotionPhase { Began, Ended, Cancelled };
enum class MotionSubtype { None, Shake };

struct MotionEvent {
  MotionPhase phase = MotionPhase::Began;
  MotionSubtype subtype = MotionSubtype::Shake;
};

class MotionKit {
 public:
  virtual ~MotionKit() = default;

  void beginShake() { send({MotionPhase::Began, MotionSubtype::Shake}); }
  void endShake() { send({MotionPhase::Ended, MotionSubtype::Shake}); }
  void cancelShake() { send({MotionPhase::Cancelled, MotionSubtype::Shake}); }
  // A whole shake: began, then ended on the following turn.
  void shake();

  // Every event sent so far, in order.
  const std::vector<MotionEvent>& sent() const { return sent_; }

 private:
  void send(MotionEvent event);

  std::vector<MotionEvent> sent_;
  Lifeline life_;
};

}  // namespace platform::kits
