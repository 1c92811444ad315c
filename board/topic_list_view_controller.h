#pragma once
// PLACEHOLDER: the community-chat tab, a titled screen only.
// It stands here so the tab shell can create the tab; the subsystem's own
// screen replaces this class, keeping its name.
#include "core/ui/base_view_controller.h"

namespace nuvrel {

class TopicListViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "社区聊";
  TopicListViewController();
  void viewDidLoad() override;
};

}  // namespace nuvrel
