#include "member/register/new_set_pwd_view_controller.h"

#include "core/model/response_status.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "member/address/address_pickers.h"
#include "member/login/login_flow.h"
#include "member/register/register_parts.h"
#include "platform/base/utf.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/member/member_service.h"

namespace nuvrel {

void NewSetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("登录");
  setTitle("免费注册");
  loadCountentView();
}

void NewSetPwdViewController::loadCountentView() {
  countentView = KVRsetPwdView::create(view()->bounds());
  countentView->setPhone(phoneStr);
  countentView->selectAreaBlock = memberAction(this, &NewSetPwdViewController::selectArea);
  countentView->sendSMSCheckCode = memberAction(this, &NewSetPwdViewController::sendSmsCheckCode);
  countentView->commitAction = memberAction(this, &NewSetPwdViewController::requestRegistSetPwd);
  view()->addSubview(countentView);
  // The code is asked for without any touch by the member.
  countentView->sendPhoneCheckSMS();
}

void NewSetPwdViewController::backAction() { register_parts::backToLogin(*this); }

void NewSetPwdViewController::selectArea() {
  auto picker = std::make_shared<ProvinceViewController>();
  picker->isBlueNav = true;
  picker->status = 1;
  picker->hidesBottomBarWhenPushed = true;
  picker->updateAddrBlock = guarded(this, [](NewSetPwdViewController& self, const AddressResultPtr& result) {
    if (!result || !result->area) return;
    self.updateAreaTitle(result->area->areaName.text());
    self.areaId = result->area->areaId.text();
  });
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void NewSetPwdViewController::updateAreaTitle(const std::string& title) {
  if (countentView) countentView->updateAreaBtnTitle(title);
}

void NewSetPwdViewController::sendSmsCheckCode() {
  // The reply is not awaited: the countdown runs either way.
  MemberService::sendVerificationCodeToPhone(phoneStr);
}

void NewSetPwdViewController::requestRegistSetPwd(const std::string& password, const std::string& verifCode) {
  if (!areaId || !GlobalUtils::notEmpty(platform::Value(*areaId))) return makeToast(kNoAreaText);
  if (platform::utf::utf16Length(password) < register_parts::kPasswordMinLength) return makeToast(kShortPasswordText);
  // The same rule as the login screen's, so the new password can log in.
  if (!GlobalUtils::validatePwd(platform::Value(password))) return makeToast(kBadPasswordText);
  if (verifCode.empty()) return makeToast(kNoCodeText);

  // Upper-cased like on every other road, so later logins send the same text.
  myPassword = platform::utf::toUpper(password);
  // A lost reply says so in the network-error status's own words.
  MemberService::registerSetPassword(
      myPassword, phoneStr, verifCode, *areaId, invitationCode,
      requests().reply<platform::Json>(
          this, [](NewSetPwdViewController& self, const Reply<>&) { self.toLoginUser(); },
          std::string(ResponseStatus::kNetworkErrorText)));
}

void NewSetPwdViewController::toLoginUser() {
  login_flow::Steps steps;
  steps.present = [](BaseViewController& screen) { register_parts::toMainViewCtl(screen); };
  login_flow::logIn(*this, phoneStr, myPassword, std::move(steps));
}

}  // namespace nuvrel
