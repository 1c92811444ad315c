/*
 * Shows a confirm and cancel alert and routes the pressed button to one of two callbacks. Both
 * tools store the blocks, ask usesOlderAlertView, and then either hand copies to
 * presentTwoButtonAlert or build a TwoButtonAlertDelegate and an older alert view. The tools
 * differ in the older view's button order, and so in the index that means confirm. Each tool has a
 * single set of fields, which later calls reuse.
 */
#include "core/ui/feedback/alert_tool.h"

#include "platform/store/device_profile.h"

namespace nuvrel {

void TwoButtonAlertDelegate::clickedButtonAtIndex(ui::AlertView&, int index) {
  // With a confirm index of 0, button 1 runs the cancel block. An absent block is skipped, as
  // calling an empty std::function throws.
  const std::function<void()>& block = index == confirmIndex_ ? confirm_ : cancel_;
  if (block) block();
}

// Asked anew for each alert; version 7 gives true and version 8 gives false.
bool usesOlderAlertView() { return platform::DeviceProfile::current().systemMajorVersion() < 8; }

std::shared_ptr<ui::AlertController> presentTwoButtonAlert(ui::ViewController& presenter, const std::string& title,
                                                           const std::string& message, const std::string& cancelTitle,
                                                           const std::string& confirmTitle,
                                                           std::function<void()> confirmBlock,
                                                           std::function<void()> cancelBlock) {
  auto alert = ui::AlertController::create(title, message, ui::AlertControllerStyle::Alert);
  // Each handler owns its block, so a later call on the same tool cannot change what this alert
  // runs.
  alert->addAction(ui::AlertAction::create(cancelTitle, ui::AlertActionStyle::Cancel,
                                           [cancelBlock = std::move(cancelBlock)](ui::AlertAction&) {
                                             if (cancelBlock) cancelBlock();
                                           }));
  alert->addAction(ui::AlertAction::create(confirmTitle, ui::AlertActionStyle::Default,
                                           [confirmBlock = std::move(confirmBlock)](ui::AlertAction&) {
                                             if (confirmBlock) confirmBlock();
                                           }));
  // When presenting fails, the alert is let go and neither block is run here; the null result is
  // the only sign.
  if (!presenter.presentViewController(alert, true)) return nullptr;
  return alert;
}

std::shared_ptr<ui::AlertController> MyAlertTool::showAlertView(ui::ViewController& presenter, const std::string& title,
                                                                const std::string& message,
                                                                const std::string& cancelTitle,
                                                                const std::string& confirmTitle, Block confirm,
                                                                Block cancel) {
  confirmBlock = std::move(confirm);
  cancelBlock = std::move(cancel);
  if (usesOlderAlertView()) {
    // The confirm title sits in the cancel position (index 0).
    delegate_ = std::make_shared<TwoButtonAlertDelegate>(0, confirmBlock, cancelBlock);
    // Title order and confirm index belong together: confirm is button 0 and cancel is button 1,
    // so changing one alone would swap the callbacks.
    alertView = ui::AlertView::create(title, message, delegate_, confirmTitle, {cancelTitle});
    alertView->show();
    return nullptr;
  }
  // The blocks are passed by value, so the tool keeps its own and the alert gets copies.
  return presentTwoButtonAlert(presenter, title, message, cancelTitle, confirmTitle, confirmBlock, cancelBlock);
}

UIAlertKit& UIAlertKit::sharedInstance() {
  static UIAlertKit instance;  // made once, also when two threads ask first at once
  return instance;
}

std::shared_ptr<ui::AlertController> UIAlertKit::showAlertView(ui::ViewController& presenter, const std::string& title,
                                                               const std::string& message,
                                                               const std::string& cancelButtonTitle,
                                                               const std::string& otherButtonTitle, Block confirm,
                                                               Block cancel) {
  confirmBlock = std::move(confirm);
  cancleBlock = std::move(cancel);
  if (usesOlderAlertView()) {
    // Here the cancel title comes first, so confirm is index 1.
    delegate_ = std::make_shared<TwoButtonAlertDelegate>(1, confirmBlock, cancleBlock);
    alertView = ui::AlertView::create(title, message, delegate_, cancelButtonTitle, {otherButtonTitle});
    alertView->show();
    return nullptr;
  }
  return presentTwoButtonAlert(presenter, title, message, cancelButtonTitle, otherButtonTitle, confirmBlock,
                               cancleBlock);
}

}  // namespace nuvrel
