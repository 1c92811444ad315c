/*
 * Lists the reply keys that fill the captcha picture and the check result, each matching its
 * field's name, in tables built once on first use.
 */
#include "services/member/captch_model.h"

namespace nuvrel {

const ModelFieldTable& CaptchModel::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("captchaId", &CaptchModel::captchaId),
      modelField("imgUrl", &CaptchModel::imgUrl),
  };
  return kTable;
}

const ModelFieldTable& CaptchCheckResult::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("status", &CaptchCheckResult::status),
      modelField("errorMsg", &CaptchCheckResult::errorMsg),
  };
  return kTable;
}

}  // namespace nuvrel
