#pragma once
// The root of the reply models. A subclass declares each field once in its
// table (fieldTable, model_field.h): the mapped entries with their reply keys
// are its field map (attributeMapDictionary), and filling and keyed archiving
// work from that table.
#include "core/model/model_field.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvrel {

class BaseModel : public Mappable,
                  public platform::Archivable,
                  public std::enable_shared_from_this<BaseModel> {
 public:
  // Field name to reply key, in the order the fields are filled.
  using AttributeMap = ModelAttributeMap;

  BaseModel() = default;
  BaseModel(const BaseModel&) = default;
  BaseModel& operator=(const BaseModel&) = default;
  ~BaseModel() override = default;

  // A new model of type T filled from `dataDic` by setAttributes.
  template <class T>
  static std::shared_ptr<T> initWithDataDic(const platform::Json& dataDic) {
    static_assert(std::is_base_of_v<BaseModel, T>);
    auto model = std::make_shared<T>();
    model->setAttributes(dataDic);
    return model;
  }

  // A model has no printable form.
  virtual std::string description() const { return {}; }
  // The field map: the mapped entries of the table, or nullptr when none is
  // mapped (the base has no fields).
  virtual const AttributeMap* attributeMapDictionary() const { return fieldTable().attributeMap(); }
  // "set", the name with its first character upper-cased, and a colon.
  virtual std::string getSetterSelWithAttibuteName(std::string_view attributeName) const;
  // Whether the class has a setter for `attributeName`: it is in the table.
  bool hasSetter(std::string_view attributeName) const { return fieldNamed(attributeName) != nullptr; }

  // Fills the mapped fields from the reply map (each from its reply key, as
  // given: a missing key gives nothing, the null marker stays the null
  // marker); without a field map every reply key fills the field of the same
  // name. Off the main thread the fill is queued to the main thread.
  virtual void setAttributes(const platform::Json& dataDic);

  // Only a model with a field map archives: every mapped, archived field that
  // is not nothing, under its field name. Restoring reads every mapped field.
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  const ModelFieldTable& fieldTable() const override;

 protected:
  void fillNow(const platform::Json& dataDic);
  void restoreNow(const platform::KeyedUnarchiver& coder);
};

// A nested model: filled from a map, nullptr for anything else.
template <class U>
struct ModelFieldTraits<std::shared_ptr<U>, std::enable_if_t<std::is_base_of_v<BaseModel, U>>> {
  static void assign(std::shared_ptr<U>& m, const platform::Json* v, bool byName) {
    m = nullptr;
    if (!v || !v->is_object()) return;
    m = std::make_shared<U>();
    if (byName) mapByName(*m, *v);
    else m->setAttributes(*v);
  }
  static platform::Value get(const std::shared_ptr<U>&) { return {}; }
  static void encode(const std::shared_ptr<U>& m, platform::KeyedArchiver& c, std::string_view k) {
    c.encodeObject(k, std::static_pointer_cast<const platform::Archivable>(m));
  }
  static void decode(std::shared_ptr<U>& m, const platform::KeyedUnarchiver& c, std::string_view k) {
    m = c.template decodeObject<U>(k);
  }
};

// A list of nested models: one per map element, in order; other elements
// are left out.
template <class U>
struct ModelFieldTraits<std::vector<std::shared_ptr<U>>, std::enable_if_t<std::is_base_of_v<BaseModel, U>>> {
  static void assign(std::vector<std::shared_ptr<U>>& m, const platform::Json* v, bool byName) {
    m.clear();
    if (!v || !v->is_array()) return;
    for (const auto& element : *v) {
      std::shared_ptr<U> model;
      ModelFieldTraits<std::shared_ptr<U>>::assign(model, &element, byName);
      if (model) m.push_back(std::move(model));
    }
  }
  static platform::Value get(const std::vector<std::shared_ptr<U>>&) { return {}; }
  static void encode(const std::vector<std::shared_ptr<U>>& m, platform::KeyedArchiver& c, std::string_view k) {
    c.encodeObjectList(k, m);
  }
  static void decode(std::vector<std::shared_ptr<U>>& m, const platform::KeyedUnarchiver& c, std::string_view k) {
    m = c.template decodeObjectList<U>(k).value_or(std::vector<std::shared_ptr<U>>{});
  }
};

// Reply mapping by name of "data": a map gives one model, anything else
// nullptr.
template <class T>
std::shared_ptr<T> modelFromData(const platform::Json& data) {
  static_assert(std::is_base_of_v<BaseModel, T>);
  if (!data.is_object()) return nullptr;
  auto model = std::make_shared<T>();
  mapByName(*model, data);
  return model;
}

// A list gives one model per map element, in order (other elements are left
// out); anything else an empty list.
template <class T>
std::vector<std::shared_ptr<T>> modelsFromData(const platform::Json& data) {
  std::vector<std::shared_ptr<T>> models;
  if (!data.is_array()) return models;
  models.reserve(data.size());
  for (const auto& element : data) {
    if (auto model = modelFromData<T>(element)) models.push_back(std::move(model));
  }
  return models;
}

}  // namespace nuvrel
