#pragma once
// The client's own pop-ups: a view centred on the screen over a full-window
// backdrop laid on the key window. The backdrop fades from clear to black at
// 50 % in 0.3 seconds; closing fades the pop-up out in 0.3 seconds and then
// removes the backdrop with the pop-up in it.
//
// showDialog / closeDialog (free functions) give that presentation to any
// view; Dialog adds callbacks around showing and closing and a close on any
// touch (autoClose). Subclasses build their own look.
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>

namespace nuvrel {

inline constexpr double kDialogFadeDuration = 0.3;

// The full-window view a pop-up stands on.
class DialogBackdrop : public ui::View {
 public:
  using ui::View::View;
};

// Centres `popup` on the main screen, puts it on a new backdrop over the key
// window (the last window when none is key) and fades the backdrop in.
// Returns the backdrop; nullptr when there is no window to show on.
std::shared_ptr<DialogBackdrop> showDialog(ui::View& popup);
// Fades `popup` out, then removes its backdrop (with it) from the window
// and runs `removed`. Nothing when the pop-up stands on no backdrop.
void closeDialog(ui::View& popup, std::function<void()> removed = {});
// The backdrop `popup` stands on, if any.
DialogBackdrop* dialogBackdropOf(const ui::View& popup);

class Dialog : public ui::View {
 public:
  using Block = std::function<void()>;
  using ui::View::View;

  Block dialogWillShowBlock;   // first thing when shown
  Block dialogDidShowBlock;    // as the backdrop's fade-in starts
  Block dialogWillCloseBlock;  // first thing when closed
  Block dialogDidCloseBlock;   // after the backdrop was removed
  // A transparent control over the whole backdrop, the dialog included:
  // any touch closes the dialog.
  bool autoClose = false;

  virtual void showDialog();
  // Subclasses call it from their own buttons. A second close while the
  // first runs does nothing.
  virtual void closeDialog();

  bool isShowing() const { return showing_; }

 private:
  bool showing_ = false;
  bool closing_ = false;
};

}  // namespace nuvrel
