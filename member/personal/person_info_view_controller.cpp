#include "member/personal/person_info_view_controller.h"

#include "platform/ui/view.h"

namespace nuvrel {

PersonInfoViewController::PersonInfoViewController() { setTitle(kTitle); }

void PersonInfoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
}

}  // namespace nuvrel
