#include "member/register/new_set_pwd_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/kit/weak_self.h"
#include "member/address/address_pickers.h"
#include "member/login/login_flow.h"
#include "member/register/register_parts.h"
#include "member/service/member_service.h"
#include "platform/base/utf.h"
#include "platform/ui/navigation_controller.h"

namespace nuvrel {

namespace {
}  // namespace

void NewSetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("登录");
  setTitle("免费注册");
  loadCountentView();
}

void NewSetPwdViewController::loadCountentView() {
  countentView = KVRsetPwdView::create(view()->bounds());
  countentView->setPhone(phoneStr);
  std::weak_ptr<NewSetPwdViewController> weak = weakFrom(this);
  countentView->selectAreaBlock = [weak] {
    if (auto self = weak.lock()) self->selectArea();
  };
  countentView->sendSMSCheckCode = [weak] {
    if (auto self = weak.lock()) self->sendSmsCheckCode();
  };
  countentView->commitAction = [weak](const std::string& password, const std::string& code) {
    if (auto self = weak.lock()) self->requestRegistSetPwd(password, code);
  };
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
  std::weak_ptr<NewSetPwdViewController> weak = weakFrom(this);
  picker->updateAddrBlock = [weak](const AddressResultPtr& result) {
    auto self = weak.lock();
    if (!self || !result || !result->area) return;
    self->updateAreaTitle(result->area->areaName.text());
    self->areaId = result->area->areaId.text();
  };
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

  showHUD();
  // Upper-cased like on every other road, so later logins send the same text.
  myPassword = platform::utf::toUpper(password);
  std::weak_ptr<NewSetPwdViewController> weak = weakFrom(this);
  MemberService::registerSetPassword(myPassword, phoneStr, verifCode, *areaId, invitationCode,
                                     [weak](const Reply<>& reply) {
                                       auto self = weak.lock();
                                       if (!self) return;
                                       self->hideHUD();
                                       if (reply.isSuccessful()) return self->toLoginUser();
                                       self->makeToast(reply.status.errorMsg);
                                     });
}

void NewSetPwdViewController::toLoginUser() {
  login_flow::Steps steps;
  steps.present = [](BaseViewController& screen) { register_parts::toMainViewCtl(screen); };
  login_flow::logIn(*this, phoneStr, myPassword, std::move(steps));
}

}  // namespace nuvrel
