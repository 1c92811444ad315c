#pragma once
// The white rows on a grey page that the password and phone forms are made
// of: sizes and builders shared by those screens.
#include "platform/ui/views/geometry.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

inline constexpr double kFormMargin = 10;
inline constexpr double kFormRowHeight = 44;
// The red note at the right end under a row.
inline constexpr double kFormErrHeight = 16;
inline constexpr double kFormErrWidth = 200;

// A 15-point field with the form's neutral placeholder colour.
std::shared_ptr<ui::TextField> makeFormField(ui::Rect frame, const std::string& placeholder);
// A white row added to `root`.
std::shared_ptr<ui::View> makeWhiteRow(ui::View& root, ui::Rect frame);

}  // namespace nuvrel
