/*
 * Builds a two-row password form, judges it while the user types and submits it. An edit arrives
 * either through shouldChangeCharactersInRange, which handles over-long input, or through the
 * text-change notification; both end in the same state methods and then updateRightItem. The bar
 * item and the Done key both lead to setPwd, which checks again before sending. A successful
 * registration goes to loadData, which logs in with the password still in the repetition field, so
 * the two must treat its case alike.
 */
#include "member/register/set_pwd_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/form/framed_field.h"
#include "core/ui/form/length_limiter.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/login/login_flow.h"
#include "member/register/register_parts.h"
#include "platform/base/utf.h"
#include "platform/base/value.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

namespace nuvrel {
namespace {

using platform::Value;

// The parts of one row. The field sits inside the background, while the error label is a sibling
// in the parent's coordinates, so whoever builds a row has to add background and error separately.
struct PasswordRow {
  std::shared_ptr<ui::View> background;
  std::shared_ptr<ui::TextField> field;
  std::shared_ptr<ui::Label> error;
};

// With y 20 and width 320 the background spans 20 to 64 vertically and 10 to 310 across, and the
// label spans 66 to 84 and 110 to 310. The next row must therefore start below 84; initView puts
// it at 90.
PasswordRow makePasswordRow(double y, double width, const std::string& placeholder, const std::string& error) {
  PasswordRow r;
  r.background = std::make_shared<ui::View>(ui::Rect{10, y, width - 20, 44});
  r.background->setBackgroundColor(ui::Color::white());
  r.field = std::make_shared<ui::TextField>(ui::Rect{10, 0, width - 40, 44});
  r.field->placeholder = placeholder;
  r.field->placeholderColor = kHintGrey;
  r.field->font = theme::bodyFont();
  r.field->secureTextEntry = true;
  r.field->keyboardType = ui::KeyboardType::ASCIICapable;
  r.background->addSubview(r.field);
  // Under the field, its right edge 10 points from the screen's.
  r.error = systemLabel({.text = error, .font = theme::smallFont(), .colour = ui::Color::red(),
                         .alignment = ui::TextAlignment::Right, .frame = ui::Rect{width - 10 - 200, y + 46, 200, 18}});
  r.error->setHidden(true);
  return r;
}

}  // namespace

SetPwdViewController::SetPwdViewController() = default;
SetPwdViewController::~SetPwdViewController() = default;

void SetPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  // The item is only created here. updateRightItem puts it in the bar and takes it out again, so
  // this member has to keep it alive in between.
  rightBtn = ui::BarButtonItem::withTitle("确定", ui::BarButtonItemStyle::Plain,
                                          memberAction(this, &SetPwdViewController::setPwd));
  rightBtn->tintColor = kBarTitle;
  rightBtn->titleTextAttributes.font = theme::detailFont();
  setTitle("设置密码");
  setBackView("注册");
  initView();
}

void SetPwdViewController::initView() {
  auto root = view();
  root->setBackgroundColor(kFormGrey);
  const double width = root->bounds().width();

  // The error text starts empty because updatePasswordState picks one of two messages before it
  // shows the label. The repetition has a single possible error, so its text is fixed here and
  // only its visibility changes.
  PasswordRow pwd = makePasswordRow(20, width, "请输入6-18位字母或数字密码", "");
  pwdBg = pwd.background;
  passwdField = pwd.field;
  passErr = pwd.error;
  passwdField->returnKeyType = ui::ReturnKeyType::Next;
  PasswordRow again = makePasswordRow(90, width, "请再次输入密码", "两次输入的密码不一致");
  rePwdBg = again.background;
  rePasswdField = again.field;
  rePassErr = again.error;
  rePasswdField->returnKeyType = ui::ReturnKeyType::Done;
  for (auto* view : {&pwdBg, &rePwdBg}) root->addSubview(*view);
  // The error labels go into the root view, as their frames are measured from it and lie below the
  // row backgrounds.
  root->addSubview(passErr);
  root->addSubview(rePassErr);
  FramedField::mark(*pwdBg, FieldState::Neutral);
  FramedField::mark(*rePwdBg, FieldState::Neutral);

  passwdField->delegate = sharedFrom(this);
  rePasswdField->delegate = sharedFrom(this);
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &SetPwdViewController::textFiledEditChanged));
}

// The repetition is compared exactly as typed, so "Abc123" and "abc123" do not match here.
bool SetPwdViewController::validatePwd() const {
  return GlobalUtils::validatePwd(Value(passwdField->text())) && rePasswdField->text() == passwdField->text();
}

// Length is tested first, so a short text such as "ab#" gets the length message even though it
// also holds a character that is not allowed. Only a text that is long enough and still refused by
// validatePwd gets the character message. The text is set before the label is shown, so an earlier
// message never reappears.
void SetPwdViewController::updatePasswordState() {
  const std::string& text = passwdField->text();
  if (platform::utf::utf16Length(text) < register_parts::kPasswordMinLength) {
    FramedField::mark(*pwdBg, false);
    passErr->setText("请输入6到18位密码!");
    passErr->setHidden(false);
  } else if (GlobalUtils::validatePwd(Value(text))) {
    FramedField::mark(*pwdBg, true);
    passErr->setHidden(true);
  } else {
    FramedField::mark(*pwdBg, false);
    passErr->setText("密码不能包含字符!");
    passErr->setHidden(false);
  }
}

void SetPwdViewController::updateRepeatState() {
  const bool same = rePasswdField->text() == passwdField->text();
  FramedField::mark(*rePwdBg, same);
  rePassErr->setHidden(same);
}

void SetPwdViewController::updateRightItem() {
  navigationItem().setRightBarButtonItem(validatePwd() ? rightBtn : nullptr);
}

// The notification is observed for text fields in general, so the sender's address decides which
// row changed; other senders leave the form untouched.
void SetPwdViewController::textFiledEditChanged(const platform::Notification& notification) {
  if (notification.sender == static_cast<const void*>(passwdField.get())) {
    updatePasswordState();
  } else if (notification.sender == static_cast<const void*>(rePasswdField.get())) {
    updateRepeatState();
  } else {
    return;
  }
  updateRightItem();
}

// Returning true lets the field apply the edit itself. When cutBeyond returns false the field's
// own edit is refused, so the row's state and the bar item are refreshed by hand below.
bool SetPwdViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                         const std::string& replacement) {
  if (&textField != passwdField.get() && &textField != rePasswdField.get()) return true;
  if (LengthLimiter::cutBeyond(textField, range, replacement, kPasswordMaxLength)) return true;
  if (&textField == passwdField.get()) {
    updatePasswordState();
  } else {
    updateRepeatState();
  }
  updateRightItem();
  return false;
}

// Next on the first field moves the focus to the second. Done on the second closes the keyboard
// and submits, whether or not the bar item is showing.
bool SetPwdViewController::textFieldShouldReturn(ui::TextField& textField) {
  if (&textField == passwdField.get()) {
    rePasswdField->becomeFirstResponder();
  } else if (&textField == rePasswdField.get()) {
    endEditing();
    setPwd();
  }
  return true;
}

void SetPwdViewController::setPwd() {
  // Both texts are upper-cased before they are compared and sent: "abc123" is registered as
  // "ABC123". loadData applies the same conversion, and dropping it in one place would make the
  // login password differ from the registered one.
  const std::string password = platform::utf::toUpper(passwdField->text());
  const std::string repeated = platform::utf::toUpper(rePasswdField->text());
  if (password != repeated) return makeToast("密码输入不一致!");
  // The return key reaches here without the bar item: the same rule holds.
  if (!GlobalUtils::validatePwd(Value(password))) {
    return makeToast(platform::utf::utf16Length(password) < register_parts::kPasswordMinLength ? "请输入6到18位密码!"
                                                                                 : "密码不能包含字符!");
  }

  platform::Json params{{"phoneCode", phoneStr}, {"pwd", password}, {"areaId", areaId}, {"checkCode", checkCode}};
  // A refusal toasts its text; a lost reply says nothing.
  request(this, operation::registerMember, params,
          [](SetPwdViewController& self, const Reply<>& reply) { self.loadData(reply); });
}

void SetPwdViewController::loadData(const Reply<>&) {
  login_flow::Steps steps;
  // The closure is handed to the login flow instead of being called here, because the main screen
  // belongs after the login.
  steps.present = [](BaseViewController& screen) { register_parts::toMainViewCtl(screen); };
  login_flow::logIn(*this, phoneStr, platform::utf::toUpper(rePasswdField->text()), std::move(steps));
}

}  // namespace nuvrel
