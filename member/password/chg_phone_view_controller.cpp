/*
 * Runs the screen that moves a member's account to a new phone number. A captcha picture is loaded
 * first; its id and the typed text go with the request for an SMS code, and that code, the
 * password and the new number go with the final change. Typing reaches updateField by two ways,
 * the text-change notification and the length limiter, and sets frame colours and button looks;
 * the two requests check their inputs again for themselves. A successful change updates the
 * session and the saved user name, then leaves the screen.
 */
#include "member/password/chg_phone_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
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
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "services/member/member_service.h"

#include <algorithm>

namespace nuvrel {
namespace {

std::shared_ptr<ui::Label> makeTip(ui::View& root, double y, const std::string& text) {
  auto label = systemLabel({.text = text,
                            .font = theme::captionFont(),
                            .colour = kNoteGrey,
                            .alignment = ui::TextAlignment::Center,
                            .frame = ui::Rect{0, y, root.bounds().width(), 16}});
  root.addSubview(label);
  return label;
}

}  // namespace

ChgPhoneViewController::ChgPhoneViewController() = default;
ChgPhoneViewController::~ChgPhoneViewController() = default;

void ChgPhoneViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  // Data first: initView writes oldPhone into the lower tip.
  initData();
  initView();
}

void ChgPhoneViewController::initData() {
  memberInfo = GlobalUtils::getInstance().getMemberInfo();
  const std::string phone = memberInfo && memberInfo->member ? memberInfo->member->memberPhone.text() : "";
  oldPhone = GlobalUtils::getPhoneFormat(phone);
}

void ChgPhoneViewController::initView() {
  setTitle("修改手机号");
  setBackView("账号安全");
  auto root = view();
  root->setBackgroundColor(kPageGrey);
  const double width = root->bounds().width();
  const double rowWidth = width - 2 * kFormMargin;

  rightBtn = ui::BarButtonItem::withTitle("完成", ui::BarButtonItemStyle::Plain,
                                          memberAction(this, &ChgPhoneViewController::chgPhone));
  rightBtn->tintColor = ui::Color::white();
  rightBtn->titleTextAttributes.font = theme::detailFont();
  navigationItem().setRightBarButtonItem(rightBtn);

  // New number with its clear button.
  double y = 20;
  phoneNewBg = makeWhiteRow(*root, {kFormMargin, y, rowWidth, kFormRowHeight});
  phoneNewField = makeFormField({10, 0, rowWidth - 50, kFormRowHeight}, "请输入新手机号");
  phoneNewField->keyboardType = ui::KeyboardType::NumberPad;
  phoneNewField->returnKeyType = ui::ReturnKeyType::Next;
  phoneNewBg->addSubview(phoneNewField);
  delPhoneBtn = systemButton({.title = "×", .font = ui::Font::system(22), .titleColour = kNoteGrey,
                              .frame = ui::Rect{rowWidth - 40, 0, 40, kFormRowHeight}});
  phoneNewBg->addSubview(delPhoneBtn);

  // Captcha text, picture and refresh.
  y += kFormRowHeight + 10;
  auto captcha = phone_code_rows::addCaptchaRow(*root, y, makeFormField);
  imgCodeFieldSuperView = captcha.background;
  imgCodeField = captcha.field;
  imgCodeView = captcha.picture;
  refreshImgCodeBtn = captcha.refresh;
  refreshImgCodeBtn->setTitle("换一张");
  refreshImgCodeBtn->setTitleColor(FramedField::acceptable());

  // Password.
  y += kFormRowHeight + 10;
  pwdBg = makeWhiteRow(*root, {kFormMargin, y, rowWidth, kFormRowHeight});
  pwdField = makeFormField({10, 0, rowWidth - 20, kFormRowHeight}, "请输入登录密码");
  pwdField->secureTextEntry = true;
  pwdField->keyboardType = ui::KeyboardType::ASCIICapable;
  pwdField->returnKeyType = ui::ReturnKeyType::Done;
  pwdBg->addSubview(pwdField);

  // SMS code with its button at the row's right end.
  y += kFormRowHeight + 10;
  auto sms = phone_code_rows::addSmsRow(*root, y, makeFormField);
  codeBg = sms.background;
  codeField = sms.field;
  getCodeBtn = sms.button;

  for (auto* bg : {&phoneNewBg, &codeBg, &pwdBg, &imgCodeFieldSuperView}) {
    FramedField::mark(**bg, FieldState::Neutral, FramedField::lightGrey());
  }
  addViewLayer(*imgCodeView, FramedField::lightGrey(), 0.5, 6);
  // Starts dim because the captcha field is empty; updateField brightens it once that field holds
  // more than spaces.
  setButtonenEnbled(*getCodeBtn, false);
  getCodeBtn->addTarget(this, memberAction(this, &ChgPhoneViewController::getCode), ui::kControlEventTouchUpInside);
  delPhoneBtn->setHidden(true);
  delPhoneBtn->addTarget(this, memberAction(this, &ChgPhoneViewController::delPhoneText),
                         ui::kControlEventTouchUpInside);

  for (auto* bg : {&phoneNewBg, &codeBg, &pwdBg}) {
    // Only x and width are set again; y and height stay as the row builders chose them, and the
    // tips below are placed from codeBg's bottom.
    ui::Rect frame = (*bg)->frame();
    (*bg)->setFrame({kFormMargin, frame.y(), rowWidth, frame.height()});
  }

  tipLabel = makeTip(*root, codeBg->frame().maxY() + 20, "更换手机号后,下次登录可使用新手机号登录");
  oldPhoneLabel = makeTip(*root, tipLabel->frame().maxY() + 10, "当前手机号：" + oldPhone);

  for (auto* field : {&phoneNewField, &imgCodeField, &codeField, &pwdField}) (*field)->delegate = sharedFrom(this);
  // Not tied to one field: the handler picks out this screen's four by sender.
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &ChgPhoneViewController::textFiledEditChanged));

  // Attach and onChange come before the first refresh, so its result finds a handler that stores
  // the id.
  captcha_.attach(imgCodeView, refreshImgCodeBtn);
  captcha_.onChange = memberAction(this, &ChgPhoneViewController::loadDataImgCode);
  getimgcode();
  refreshImgCodeBtn->addTarget(this, memberAction(this, &ChgPhoneViewController::getimgcode),
                               ui::kControlEventTouchUpInside);
}

// Changes the look only. A dimmed button can still be tapped, so getCode's own checks decide
// whether a request goes out.
void ChgPhoneViewController::setButtonenEnbled(ui::View& button, bool enabled) { button.setAlpha(enabled ? 1 : 0.4); }

void ChgPhoneViewController::getimgcode() { captcha_.refresh(); }

// A captcha without id or address is stored as empty text, replacing what the previous picture
// left.
void ChgPhoneViewController::loadDataImgCode() {
  imgCodeId = captcha_.captchaId().value_or("");
  imgCodeUrl = captcha_.imgUrl().value_or("");
}

void ChgPhoneViewController::setWaitRefreshTime() { setButtonenEnbled(*refreshImgCodeBtn, true); }

void ChgPhoneViewController::delPhoneText() {
  phoneNewField->setText("");
  delPhoneBtn->setHidden(true);
}

// Judges one field and colours its row. Spaces are dropped from the number and the captcha before
// the test, so a captcha of spaces counts as empty. Lengths are in UTF-16 units: a password of 5
// is marked as not acceptable, 6 passes, and the SMS code must match kCodeLength exactly.
void ChgPhoneViewController::updateField(ui::TextField& field) {
  if (&field == imgCodeField.get()) {
    const bool ok = !withoutSpaces(field.text()).empty();
    FramedField::mark(*imgCodeFieldSuperView, ok);
    setButtonenEnbled(*getCodeBtn, ok);
  } else if (&field == phoneNewField.get()) {
    delPhoneBtn->setHidden(field.text().empty());
    FramedField::mark(*phoneNewBg, GlobalUtils::validateMobile(platform::Value(withoutSpaces(field.text()))));
  } else if (&field == codeField.get()) {
    FramedField::mark(*codeBg, platform::utf::utf16Length(field.text()) == kCodeLength);
  } else if (&field == pwdField.get()) {
    FramedField::mark(*pwdBg, platform::utf::utf16Length(field.text()) > 5);
  }
}

void ChgPhoneViewController::textFiledEditChanged(const platform::Notification& notification) {
  for (auto* field : {&phoneNewField, &imgCodeField, &codeField, &pwdField}) {
    if (notification.sender != static_cast<const void*>(field->get())) continue;
    // Formatting comes before updateField, so the mark judges the text the field ends up with.
    if (field == &phoneNewField) formatPhoneField(*phoneNewField);
    updateField(**field);
  }
}

// Together with textFieldDidEndEditing, keeps the clear button to the time the number is edited
// and not empty.
void ChgPhoneViewController::textFieldDidBeginEditing(ui::TextField& textField) {
  if (&textField == phoneNewField.get() && !textField.text().empty()) delPhoneBtn->setHidden(false);
}

void ChgPhoneViewController::textFieldDidEndEditing(ui::TextField& textField) {
  if (&textField == phoneNewField.get()) delPhoneBtn->setHidden(true);
}

// The captcha field has no limit here. For the others, true from cutBeyond lets the edit go
// through, and the text-change notification updates the marks; false holds the field's own edit
// back, so updateField is called directly.
bool ChgPhoneViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                           const std::string& replacement) {
  size_t limit = 0;
  if (&textField == phoneNewField.get()) {
    limit = kPhoneMaxLength;
  } else if (&textField == codeField.get()) {
    limit = kCodeLength;
  } else if (&textField == pwdField.get()) {
    limit = kPasswordMaxLength;
  } else {
    return true;
  }
  if (LengthLimiter::cutBeyond(textField, range, replacement, limit)) return true;
  updateField(textField);
  return false;
}

// Return walks from the number to the SMS code to the password, then submits as the bar button
// does; in the captcha field it moves nothing.
bool ChgPhoneViewController::textFieldShouldReturn(ui::TextField& textField) {
  if (&textField == phoneNewField.get()) {
    codeField->becomeFirstResponder();
  } else if (&textField == codeField.get()) {
    pwdField->becomeFirstResponder();
  } else if (&textField == pwdField.get()) {
    pwdField->resignFirstResponder();
    chgPhone();
  }
  return true;
}

// Null both for a missing member and for one with an empty id, so callers test one thing. Both
// callers then stop without a message.
std::shared_ptr<Member> ChgPhoneViewController::loggedInMember() const {
  auto member = GlobalUtils::getInstance().getMember();
  if (!member || member->memberId.text().empty()) return nullptr;
  return member;
}

void ChgPhoneViewController::getCode() {
  const std::string phone = withoutSpaces(phoneNewField->text());
  const std::string captcha = withoutSpaces(imgCodeField->text());
  // Input is checked before the login, so a bad number gets its toast even when no member is
  // logged in.
  if (auto refusal = phone_code_rows::smsInputRefusal(phone, captcha)) return makeToast(*refusal);
  auto member = loggedInMember();
  if (!member) return;

  // imgCodeId belongs to the picture loaded last, so the captcha text has to be read from that
  // same picture.
  platform::Json params = phone_code_rows::smsParams(phone, "register", imgCodeId, captcha);
  params["memberId"] = member->memberId.text();
  MemberService::sendMemberMessage(
      operation::sendSmsCode, params,
      requests().indicated<platform::Json>(
          this, [](ChgPhoneViewController& self, const Reply<>& reply) { self.sendSmsFinish(reply); }),
      false);
}

void ChgPhoneViewController::sendSmsFinish(const Reply<>& reply) {
  // No countdown runs unless smsSent reports true, so a refused send costs no waiting time.
  if (phone_code_rows::smsSent(*this, reply, *getCodeBtn)) countdown_.start(getCodeBtn);
}

// The first failed check shows its toast and ends the call, so one message appears at a time. SMS
// code and password need at least 6 UTF-16 units.
void ChgPhoneViewController::chgPhone() {
  const std::string phone = withoutSpaces(phoneNewField->text());
  const std::string code = codeField->text();
  const std::string password = pwdField->text();
  if (!GlobalUtils::validateMobile(platform::Value(phone))) return makeToast("手机格式不正确");
  if (platform::utf::utf16Length(code) <= 5) return makeToast("验证码格式不正确");
  if (platform::utf::utf16Length(password) <= 5) return makeToast("密码格式不正确");
  auto member = loggedInMember();
  if (!member) return;

  platform::Json params = platform::Json::object();
  // phoneCode and newPhoneCode carry phone numbers, the current and the new one; the SMS code
  // travels as checkCode.
  params["phoneCode"] = member->memberPhone.text();
  params["newPhoneCode"] = phone;
  // Sent in upper case: abc123 goes out as ABC123.
  params["pwd"] = platform::utf::toUpper(password);
  params["checkCode"] = code;
  // Must be set before the request starts, as loadData reads it.
  sentPhone_ = phone;
  request(this, operation::changePhone, params,
          [](ChgPhoneViewController& self, const Reply<>& reply) { self.loadData(reply); });
}

void ChgPhoneViewController::loadData(const Reply<>&) {
  // The number that was sent, whatever the field shows now.
  const std::string phone = sentPhone_;
  GlobalUtils::getInstance().changeMemberPhone(phone);
  auto& settings = platform::SettingsStore::standard();
  settings.setText(settings_keys::kUserName, phone);
  settings.synchronize();
  makeToast("手机号修改成功!");
  // Half a second lets the toast be seen before the screen goes.
  popTimer_ = platform::after(0.5, memberAction(this, &ChgPhoneViewController::renderToMe));
}

void ChgPhoneViewController::renderToMe() {
  // Does nothing if the screen is no longer in a navigation stack when the timer fires.
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace nuvrel
