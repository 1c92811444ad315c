#include "earning/earn_score_view_controller.h"

#include "platform/ui/view.h"

namespace nuvrel {

EarnScoreViewController::EarnScoreViewController() { setTitle(kTitle); }

void EarnScoreViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
}

}  // namespace nuvrel
