#pragma once
// Two-button platform alerts with a confirm and a cancel callback: a
// cancel-style action (cancel title) and a default-style action (confirm
// title), presented from the given screen. A callback runs only when given.
// The handlers keep their own copies of the blocks, so the alert works even
// when the caller lets go of the tool while it is up.
#include "platform/ui/alert_controller.h"
#include "platform/ui/view_controller.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class MyAlertTool {
 public:
  using Block = std::function<void()>;

  // Presents the alert from `presenter`; returns it (nullptr when the
  // screen could not present, being in no window or presenting already).
  std::shared_ptr<ui::AlertController> showAlertView(ui::ViewController& presenter, const std::string& title,
                                                     const std::string& message, const std::string& cancelTitle,
                                                     const std::string& confirmTitle, Block confirmBlock,
                                                     Block cancelBlock);

  Block confirmBlock;
  Block cancelBlock;
};

class UIAlertKit {
 public:
  using Block = std::function<void()>;

  // Made on first use, once, whichever thread asks first.
  static UIAlertKit& sharedInstance();

  std::shared_ptr<ui::AlertController> showAlertView(ui::ViewController& presenter, const std::string& title,
                                                     const std::string& message, const std::string& cancelButtonTitle,
                                                     const std::string& otherButtonTitle, Block confirmBlock,
                                                     Block cancleBlock);

  Block confirmBlock;
  Block cancleBlock;

 private:
  UIAlertKit() = default;
};

// The alert both tools present.
std::shared_ptr<ui::AlertController> presentTwoButtonAlert(ui::ViewController& presenter, const std::string& title,
                                                           const std::string& message, const std::string& cancelTitle,
                                                           const std::string& confirmTitle,
                                                           std::function<void()> confirmBlock,
                                                           std::function<void()> cancelBlock);

}  // namespace nuvrel
