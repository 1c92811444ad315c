/*
 * Builds the captcha and SMS rows of a form and handles what comes before and after an SMS
 * request. The two row builders add their views to the given root and return shared pointers to
 * them; the buttons get no action here, so the caller attaches it. A caller asks smsInputRefusal
 * first, builds the body with smsParams, sends it itself and passes the reply to smsSent. Nothing
 * is remembered between these calls.
 */
#include "member/password/phone_code_rows.h"

#include "core/session/global_utils.h"
#include "core/ui/form/form_rows.h"
#include "core/ui/form/framed_field.h"
#include "core/ui/form/sms_request.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"

namespace nuvrel::phone_code_rows {
namespace {

constexpr double kRefreshWidth = 64;
constexpr double kPictureWidth = 90;
constexpr double kSmsButtonWidth = 110;

}  // namespace

CaptchaRow addCaptchaRow(ui::View& root, double y, FieldMaker makeField) {
  const double width = root.bounds().width();
  const double rowWidth = width - 2 * kFormMargin;
  CaptchaRow r;
  // The 16 is two gaps of 8, one on either side of the picture. With a rowWidth of 340 the row is
  // 170 wide, and measured from the margin the picture runs from 178 to 268 and the refresh button
  // from 276 to 340.
  r.background = makeWhiteRow(root, {kFormMargin, y, rowWidth - kPictureWidth - kRefreshWidth - 16, kFormRowHeight});
  r.field = makeField({10, 0, r.background->bounds().width() - 20, kFormRowHeight}, "请输入图片中的内容");
  r.field->keyboardType = ui::KeyboardType::ASCIICapable;
  r.background->addSubview(r.field);
  r.picture = std::make_shared<ui::ImageView>(
      ui::Rect{r.background->frame().maxX() + 8, y + 4, kPictureWidth, kFormRowHeight - 8});
  r.picture->setBackgroundColor(ui::Color::white());
  root.addSubview(r.picture);
  r.refresh = systemButton({.font = theme::detailFont(),
                            .frame = ui::Rect{width - kFormMargin - kRefreshWidth, y, kRefreshWidth, kFormRowHeight}});
  root.addSubview(r.refresh);
  return r;
}

SmsRow addSmsRow(ui::View& root, double y, FieldMaker makeField) {
  const double rowWidth = root.bounds().width() - 2 * kFormMargin;
  SmsRow r;
  r.background = makeWhiteRow(root, {kFormMargin, y, rowWidth, kFormRowHeight});
  r.field = makeField({10, 0, rowWidth - kSmsButtonWidth - 20, kFormRowHeight}, "请输入短信验证码");
  r.field->keyboardType = ui::KeyboardType::NumberPad;
  r.field->returnKeyType = ui::ReturnKeyType::Next;
  r.background->addSubview(r.field);
  // The button lies inside the white row, so its x counts from the row and not from the root. The
  // field ends 10 points before it.
  r.button = systemButton({.title = "获取验证码", .font = theme::detailFont(), .titleColour = ui::Color::white(),
                           .background = FramedField::acceptable(),
                           .frame = ui::Rect{rowWidth - kSmsButtonWidth, 0, kSmsButtonWidth, kFormRowHeight}});
  r.background->addSubview(r.button);
  return r;
}

std::optional<std::string> smsInputRefusal(const std::string& phone, const std::string& captcha) {
  if (captcha.empty()) return "请输入图片中的内容!";
  // Tested ahead of the format, so that an empty number gets its own message.
  if (phone.empty()) return "手机号不能为空!";
  if (!GlobalUtils::validateMobile(platform::Value(phone))) return "手机格式不正确!";
  return std::nullopt;
}

platform::Json smsParams(const std::string& phone, const std::string& type, const std::string& captchaId,
                         const std::string& captcha) {
  platform::Json params = platform::Json::object();
  params["phoneCode"] = phone;
  params["type"] = type;
  if (!captchaId.empty()) {
    params["captchaId"] = captchaId;
    params["captchaValue"] = captcha;
  }
  return params;
}

bool smsSent(BaseViewController& screen, const Reply<>& reply, ui::Button& button) {
  const auto verdict = SmsRequestVerdict::of(reply);
  // False covers both a refusal and a missing reply. The title stays as it was in either case.
  if (!verdict.sent) {
    if (verdict.answered) screen.makeToast(verdict.message);
    return false;
  }
  screen.makeToast("短信发送成功!");
  button.setTitle("重新获取");
  return true;
}

}  // namespace nuvrel::phone_code_rows
