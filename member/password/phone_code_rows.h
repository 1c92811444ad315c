#pragma once
// What the two forms that prove a number by SMS share (the change of number
// and the password reset): the captcha row with its picture and refresh
// button, the SMS row with its button at the right end, and the SMS request
// with its outcome. The registration checks and fills its SMS request the
// same way.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "platform/base/json_fwd.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel::phone_code_rows {

// Makes a row's field (frame in the row, placeholder).
using FieldMaker = std::shared_ptr<ui::TextField> (*)(ui::Rect frame, const std::string& placeholder);

// The captcha text's white row, the picture after it and the refresh button
// (untitled) at the right margin.
struct CaptchaRow {
  std::shared_ptr<ui::View> background;
  std::shared_ptr<ui::TextField> field;
  std::shared_ptr<ui::ImageView> picture;
  std::shared_ptr<ui::Button> refresh;
};
CaptchaRow addCaptchaRow(ui::View& root, double y, FieldMaker makeField);

// The SMS code's white row with the "获取验证码" button at its right end.
struct SmsRow {
  std::shared_ptr<ui::View> background;
  std::shared_ptr<ui::TextField> field;
  std::shared_ptr<ui::Button> button;
};
SmsRow addSmsRow(ui::View& root, double y, FieldMaker makeField);

// The first check the SMS request fails, as its toast, in the order the
// forms check: captcha, then number.
std::optional<std::string> smsInputRefusal(const std::string& phone, const std::string& captcha);
// The request's parameters; the list ends at the first absent value, so the
// captcha pair goes only with a held captcha id.
platform::Json smsParams(const std::string& phone, const std::string& type, const std::string& captchaId,
                         const std::string& captcha);
// The request's outcome on `screen` (its indicator already gone): the
// refusal toasted (nothing for no usable reply), or "短信发送成功!" with the
// button retitled. YES when the code was sent.
bool smsSent(BaseViewController& screen, const Reply<>& reply, ui::Button& button);

}  // namespace nuvrel::phone_code_rows
