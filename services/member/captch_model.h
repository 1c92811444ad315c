#pragma once
// One captcha picture of the registration: its id (sent back with the check
// and with the request for the next picture) and its address, absolute or
// relative to the API base.
#include "core/model/model_field.h"

namespace nuvrel {

class CaptchModel : public Mappable {
 public:
  platform::Value captchaId;
  platform::Value imgUrl;

  const ModelFieldTable& fieldTable() const override;
};

// The outcome of a captcha check as its own record. The check itself reports
// through ResponseStatus, which has the same two fields.
class CaptchCheckResult : public Mappable {
 public:
  platform::Value status;
  platform::Value errorMsg;

  const ModelFieldTable& fieldTable() const override;
};

}  // namespace nuvrel
