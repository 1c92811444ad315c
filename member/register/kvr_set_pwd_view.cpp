/*
 * Lays out the password step as three stacked rows and a button, and wires their events to this
 * class's own methods. Typing in the code or password field and choosing a community both end in
 * valueChanged, which judges the commit button afresh from the fields and isSelectArea. Results
 * leave through the callbacks the screen sets, and each callback is tested before use, so the view
 * also works with none set. The view asks nothing of the server itself, and the chosen community
 * reaches it only as a title.
 */
#include "member/register/kvr_set_pwd_view.h"

#include "core/session/global_utils.h"
#include "core/ui/form/length_limiter.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/register/kvr_regist_view.h"
#include "member/register/register_parts.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"

namespace nuvrel {
namespace {

// Rows start at y 40 and step by this height plus a 1-point gap, so they sit at 40, 91 and 142,
// and the commit button at 40 + 3 * 51 + 30 = 223.
constexpr double kSetPwdRowHeight = 50;

}  // namespace

// Building waits until a shared pointer owns the view, because build() calls sharedFrom(this),
// which has no owner to share inside the constructor.
std::shared_ptr<KVRsetPwdView> KVRsetPwdView::create(ui::Rect frame) {
  std::shared_ptr<KVRsetPwdView> view(new KVRsetPwdView(frame));
  view->build();
  return view;
}

void KVRsetPwdView::build() {
  setBackgroundColor(kFormGrey);
  const double width = bounds().width();

  phoneHint =
      systemLabel({.font = theme::captionFont(), .colour = kNoteGrey, .frame = ui::Rect{15, 10, width - 30, 30}});
  addSubview(phoneHint);

  auto code = register_parts::makeFormRow({0, 40, width, kSetPwdRowHeight}, "验证码", "请输入短信验证码", 125);
  checkSMSCodeLable = code.field;
  checkSMSCodeLable->keyboardType = ui::KeyboardType::NumberPad;
  _getCodeBtn = systemButton({.title = "获取验证码", .font = theme::detailFont(),
                              .titleColour = KVRRegistView::commitOnColor(), .border = kFrameGrey,
                              .frame = ui::Rect{width - 120, 9, 108, 32}});
  _getCodeBtn->layer().cornerRadius = 4;  // rounded but not clipped, like the commit button
  code.row->addSubview(_getCodeBtn);
  addSubview(code.row);

  auto area = register_parts::makeFormRow({0, 40 + kSetPwdRowHeight + 1, width, kSetPwdRowHeight}, "小区", "", 0);
  // A community is picked, not typed, so the row's text field comes out and a button takes the
  // touches instead.
  area.field->removeFromSuperview();
  // The button ends at width - 25, two points short of the arrow at width - 23, so the two never
  // overlap.
  _selectAreaBtn = systemButton({.title = kAreaPlaceholder, .font = theme::bodyFont(), .titleColour = kHintGrey,
                                 .frame = ui::Rect{85, 0, width - 110, kSetPwdRowHeight}});
  _selectAreaBtn->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  area.row->addSubview(_selectAreaBtn);
  auto arrow = std::make_shared<ui::ImageView>(ui::Rect{width - 23, (kSetPwdRowHeight - 13) / 2, 8, 13});
  arrow->setImage(ui::Image::named("rightArrows"));
  area.row->addSubview(arrow);
  addSubview(area.row);

  auto pwd = register_parts::makeFormRow({0, 40 + 2 * (kSetPwdRowHeight + 1), width, kSetPwdRowHeight}, "密码",
                                         "请输入6-18位字母或数字密码", 15);
  pwdLabel = pwd.field;
  pwdLabel->secureTextEntry = true;
  pwdLabel->keyboardType = ui::KeyboardType::ASCIICapable;
  // Sends each password edit through shouldChangeCharactersInRange, which holds the length limit.
  pwdLabel->delegate = sharedFrom(this);
  addSubview(pwd.row);

  commitBtn = systemButton({.title = "注册", .font = theme::titleFont(), .background = ui::Color::white(),
                            .border = kFrameGrey,
                            .frame = ui::Rect{15, 40 + 3 * (kSetPwdRowHeight + 1) + 30, width - 30, 44}});
  // Rounded but not clipped: the title draws as it always has.
  commitBtn->layer().cornerRadius = 6;
  addSubview(commitBtn);

  _selectAreaBtn->addTarget(this, memberAction(this, &KVRsetPwdView::selectAreaAction), ui::kControlEventTouchUpInside);
  commitBtn->addTarget(this, memberAction(this, &KVRsetPwdView::commitClick), ui::kControlEventTouchUpInside);
  _getCodeBtn->addTarget(this, memberAction(this, &KVRsetPwdView::sendPhoneCheckSMS), ui::kControlEventTouchUpInside);
  checkSMSCodeLable->addTarget(this, memberAction(this, &KVRsetPwdView::valueChanged), ui::kControlEventAllEditingEvents);
  pwdLabel->addTarget(this, memberAction(this, &KVRsetPwdView::valueChanged), ui::kControlEventAllEditingEvents);
  // Comes last because the form starts empty. It also gives the commit button its title colour,
  // which systemButton was not told above.
  setCommitEnabled(false);
}

void KVRsetPwdView::setPhone(const std::string& phone) {
  phoneHint->setText("验证码将发送至 " + GlobalUtils::getPhoneFormat(phone));
}

void KVRsetPwdView::selectAreaAction() {
  myResignFirstResponder();
  if (selectAreaBlock) selectAreaBlock();
}

// Both arguments are strings, so a swapped order would still compile: the password goes first, the
// SMS code second.
void KVRsetPwdView::commitClick() {
  if (!commitAction) return;
  myResignFirstResponder();
  commitAction(pwdLabel->text(), checkSMSCodeLable->text());
}

// The countdown starts at once and does not wait for the server's answer.
void KVRsetPwdView::sendPhoneCheckSMS() {
  if (sendSMSCheckCode) sendSMSCheckCode();
  countdown_.start(_getCodeBtn);
}

void KVRsetPwdView::updateAreaBtnTitle(const std::string& title) {
  _selectAreaBtn->setTitleColor(kTextDark);
  _selectAreaBtn->setTitle(title);
  // Must be set before valueChanged() reads it; otherwise a choice made after both texts were
  // typed would leave the commit button off.
  isSelectArea = true;
  valueChanged();
}

// Looks only at whether something is there. A one-character password turns the button on, and
// length and characters are judged after the commit.
void KVRsetPwdView::valueChanged() {
  setCommitEnabled(!checkSMSCodeLable->text().empty() && !pwdLabel->text().empty() && isSelectArea);
}

void KVRsetPwdView::setCommitEnabled(bool enabled) {
  commitBtn->setUserInteractionEnabled(enabled);
  commitBtn->setTitleColor(enabled ? KVRRegistView::commitOnColor() : KVRRegistView::commitOffColor());
}

bool KVRsetPwdView::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                  const std::string& replacement) {
  // A password is at most 18 characters; a longer paste keeps what fits.
  if (&textField != pwdLabel.get()) return true;
  // True lets the field make the edit itself, and its editing event then reaches valueChanged. On
  // false the edit is refused, so the button is judged by hand.
  if (LengthLimiter::cutBeyond(textField, range, replacement, kPasswordMaxLength)) return true;
  valueChanged();
  return false;
}

}  // namespace nuvrel
