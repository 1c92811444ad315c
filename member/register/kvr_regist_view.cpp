/*
 * Lays out a registration form of phone, captcha and optional invitation code with an agreement
 * tick, and lets it be sent once phone, captcha and tick are all there. Edits to the first two
 * fields and taps on the tick go through valueChanged to setCommitEnabled, which switches the
 * commit button. The view sends no registration itself: it passes the typed texts to commitBlock.
 * It asks for a captcha through getCaptchImg and shows the picture whose address is given to
 * loadCaptchImg.
 */
#include "member/register/kvr_regist_view.h"

#include "core/session/global_utils.h"
#include "core/ui/form/length_limiter.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/register/register_parts.h"
#include "platform/store/device_profile.h"
#include "platform/ui/images/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {
namespace {

constexpr double kRegistRowHeight = 50;
constexpr double kSmallScreenLift = -50;
constexpr double kLiftDuration = 0.2;
// The orange of this step's links ("换一张", the agreement).
const ui::Color kLinkOrange = ui::Color::rgb(253, 146, 58);

}  // namespace

KVRRegistView::KVRRegistView(ui::Rect frame) : FormView(frame) {}

// build runs after the shared_ptr exists, since it calls sharedFrom(this) to make the view its
// fields' delegate; inside the constructor there would be no owner to share.
std::shared_ptr<KVRRegistView> KVRRegistView::create(ui::Rect frame) {
  std::shared_ptr<KVRRegistView> view(new KVRRegistView(frame));
  view->build();
  return view;
}

// Rows are 50 high with 1 between them, starting at 15, 66 and 117. The agreement line then comes
// at 183 (15 + 153 + 15) and the commit button at 223.
void KVRRegistView::build() {
  setBackgroundColor(kFormGrey);
  const double width = bounds().width();

  auto phone = register_parts::makeFormRow({0, 15, width, kRegistRowHeight}, "手机号", "请输入您的手机号码", 15);
  phoneLabel = phone.field;
  addSubview(phone.row);

  auto captcha = register_parts::makeFormRow({0, 15 + kRegistRowHeight + 1, width, kRegistRowHeight}, "验证码",
                                             "请输入右侧图片内容", 155);
  captchLabel = captcha.field;
  // The image ends at width - 70 and the refresh button runs from width - 65 to width - 10, both
  // within the 155 given to makeFormRow, where the other rows give 15.
  captchImgView = std::make_shared<ui::ImageView>(ui::Rect{width - 150, 10, 80, 30});
  captchImgView->setBackgroundColor(ui::Color::rgb(246, 246, 246));
  captcha.row->addSubview(captchImgView);
  updateCaptchaBtn = systemButton({.font = theme::detailFont(), .frame = ui::Rect{width - 65, 10, 55, 30}});
  // An underline over the whole title.
  register_parts::setUnderlinedTitle(*updateCaptchaBtn, "换一张", kLinkOrange);
  captcha.row->addSubview(updateCaptchaBtn);
  addSubview(captcha.row);

  auto invitation = register_parts::makeFormRow({0, 15 + 2 * (kRegistRowHeight + 1), width, kRegistRowHeight}, "邀请码",
                                                "选填", 15);
  invitationLabel = invitation.field;
  addSubview(invitation.row);

  const double agreeY = 15 + 3 * (kRegistRowHeight + 1) + 15;
  selectRuleBtn = std::make_shared<ui::Button>(ui::Rect{15, agreeY, 20, 20});
  selectRuleBtn->setImage(ui::Image::named("register_licent_uncheck"));
  selectRuleBtn->setImage(ui::Image::named("register_licent_check"), ui::kControlStateSelected);
  // Ticked from the start, so phone and captcha are what the form still waits for.
  selectRuleBtn->setSelected(true);
  addSubview(selectRuleBtn);
  addSubview(systemLabel({.text = "我已阅读并同意", .font = theme::captionFont(), .colour = kTextGrey,
                          .frame = ui::Rect{41, agreeY, 100, 20}}));
  goRuleBtn = systemButton({.title = "《服务协议》", .font = theme::captionFont(), .titleColour = kLinkOrange,
                            .frame = ui::Rect{133, agreeY, 80, 20}});
  addSubview(goRuleBtn);

  commitBtn = systemButton({.title = "下一步", .font = theme::titleFont(), .background = ui::Color::white(),
                            .border = kFrameGrey, .frame = ui::Rect{15, agreeY + 40, width - 30, 44}});
  commitBtn->layer().cornerRadius = 6;  // rounded but not clipped: the title draws as it always has
  addSubview(commitBtn);

  // As the layout wires it.
  selectRuleBtn->addTarget(this, memberAction(this, &KVRRegistView::clickRuleAction), ui::kControlEventTouchUpInside);
  updateCaptchaBtn->addTarget(this, memberAction(this, &KVRRegistView::updateCaptchaClick), ui::kControlEventTouchUpInside);
  goRuleBtn->addTarget(this, memberAction(this, &KVRRegistView::licentClick), ui::kControlEventTouchUpInside);
  commitBtn->addTarget(this, memberAction(this, &KVRRegistView::commitClick), ui::kControlEventTouchUpInside);

  invitationLabel->delegate = sharedFrom(this);
  phoneLabel->delegate = sharedFrom(this);
  phoneLabel->keyboardType = ui::KeyboardType::NumberPad;
  phoneLabel->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
  // The invitation field gets no such target because it is optional and has no say in
  // valueChanged.
  phoneLabel->addTarget(this, memberAction(this, &KVRRegistView::valueChanged), ui::kControlEventAllEditingEvents);
  captchLabel->addTarget(this, memberAction(this, &KVRRegistView::valueChanged), ui::kControlEventAllEditingEvents);
  invitationLabel->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
  setCommitEnabled(false);
}

void KVRRegistView::clickRuleAction() {
  selectRuleBtn->setSelected(!selectRuleBtn->isSelected());
  valueChanged();
}

void KVRRegistView::updateCaptchaClick() {
  // The captcha loader pauses the button for 1.5 s after each request.
  if (getCaptchImg) getCaptchImg();
}

void KVRRegistView::licentClick() {
  if (licentBlock) licentBlock();
}

// Does not check the fields again; it relies on setCommitEnabled having stopped touches while one
// is missing. The block takes captcha, phone and invitation in that order, which isn't the order
// on screen, and an invitation left blank is passed along as it is.
void KVRRegistView::commitClick() {
  myResignFirstResponder();
  if (commitBlock) commitBlock(captchLabel->text(), phoneLabel->text(), invitationLabel->text());
}

void KVRRegistView::loadCaptchImg(const std::string& url) {
  if (url.empty()) {
    captchImgView->setImage(nullptr);
    return;
  }
  ui::RemoteImageLoader::shared().setImageWithURL(*captchImgView, GlobalUtils::addBaseUrl(url));
}

void KVRRegistView::valueChanged() {
  setCommitEnabled(GlobalUtils::notEmpty(platform::Value(phoneLabel->text())) &&
                   GlobalUtils::notEmpty(platform::Value(captchLabel->text())) && selectRuleBtn->isSelected());
}

// Turns off touches instead of disabling the button, so the button's state does not change and the
// title colour has to be set by hand.
void KVRRegistView::setCommitEnabled(bool enabled) {
  commitBtn->setUserInteractionEnabled(enabled);
  commitBtn->setTitleColor(enabled ? commitOnColor() : commitOffColor());
}

// An unspecified device counts as a phone. The limit is exclusive: a height of 480 is small, 568
// is not.
bool KVRRegistView::isSmallPhone() const {
  const auto& device = platform::DeviceProfile::current();
  const bool phone = device.idiom == platform::Idiom::Phone || device.idiom == platform::Idiom::Unspecified;
  return phone && device.height < 568;
}

// Only the invitation field, the lowest one, moves the form: its top goes to -50 while editing
// there and back to 0 at the end. y is set outright, not shifted, so repeated calls don't add up,
// but the form must rest at y 0.
void KVRRegistView::textFieldDidBeginEditing(ui::TextField& textField) {
  if (&textField != invitationLabel.get() || !isSmallPhone()) return;
  ui::View::animateWithDuration(kLiftDuration, guarded(this, [](KVRRegistView& self) {
                                  ui::Rect f = self.frame();
                                  self.setFrame({0, kSmallScreenLift, f.width(), f.height()});
                                }));
}

void KVRRegistView::textFieldDidEndEditing(ui::TextField& textField) {
  if (&textField != invitationLabel.get() || !isSmallPhone()) return;
  ui::View::animateWithDuration(kLiftDuration, guarded(this, [](KVRRegistView& self) {
                                  ui::Rect f = self.frame();
                                  self.setFrame({0, 0, f.width(), f.height()});
                                }));
}

// The limits apply to the phone and invitation fields, told apart by address; another field
// accepts the edit.
bool KVRRegistView::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                  const std::string& replacement) {
  // Typing stops at the limit; deleting always works.
  if (&textField == phoneLabel.get()) return LengthLimiter::refuseBeyond(textField, range, replacement, kPhoneMaxLength);
  if (&textField == invitationLabel.get()) {
    return LengthLimiter::refuseBeyond(textField, range, replacement, kInvitationMaxLength);
  }
  return true;
}

}  // namespace nuvrel
