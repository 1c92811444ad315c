#pragma once
// The login screen: mobile number and password in two framed rows whose
// frame and icon follow the entry's validity, the login button, the way to
// registration ("免费注册") and to the password reset ("忘记密码"). An
// accepted login loads the member's communities and presents the tab shell
// over the login stack with a flip. While "isOnline" is set the screen logs
// in by itself each time it has appeared.
#include "core/ui/controllers/base_view_controller.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <string>

namespace nuvrel {

class LoginViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  // The fields hold at most this many characters (11 digits and two spaces).
  static constexpr size_t kPhoneMaxLength = 13;
  static constexpr size_t kPasswordMaxLength = 18;
  // The password shows the valid frame from this many characters on.
  static constexpr size_t kPasswordMinLength = 6;

  static ui::Color blueColor() { return kAccentBlue; }
  static ui::Color greyColor() { return kHintGrey; }
  static ui::Color redColor() { return ui::Color::red(); }

  LoginViewController();
  ~LoginViewController() override;

  // YES keeps the session each time the screen is shown; NO empties it.
  bool isRemoveMemberInfo = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void initView();
  void initData();
  // Pushes the registration screen.
  void rightBtnClick();
  void loginAction();
  void forgetPwdAction();

  // Field behaviour.
  void textFiledEditChanged(const platform::Notification& notification);
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;
  bool textFieldShouldReturn(ui::TextField& textField) override;

  // The views (laid out by the screen itself).
  std::shared_ptr<ui::View> phoneSuperView;
  std::shared_ptr<ui::View> pwdSuperView;
  std::shared_ptr<ui::TextField> phoneField;
  std::shared_ptr<ui::TextField> passwordField;
  std::shared_ptr<ui::ImageView> phoneImg;
  std::shared_ptr<ui::ImageView> pwdImg;
  std::shared_ptr<ui::View> phoneBg;
  std::shared_ptr<ui::View> pwdBg;
  std::shared_ptr<ui::Button> btnLogin;
  std::shared_ptr<ui::Button> forgetPwdBtn;

 private:
  void updatePhoneState();
  void updatePasswordState();

  platform::ObserverToken textObserver_;
};

}  // namespace nuvrel
