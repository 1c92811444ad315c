/*
 * Builds the password reset form and drives it from text field events. Text changes arrive through
 * a notification observer and over-long edits through the delegate call; both end in updateField,
 * which marks the edited row and puts the bar button in or takes it out. The captcha loader hands
 * its id over through loadData, the SMS request sends that id with the typed text, and a sent code
 * starts the countdown. savePwd reads the fields afresh and ignores the marks on the rows. The
 * field handlers dereference views created in initView, so the view has to be loaded before they
 * run.
 */
#include "member/password/forget_pwd_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/ui/form/form_rows.h"
#include "core/ui/form/framed_field.h"
#include "core/ui/form/length_limiter.h"
#include "core/ui/form/sms_request.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/text/string_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/password/phone_code_rows.h"
#include "platform/base/utf.h"
#include "platform/base/value.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/window.h"
#include "services/member/member_service.h"

#include <algorithm>

namespace nuvrel {
namespace {

// The reset's fields also show a clear button while edited.
std::shared_ptr<ui::TextField> makeResetField(ui::Rect frame, const std::string& placeholder) {
  auto field = makeFormField(frame, placeholder);
  field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
  return field;
}

// The label is placed in root's coordinates with its right edge kFormMargin short of the given
// width. It comes back visible; initView hides both error labels at the end of the layout.
std::shared_ptr<ui::Label> makeErr(ui::View& root, double width, double y, const std::string& text) {
  auto err = systemLabel({.text = text, .font = theme::smallFont(), .colour = FramedField::notAcceptable(),
                          .alignment = ui::TextAlignment::Right,
                          .frame = ui::Rect{width - kFormMargin - kFormErrWidth, y, kFormErrWidth, kFormErrHeight}});
  root.addSubview(err);
  return err;
}

}  // namespace

ForgetPwdViewController::ForgetPwdViewController() = default;
ForgetPwdViewController::~ForgetPwdViewController() = default;

void ForgetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  loadBlueNavView();
  initView();
}

void ForgetPwdViewController::initView() {
  setTitle("忘记密码");
  setBackView("登录");
  auto root = view();
  root->setBackgroundColor(kPageGrey);
  const double width = root->bounds().width();
  const double rowWidth = width - 2 * kFormMargin;

  // Built here but not yet put into the bar: updateField does that once validatePwd holds, and
  // reuses this one object each time.
  rightBtn = ui::BarButtonItem::withTitle("完成", ui::BarButtonItemStyle::Plain,
                                          memberAction(this, &ForgetPwdViewController::savePwd));
  rightBtn->tintColor = kBarTitle;
  rightBtn->titleTextAttributes.font = theme::detailFont();

  // Number.
  double y = 20;
  // y is the top of the current row in root's coordinates and is moved on before the next row is
  // placed. The field's own frame is relative to its white row, hence its y of 0.
  phoneBg = makeWhiteRow(*root, {kFormMargin, y, rowWidth, kFormRowHeight});
  phoneField = makeResetField({10, 0, rowWidth - 20, kFormRowHeight}, "请输入手机号");
  phoneField->keyboardType = ui::KeyboardType::NumberPad;
  phoneBg->addSubview(phoneField);

  // Captcha text, picture and "换一张".
  y += kFormRowHeight + 10;
  auto captcha = phone_code_rows::addCaptchaRow(*root, y, makeResetField);
  imgCodeFieldSuperView = captcha.background;
  imgCodeField = captcha.field;
  imgCodeView = captcha.picture;
  refreshImgCodeBtn = captcha.refresh;

  // SMS code with its button at the row's right end.
  y += kFormRowHeight + 10;
  auto sms = phone_code_rows::addSmsRow(*root, y, makeResetField);
  codeBg = sms.background;
  codeField = sms.field;
  getCodeBtn = sms.button;

  // New password and its repetition, each with its error line.
  y += kFormRowHeight + 10;
  passwdBg = makeWhiteRow(*root, {kFormMargin, y, rowWidth, kFormRowHeight});
  passwdField = makeResetField({10, 0, rowWidth - 20, kFormRowHeight}, "请输入6-18位字母或数字新密码");
  passwdBg->addSubview(passwdField);
  passErr = makeErr(*root, width, y + kFormRowHeight + 2, "请输入6到18位密码!");
  // Leaves room for the error line, which starts 2 below the row and is kFormErrHeight high, so 6
  // remain free above the repetition's row.
  y += kFormRowHeight + kFormErrHeight + 8;
  rePasswdBg = makeWhiteRow(*root, {kFormMargin, y, rowWidth, kFormRowHeight});
  rePasswdField = makeResetField({10, 0, rowWidth - 20, kFormRowHeight}, "请再次输入新密码");
  rePasswdBg->addSubview(rePasswdField);
  rePassErr = makeErr(*root, width, y + kFormRowHeight + 2, "两次输入的密码不一致!");
  for (auto* field : {&passwdField, &rePasswdField}) {
    (*field)->secureTextEntry = true;
    (*field)->keyboardType = ui::KeyboardType::ASCIICapable;
  }
  phoneField->returnKeyType = ui::ReturnKeyType::Next;
  codeField->returnKeyType = ui::ReturnKeyType::Next;
  passwdField->returnKeyType = ui::ReturnKeyType::Next;
  rePasswdField->returnKeyType = ui::ReturnKeyType::Done;

  addBound(*getCodeBtn, ui::kCornerTopRight | ui::kCornerBottomRight, {6, 6});
  // This changes the alpha alone. The target added next works from the start, so a tap on the
  // dimmed button still reaches getCodeAction, which tells the user what is missing.
  setButtonenEnbled(*getCodeBtn, false);
  getCodeBtn->addTarget(this, memberAction(this, &ForgetPwdViewController::getCodeAction),
                        ui::kControlEventTouchUpInside);

  passErr->setHidden(true);
  rePassErr->setHidden(true);

  // Neutral lasts until a row's first edit. From then on updateField marks it acceptable or not,
  // so a field that was typed in and emptied again shows as not acceptable rather than neutral.
  for (auto* bg : {&phoneBg, &imgCodeFieldSuperView, &codeBg, &passwdBg, &rePasswdBg}) {
    FramedField::mark(**bg, FieldState::Neutral);
  }
  addViewLayer(*imgCodeView, kLineGrey, 0.5, 6);

  // The delegate calls carry the length limits, the order of the return key and the lift on small
  // screens; the changed text itself is followed by the two observers below.
  for (auto* field : {&phoneField, &imgCodeField, &codeField, &passwdField, &rePasswdField}) {
    (*field)->delegate = sharedFrom(this);
  }
  auto& center = platform::NotificationCenter::defaultCenter();
  // No sender is named here, so both handlers compare notification.sender with this screen's own
  // fields before they act.
  textObserver_ = center.observe(ui::kTextFieldTextDidChangeNotification,
                                 memberAction(this, &ForgetPwdViewController::textFiledEditChanged));
  endObserver_ = center.observe(ui::kTextFieldTextDidEndEditingNotification,
                                memberAction(this, &ForgetPwdViewController::textFiledEndEditing));

  // The loader gets its views and its onChange before the first request, so that the first reply
  // already has a picture to fill and reaches loadData.
  captcha_.attach(imgCodeView, refreshImgCodeBtn);
  captcha_.onChange = memberAction(this, &ForgetPwdViewController::loadData);
  getimgcode();

  ui::TextAttributes underlined;
  underlined.foregroundColor = FramedField::acceptable();
  underlined.underlineStyle = 1;
  ui::AttributedString refreshTitle("换一张", underlined);
  refreshImgCodeBtn->setAttributedTitle(refreshTitle);
  refreshImgCodeBtn->addTarget(this, memberAction(this, &ForgetPwdViewController::getimgcode),
                               ui::kControlEventTouchUpInside);
}

void ForgetPwdViewController::setButtonenEnbled(ui::View& button, bool enabled) {
  button.setAlpha(enabled ? 1 : 0.4);
}

void ForgetPwdViewController::setWaitRefreshTime() { setButtonenEnbled(*refreshImgCodeBtn, true); }

void ForgetPwdViewController::getimgcode() { captcha_.refresh(); }

void ForgetPwdViewController::loadData() {
  // Without an id in the loader imgCodeId becomes empty, and the SMS request then goes out without
  // the captcha pair.
  imgCodeId = captcha_.captchaId().value_or("");
  imgCodeUrl = captcha_.imgUrl().value_or("");
}

bool ForgetPwdViewController::validatePwd() const {
  // Stricter than savePwd, because case counts here: "abcdef" with "abcdeF" gives false, while
  // savePwd compares "ABCDEF" with "ABCDEF" and goes on.
  return GlobalUtils::validatePwd(platform::Value(passwdField->text())) && passwdField->text() == rePasswdField->text();
}

void ForgetPwdViewController::updatePassword() {
  const std::string& text = passwdField->text();
  // Length is judged before content, so "a.b" gets the length message and "abc.def", with 7 units,
  // the one about characters. Both branches share one label, which is why each sets its text
  // again.
  if (platform::utf::utf16Length(text) <= 5) {
    FramedField::mark(*passwdBg, false);
    passErr->setText("请输入6到18位密码!");
    passErr->setHidden(false);
  } else if (GlobalUtils::validatePwd(platform::Value(text))) {
    FramedField::mark(*passwdBg, true);
    passErr->setHidden(true);
  } else {
    FramedField::mark(*passwdBg, false);
    passErr->setText("密码不能包含字符!");
    passErr->setHidden(false);
  }
}

void ForgetPwdViewController::updateRepetition() {
  const std::string& text = rePasswdField->text();
  // Looks at length and equality, not at the permitted characters. With "abc.def" in both fields
  // this row is acceptable while the password's row is not, and validatePwd keeps the bar button
  // away.
  const bool ok = platform::utf::utf16Length(text) >= 6 && text == passwdField->text();
  FramedField::mark(*rePasswdBg, ok);
  rePassErr->setHidden(ok);
}

void ForgetPwdViewController::updateField(ui::TextField& field) {
  if (&field == imgCodeField.get()) {
    const bool ok = GlobalUtils::validateImaCheckCode(platform::Value(withoutSpaces(field.text())));
    FramedField::mark(*imgCodeFieldSuperView, ok);
    // The SMS button follows the captcha text alone; the phone number is checked when the button
    // is tapped.
    setButtonenEnbled(*getCodeBtn, ok);
  } else if (&field == phoneField.get()) {
    const bool ok = GlobalUtils::validateMobile(platform::Value(withoutSpaces(field.text())));
    FramedField::mark(*phoneBg, ok);
  } else if (&field == codeField.get()) {
    FramedField::mark(*codeBg, platform::utf::utf16Length(field.text()) == kCodeLength);
  } else if (&field == passwdField.get()) {
    updatePassword();
  } else if (&field == rePasswdField.get()) {
    updateRepetition();
  } else {
    // A field of another owner leaves both the rows and the bar as they are.
    return;
  }
  // Worked out again after an edit of any of the five fields, though the answer depends on the two
  // passwords. A null item takes the button out of the bar.
  navigationItem().setRightBarButtonItem(validatePwd() ? rightBtn : nullptr);
}

void ForgetPwdViewController::textFiledEditChanged(const platform::Notification& notification) {
  for (auto* field : {&phoneField, &imgCodeField, &codeField, &passwdField, &rePasswdField}) {
    if (notification.sender != static_cast<const void*>(field->get())) continue;
    // Regroups the digits first, so "13800138000" stands as "138 0013 8000" when the row is
    // judged. updateField strips the spaces again before it validates.
    if (field == &phoneField) formatPhoneField(*phoneField);
    updateField(**field);
  }
}

bool ForgetPwdViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                            const std::string& replacement) {
  size_t limit = 0;
  if (&textField == phoneField.get()) {
    limit = kPhoneMaxLength;
  } else if (&textField == codeField.get()) {
    limit = kCodeLength;
  } else if (&textField == passwdField.get() || &textField == rePasswdField.get()) {
    limit = kPasswordMaxLength;
  } else {
    return true;
  }
  // True lets the field apply the edit itself. Otherwise the text has already been cut to the
  // limit and false stops the field from applying it again, so updateField is called by hand.
  // formatPhoneField is not run on this path: pasting "13800138000999" leaves the 13 characters
  // "1380013800099" ungrouped.
  if (LengthLimiter::cutBeyond(textField, range, replacement, limit)) return true;
  updateField(textField);
  return false;
}

bool ForgetPwdViewController::isSmallScreen() const {
  // Prefers the window's height and falls back to the main screen while the view is not loaded or
  // not in a window.
  auto* window = viewIfLoaded() ? viewIfLoaded()->window() : nullptr;
  const double height = window ? window->bounds().height() : ui::Screen::mainScreen().bounds().height();
  return height == 480;
}

void ForgetPwdViewController::textFieldDidBeginEditing(ui::TextField& textField) {
  if (&textField != passwdField.get() && &textField != rePasswdField.get()) return;
  if (!isSmallScreen()) return;
  auto root = view();
  // With a view 416 high this is 232 - (416 - 216) = 32, so the view moves to y = -32. With 480 it
  // is -32 and nothing moves.
  const int lift = 232 - static_cast<int>(root->frame().height() - 216);
  if (lift <= 0) return;
  // A value that is already there is kept. If editing begins again while the view is up, recording
  // its y anew would make the lifted place the one to return to.
  if (!liftedFrom_) liftedFrom_ = root->frame().y();
  ui::Rect frame = root->frame();
  frame.origin.y = -lift;
  ui::View::animateWithDuration(0.3, [root, frame] { root->setFrame(frame); });
}

void ForgetPwdViewController::textFiledEndEditing(const platform::Notification& notification) {
  const bool password = notification.sender == static_cast<const void*>(passwdField.get()) ||
                        notification.sender == static_cast<const void*>(rePasswdField.get());
  if (!password || !isSmallScreen()) return;
  // Back where the view stood before it was lifted for the keyboard.
  if (liftedFrom_) {
    auto root = view();
    ui::Rect frame = root->frame();
    frame.origin.y = *liftedFrom_;
    // Cleared so that the next lift records its own starting point; without a recorded one nothing
    // is moved back.
    liftedFrom_.reset();
    ui::View::animateWithDuration(0.3, [root, frame] { root->setFrame(frame); });
  }
}

bool ForgetPwdViewController::textFieldShouldReturn(ui::TextField& textField) {
  // The return key leads from phone to SMS code, password and repetition, then submits. The
  // captcha field is not part of this chain.
  if (&textField == phoneField.get()) {
    codeField->becomeFirstResponder();
  } else if (&textField == codeField.get()) {
    passwdField->becomeFirstResponder();
  } else if (&textField == passwdField.get()) {
    rePasswdField->becomeFirstResponder();
  } else if (&textField == rePasswdField.get()) {
    savePwd();
  }
  return true;
}

void ForgetPwdViewController::getCodeAction() {
  const std::string phone = withoutSpaces(phoneField->text());
  const std::string captcha = withoutSpaces(imgCodeField->text());
  // The captcha text is checked before the phone number, so with both empty the toast asks for the
  // captcha. Both are passed without spaces, "138 0013 8000" as "13800138000".
  if (auto refusal = phone_code_rows::smsInputRefusal(phone, captcha)) return makeToast(*refusal);
  platform::Json params = phone_code_rows::smsParams(phone, "resetPwd", imgCodeId, captcha);
  MemberService::sendMemberMessage(
      operation::sendSmsCode, params,
      requests().indicated<platform::Json>(
          this, [](ForgetPwdViewController& self, const Reply<>& reply) { self.sendSmsFinish(reply); }),
      false);
}

void ForgetPwdViewController::sendSmsFinish(const Reply<>& reply) {
  // A refused or unsent code starts no countdown, which leaves the button ready for another try.
  if (phone_code_rows::smsSent(*this, reply, *getCodeBtn)) startCountdown();
}

void ForgetPwdViewController::startCountdown() { countdown_.start(getCodeBtn); }

void ForgetPwdViewController::savePwd() {
  const std::string phone = withoutSpaces(phoneField->text());
  const std::string code = codeField->text();
  // Upper-cased before the comparison below, so "newpass1" and "NEWPASS1" match and "NEWPASS1" is
  // what gets sent.
  const std::string pwd = platform::utf::toUpper(passwdField->text());
  const std::string rePwd = platform::utf::toUpper(rePasswdField->text());
  // The first failing check ends the attempt with its toast. Length and characters are not looked
  // at here: "abc" twice goes out as "ABC".
  if (phone.empty()) return makeToast("手机号不能为空!");
  if (code.empty()) return makeToast("请输入验证码!");
  if (pwd.empty()) return makeToast("请输入密码!");
  if (rePwd.empty()) return makeToast("请输入确认密码!");
  if (pwd != rePwd) return makeToast("密码输入不匹配!");

  platform::Json params = platform::Json::object();
  params["phoneCode"] = phone;
  params["pwd"] = "";
  params["newPwd"] = pwd;
  params["checkCode"] = code;
  // A refused reset does not get to forgetPwdFinish, so the screen stays open with its entries.
  request(this, operation::changePassword, params,
          [](ForgetPwdViewController& self, const Reply<>& reply) { self.forgetPwdFinish(reply); });
}

void ForgetPwdViewController::forgetPwdFinish(const Reply<>&) {
  makeToast("密码修改成功!");
  // The delay keeps the toast in view before the screen goes. The handle is held in a member for
  // as long as the controller lives.
  popTimer_ = platform::after(0.5, memberAction(this, &ForgetPwdViewController::renderToHome));
}

void ForgetPwdViewController::renderToHome() {
  // Outside a navigation stack there is nothing to pop and the call does nothing.
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace nuvrel
