/*
 * Judges a password change while it is typed, sends it and stores the result. Edits reach
 * updateField through the text-change notification, or directly from the delegate when an
 * insertion had to be cut; it repaints the edited row and then decides whether "完成" is in the bar.
 * That button is the gate for the new password, so savePasswd checks just the old entry and the
 * member before it sends. A success passes through loadData, which stores the password and starts
 * the timer that pops the screen.
 */
#include "member/password/chg_pwd_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/ui/form/form_rows.h"
#include "core/ui/form/framed_field.h"
#include "core/ui/form/length_limiter.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/utf.h"
#include "platform/base/value.h"
#include "platform/store/credential_store.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

namespace nuvrel {
namespace {

constexpr double kRowX = 10;
constexpr double kTitleWidth = 80;

// Counts UTF-16 units, not bytes: "密码" takes six bytes in UTF-8 but counts as two and fails, while
// "abcdef" counts as six and passes.
bool longerThanFive(const std::string& text) { return platform::utf::utf16Length(text) > 5; }

}  // namespace

ChgPwdViewController::ChgPwdViewController() = default;
ChgPwdViewController::~ChgPwdViewController() = default;

void ChgPwdViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  initView();
  initData();
}

void ChgPwdViewController::initView() {
  setTitle("修改密码");
  setBackView("账号安全");
  auto root = view();
  root->setBackgroundColor(kPageGrey);
  const double width = root->bounds().width();

  // Built here but not yet put in the bar; updateRightButton does that once the entries pass. The
  // member keeps the button alive while it is out of the bar.
  rightBtn = ui::BarButtonItem::withTitle("完成", ui::BarButtonItemStyle::Plain,
                                          memberAction(this, &ChgPwdViewController::savePasswd));
  rightBtn->tintColor = kBarTitle;
  rightBtn->titleTextAttributes.font = theme::detailFont();

  // Holds the addresses of the screen's pointer members, so that one loop can create the views and
  // fill the members. They must be filled before the loops and delegate assignments below use
  // them.
  struct Row {
    std::shared_ptr<ui::View>* background;
    std::shared_ptr<ui::Label>* title;
    std::shared_ptr<ui::TextField>* field;
    std::shared_ptr<ui::Label>* error;
    const char* titleText;
    const char* placeholder;
    const char* errorText;
  };
  const Row rows[] = {
      {&pwdOldBg, &pwdOldTitle, &pwdOld, &pwdOldErr, "原密码", "请输入原密码", "请输入6位以上原密码!"},
      {&pwdNewBg, &pwdNewTitle, &pwdNew, &pwdNewErr, "新密码", "请输入6-18位字母或数字", "请输入6到18位密码!"},
      {&pwdReNewBg, &pwdReNewTitle, &pwdReNew, &pwdReNewErr, "确认密码", "请再次输入新密码", "两次输入的密码不一致!"},
  };
  double y = 20;
  for (const Row& row : rows) {
    auto bg = std::make_shared<ui::View>(ui::Rect{kRowX, y, width - 2 * kRowX, kFormRowHeight});
    bg->setBackgroundColor(ui::Color::white());
    root->addSubview(bg);

    auto title = systemLabel({.text = row.titleText, .font = theme::bodyFont(), .colour = kListTitle,
                              .alignment = ui::TextAlignment::Center, .background = kBarGrey,
                              .frame = ui::Rect{0, 0, kTitleWidth, kFormRowHeight}});
    bg->addSubview(title);

    // Leaves 10 points on either side: in a row 355 wide the field starts at 90 and is 255 wide,
    // so it ends at 345.
    auto field = std::make_shared<ui::TextField>(
        ui::Rect{kTitleWidth + 10, 0, bg->bounds().width() - kTitleWidth - 20, kFormRowHeight});
    field->placeholder = row.placeholder;
    field->placeholderColor = FramedField::neutral();
    field->font = theme::bodyFont();
    field->secureTextEntry = true;
    field->keyboardType = ui::KeyboardType::ASCIICapable;
    field->returnKeyType = ui::ReturnKeyType::Next;
    field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    bg->addSubview(field);

    // Belongs to the page and not to the row, because it stands below the row's frame. Its x of 0
    // is provisional; a later loop moves it to the right margin.
    auto error = systemLabel({.text = row.errorText, .font = theme::smallFont(), .colour = FramedField::notAcceptable(),
                              .alignment = ui::TextAlignment::Right,
                              .frame = ui::Rect{0, y + kFormRowHeight + 2, kFormErrWidth, kFormErrHeight}});
    root->addSubview(error);

    *row.background = bg;
    *row.title = title;
    *row.field = field;
    *row.error = error;
    // The step covers the row, a gap of 2, the error line and 6 more before the next row. Space
    // for the error is reserved even while it is hidden, so the rows do not move when it appears.
    y += kFormRowHeight + 2 + kFormErrHeight + 6;
  }
  // The last field has no successor; its return key just closes the keyboard.
  pwdReNew->returnKeyType = ui::ReturnKeyType::Done;

  for (auto* bg : {&pwdOldBg, &pwdNewBg, &pwdReNewBg}) {
    FramedField::mark(**bg, FieldState::Neutral);
    // Full width less the same margin on both sides.
    ui::Rect frame = (*bg)->frame();
    (*bg)->setFrame({frame.x(), frame.y(), width - 2 * frame.x(), frame.height()});
  }
  for (auto* err : {&pwdOldErr, &pwdNewErr, &pwdReNewErr}) {
    (*err)->setHidden(true);
    // Puts the right edge 10 points from the page's edge: at a width of 375 it lies at 365, in
    // line with the rows.
    ui::Rect frame = (*err)->frame();
    (*err)->setFrame({width - 10 - frame.width(), frame.y(), frame.width(), frame.height()});
  }
  for (auto* title : {&pwdOldTitle, &pwdNewTitle, &pwdReNewTitle}) {
    // The right corners stay square because the title meets the field there.
    addBound(**title, ui::kCornerTopLeft | ui::kCornerBottomLeft, {6, 6});
  }

  pwdOld->delegate = sharedFrom(this);
  pwdNew->delegate = sharedFrom(this);
  pwdReNew->delegate = sharedFrom(this);
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &ChgPwdViewController::textFiledEditChanged));
}

// Keeps the session's info as it is at loading. It may lack a member, which savePasswd allows for
// when it picks the phone number.
void ChgPwdViewController::initData() { memberInfo = GlobalUtils::getInstance().getMemberInfo(); }

// The comparison is case-sensitive: "abcdef" and "abcdeF" do not match, although both would be
// sent as "ABCDEF". The old password plays no part, so the button can show while that entry is
// still empty.
bool ChgPwdViewController::validatePwd() const {
  return GlobalUtils::validatePwd(platform::Value(pwdNew->text())) && pwdNew->text() == pwdReNew->text();
}

// Recognises the field by its address. An unknown field returns early and leaves the bar as it is.
void ChgPwdViewController::updateField(const ui::TextField& field) {
  if (&field == pwdOld.get()) {
    const bool ok = longerThanFive(pwdOld->text());
    FramedField::mark(*pwdOldBg, ok);
    pwdOldErr->setHidden(ok);
  } else if (&field == pwdNew.get()) {
    // Length is tested first so that a short entry gets the length message. "abc.def1" is long
    // enough but fails validatePwd on its dot, so it gets the message about characters.
    if (!longerThanFive(pwdNew->text())) {
      FramedField::mark(*pwdNewBg, false);
      pwdNewErr->setText("请输入6到18位密码!");
      pwdNewErr->setHidden(false);
    } else if (GlobalUtils::validatePwd(platform::Value(pwdNew->text()))) {
      FramedField::mark(*pwdNewBg, true);
      pwdNewErr->setHidden(true);
    } else {
      FramedField::mark(*pwdNewBg, false);
      pwdNewErr->setText("密码不能包含字符!");
      pwdNewErr->setHidden(false);
    }
  } else if (&field == pwdReNew.get()) {
    // The length test keeps two empty or two short entries from counting as a match.
    const bool ok = longerThanFive(pwdReNew->text()) && pwdReNew->text() == pwdNew->text();
    FramedField::mark(*pwdReNewBg, ok);
    pwdReNewErr->setHidden(ok);
  } else {
    return;
  }
  // Needed after an edit of either new entry, since both can make or break the match.
  updateRightButton();
}

void ChgPwdViewController::updateRightButton() {
  // A null item takes the button out of the bar.
  navigationItem().setRightBarButtonItem(validatePwd() ? rightBtn : nullptr);
}

// The observer is registered without naming a sender, so the sender's address decides whether the
// change concerns this screen.
void ChgPwdViewController::textFiledEditChanged(const platform::Notification& notification) {
  for (auto* field : {&pwdOld, &pwdNew, &pwdReNew}) {
    if (notification.sender == static_cast<const void*>(field->get())) updateField(**field);
  }
}

bool ChgPwdViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                         const std::string& replacement) {
  if (&textField != pwdOld.get() && &textField != pwdNew.get() && &textField != pwdReNew.get()) return true;
  // True lets the field apply the edit itself, and the notification then refreshes the row.
  // Otherwise the limiter has dealt with the text: "abc" plus 23 pasted letters keeps the first 15
  // of them. The edit must then be refused so that it is not applied again, and the row is
  // refreshed by hand.
  if (LengthLimiter::cutBeyond(textField, range, replacement, kPasswordMaxLength)) return true;
  updateField(textField);
  return false;
}

bool ChgPwdViewController::textFieldShouldReturn(ui::TextField& textField) {
  if (&textField == pwdOld.get()) {
    pwdNew->becomeFirstResponder();
  } else if (&textField == pwdNew.get()) {
    pwdReNew->becomeFirstResponder();
  } else if (&textField == pwdReNew.get()) {
    pwdReNew->resignFirstResponder();
  }
  return true;
}

// Relies on the button being in the bar only while validatePwd holds, so the new entries are not
// checked again here.
void ChgPwdViewController::savePasswd() {
  endEditing();
  if (pwdOld->text().empty()) return makeToast("原密码不能为空");
  // The request names the member; with nobody logged in there is nothing to send.
  auto member = GlobalUtils::getInstance().getMember();
  if (!member || member->memberId.text().empty()) return;

  platform::Json params = platform::Json::object();
  // Prefers the info taken at loading and falls back to the current member when that info is
  // missing or empty.
  params["phoneCode"] = memberInfo && memberInfo->member ? memberInfo->member->memberPhone.text() : member->memberPhone.text();
  params["pwd"] = platform::utf::toUpper(pwdOld->text());
  // Taken from the repetition, which equals the new password whenever the button can be tapped.
  params["newPwd"] = platform::utf::toUpper(pwdReNew->text());
  params["memberId"] = member->memberId.text();

  request(this, operation::changePassword, params,
          [](ChgPwdViewController& self, const Reply<>& reply) { self.loadData(reply); });
}

void ChgPwdViewController::loadData(const Reply<>&) {
  // The automatic and daily logins send the stored password: keep it current.
  platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, platform::utf::toUpper(pwdReNew->text()));
  makeToast("修改成功");
  // The delay leaves the toast readable before the screen goes.
  popTimer_ = platform::after(0.5, memberAction(this, &ChgPwdViewController::renderToMe));
}

void ChgPwdViewController::renderToMe() {
  // Without a navigation controller there is nothing to pop and the call does nothing.
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace nuvrel
