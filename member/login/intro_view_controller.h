#pragma once
// The one-page introduction: when it has appeared it shows the intro page
// for the screen's height at once, without a skip button; when the member
// has scrolled past it the window's root becomes a plain navigation stack
// holding a new login screen. Nothing in the app opens it.
#include "platform/ui/lists/intro_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <string>

namespace nuvrel {

class IntroViewController : public ui::ViewController, public ui::IntroDelegate {
 public:
  // "1-<screen height in points>" ("1-667").
  static std::string introImageName();

  void viewDidAppear(bool animated) override;
  void introDidFinish(ui::IntroView& introView) override;

  // The intro shown; nothing before the screen appeared.
  std::shared_ptr<ui::IntroView> introView;
};

}  // namespace nuvrel
