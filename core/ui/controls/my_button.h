#pragma once
// A button with its title right-aligned and a small picture in the right 20
// points ("更多 >").
#include "platform/ui/controls/button.h"

namespace nuvrel {

class MyButton : public ui::Button {
 public:
  static constexpr double kImageWidth = 20;

  explicit MyButton(ui::Rect frame);

  ui::Rect titleRectForContentRect(ui::Rect contentRect) const override;
  ui::Rect imageRectForContentRect(ui::Rect contentRect) const override;
};

}  // namespace nuvrel
