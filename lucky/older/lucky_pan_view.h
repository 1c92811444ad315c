#pragma once
// The wheel itself: eight coloured sectors inside a rim, with the prize
// names written along the middle of their sectors. Angles grow clockwise
// from 3 o'clock; sector i spans 45 x i to 45 x (i + 1) degrees.
#include "platform/base/json.h"
#include "platform/ui/views/color.h"
#include "platform/ui/views/view.h"

#include <array>
#include <memory>
#include <vector>

namespace nuvrel {

class LuckyPanView : public ui::View {
 public:
  static constexpr int kSectors = 8;

  explicit LuckyPanView(ui::Rect frame);

  // The prize entries ("name", "remark", "existPrize"), one per sector.
  platform::Json btnInfoArrs = platform::Json::array();
  std::array<ui::Color, kSectors> bgColors;
  std::array<ui::Color, kSectors> titleColors;
  // The views that carry the names, one per written entry.
  std::vector<std::shared_ptr<ui::View>> nameHolders;

  // Writes the entries' names; entries past the eighth have no sector.
  void loadBtnView();
  // A random colour of middle to full saturation and brightness.
  static ui::Color randomColor();

  double radius() const { return (bounds().width() - 30) / 2; }
  void draw(ui::GraphicsContext& context, ui::Rect rect) override;
};

}  // namespace nuvrel
