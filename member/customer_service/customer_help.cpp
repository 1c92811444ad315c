#include "member/customer_service/customer_help.h"

namespace nuvrel {

const BaseModel::AttributeMap* CustomerHelp::attributeMapDictionary() const {
  static const AttributeMap kMap = {{"telContent", "telContent"}, {"tel", "tel"},
                                    {"wxContent", "wxContent"},   {"wx", "wx"},
                                    {"wxHelp", "wxHelp"},         {"joinContent", "joinContent"},
                                    {"bigCustomContent", "bigCustomContent"}};
  return &kMap;
}

const ModelFieldTable& CustomerHelp::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("telContent", &CustomerHelp::telContent), modelField("tel", &CustomerHelp::tel),
      modelField("wxContent", &CustomerHelp::wxContent),   modelField("wx", &CustomerHelp::wx),
      modelField("wxHelp", &CustomerHelp::wxHelp),         modelField("joinContent", &CustomerHelp::joinContent),
      modelField("bigCustomContent", &CustomerHelp::bigCustomContent),
  };
  return kTable;
}

}  // namespace nuvrel
