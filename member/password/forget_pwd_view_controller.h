#pragma once
// The password reset ("忘记密码"), pushed by the login screen: the mobile
// number, an image captcha, an SMS code the server sends for "resetPwd"
// (operation::sendSmsCode), and the new password twice. The server checks
// the code with the new password (operation::changePassword, over HTTPS, the
// password upper-cased); a success pops back to the login screen half a
// second after its toast. "完成" stands in the bar only while the new
// password is 6 to 18 letters or digits and the repetition equals it; the
// return key of the repetition submits also while it is not there, and
// both go through the reset's own checks (the two entries compared
// upper-cased).
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/form/captcha_loader.h"
#include "core/ui/form/sms_countdown.h"
#include "platform/base/main_loop.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class ForgetPwdViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr size_t kPhoneMaxLength = 13;  // 11 digits and two spaces
  static constexpr size_t kCodeLength = 6;
  static constexpr size_t kPasswordMaxLength = 18;

  ForgetPwdViewController();
  ~ForgetPwdViewController() override;

  void viewDidLoad() override;
  void initView();
  // Asks for a captcha picture (also "换一张").
  void getimgcode();
  // Takes the id and the address of a new captcha picture.
  void loadData();
  // The SMS button: checks, then asks the server to send the code.
  void getCodeAction();
  void sendSmsFinish(const Reply<>& reply);
  // "完成" and the repetition's return key: checks, then sends the new password.
  void savePwd();
  // The successful reply of the new password.
  void forgetPwdFinish(const Reply<>& reply);
  // Pops this screen, animated.
  void renderToHome();
  // The password passes validatePwd and the repetition equals it exactly.
  bool validatePwd() const;
  // Alpha 1 or 0.4; the button keeps taking taps either way.
  static void setButtonenEnbled(ui::View& button, bool enabled);
  void setWaitRefreshTime();

  void textFiledEditChanged(const platform::Notification& notification);
  void textFiledEndEditing(const platform::Notification& notification);
  void textFieldDidBeginEditing(ui::TextField& textField) override;
  bool textFieldShouldReturn(ui::TextField& textField) override;
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;

  std::shared_ptr<ui::BarButtonItem> rightBtn;
  std::string imgCodeId;
  std::string imgCodeUrl;

  // The views (laid out by the screen itself).
  std::shared_ptr<ui::TextField> phoneField;
  std::shared_ptr<ui::TextField> imgCodeField;
  std::shared_ptr<ui::ImageView> imgCodeView;
  std::shared_ptr<ui::Button> refreshImgCodeBtn;
  std::shared_ptr<ui::TextField> codeField;
  std::shared_ptr<ui::Button> getCodeBtn;
  std::shared_ptr<ui::TextField> passwdField;
  std::shared_ptr<ui::TextField> rePasswdField;
  std::shared_ptr<ui::Label> passErr;
  std::shared_ptr<ui::Label> rePassErr;
  std::shared_ptr<ui::View> phoneBg;
  std::shared_ptr<ui::View> imgCodeFieldSuperView;
  std::shared_ptr<ui::View> codeBg;
  std::shared_ptr<ui::View> passwdBg;
  std::shared_ptr<ui::View> rePasswdBg;

 private:
  void updateField(ui::TextField& field);
  void updatePassword();
  void updateRepetition();
  void startCountdown();
  bool isSmallScreen() const;

  platform::ObserverToken textObserver_;
  platform::ObserverToken endObserver_;
  // operation::captchaImage on the plain road; "换一张" dims for 1.5 s but
  // still answers.
  CaptchaLoader captcha_{{CaptchaLoader::Road::Plain, CaptchaLoader::Pause::DimOnly}};
  SmsCountdown countdown_{SmsCountdown::resendStyle()};
  platform::TimerHandle popTimer_;
  // Where the view stood before a small screen lifted it for the keyboard.
  std::optional<double> liftedFrom_;
};

}  // namespace nuvrel
