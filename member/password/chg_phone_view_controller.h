#pragma once
// The mobile-number change ("修改手机号") of a logged-in member: the new
// number, an image captcha, an SMS code the server sends to the new number
// (operation::sendSmsCode) and the member's password. "完成" (and the
// password's return key) sends the change (operation::changePhone, over
// HTTPS, the password upper-cased); a success makes the new number the
// session's and the login name, and pops back half a second after its
// toast. With nobody logged in nothing is sent.
#include "core/model/member_info.h"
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

class ChgPhoneViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr size_t kPhoneMaxLength = 13;  // 11 digits and two spaces
  static constexpr size_t kCodeLength = 6;
  static constexpr size_t kPasswordMaxLength = 18;

  ChgPhoneViewController();
  ~ChgPhoneViewController() override;

  void viewDidLoad() override;
  void initData();
  void initView();
  // Asks for a captcha picture (also the refresh button's action).
  void getimgcode();
  // Takes the id and the address of a new captcha picture.
  void loadDataImgCode();
  void setWaitRefreshTime();
  // The SMS button: checks, then asks the server to send a code to the new number.
  void getCode();
  void sendSmsFinish(const Reply<>& reply);
  // "完成": checks, then sends the change.
  void chgPhone();
  // The successful reply of the change.
  void loadData(const Reply<>& reply);
  // Pops this screen, animated.
  void renderToMe();
  // Empties the new-number field and hides its clear button.
  void delPhoneText();
  // Alpha 1 or 0.4; the button keeps taking taps either way.
  static void setButtonenEnbled(ui::View& button, bool enabled);

  void textFiledEditChanged(const platform::Notification& notification);
  void textFieldDidBeginEditing(ui::TextField& textField) override;
  void textFieldDidEndEditing(ui::TextField& textField) override;
  bool textFieldShouldReturn(ui::TextField& textField) override;
  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;

  std::shared_ptr<ui::BarButtonItem> rightBtn;
  std::shared_ptr<MemberInfo> memberInfo;
  std::string oldPhone;
  std::string imgCodeId;
  std::string imgCodeUrl;

  // The views (laid out by the screen itself).
  std::shared_ptr<ui::TextField> phoneNewField;
  std::shared_ptr<ui::Button> delPhoneBtn;
  std::shared_ptr<ui::TextField> imgCodeField;
  std::shared_ptr<ui::ImageView> imgCodeView;
  std::shared_ptr<ui::Button> refreshImgCodeBtn;
  std::shared_ptr<ui::View> imgCodeFieldSuperView;
  std::shared_ptr<ui::TextField> codeField;
  std::shared_ptr<ui::Button> getCodeBtn;
  std::shared_ptr<ui::TextField> pwdField;
  std::shared_ptr<ui::View> phoneNewBg;
  std::shared_ptr<ui::View> codeBg;
  std::shared_ptr<ui::View> pwdBg;
  std::shared_ptr<ui::Label> tipLabel;
  std::shared_ptr<ui::Label> oldPhoneLabel;

 private:
  void updateField(ui::TextField& field);
  // The session's member with an id, or nothing.
  std::shared_ptr<Member> loggedInMember() const;

  platform::ObserverToken textObserver_;
  platform::TimerHandle popTimer_;
  std::string sentPhone_;  // the new number of the change on its way
  // operation::captchaImage on the plain road; the refresh button dims for
  // 1.5 s but still answers.
  CaptchaLoader captcha_{{CaptchaLoader::Road::Plain, CaptchaLoader::Pause::DimOnly}};
  SmsCountdown countdown_{SmsCountdown::resendStyle()};
};

}  // namespace nuvrel
