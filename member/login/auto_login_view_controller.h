#pragma once
// The first screen while a member is logged in on this device: it looks like
// the launch screen before it and logs in with the stored number and
// password. Success loads the communities and presents the tab shell, and a
// second later puts a login screen (keeping the session) beneath it, so that
// leaving the shell shows that login screen; any failure replaces this screen
// with the login screen.
#include "core/ui/controllers/base_view_controller.h"
#include "platform/base/main_loop.h"
#include "platform/ui/images/image_view.h"

#include <memory>

namespace nuvrel {

class AutoLoginViewController : public BaseViewController {
 public:
  // How long after presenting the shell the login screen goes beneath it.
  static constexpr double kAddLoginDelay = 1.0;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Presents the shell and, a second later, a login screen beneath it.
  void toMainViewCtl();
  // Replaces this screen with a login screen.
  void toLoginViewCtl();
  // Appends a login screen that keeps the session.
  void addLoginIndex();

  std::shared_ptr<ui::ImageView> launchImageView;
  std::shared_ptr<ui::ImageView> advImgView;

 private:
  void startLogin();
  void fail(const std::string& message);

  platform::TimerHandle addLoginTimer_;
};

}  // namespace nuvrel
