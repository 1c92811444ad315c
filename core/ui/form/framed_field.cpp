#include "core/ui/form/framed_field.h"

#include "core/ui/helpers/view_helpers.h"

namespace nuvrel {

void FramedField::mark(ui::View& background, FieldState state, ui::Color neutralColor) {
  switch (state) {
    case FieldState::Neutral: return addViewLayer(background, neutralColor);
    case FieldState::Acceptable: return addViewLayer(background, acceptable());
    case FieldState::NotAcceptable: return addViewLayer(background, notAcceptable());
  }
}

std::optional<FieldState> FramedField::stateOf(const ui::View& background, ui::Color neutralColor) {
  const ui::Color color = background.layer().borderColor;
  if (color == acceptable()) return FieldState::Acceptable;
  if (color == notAcceptable()) return FieldState::NotAcceptable;
  if (color == neutralColor) return FieldState::Neutral;
  return std::nullopt;
}

}  // namespace nuvrel
