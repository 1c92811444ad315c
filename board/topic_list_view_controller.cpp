#include "board/topic_list_view_controller.h"

#include "platform/ui/view.h"

namespace nuvrel {

TopicListViewController::TopicListViewController() { setTitle(kTitle); }

void TopicListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
}

}  // namespace nuvrel
