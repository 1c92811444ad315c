/*
 * Shows the launch picture while a countdown and a request for the advertisement run side by side.
 * The end of the count and a tap both reach timerFireMethod(), which presents the given screen;
 * the reply goes through saveStartAdvUrl(), which stores the path and loads the picture. Neither
 * waits for the other, so a lost reply does not hold up the login.
 */
#include "shell/launch_image_transition.h"

#include "core/model/weak_self.h"
#include "member/login/launch_picture.h"
#include "platform/ui/text/font.h"
#include "services/home/home_page_service.h"

namespace nuvrel {

std::string LaunchImageTransition::skipTitle(int seconds) { return "跳过 " + std::to_string(seconds); }

LaunchImageTransition::LaunchImageTransition(std::shared_ptr<ui::ViewController> viewController, int animation,
                                             double delay)
    : myViewCtl(std::move(viewController)), transition(animation), seconds(delay) {}

void LaunchImageTransition::viewDidLoad() {
  auto root = view();
  const ui::Rect bounds = root->bounds();
  launch_picture::Views views = launch_picture::build(bounds, ui::Color::white());
  root->addSubview(views.launchImageView);
  advImgView = views.advImgView;

  skipButton = std::make_shared<ui::CountdownButton>(ui::Rect{bounds.width() - 100, 20, 80, 32});
  skipButton->setTitle(skipTitle(kCountdownSeconds));
  skipButton->setTitleColor(ui::Color::white());
  skipButton->setFont(ui::Font::system(14));
  skipButton->setBackgroundColor(ui::Color::black().withAlpha(0.7));
  skipButton->layer().cornerRadius = 5;
  advImgView->addSubview(skipButton);

  // The button is owned by this screen's view tree, so its blocks hold the
  // screen weakly.
  auto fire = memberAction(this, &LaunchImageTransition::timerFireMethod);
  skipButton->didChange([](ui::CountdownButton&, int second) { return skipTitle(second); });
  skipButton->didFinished([fire](ui::CountdownButton& button, int) {
    fire();
    return button.currentTitle();
  });
  skipButton->addToucheHandler([fire](ui::CountdownButton&, int) { fire(); });
  skipButton->startWithSecond(kCountdownSeconds);

  // The number is cast to an enum, so one outside 0 to 3 is ignored and the target keeps its own
  // style.
  if (myViewCtl && transition >= 0 && transition <= 3) {
    myViewCtl->modalTransitionStyle = static_cast<ui::ModalTransitionStyle>(transition);
  }
  // Asked last, since the reply is shown in advImgView.
  requestAdvUrl();
}

void LaunchImageTransition::requestAdvUrl() {
  HomePageService::getStartAdvImgUrl(
      guarded(this, [](LaunchImageTransition& self, const Reply<std::optional<std::string>>& reply) {
        // A failed reply keeps the stored path; a successful one without a picture passes nullopt
        // on, which clears it.
        if (reply.isSuccessful()) self.saveStartAdvUrl(reply.data);
      }));
}

void LaunchImageTransition::saveStartAdvUrl(const std::optional<std::string>& path) {
  launch_picture::storeAdvUrl(path);
  if (path && advImgView) launch_picture::loadAdvImage(*advImgView, *path);
}

void LaunchImageTransition::timerFireMethod() {
  if (presented_ || !myViewCtl) return;
  // The result is kept, so a presentation that did not happen can be tried again by a later call.
  presented_ = presentViewController(myViewCtl, false);
}

}  // namespace nuvrel
