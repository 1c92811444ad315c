#pragma once
// One dot of the gesture pad: a grey ring while free, lit blue once the
// finger has joined it, red when the pattern it belongs to was wrong.
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/color.h"
#include "platform/ui/views/view.h"

namespace nuvrel {

// The pad's colours, shared by its dots, line and prompt.
namespace gesture_colors {
inline const ui::Color kPrompt = kAccentBlue;
inline const ui::Color kLit = ui::Color::rgb(2, 174, 240);
inline const ui::Color kWrong = ui::Color::rgb(208, 36, 36);
inline const ui::Color kPromptWrong = ui::Color::rgb(255, 0, 0);
}  // namespace gesture_colors

class GesturePasswordButton : public ui::View {
 public:
  explicit GesturePasswordButton(ui::Rect frame);

  bool selected = false;
  bool success = true;

  void draw(ui::GraphicsContext& context, ui::Rect rect) override;
};

}  // namespace nuvrel
