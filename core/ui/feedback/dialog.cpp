/*
 * Puts a view on a new backdrop over a window, fades the backdrop in, and later takes both down.
 * The free functions keep no list of open pop-ups: the backdrop is found again through the
 * pop-up's superview. Dialog's methods wrap them with callbacks and two flags, where closing_
 * covers the fade-out and both flags drop only in its completion.
 */
#include "core/ui/feedback/dialog.h"

#include "core/model/weak_self.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/window.h"

namespace nuvrel {

std::shared_ptr<DialogBackdrop> showDialog(ui::View& popup) {
  auto& app = ui::Application::shared();
  auto window = app.keyWindow();
  if (!window) window = app.lastWindow();
  if (!window) return nullptr;
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  popup.setCenter({screen.width() / 2, screen.height() / 2});
  auto backdrop = std::make_shared<DialogBackdrop>(window->bounds());
  backdrop->setAccessibilityIdentifier("DialogBackdrop");
  backdrop->setBackgroundColor(ui::Color::black().withAlpha(0));
  // Taken before the removal below, since the old superview may hold the last other reference.
  auto self = popup.shared();
  popup.removeFromSuperview();
  backdrop->addSubview(self);
  window->addSubview(backdrop);
  ui::View::animateWithDuration(kDialogFadeDuration, guarded(backdrop, [](DialogBackdrop& shade) {
                                  shade.setBackgroundColor(ui::Color::black().withAlpha(0.5));
                                }));
  return backdrop;
}

DialogBackdrop* dialogBackdropOf(const ui::View& popup) { return dynamic_cast<DialogBackdrop*>(popup.superview()); }

void closeDialog(ui::View& popup, std::function<void()> removed) {
  auto* backdrop = dialogBackdropOf(popup);
  if (!backdrop) return;
  // The completion captures both pointers, so the views outlive the fade even if the caller drops
  // the pop-up meanwhile.
  std::shared_ptr<ui::View> keepBackdrop = backdrop->shared();
  std::shared_ptr<ui::View> keepPopup = popup.shared();
  ui::View::animateWithDuration(
      kDialogFadeDuration, [keepPopup] { keepPopup->setAlpha(0); },
      [keepBackdrop, keepPopup, removed = std::move(removed)](bool) {
        keepBackdrop->removeFromSuperview();
        if (removed) removed();
      });
}

void Dialog::showDialog() {
  if (showing_) return;
  if (dialogWillShowBlock) dialogWillShowBlock();
  auto backdrop = nuvrel::showDialog(*this);
  // With no window, dialogWillShowBlock has already run, but showing_ stays false and a later call
  // tries again.
  if (!backdrop) return;
  showing_ = true;
  closing_ = false;
  if (dialogDidShowBlock) dialogDidShowBlock();
  if (autoClose) {
    auto closer = std::make_shared<ui::Control>(backdrop->bounds());
    closer->setAccessibilityIdentifier("DialogAutoClose");
    closer->setBackgroundColor(std::nullopt);
    closer->addTarget(nullptr, memberAction(this, &Dialog::closeDialog), ui::kControlEventTouchUpInside);
    // Added after the dialog, so it lies on top and gets the touch first.
    backdrop->addSubview(closer);
  }
}

void Dialog::closeDialog() {
  if (!showing_ || closing_) return;
  closing_ = true;
  if (dialogWillCloseBlock) dialogWillCloseBlock();
  nuvrel::closeDialog(*this, guarded(this, [](Dialog& dialog) {
                        dialog.showing_ = false;
                        dialog.closing_ = false;
                        // The flags are already down and the block is a copy, so it may show the
                        // dialog again or replace dialogDidCloseBlock while running.
                        if (auto done = dialog.dialogDidCloseBlock) done();
                      }));
}

}  // namespace nuvrel
