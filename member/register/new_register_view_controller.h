#pragma once
// The registration's first step ("免费注册"): number, image captcha, optional
// invitation code and the agreement. The server checks the captcha
// (operation::registerCheckCaptcha) before the second step
// (NewSetPwdViewController) opens. The login screen pushes it from "免费注册".
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/form/captcha_loader.h"
#include "member/register/kvr_regist_view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class NewRegisterViewController : public BaseViewController {
 public:
  static constexpr const char* kBadPhoneText = "手机号码不正确";

  NewRegisterViewController();

  void viewDidLoad() override;
  void loadMyNavView();
  // Pushes the service agreement.
  void licentAction();
  // Asks for a new captcha picture (at most once per 1.5 seconds).
  void getimgcode();
  // Shows the picture at `url` ("" clears it).
  void updateCountViewCaptchImg(const std::string& url);
  // The commit of the view: checks the number, then has the server check the captcha.
  void commitCheck(const std::string& captcha, const std::string& phone, const std::string& invitationCode);
  void setNextStep(const std::string& captcha, const std::string& phone, const std::string& invitationCode);

  std::shared_ptr<KVRRegistView> countentView;
  // The id of the captcha picture on show; nothing before the first captcha
  // reply and after a reply without one.
  const std::optional<std::string>& captchId() const { return captcha_.captchaId(); }

 private:

  CaptchaLoader captcha_;
};

}  // namespace nuvrel
