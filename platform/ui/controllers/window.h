#pragma once
// A window: the root of a view tree on the screen. It shows its root
// controller's view filling its bounds; views added to it directly (HUDs,
// blockers, pop-ups) stand above that. The application keeps the windows
// made visible; one of them is the key window.
#include "platform/ui/views/view.h"

#include <memory>

namespace ui {

class ViewController;

class Window : public View {
 public:
  // Make windows with std::make_shared (the application keeps them shared).
  Window();
  explicit Window(Rect frame);
  ~Window() override;

  std::shared_ptr<Window> sharedWindow() { return std::static_pointer_cast<Window>(shared()); }

  // The root controller: its view fills the window. Replacing it while the
  // window is visible makes the old root disappear and the new one appear.
  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // Shows the window on top of the others and makes it the key window.
  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const { return key_; }
  // Whether the window was made visible and not hidden since.
  bool isVisible() const { return visible_; }
  // Hides the window (its root disappears) and takes it out of the application's list.
  void hide();
  virtual void becomeKeyWindow() {}
  virtual void resignKeyWindow();

  // Windows stack by level; a higher level stands above.
  double windowLevel = 0;

  void layoutSubviews() override;

 private:
  friend class Application;
  std::shared_ptr<ViewController> root_;
  bool key_ = false;
  bool visible_ = false;
};

}  // namespace ui
