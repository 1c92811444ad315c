/*
 * Builds the login form in code, keeps both rows' frame and icon in step with the typed text, and
 * hands a checked number and password to login_flow. initView must have run in viewDidLoad before
 * viewWillAppear calls initData, which uses the views without checking them. An edit is seen
 * twice, by the delegate call before it and by the notification after it, and both lead to
 * updatePhoneState or updatePasswordState. The button, the Go key and the automatic login share
 * loginAction.
 */
#include "member/login/login_view_controller.h"

#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/form/length_limiter.h"
#include "core/model/weak_self.h"
#include "core/ui/text/string_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/login/login_flow.h"
#include "member/password/forget_pwd_view_controller.h"
#include "member/register/new_register_view_controller.h"
#include "platform/base/utf.h"
#include "platform/store/credential_store.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

#include <algorithm>

namespace nuvrel {
namespace {

// The row icons ("phone.png" and so on): the toolkit finds the screen's
// "@2x"/"@3x" file by the bare name.
constexpr const char* kPhoneImage = "phone";
constexpr const char* kPhoneInvalidImage = "phone1";
constexpr const char* kLockImage = "lock";
constexpr const char* kLockInvalidImage = "lock1";

// A framed row: the framed background, the icon and the field on it.
struct Row {
  std::shared_ptr<ui::View> row;
  std::shared_ptr<ui::View> background;
  std::shared_ptr<ui::ImageView> icon;
  std::shared_ptr<ui::TextField> field;
};

// Lays the parts out from the row's size. In a row 46 high the icon sits at y = (46 - 22) / 2 = 12
// and spans x 12 to 34; the field starts at 46 and, being 56 narrower than the row, ends 10 before
// its right edge. The background is added first so that the others lie on top of it.
Row makeRow(ui::Rect frame, const std::string& icon, const std::string& placeholder) {
  Row r;
  r.row = std::make_shared<ui::View>(frame);
  r.background = std::make_shared<ui::View>(ui::Rect{0, 0, frame.width(), frame.height()});
  r.background->setBackgroundColor(ui::Color::white());
  r.row->addSubview(r.background);
  r.icon = std::make_shared<ui::ImageView>(ui::Rect{12, (frame.height() - 22) / 2, 22, 22});
  r.icon->setImage(ui::Image::named(icon));
  r.row->addSubview(r.icon);
  r.field = std::make_shared<ui::TextField>(ui::Rect{46, 0, frame.width() - 56, frame.height()});
  r.field->placeholder = placeholder;
  r.field->placeholderColor = kHintGrey;
  r.field->font = theme::bodyFont();
  r.field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
  r.row->addSubview(r.field);
  return r;
}

}  // namespace

LoginViewController::LoginViewController() = default;

// The observer token goes with the screen: it hears nothing more.
LoginViewController::~LoginViewController() = default;

void LoginViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  setTitle("登录");
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
  navigationItem().setHidesBackButton(true);
  auto item = ui::BarButtonItem::withTitle("免费注册", ui::BarButtonItemStyle::Plain,
                                           memberAction(this, &LoginViewController::rightBtnClick));
  item->tintColor = kBarTitle;
  item->titleTextAttributes.font = theme::captionFont();
  navigationItem().setRightBarButtonItem(item);
  initView();
}

// Positions are fixed downwards and follow the root view's width sideways. The rows at y 30 and 92
// are 46 high, which leaves 16 between them, and on a view 320 wide they measure 320 - 40 = 280.
void LoginViewController::initView() {
  auto root = view();
  root->setBackgroundColor(kFormGrey);
  const double width = root->bounds().width();
  const double rowWidth = width - 40;

  Row phone = makeRow({20, 30, rowWidth, 46}, kPhoneImage, "请输入手机号");
  phoneSuperView = phone.row;
  phoneBg = phone.background;
  phoneImg = phone.icon;
  phoneField = phone.field;
  phoneField->keyboardType = ui::KeyboardType::NumberPad;
  phoneField->returnKeyType = ui::ReturnKeyType::Next;
  root->addSubview(phoneSuperView);

  Row pwd = makeRow({20, 92, rowWidth, 46}, kLockImage, "请输入6-18位字母或数字密码");
  pwdSuperView = pwd.row;
  pwdBg = pwd.background;
  pwdImg = pwd.icon;
  passwordField = pwd.field;
  passwordField->secureTextEntry = true;
  passwordField->keyboardType = ui::KeyboardType::ASCIICapable;
  passwordField->returnKeyType = ui::ReturnKeyType::Go;
  root->addSubview(pwdSuperView);

  btnLogin = systemButton({.title = "登录", .font = theme::titleFont(), .titleColour = ui::Color::white(),
                           .frame = ui::Rect{20, 162, rowWidth, 44}});
  btnLogin->addTarget(this, memberAction(this, &LoginViewController::loginAction), ui::kControlEventTouchUpInside);
  root->addSubview(btnLogin);

  forgetPwdBtn = systemButton({.title = "忘记密码", .font = theme::detailFont(), .titleColour = kBarTitle,
                               .frame = ui::Rect{width - 20 - 80, 216, 80, 30}});
  forgetPwdBtn->addTarget(this, memberAction(this, &LoginViewController::forgetPwdAction),
                          ui::kControlEventTouchUpInside);
  root->addSubview(forgetPwdBtn);

  // Both rows start grey, neither valid nor invalid. An edit turns them blue or red, and initData
  // turns the phone row blue when a number is stored.
  addViewLayer(*phoneBg, greyColor());
  addViewLayer(*pwdBg, greyColor());
  addViewLayer(*btnLogin, blueColor());
  btnLogin->setBackgroundColor(blueColor());

  phoneField->delegate = sharedFrom(this);
  passwordField->delegate = sharedFrom(this);
  // No sender is named here, so the handler has to tell the two fields from any other that reports
  // a change.
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &LoginViewController::textFiledEditChanged));
}

void LoginViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  initData();
}

// By now initData has filled the fields, so the automatic login takes the same path and checks as
// a tap on the button. With both fields empty it ends at the message for a missing number.
void LoginViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  if (platform::SettingsStore::standard().boolValue(settings_keys::kIsOnline)) loginAction();
}

// A stored user name overwrites both fields, including what was typed before the screen was left.
// Without one the texts stay as they are. A stored name without a password leaves the password
// field empty.
void LoginViewController::initData() {
  if (!isRemoveMemberInfo) GlobalUtils::getInstance().saveMemberInfo(nullptr);
  std::string userName = platform::SettingsStore::standard().text(settings_keys::kUserName).value_or("");
  if (!userName.empty()) {
    phoneField->setText(GlobalUtils::getPhoneFormat(userName));
    passwordField->setText(platform::CredentialStore::standard().item(settings_keys::kPassWordItem).value_or(""));
    phoneImg->setImage(ui::Image::named(kPhoneImage));
    addViewLayer(*phoneBg, blueColor());
  } else {
    addViewLayer(*phoneBg, greyColor());
  }
}

void LoginViewController::rightBtnClick() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<NewRegisterViewController>(), true);
}

void LoginViewController::forgetPwdAction() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ForgetPwdViewController>(), true);
}

// The field holds spaces between the digits, so they are taken out before the check. A number the
// check rejects shows red at once, even while it is still being typed.
void LoginViewController::updatePhoneState() {
  const bool valid = GlobalUtils::validateMobile(platform::Value(withoutSpaces(phoneField->text())));
  addViewLayer(*phoneBg, valid ? blueColor() : redColor());
  phoneImg->setImage(ui::Image::named(valid ? kPhoneImage : kPhoneInvalidImage));
}

// Judges length alone, in UTF-16 units: five letters give red, six give blue. The format is left
// to validatePwd in loginAction, so a blue frame doesn't mean the password will be accepted.
void LoginViewController::updatePasswordState() {
  const bool valid = platform::utf::utf16Length(passwordField->text()) >= kPasswordMinLength;
  addViewLayer(*pwdBg, valid ? blueColor() : redColor());
  pwdImg->setImage(ui::Image::named(valid ? kLockImage : kLockInvalidImage));
}

// The phone text is formatted before its state is updated, so the check runs on the text the field
// ends up showing.
void LoginViewController::textFiledEditChanged(const platform::Notification& notification) {
  if (notification.sender == static_cast<const void*>(phoneField.get())) {
    formatPhoneField(*phoneField);
    updatePhoneState();
  } else if (notification.sender == static_cast<const void*>(passwordField.get())) {
    updatePasswordState();
  }
}

// True lets the field apply the edit itself, after which textFiledEditChanged updates the row.
// False drops the edit because cutBeyond has dealt with the text, so the row's state has to be
// refreshed here instead.
bool LoginViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                        const std::string& replacement) {
  const bool isPhone = &textField == phoneField.get();
  if (!isPhone && &textField != passwordField.get()) return true;
  // Too long: keep what fits instead, as a paste of a long text would leave it.
  if (LengthLimiter::cutBeyond(textField, range, replacement, isPhone ? kPhoneMaxLength : kPasswordMaxLength))
    return true;
  if (isPhone) {
    updatePhoneState();
  } else {
    updatePasswordState();
  }
  return false;
}

bool LoginViewController::textFieldShouldReturn(ui::TextField& textField) {
  if (&textField == phoneField.get()) {
    passwordField->becomeFirstResponder();
  } else if (&textField == passwordField.get()) {
    endEditing();
    loginAction();
  }
  return true;
}

// Stops at the first failed check, so one message shows at a time. Emptiness is tested before
// format to give a missing entry its own message.
void LoginViewController::loginAction() {
  endEditing();
  const std::string phone = withoutSpaces(phoneField->text());
  // Upper-cased before both the check and the login, so "abc123" and "ABC123" are handed on as the
  // same value.
  const std::string password = platform::utf::toUpper(passwordField->text());
  if (phone.empty()) return makeToast("手机号不能为空!");
  if (password.empty()) return makeToast("请输入密码!");
  if (!GlobalUtils::validateMobile(platform::Value(phone))) return makeToast("手机格式不正确!");
  if (!GlobalUtils::validatePwd(platform::Value(password))) return makeToast("密码格式不正确!");

  login_flow::logIn(*this, phone, password);
}

}  // namespace nuvrel
