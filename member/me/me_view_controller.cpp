#include "member/me/me_view_controller.h"

#include "platform/ui/view.h"

namespace nuvrel {

MeViewController::MeViewController() { setTitle(kTitle); }

void MeViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
}

}  // namespace nuvrel
