#pragma once
// The registration's second step: on opening, the server sends an SMS code to
// the number (operation::sendRegisterSmsCode) and the resend countdown runs;
// the member picks the community, types the code and a password, and the
// server registers the member (operation::registerSetPassword). The new member
// is then logged in with the same number and password, the communities load
// and the tab shell is presented over the login stack cut back to the login
// screen.
#include "core/ui/controllers/base_view_controller.h"
#include "member/register/kvr_set_pwd_view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class NewSetPwdViewController : public BaseViewController {
 public:
  static constexpr const char* kNoAreaText = "请选择您所在的小区";
  static constexpr const char* kShortPasswordText = "密码不能少于六位";
  static constexpr const char* kBadPasswordText = "密码不能包含字符!";
  static constexpr const char* kNoCodeText = "请输入短信验证码";

  std::string phoneStr;
  std::string invitationCode;
  // The chosen community's id as decimal text; nothing until one is chosen.
  std::optional<std::string> areaId;
  std::shared_ptr<KVRsetPwdView> countentView;
  // The password sent with the registration (upper-cased), for the login after
  // it.
  std::string myPassword;

  void viewDidLoad() override;
  void loadCountentView();
  // Back to the login screen, skipping the first step.
  void backAction() override;
  void selectArea();
  void updateAreaTitle(const std::string& title);
  void sendSmsCheckCode();
  void requestRegistSetPwd(const std::string& password, const std::string& verifCode);
  void toLoginUser();

 private:
};

}  // namespace nuvrel
