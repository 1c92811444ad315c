#pragma once
// A label struck through by a one-point line at mid-height (an old price).
#include "platform/ui/text/label.h"

namespace nuvrel {

class LineLabel : public ui::Label {
 public:
  using ui::Label::Label;
  // After the text: the line in the colour the text was drawn with, across
  // the text as it is laid out (not the label's empty width beside it).
  void draw(ui::GraphicsContext& context, ui::Rect rect) override;
};

}  // namespace nuvrel
