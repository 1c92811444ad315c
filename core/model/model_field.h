#pragma once
// The field tables of the reply models: each model class declares each field
// once (name, member and so kind, reply key when the field map fills it,
// whether it is archived), and the field map, filling, mapping by name and
// keyed archiving all work from that one table. A field is "settable" exactly
// when it is in its class's table.
//
//   modelField("sumMoney", &ZRWalletMoney::sumMoney).mapped()           // reply key "sumMoney"
//   modelField("version", &StyleInfoModel::version).mappedFrom("newVersion")
//   modelField("pushSwitch", &MemberExt::pushSwitch, Archived::No)      // settable, not mapped
//
// A class with at least one mapped field has a field map: its fill reads
// exactly the mapped fields (in table order) and only mapped fields are
// archived. A class without one fills every reply key by name.
#include "platform/base/json.h"
#include "platform/base/value.h"
#include "platform/store/keyed_archive.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

namespace nuvrel {

class Mappable;

// Field name to reply key, in the order the fields are filled.
using ModelAttributeMap = std::vector<std::pair<std::string, std::string>>;

struct ModelField {
  std::string name;
  // The reply key the field map fills it from; nothing when it is not mapped.
  std::optional<std::string> replyKey;
  // Written by the base archiving; read back in any case.
  bool archived = true;
  // Sets the field from a reply value (nullptr: the key was absent). `byName`
  // is the reply mapping by name; otherwise the fill from a field map.
  std::function<void(Mappable&, const platform::Json* value, bool byName)> assign;
  std::function<platform::Value(const Mappable&)> get;
  std::function<void(const Mappable&, platform::KeyedArchiver&)> encode;
  std::function<void(Mappable&, const platform::KeyedUnarchiver&)> decode;

  // In the field map under its own name, or under another reply key.
  ModelField mapped() && {
    replyKey = name;
    return std::move(*this);
  }
  ModelField mappedFrom(std::string key) && {
    replyKey = std::move(key);
    return std::move(*this);
  }
  // A setter with work of its own: `work` runs after every assignment from a
  // reply and every restore from an archive (a derived field recomputed).
  ModelField whenSet(std::function<void(Mappable&)> work) && {
    assign = [set = std::move(assign), work](Mappable& o, const platform::Json* value, bool byName) {
      set(o, value, byName);
      work(o);
    };
    decode = [read = std::move(decode), work](Mappable& o, const platform::KeyedUnarchiver& coder) {
      read(o, coder);
      work(o);
    };
    return std::move(*this);
  }
};

// The fields of one class in declaration order, with an index by name.
class ModelFieldTable {
 public:
  ModelFieldTable() = default;
  ModelFieldTable(std::initializer_list<ModelField> fields) : fields_(fields) { reindex(); }
  explicit ModelFieldTable(std::vector<ModelField> fields) : fields_(std::move(fields)) { reindex(); }
  ModelFieldTable(const ModelFieldTable& other) : fields_(other.fields_) { reindex(); }
  ModelFieldTable& operator=(const ModelFieldTable& other) {
    fields_ = other.fields_;
    reindex();
    return *this;
  }

  std::vector<ModelField>::const_iterator begin() const { return fields_.begin(); }
  std::vector<ModelField>::const_iterator end() const { return fields_.end(); }
  size_t size() const { return fields_.size(); }
  const std::vector<ModelField>& fields() const { return fields_; }
  // The entry of `name`, or nullptr.
  const ModelField* find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &fields_[it->second];
  }
  // The mapped fields with their reply keys, or nullptr when none is mapped.
  const ModelAttributeMap* attributeMap() const { return attributeMap_.empty() ? nullptr : &attributeMap_; }

 private:
  void reindex() {
    index_.clear();
    attributeMap_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) {
      index_.emplace(fields_[i].name, i);
      if (fields_[i].replyKey) attributeMap_.emplace_back(fields_[i].name, *fields_[i].replyKey);
    }
  }
  std::vector<ModelField> fields_;
  std::unordered_map<std::string_view, size_t> index_;  // views of fields_[i].name
  ModelAttributeMap attributeMap_;
};

// Anything with a field table: the models and ResponseStatus.
class Mappable {
 public:
  virtual ~Mappable() = default;
  virtual const ModelFieldTable& fieldTable() const = 0;
  // The table entry of `name`, or nullptr.
  const ModelField* fieldNamed(std::string_view name) const;
  // The field's value as a server value; nothing for an unknown name.
  platform::Value valueForField(std::string_view name) const;
};

// Reply mapping by name: every member of `map` that names a field of `target`
// sets it, converting a number to text for a text field and a text to a
// number for a number field; other members are ignored. A `map` that is not
// an object changes nothing.
void mapByName(Mappable& target, const platform::Json& map);

// A reply value in three states: nullptr is nothing, JSON null the null marker.
inline platform::Value replyValue(const platform::Json* value) { return value ? platform::Value(*value) : platform::Value(); }

// How each member type takes a server value, reads back and archives.
template <class M, class = void>
struct ModelFieldTraits;

template <>
struct ModelFieldTraits<platform::Value> {
  // The reply's own value: nothing, the null marker, or the value unchanged.
  static void assign(platform::Value& m, const platform::Json* v, bool) { m = replyValue(v); }
  static platform::Value get(const platform::Value& m) { return m; }
  static void encode(const platform::Value& m, platform::KeyedArchiver& c, std::string_view k) {
    if (!m.isNothing()) c.encodeValue(k, m);
  }
  static void decode(platform::Value& m, const platform::KeyedUnarchiver& c, std::string_view k) { m = c.decodeValue(k); }
};

template <>
struct ModelFieldTraits<std::string> {
  static void assign(std::string& m, const platform::Json* v, bool) {
    if (v && v->is_string()) m = v->get_ref<const std::string&>();
    else m = replyValue(v).text();
  }
  static platform::Value get(const std::string& m) { return platform::Value(m); }
  static void encode(const std::string& m, platform::KeyedArchiver& c, std::string_view k) { c.encodeText(k, m); }
  static void decode(std::string& m, const platform::KeyedUnarchiver& c, std::string_view k) {
    m = c.decodeValue(k).text();
  }
};

template <>
struct ModelFieldTraits<int64_t> {
  static void assign(int64_t& m, const platform::Json* v, bool) { m = replyValue(v).intValue(); }
  static platform::Value get(int64_t m) { return platform::Value(m); }
  static void encode(int64_t m, platform::KeyedArchiver& c, std::string_view k) { c.encodeInt64(k, m); }
  static void decode(int64_t& m, const platform::KeyedUnarchiver& c, std::string_view k) { m = c.decodeInt64(k); }
};

template <>
struct ModelFieldTraits<int> {
  static void assign(int& m, const platform::Json* v, bool) { m = static_cast<int>(replyValue(v).intValue()); }
  static platform::Value get(int m) { return platform::Value(m); }
  static void encode(int m, platform::KeyedArchiver& c, std::string_view k) { c.encodeInt64(k, m); }
  static void decode(int& m, const platform::KeyedUnarchiver& c, std::string_view k) {
    m = static_cast<int>(c.decodeInt64(k));
  }
};

template <>
struct ModelFieldTraits<double> {
  static void assign(double& m, const platform::Json* v, bool) { m = replyValue(v).doubleValue(); }
  static platform::Value get(double m) { return platform::Value(m); }
  static void encode(double m, platform::KeyedArchiver& c, std::string_view k) { c.encodeDouble(k, m); }
  static void decode(double& m, const platform::KeyedUnarchiver& c, std::string_view k) { m = c.decodeDouble(k); }
};

template <>
struct ModelFieldTraits<bool> {
  static void assign(bool& m, const platform::Json* v, bool) { m = replyValue(v).boolValue(); }
  static platform::Value get(bool m) { return platform::Value(m); }
  static void encode(bool m, platform::KeyedArchiver& c, std::string_view k) { c.encodeBool(k, m); }
  static void decode(bool& m, const platform::KeyedUnarchiver& c, std::string_view k) { m = c.decodeBool(k); }
};

// Lists and maps kept as trees; JSON null when nothing was given.
template <>
struct ModelFieldTraits<platform::Json> {
  static void assign(platform::Json& m, const platform::Json* v, bool) { m = v ? *v : platform::Json(); }
  static platform::Value get(const platform::Json& m) { return m.is_null() ? platform::Value() : platform::Value(m); }
  static void encode(const platform::Json& m, platform::KeyedArchiver& c, std::string_view k) {
    if (m.is_array()) c.encodeList(k, m);
    else if (m.is_object()) c.encodeMap(k, m);
    else if (!m.is_null()) c.encodeValue(k, platform::Value(m));
  }
  static void decode(platform::Json& m, const platform::KeyedUnarchiver& c, std::string_view k) {
    m = c.decodeValue(k).json();
  }
};

enum class Archived { Yes, No };

// One table entry for `member` of class T under `name`.
template <class T, class M>
ModelField modelField(std::string name, M T::*member, Archived archived = Archived::Yes) {
  static_assert(std::is_base_of_v<Mappable, T>);
  using Traits = ModelFieldTraits<M>;
  ModelField field;
  field.archived = archived == Archived::Yes;
  field.assign = [member](Mappable& o, const platform::Json* v, bool byName) {
    Traits::assign(static_cast<T&>(o).*member, v, byName);
  };
  field.get = [member](const Mappable& o) { return Traits::get(static_cast<const T&>(o).*member); };
  field.encode = [member, key = name](const Mappable& o, platform::KeyedArchiver& c) {
    Traits::encode(static_cast<const T&>(o).*member, c, key);
  };
  field.decode = [member, key = name](Mappable& o, const platform::KeyedUnarchiver& c) {
    Traits::decode(static_cast<T&>(o).*member, c, key);
  };
  field.name = std::move(name);
  return field;
}

// A subclass's table: the parent's entries followed by its own.
inline ModelFieldTable extendFieldTable(const ModelFieldTable& parent, std::initializer_list<ModelField> own) {
  std::vector<ModelField> fields = parent.fields();
  fields.insert(fields.end(), own.begin(), own.end());
  return ModelFieldTable(std::move(fields));
}

}  // namespace nuvrel
