/*
 * Ties each reply key of a message to the member of the same name through a table built once, on
 * first use; cellHeight has no entry because it is measured locally.
 */
#include "member/message/message_info.h"

namespace nuvrel {

const ModelFieldTable& MessageInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &MessageInfo::id).mapped(),
      modelField("iconUrl", &MessageInfo::iconUrl).mapped(),
      modelField("moduleName", &MessageInfo::moduleName).mapped(),
      modelField("msg", &MessageInfo::msg).mapped(),
      modelField("time", &MessageInfo::time).mapped(),
      modelField("isRead", &MessageInfo::isRead).mapped(),
      modelField("parameter", &MessageInfo::parameter).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
