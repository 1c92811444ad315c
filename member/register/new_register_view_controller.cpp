/*
 * Runs the first registration step by joining the form's callbacks to the captcha loader, the
 * agreement page and the server's check. captcha_ holds the id belonging to the picture on screen,
 * and that id goes out with the text the member typed. A commit passes the local number check
 * first, then the server's, and only a good reply pushes the password step with the number and
 * invitation code.
 */
#include "member/register/new_register_view_controller.h"

#include "core/model/response_status.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "member/register/licent_view_controller.h"
#include "member/register/new_set_pwd_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "services/member/member_service.h"

namespace nuvrel {

// Every captcha reply replaces the picture and its id, so a reply without a
// captcha clears both and the member asks again.
NewRegisterViewController::NewRegisterViewController()
    : captcha_({CaptchaLoader::Road::DefaultParams, CaptchaLoader::Pause::Disable}) {}

void NewRegisterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadMyNavView();

  countentView = KVRRegistView::create(view()->bounds());
  countentView->licentBlock = memberAction(this, &NewRegisterViewController::licentAction);
  countentView->getCaptchImg = memberAction(this, &NewRegisterViewController::getimgcode);
  countentView->commitBlock = memberAction(this, &NewRegisterViewController::commitCheck);
  // The form must exist by now, as the loader takes its button. The button and onChange are both
  // in place before getimgcode() asks for the first picture, so that reply has somewhere to go.
  captcha_.attach(nullptr, countentView->updateCaptchaBtn);
  // The lambda is handed the screen instead of capturing it: the screen owns captcha_, and a
  // strong reference stored inside would keep both alive.
  captcha_.onChange = guarded(this, [](NewRegisterViewController& self) {
    self.updateCountViewCaptchImg(self.captcha_.imgUrl().value_or(""));
  });
  getimgcode();
  view()->addSubview(countentView);
}

void NewRegisterViewController::loadMyNavView() {
  setTitle("免费注册");
  setBackView("");
}

void NewRegisterViewController::licentAction() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<LicentViewController>(), true);
}

// The first load and the refresh button both come through here, so the loader sees every request
// for a picture.
void NewRegisterViewController::getimgcode() { captcha_.refresh(); }

void NewRegisterViewController::updateCountViewCaptchImg(const std::string& url) {
  if (countentView) countentView->loadCaptchImg(url);
}

void NewRegisterViewController::commitCheck(const std::string& captcha, const std::string& phone,
                                            const std::string& invitationCode) {
  // Stops a bad number such as 2391234567 with a toast and sends nothing. The captcha text is not
  // judged here.
  if (!GlobalUtils::validateMobile(platform::Value(phone))) return makeToast(kBadPhoneText);
  setNextStep(captcha, phone, invitationCode);
}

// The reply comes after this call has returned, so the number and the invitation code are copied
// into the lambda; references would be dangling by then. The next step thus gets the values that
// were checked, even if the form was edited meanwhile.
void NewRegisterViewController::setNextStep(const std::string& captcha, const std::string& phone,
                                            const std::string& invitationCode) {
  // Without a held captcha the empty id goes out and the server says the
  // picture has run out.
  MemberService::registerCheckCaptcha(
      captcha, captcha_.captchaId().value_or(""), phone, invitationCode,
      requests().reply<platform::Json>(
          this,
          [phone, invitationCode](NewRegisterViewController& self, const Reply<>&) {
            auto next = std::make_shared<NewSetPwdViewController>();
            // Both are set before the push, because the password step sends its SMS to this number
            // as soon as it opens.
            next->phoneStr = phone;
            next->invitationCode = invitationCode;
            if (auto* nav = self.navigationController()) nav->pushViewController(next, true);
          },
          std::string(ResponseStatus::kNetworkErrorText)));
}

}  // namespace nuvrel
