#pragma once
// A dimmed drop-down panel that opens under a view (a title button) over
// the whole last window, and closes on a touch outside its content.
#include "platform/base/main_loop.h"
#include "platform/ui/views/view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>

namespace nuvrel {

class KVRDropDownMenu;

class KVRDropdownMenuDelegate {
 public:
  virtual ~KVRDropdownMenuDelegate() = default;
  virtual void dropdownMenuDidShow(KVRDropDownMenu& menu) {}
  virtual void dropdownMenuDidDismiss(KVRDropDownMenu& menu) {}
};

class KVRDropDownMenu : public ui::View {
 public:
  static constexpr double kAnimationDuration = 0.3;
  // The menu leaves its window this long after dismiss.
  static constexpr double kRemoveDelay = 0.4;
  // The panel's top once open.
  static constexpr double kOpenTop = 70;

  KVRDropDownMenu();
  static std::shared_ptr<KVRDropDownMenu> menu();

  std::weak_ptr<KVRDropdownMenuDelegate> delegate;

  const std::shared_ptr<ui::View>& content() const { return content_; }
  // Puts the content at the panel's top and sizes the panel to it.
  void setContent(std::shared_ptr<ui::View> content);
  const std::shared_ptr<ui::ViewController>& contentController() const { return contentController_; }
  void setContentController(std::shared_ptr<ui::ViewController> controller);
  // The panel with curved corners, made on first use.
  std::shared_ptr<ui::View> containerView();

  // Opens under `from` on the application's last window.
  void showFrom(ui::View& from);
  void dismiss();
  void contentDidClick();

  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;

 private:
  std::shared_ptr<ui::View> content_;
  std::shared_ptr<ui::ViewController> contentController_;
  std::weak_ptr<ui::View> containerView_;
  platform::TimerHandle removal_;
};

}  // namespace nuvrel
