#pragma once
// The prize wheel panel: the wheel on a base, a pointer at 12 o'clock and a
// disc-shaped start button. A press asks the owner for a result; the owner
// answers with the winning entry's index and the wheel spins 7 seconds to
// stop with that sector under the pointer, then tells the owner.
//
//   auto panel = std::make_shared<RotaryTableView>(frame);
//   panel->btnInfoArrs = entries;  panel->loadBtnView();
//   panel->getluckyResultBlock = [&] { ask the server, then panel->startAnimation(index); };
//   panel->finishBlock = [&] { show the prize; };
// An owner that gets no result turns the button on again (setBtnEnabled).
#include "lucky/older/lucky_pan_view.h"
#include "platform/base/json.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>

namespace nuvrel {

class RotaryTableView : public ui::View, public ui::AnimationDelegate {
 public:
  static constexpr double kSpinSeconds = 7;
  static constexpr const char* kTurnKeyPath = "transform.rotation.z";

  explicit RotaryTableView(ui::Rect frame);

  platform::Json btnInfoArrs = platform::Json::array();
  std::function<void()> getluckyResultBlock;
  std::function<void()> finishBlock;

  std::shared_ptr<LuckyPanView> luckyPanView;
  std::shared_ptr<ui::ImageView> pointImageView;
  std::shared_ptr<ui::Button> startBtn;

  void loadBtnView();
  // Spins so that sector `index` (0..7) stops under the pointer.
  void startAnimation(int index);
  void setBtnEnabled(bool enabled);
  void commitGetLuck();
  void animationDidStop(const std::string& animationID, bool finished) override;
  // Shows the last target angle on the wheel at once.
  void update();

  // The angle (radians) the last spin ends at.
  float angle() const { return angle_; }
  // The angle a spin to `index` ends at: twelve turns and more.
  static float targetAngle(int index);

  void draw(ui::GraphicsContext& context, ui::Rect rect) override;

 private:
  void loadTableView();
  float angle_ = 0;
};

}  // namespace nuvrel
