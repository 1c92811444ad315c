#pragma once
// Two-button alerts with a confirm and a cancel callback. On system
// version 8 and later: a cancel-style action (cancel title) and a
// default-style action (confirm title) in an alert controller presented from
// the given screen. On older systems: the older alert view over the key
// window, answered by button index through the tool's delegate. A callback
// runs only when given.
// The alert controller's handlers keep their own copies of the blocks, so
// that alert works even when the caller lets go of the tool while it is up;
// the older alert view answers through the tool, which the caller keeps
// while it shows.
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

// Answers an older alert view by index: `confirmIndex` runs the confirm
// block, any other index the cancel block.
class TwoButtonAlertDelegate : public ui::AlertViewDelegate {
 public:
  TwoButtonAlertDelegate(int confirmIndex, std::function<void()> confirm, std::function<void()> cancel)
      : confirmIndex_(confirmIndex), confirm_(std::move(confirm)), cancel_(std::move(cancel)) {}
  void clickedButtonAtIndex(ui::AlertView& alert, int index) override;

 private:
  int confirmIndex_;
  std::function<void()> confirm_;
  std::function<void()> cancel_;
};

class MyAlertTool {
 public:
  using Block = std::function<void()>;

  // Presents the alert from `presenter`; returns it (nullptr when the
  // screen could not present, being in no window or presenting already, and
  // on older systems, where `alertView` shows instead).
  std::shared_ptr<ui::AlertController> showAlertView(ui::ViewController& presenter, const std::string& title,
                                                     const std::string& message, const std::string& cancelTitle,
                                                     const std::string& confirmTitle, Block confirmBlock,
                                                     Block cancelBlock);

  Block confirmBlock;
  Block cancelBlock;
  // The older alert view this tool shows (older systems only).
  std::shared_ptr<ui::AlertView> alertView;

 private:
  std::shared_ptr<TwoButtonAlertDelegate> delegate_;
};

class UIAlertKit {
 public:
  using Block = std::function<void()>;

  // Made on first use, once, whichever thread asks first.
  static UIAlertKit& sharedInstance();

  // As MyAlertTool's; on older systems the alert view shows and the result is nullptr.
  std::shared_ptr<ui::AlertController> showAlertView(ui::ViewController& presenter, const std::string& title,
                                                     const std::string& message, const std::string& cancelButtonTitle,
                                                     const std::string& otherButtonTitle, Block confirmBlock,
                                                     Block cancleBlock);

  Block confirmBlock;
  Block cancleBlock;
  std::shared_ptr<ui::AlertView> alertView;

 private:
  UIAlertKit() = default;
  std::shared_ptr<TwoButtonAlertDelegate> delegate_;
};

// The alert controller both tools present on system version 8 and later.
std::shared_ptr<ui::AlertController> presentTwoButtonAlert(ui::ViewController& presenter, const std::string& title,
                                                           const std::string& message, const std::string& cancelTitle,
                                                           const std::string& confirmTitle,
                                                           std::function<void()> confirmBlock,
                                                           std::function<void()> cancelBlock);

// True when the system in force predates alert controllers.
bool usesOlderAlertView();

}  // namespace nuvrel
