/*
 * Finds fields by name through the virtual table, for single reads and for filling from a reply.
 */
#include "core/model/model_field.h"

namespace nuvrel {

const ModelField* Mappable::fieldNamed(std::string_view name) const {
  return fieldTable().find(name);
}

platform::Value Mappable::valueForField(std::string_view name) const {
  const ModelField* field = fieldNamed(name);
  return field ? field->get(*this) : platform::Value();
}

void mapByName(Mappable& target, const platform::Json& map) {
  if (!map.is_object()) return;
  const ModelFieldTable& table = target.fieldTable();
  for (auto it = map.begin(); it != map.end(); ++it) {
    // Absent keys are not visited, so their fields keep what they held; JSON null still arrives as
    // a non-null pointer.
    if (const ModelField* field = table.find(it.key())) field->assign(target, &it.value(), true);
  }
}

}  // namespace nuvrel
