#pragma once
// The content of the registration's second step: the SMS code with its
// resend countdown, the community button, the password and the commit
// button, which takes touches only with a code, a password and a community.
#include "core/ui/form/sms_countdown.h"
#include "member/register/register_parts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class KVRsetPwdView : public register_parts::FormView {
 public:
  static constexpr size_t kPasswordMaxLength = 18;
  static constexpr const char* kAreaPlaceholder = "请选择您所在的小区";

  static std::shared_ptr<KVRsetPwdView> create(ui::Rect frame);

  std::shared_ptr<ui::Label> phoneHint;
  std::shared_ptr<ui::Button> _getCodeBtn;
  std::shared_ptr<ui::Button> _selectAreaBtn;
  std::shared_ptr<ui::TextField> checkSMSCodeLable;
  std::shared_ptr<ui::TextField> pwdLabel;
  bool isSelectArea = false;
  std::shared_ptr<ui::Button> commitBtn;

  std::function<void()> selectAreaBlock;
  std::function<void()> sendSMSCheckCode;
  // (password, SMS code)
  std::function<void(const std::string&, const std::string&)> commitAction;

  // Shows the number the code goes to.
  void setPhone(const std::string& phone);
  void selectAreaAction();
  void commitClick();
  // Has the server send a code and starts the 59-second countdown.
  void sendPhoneCheckSMS();
  void updateAreaBtnTitle(const std::string& title);
  void valueChanged();
  void setCommitEnabled(bool enabled);
  const SmsCountdown& countdown() const { return countdown_; }

  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;

 private:
  explicit KVRsetPwdView(ui::Rect frame) : FormView(frame) {}
  void build();

  SmsCountdown countdown_{SmsCountdown::registrationStyle()};
};

}  // namespace nuvrel
