#include "member/message/message_info.h"

namespace nuvrel {

const BaseModel::AttributeMap* MessageInfo::attributeMapDictionary() const {
  static const AttributeMap kMap = {{"id", "id"},     {"iconUrl", "iconUrl"}, {"moduleName", "moduleName"},
                                    {"msg", "msg"},   {"time", "time"},       {"isRead", "isRead"},
                                    {"parameter", "parameter"}};
  return &kMap;
}

const ModelFieldTable& MessageInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("id", &MessageInfo::id),
      modelField("iconUrl", &MessageInfo::iconUrl),
      modelField("moduleName", &MessageInfo::moduleName),
      modelField("msg", &MessageInfo::msg),
      modelField("time", &MessageInfo::time),
      modelField("isRead", &MessageInfo::isRead),
      modelField("parameter", &MessageInfo::parameter),
  };
  return kTable;
}

}  // namespace nuvrel
