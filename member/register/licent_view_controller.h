#pragma once
// The service agreement ("服务协议"), pushed from the registration.
#include "core/ui/controllers/base_view_controller.h"

#include <memory>

namespace ui {
class Label;
class ScrollView;
}  // namespace ui

namespace nuvrel {

class LicentViewController : public BaseViewController {
 public:
  static const char* agreementText();

  void viewDidLoad() override;

  std::shared_ptr<ui::ScrollView> scrollView;
  std::shared_ptr<ui::Label> textLabel;
};

}  // namespace nuvrel
