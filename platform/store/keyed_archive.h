#pragma once
// Keyed archives: objects written field by field under keys, read back by
// key, as the platform's keyed archiver did. The bytes are our own format, a
// JSON text in which every value carries a type tag so that 64-bit integers,
// data and nested objects come back exactly:
//
//   {"archive":"nuvrel-keyed","version":1,"fields":{key: tagged, ...}}
//   tagged = {"s": text} | {"i": "decimal int64"} | {"u": "decimal uint64"}
//          | {"d": number, or "nan"/"inf"/"-inf"} | {"b": flag} | {"z": null}
//          | {"x": Base64 bytes} | {"l": [tagged, ...]} | {"m": {key: tagged}}
//          | {"o": {"class": name, "fields": {key: tagged}}}
//
// Lists and maps are JSON trees (texts, numbers, flags, null, lists, maps and
// binary values as data). A reader never trusts the bytes: a missing key or a
// value of another type reads as nothing (0, NO for numbers and flags).
#include "platform/base/json.h"
#include "platform/base/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class KeyedArchiver;
class KeyedUnarchiver;

// An object that can be written to and read from a keyed archive. Decoding
// default-constructs the object and hands it the coder.
class Archivable {
 public:
  virtual ~Archivable() = default;
  virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
  virtual void initWithCoder(const KeyedUnarchiver& coder) = 0;
  // Written with the object; when both sides name a class, decoding into
  // another class gives nothing.
  virtual std::string archiveClassName() const { return {}; }
};

class KeyedArchiver {
 public:
  KeyedArchiver();

  void encodeText(std::string_view key, std::string_view text);
  void encodeInt64(std::string_view key, int64_t value);
  void encodeDouble(std::string_view key, double value);
  void encodeBool(std::string_view key, bool value);
  void encodeData(std::string_view key, std::string_view bytes);
  void encodeList(std::string_view key, const Json& list);  // must be an array
  void encodeMap(std::string_view key, const Json& map);    // must be an object
  // Nothing writes no key; the null marker writes a null; a value its JSON.
  void encodeValue(std::string_view key, const Value& value);
  void encodeObject(std::string_view key, const Archivable& object);
  // A null pointer writes no key.
  void encodeObject(std::string_view key, const std::shared_ptr<const Archivable>& object);
  template <class T>
  void encodeObjectList(std::string_view key, const std::vector<std::shared_ptr<T>>& objects) {
    static_assert(std::is_base_of_v<Archivable, T>);
    std::vector<const Archivable*> plain;
    plain.reserve(objects.size());
    for (const auto& object : objects) plain.push_back(object.get());
    encodeObjectPointers(key, plain);
  }

  // The archive of everything encoded so far.
  std::string bytes() const;

  // The archive of one object under the key "root".
  static std::string archivedData(const Archivable& root);

 private:
  friend class KeyedUnarchiver;
  void encodeObjectPointers(std::string_view key, const std::vector<const Archivable*>& objects);
  void put(std::string_view key, Json tagged);
  static Json objectTag(const Archivable& object);

  Json fields_;
};

class KeyedUnarchiver {
 public:
  // Nothing when the bytes are not an archive of this format.
  static std::optional<KeyedUnarchiver> fromBytes(std::string_view bytes);

  bool contains(std::string_view key) const;
  std::optional<std::string> decodeText(std::string_view key) const;
  // A missing key (or a value that is not a number) reads 0.
  int64_t decodeInt64(std::string_view key) const;
  double decodeDouble(std::string_view key) const;
  bool decodeBool(std::string_view key) const;
  std::optional<std::string> decodeData(std::string_view key) const;
  std::optional<Json> decodeList(std::string_view key) const;
  std::optional<Json> decodeMap(std::string_view key) const;
  // The three-state value: absent key nothing, null the null marker; texts,
  // numbers, flags, lists and maps as values.
  Value decodeValue(std::string_view key) const;

  template <class T>
  std::shared_ptr<T> decodeObject(std::string_view key) const {
    static_assert(std::is_base_of_v<Archivable, T>);
    auto coder = objectCoder(key);
    if (!coder) return nullptr;
    return decodeInto<T>(*coder);
  }
  // Nothing when the key is absent or not a list of objects; elements of
  // another class are left out.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> decodeObjectList(std::string_view key) const {
    static_assert(std::is_base_of_v<Archivable, T>);
    auto coders = objectListCoders(key);
    if (!coders) return std::nullopt;
    std::vector<std::shared_ptr<T>> objects;
    for (const auto& coder : *coders) {
      if (auto object = decodeInto<T>(coder)) objects.push_back(std::move(object));
    }
    return objects;
  }

  // The class name written with the object this coder reads ("" at the top).
  const std::string& className() const { return className_; }

  // The object archived under "root" by KeyedArchiver::archivedData.
  template <class T>
  static std::shared_ptr<T> unarchiveObject(std::string_view bytes) {
    auto archive = fromBytes(bytes);
    if (!archive) return nullptr;
    return archive->template decodeObject<T>("root");
  }

 private:
  KeyedUnarchiver(std::shared_ptr<const Json> root, const Json* fields, std::string className);
  const Json* tagged(std::string_view key) const;
  std::optional<KeyedUnarchiver> objectCoder(std::string_view key) const;
  std::optional<std::vector<KeyedUnarchiver>> objectListCoders(std::string_view key) const;

  template <class T>
  static std::shared_ptr<T> decodeInto(const KeyedUnarchiver& coder) {
    auto object = std::make_shared<T>();
    const std::string expected = object->archiveClassName();
    if (!expected.empty() && !coder.className_.empty() && expected != coder.className_) return nullptr;
    object->initWithCoder(coder);
    return object;
  }

  std::shared_ptr<const Json> root_;
  const Json* fields_ = nullptr;
  std::string className_;
};

}  // namespace platform
