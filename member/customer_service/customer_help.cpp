/*
 * Ties each help text to the reply key of the same name, so the shared model code can fill a
 * record.
 */
#include "member/customer_service/customer_help.h"

namespace nuvrel {

const ModelFieldTable& CustomerHelp::fieldTable() const {
  // Built once, on the first call, and shared by every record, as it holds pointers to members and
  // no values.
  static const ModelFieldTable kTable = {
      modelField("telContent", &CustomerHelp::telContent).mapped(),
      modelField("tel", &CustomerHelp::tel).mapped(),
      modelField("wxContent", &CustomerHelp::wxContent).mapped(),
      modelField("wx", &CustomerHelp::wx).mapped(),
      modelField("wxHelp", &CustomerHelp::wxHelp).mapped(),
      modelField("joinContent", &CustomerHelp::joinContent).mapped(),
      modelField("bigCustomContent", &CustomerHelp::bigCustomContent).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
