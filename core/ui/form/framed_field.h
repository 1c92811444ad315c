#pragma once
// Framed entry fields: the bordered background behind a text field shows
// whether the entry is acceptable.
//
// How to use:
//   FramedField::mark(*phoneBg, FieldState::Neutral);                 // at load, grey RGB(183,186,191)
//   FramedField::mark(*phoneBg, FieldState::Neutral, FramedField::lightGrey());  // a screen with another grey
//   FramedField::mark(*phoneBg, valid);                               // on every edit: blue or red
//   FramedField::stateOf(*phoneBg)                                    // what the frame shows (tests)
// The frame is a 1-point border with corner radius 6 (addViewLayer).
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/color.h"
#include "platform/ui/views/view.h"

#include <optional>

namespace nuvrel {

enum class FieldState { Neutral, Acceptable, NotAcceptable };

class FramedField {
 public:
  static ui::Color acceptable() { return kAccentBlue; }
  static ui::Color notAcceptable() { return ui::Color::red(); }
  // The grey most screens show at load.
  static ui::Color neutral() { return kHintGrey; }
  // The lighter grey some screens use at load instead.
  static ui::Color lightGrey() { return kLineGrey; }

  static void mark(ui::View& background, FieldState state, ui::Color neutralColor = neutral());
  static void mark(ui::View& background, bool acceptable) {
    mark(background, acceptable ? FieldState::Acceptable : FieldState::NotAcceptable);
  }
  // Read back from the border colour; nothing for a colour of none of the states.
  static std::optional<FieldState> stateOf(const ui::View& background, ui::Color neutralColor = neutral());
};

}  // namespace nuvrel
