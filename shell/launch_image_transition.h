#pragma once
// The screen of the first seconds after every launch: the launch picture with
// the start advertisement over its upper part and a skip button that counts
// down from three. At the end of the count, or on a tap of the button, it
// presents the screen it was given (the login stack) once, and stays the
// window's root underneath. Meanwhile it asks the server for the current
// advertisement (operation::startAdvert) and keeps its path for the next
// launch and for the automatic-login screen.
#include "platform/ui/feedback/hud.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class LaunchImageTransition : public ui::ViewController {
 public:
  static constexpr int kCountdownSeconds = 3;
  // "跳过 %d" with the seconds left.
  static std::string skipTitle(int seconds);

  // The screen to present, its modal transition style (the platform's
  // numbering: 2 is cross dissolve) and the delay given at creation.
  LaunchImageTransition(std::shared_ptr<ui::ViewController> viewController, int animation, double delay = 0);

  void viewDidLoad() override;
  // Asks the server for the current advertisement picture.
  void requestAdvUrl();
  // Stores the path (nothing removes it) and loads its picture.
  void saveStartAdvUrl(const std::optional<std::string>& path);
  // Presents the target screen, without animation, the first time only.
  void timerFireMethod();

  std::shared_ptr<ui::ViewController> myViewCtl;
  int transition = 0;
  double seconds = 0;
  std::shared_ptr<ui::ImageView> advImgView;
  std::shared_ptr<ui::CountdownButton> skipButton;

 private:
  bool presented_ = false;
};

}  // namespace nuvrel
