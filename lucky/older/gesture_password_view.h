#pragma once
// The gesture pad: a prompt line over nine dots in three rows, with the
// touch layer laid over the dots. Whatever frame it is given, it takes the
// screen's width and that width plus 40 points of height.
#include "lucky/older/tentacle_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <vector>

namespace nuvrel {

class GesturePasswordButton;

class GesturePasswordDelegate {
 public:
  virtual ~GesturePasswordDelegate() = default;
  virtual void forget() = 0;
  virtual void change() = 0;
};

class GesturePasswordView : public ui::View, public TouchBeginDelegate {
 public:
  static constexpr const char* kDrawing = "完成后松开手指";

  explicit GesturePasswordView(ui::Rect frame);

  std::shared_ptr<ui::Label> state;
  std::shared_ptr<TentacleView> tentacleView;
  std::weak_ptr<GesturePasswordDelegate> gesturePasswordDelegate;
  // The nine dots, index order (tag = index).
  std::vector<std::shared_ptr<GesturePasswordButton>> buttonArray;
  // The dots' container.
  std::shared_ptr<ui::View> padView;

  // Wires the touch layer's touch-begin delegate to this pad; once the pad
  // is held by a shared pointer.
  void connect();

  void gestureTouchBegin() override;
  void forget();
  void change();
};

}  // namespace nuvrel
