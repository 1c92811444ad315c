/*
 * Fills models from reply maps and moves them in and out of keyed archives, using the subclass's
 * field table and field map. Public entry points choose the thread: work runs at once on the main
 * thread or for an unowned model, and is otherwise queued. With a map, the map decides which
 * fields are touched; without one, the reply's own keys do, and archiving does nothing.
 */
#include "core/model/base_model.h"

#include "core/model/weak_self.h"
#include "platform/base/main_loop.h"

namespace nuvrel {

const ModelFieldTable& BaseModel::fieldTable() const {
  static const ModelFieldTable kNone;
  return kNone;
}

std::string BaseModel::getSetterSelWithAttibuteName(std::string_view attributeName) const {
  std::string selector = "set";
  selector += attributeName;
  // The size check covers an empty name, which gives "set:". Only a to z is changed, so "URL"
  // stays "URL".
  if (selector.size() > 3 && selector[3] >= 'a' && selector[3] <= 'z') selector[3] = static_cast<char>(selector[3] - 'a' + 'A');
  selector += ':';
  return selector;
}

void BaseModel::setAttributes(const platform::Json& dataDic) {
  auto& loop = platform::MainLoop::main();
  if (loop.isMainThread()) {
    fillNow(dataDic);
    return;
  }
  // Fields are only ever set on the main thread. A model that no shared
  // pointer owns belongs to the calling thread alone and is filled at once.
  std::weak_ptr<BaseModel> self = weak_from_this();
  if (self.expired()) {
    fillNow(dataDic);
    return;
  }
  // The closure copies the reply, since the caller's reference may be gone when it runs.
  loop.post(guarded(self, [dataDic](BaseModel& model) { model.fillNow(dataDic); }));
}

void BaseModel::fillNow(const platform::Json& dataDic) {
  if (const AttributeMap* map = attributeMapDictionary()) {
    for (const auto& [fieldName, replyKey] : *map) {
      const ModelField* field = fieldNamed(fieldName);
      // A map entry without a field in the table is skipped.
      if (!field) continue;
      const platform::Json* value = nullptr;
      if (dataDic.is_object()) {
        auto it = dataDic.find(replyKey);
        if (it != dataDic.end()) value = &*it;
      }
      // A missing key passes a null pointer, which resets the field to nothing; a reply that is
      // not a map does so for every mapped field.
      field->assign(*this, value, false);
    }
    return;
  }
  if (!dataDic.is_object()) return;
  for (auto it = dataDic.begin(); it != dataDic.end(); ++it) {
    if (const ModelField* field = fieldNamed(it.key())) field->assign(*this, &it.value(), false);
  }
}

void BaseModel::encodeWithCoder(platform::KeyedArchiver& coder) const {
  const AttributeMap* map = attributeMapDictionary();
  if (!map) return;
  for (const auto& entry : *map) {
    const ModelField* field = fieldNamed(entry.first);
    if (field && field->archived) field->encode(*this, coder);
  }
}

void BaseModel::initWithCoder(const platform::KeyedUnarchiver& coder) {
  auto& loop = platform::MainLoop::main();
  std::weak_ptr<BaseModel> self = weak_from_this();
  if (loop.isMainThread() || self.expired()) {
    restoreNow(coder);
    return;
  }
  loop.post(guarded(self, [coder](BaseModel& model) { model.restoreNow(coder); }));
}

void BaseModel::restoreNow(const platform::KeyedUnarchiver& coder) {
  const AttributeMap* map = attributeMapDictionary();
  if (!map) return;
  for (const auto& entry : *map) {
    // Ignores the archived flag, so a value stored by an older archive is still read.
    if (const ModelField* field = fieldNamed(entry.first)) field->decode(*this, coder);
  }
}

}  // namespace nuvrel
