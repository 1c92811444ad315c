#pragma once
// The progress ring of the older list's pull header: one blue arc from the
// upper right, clockwise over up to 330 degrees.
#include "platform/ui/views/view.h"

namespace nuvrel {

class CircleView : public ui::View {
 public:
  static constexpr double kStartDegrees = -60;
  static constexpr double kFullDegrees = 330;

  explicit CircleView(ui::Rect frame = {});
  float progress() const { return progress_; }
  // 0 to 1; redraws.
  void setProgress(float progress);
  void draw(ui::GraphicsContext& context, ui::Rect rect) override;

 private:
  float progress_ = 0;
};

}  // namespace nuvrel
