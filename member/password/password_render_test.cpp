// Pictures of the password screens for a person to look at (NUVREL_SHOTS
// names the folder; without it they go to the test's temporary home), each
// with a text it must show.
#include "core/ui/form/framed_field.h"
#include "member/password/acc_sec_list_cell.h"
#include "member/password/chg_phone_view_controller.h"
#include "member/password/chg_pwd_view_controller.h"
#include "member/password/forget_pwd_view_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include "testing/member/password_test_env.h"
#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using PasswordRenderTest = sim::ScreenTest;

// Walks the reset form in the order a member would: number and captcha first, because the check in
// smsInputRefusal turns down a request that lacks either. The second password, "abc", differs from
// the first, "abc.de1", so the filled picture has a mismatched pair in it.
TEST_F(PasswordRenderTest, ResetScreenLoadedAndCountingDown) {
  auto s = push(std::make_shared<ForgetPwdViewController>());
  h().advance(2);
  shoot("forget-pwd.png", "获取验证码");
  ui::testing::typeText(*s->phoneField, sim::kDemoPhone);
  ui::testing::typeText(*s->imgCodeField, sim::kDemoCaptchaText);
  // An assertion that ends the test: without the tap no code is requested, and the filled picture
  // would show another state.
  ASSERT_TRUE(h().tap(s->getCodeBtn));
  h().advance(0.5);
  ui::testing::typeText(*s->codeField, sim::kDemoSmsCode);
  ui::testing::typeText(*s->passwdField, "abc.de1");
  ui::testing::typeText(*s->rePasswdField, "abc");
  h().advance(0.5);
  shoot("forget-pwd-filled.png", "忘记密码");
}

// The three first entries each break one rule: "abc" is shorter than 6, "abcd" is shorter than 6
// too, and "abce" differs from "abcd" in its last letter.
TEST_F(PasswordRenderTest, PasswordChangeWithErrorsAndWithDone) {
  f.loginDemoMember();
  auto s = push(std::make_shared<ChgPwdViewController>());
  ui::testing::typeText(*s->pwdOld, "abc");
  ui::testing::typeText(*s->pwdNew, "abcd");
  ui::testing::typeText(*s->pwdReNew, "abce");
  for (const char* error : {"请输入6位以上原密码!", "请输入6到18位密码!", "两次输入的密码不一致!"}) {
    EXPECT_TRUE(shows(error)) << error;
  }
  // While errors stand the bar has no button on the right, so there is nothing to submit with.
  EXPECT_EQ(s->navigationItem().rightBarButtonItem(), nullptr);
  shoot("chg-pwd-errors.png", "两次输入的密码不一致!");
  // Typing adds to what a field holds. Left uncleared, the two fields would end as "abcdnewpass1"
  // and "abcenewpass1" and still not match.
  s->pwdNew->setText("");
  s->pwdReNew->setText("");
  // This field is not cleared on purpose of the count: "abc" and "123" together make six
  // characters, the shortest old password that passes.
  ui::testing::typeText(*s->pwdOld, "123");
  ui::testing::typeText(*s->pwdNew, "newpass1");
  ui::testing::typeText(*s->pwdReNew, "newpass1");
  for (const auto& error : {s->pwdOldErr, s->pwdNewErr, s->pwdReNewErr}) EXPECT_TRUE(error->isHidden());
  shoot("chg-pwd-done.png", "完成");
}

// Two entries that fail and two that pass put both frame states into one picture. The text looked
// for, "12345", is the typed code itself.
TEST_F(PasswordRenderTest, PhoneChangeFilled) {
  f.loginDemoMember();
  auto s = push(std::make_shared<ChgPhoneViewController>());
  h().advance(2);
  shoot("chg-phone.png", "修改手机号");
  ui::testing::typeText(*s->phoneNewField, "1390013900");
  ui::testing::typeText(*s->imgCodeField, sim::kDemoCaptchaText);
  ui::testing::typeText(*s->codeField, "12345");
  ui::testing::typeText(*s->pwdField, "a1b2c3d4");
  // Ten digits are no mobile number and five no code; the captcha and the
  // password pass.
  EXPECT_EQ(FramedField::stateOf(*s->phoneNewBg), FieldState::NotAcceptable);
  EXPECT_EQ(FramedField::stateOf(*s->imgCodeFieldSuperView), FieldState::Acceptable);
  EXPECT_EQ(FramedField::stateOf(*s->codeBg), FieldState::NotAcceptable);
  EXPECT_EQ(FramedField::stateOf(*s->pwdBg), FieldState::Acceptable);
  shoot("chg-phone-filled.png", "12345");
}

// The cells stand on a bare screen, placed by hand, so no account screen or login is needed. The
// grey page lets the edges of the white cells be seen.
TEST_F(PasswordRenderTest, AccountSecurityRows) {
  auto s = push(std::make_shared<sim::RootScreen>());
  s->view()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
  const char* titles[] = {"修改密码", "修改手机号", "绑定邮箱"};
  const long places[] = {AccSecListCell::kFirstRow, 2, AccSecListCell::kLastRow};
  for (int i = 0; i < 3; ++i) {
    auto cell = std::make_shared<AccSecListCell>(ui::TableViewCellStyle::Default, "acc");
    cell->setBackgroundColor(ui::Color::white());
    cell->titleLabel->setText(titles[i]);
    if (i == 1) cell->showFullLine(false);
    cell->setSiteIndex(places[i]);
    // The tops fall at 20, 80 and 140; the lone row below starts at 220, set apart from the group.
    cell->setFrame({0, 20 + 60.0 * i, cell->frame().width(), AccSecListCell::kHeight});
    s->view()->addSubview(cell);
  }
  auto single = std::make_shared<AccSecListCell>(ui::TableViewCellStyle::Default, "acc");
  single->setBackgroundColor(ui::Color::white());
  single->titleLabel->setText("账号注销");
  single->setSiteIndex(AccSecListCell::kSingleRow);
  single->setFrame({0, 220, single->frame().width(), AccSecListCell::kHeight});
  s->view()->addSubview(single);
  h().runPending();
  shoot("acc-sec-rows.png", "账号注销");
}

}  // namespace
}  // namespace nuvrel
