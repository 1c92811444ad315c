#include "core/model/model_field.h"

namespace nuvrel {

const ModelField* Mappable::fieldNamed(std::string_view name) const {
  for (const auto& field : fieldTable()) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

platform::Value Mappable::valueForField(std::string_view name) const {
  const ModelField* field = fieldNamed(name);
  return field ? field->get(*this) : platform::Value();
}

void mapByName(Mappable& target, const platform::Json& map) {
  if (!map.is_object()) return;
  for (const auto& field : target.fieldTable()) {
    auto it = map.find(field.name);
    if (it != map.end()) field.assign(target, platform::Value(*it), true);
  }
}

}  // namespace nuvrel
