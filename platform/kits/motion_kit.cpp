#include "platform/kits/motion_kit.h"

#include "platform/kits/kits.h"

namespace platform::kits {

void MotionKit::send(MotionEvent event) {
  sent_.push_back(event);
  Kits::deliverMotion(event);
}

void MotionKit::shake() {
  beginShake();
  // The end follows on the turn after the beginning.
  life_.later([this] { endShake(); });
}

}  // namespace platform::kits
