#pragma once
// Success and failure notices with an icon, and plain text toasts, over a
// view, gone after 2 seconds.
// A notice goes with its view when the view goes first.
#include "core/ui/feedback/hud_notice.h"

#include <memory>
#include <string>

namespace nuvrel {

class NuvrelToast {
 public:
  static constexpr double kDuration = 2;

  static std::shared_ptr<NoticeHUD> showSuccessfulMessage(const std::string& text, ui::View& superView);
  static std::shared_ptr<NoticeHUD> showFailedMessage(const std::string& text, ui::View& superView);
  // The text alone in 14-point type over any view, `yOffset` below its
  // centre, gone after 2 seconds.
  static std::shared_ptr<NoticeHUD> showText(const std::string& text, ui::View& view, double yOffset = 0);
};

}  // namespace nuvrel
