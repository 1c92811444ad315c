#pragma once
// The look check: what a person would see as broken on the screen shown now.
// The harness runs it on every picture a screen test takes, and the app's
// tour on every shot. It finds
//   - cut text: a label (a button's title too) whose text, laid out in its
//     font, does not fit its frame and that is not set to truncate or to
//     shrink: the text runs past the edge, its glyphs are taller than the
//     frame, or lines are left out without "…";
//   - a missing picture: a name that no picture answered since the last
//     check, or a picture without pixels on the screen (drawn as a crossed
//     box);
//   - a view in the status bar's strip over a navigation bar: drawn in front
//     of the bar there, or showing there above a bar that leaves the strip
//     empty. A view covering the whole window (a dimming, a presented
//     screen) starts afresh and is not one;
//   - text under a bar at a list's end: a label or a button of a list
//     scrolled to its end (and of every list holding it) that a bar drawn in
//     front of the list's foot covers (a tab bar, a pay bar: an opaque view
//     as wide as what shows of the list, standing over its lower edge), so
//     no scroll brings it into view.
#include "platform/ui/views/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

struct LookFinding {
  enum class Kind { CutText, MissingPicture, StatusBarStrip, UnderBar };
  Kind kind = Kind::CutText;
  // The screen (the nearest controller's class) and the view's class chain.
  std::string where;
  // The text cut, or the picture's name.
  std::string subject;
  // The view's frame in its superview and in its window (empty for a name
  // that found nothing, which belongs to no view).
  Rect frame;
  Rect windowFrame;
  // What is wrong, measured ("needs 135 x 20").
  std::string detail;
};

// One line: kind, where, subject, frames and detail.
std::string describe(const LookFinding& finding);

// Checks `windows` (visible ones, by window level) as they are now. Names
// that found no picture are not part of it.
std::vector<LookFinding> checkLook(const std::vector<std::shared_ptr<Window>>& windows);

// The application's windows, and the picture names that found nothing since
// the last call (see ui::Image::takeMissedNames).
std::vector<LookFinding> checkScreenLook();

}  // namespace ui
