/*
 * Writes and reads object archives as JSON in which each value is wrapped in a one-member object
 * whose key tells its type, for example {"i":"42"}. KeyedArchiver collects such tagged values by
 * key, nests a fresh archiver for each object, and bytes() adds the format name and version.
 * KeyedUnarchiver checks that envelope and then looks values up by key; coders for nested objects
 * point into the same parsed tree and share its ownership. Reading is lenient: a missing or
 * malformed value gives zero, false or nothing, not an error.
 */
#include "platform/store/keyed_archive.h"

#include "platform/store/base64_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr std::string_view kFormat = "nuvrel-keyed";
// fromBytes accepts exactly this number, so raising it makes existing archives unreadable unless
// the reader learns the old one too.
constexpr int kVersion = 1;

Json tag(std::string_view name, Json value) {
  Json tagged = Json::object();
  tagged[std::string(name)] = std::move(value);
  return tagged;
}

// JSON has no literal for NaN or the infinities, so they are written as text and turned back by
// readDouble.
Json taggedDouble(double value) {
  if (std::isnan(value)) return tag("d", "nan");
  if (std::isinf(value)) return tag("d", value > 0 ? "inf" : "-inf");
  return tag("d", value);
}

// A JSON tree (list or map element) as its tagged form.
Json tagTree(const Json& value) {
  // Goes by the stored type, so signed and unsigned integers keep separate tags. Both are written
  // as decimal text, which keeps all 64 bits even for a JSON reader that holds numbers as doubles.
  switch (value.type()) {
    case Json::value_t::string:
      return tag("s", value);
    case Json::value_t::number_integer:
      return tag("i", std::to_string(value.get<int64_t>()));
    case Json::value_t::number_unsigned:
      return tag("u", std::to_string(value.get<uint64_t>()));
    case Json::value_t::number_float:
      return taggedDouble(value.get<double>());
    case Json::value_t::boolean:
      return tag("b", value);
    case Json::value_t::binary: {
      const auto& bytes = value.get_binary();
      return tag("x", store_detail::encodeBase64(
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    case Json::value_t::array: {
      Json list = Json::array();
      for (const auto& element : value) list.push_back(tagTree(element));
      return tag("l", std::move(list));
    }
    case Json::value_t::object: {
      Json map = Json::object();
      // Only the elements are tagged, the keys stay plain: a map with the signed number 1 under
      // "a" becomes {"m":{"a":{"i":"1"}}}.
      for (const auto& [key, element] : value.items()) map[key] = tagTree(element);
      return tag("m", std::move(map));
    }
    case Json::value_t::null:
    case Json::value_t::discarded:
      break;
  }
  return tag("z", nullptr);
}

// The single tag of a tagged value and its content; nothing for anything else.
std::optional<std::pair<std::string_view, const Json*>> untag(const Json* tagged) {
  // Accepts null, so callers can pass the result of a failed lookup straight in. The returned name
  // and pointer refer into the tree and are valid only as long as it lives.
  if (!tagged || !tagged->is_object() || tagged->size() != 1) return std::nullopt;
  auto member = tagged->begin();
  return std::make_pair(std::string_view(member.key()), &member.value());
}

template <class Number>
std::optional<Number> parseNumber(const Json& text) {
  if (!text.is_string()) return std::nullopt;
  const auto& digits = text.get_ref<const std::string&>();
  Number number{};
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole text must be one number that fits the type: "12x", empty text and an overflowing
  // value are refused, and so is "-1" for an unsigned type.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

std::optional<double> readDouble(const Json& content) {
  // Takes whole-number literals as well, so {"d":2} reads as 2.0.
  if (content.is_number()) return content.get<double>();
  if (!content.is_string()) return std::nullopt;
  const auto& text = content.get_ref<const std::string&>();
  if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

// Bounds the recursion of untagTree so that deeply nested input can not exhaust the stack. Depth
// counts from 0, so a value 201 levels deep is still read and one level more makes the whole tree
// nothing.
constexpr int kMaxDepth = 200;

// A tagged tree back as a plain JSON tree; nothing when malformed or when it
// holds archived objects.
std::optional<Json> untagTree(const Json* tagged, int depth = 0) {
  // Every branch checks the content's type along with the tag. The "o" tag of an archived object
  // has no branch and falls through to the end, as do unknown tags.
  if (depth > kMaxDepth) return std::nullopt;
  auto parts = untag(tagged);
  if (!parts) return std::nullopt;
  auto [name, content] = *parts;
  if (name == "s" && content->is_string()) return *content;
  if (name == "i") {
    if (auto number = parseNumber<int64_t>(*content)) return Json(*number);
    return std::nullopt;
  }
  if (name == "u") {
    if (auto number = parseNumber<uint64_t>(*content)) return Json(*number);
    return std::nullopt;
  }
  if (name == "d") {
    if (auto number = readDouble(*content)) return Json(*number);
    return std::nullopt;
  }
  if (name == "b" && content->is_boolean()) return *content;
  if (name == "z" && content->is_null()) return Json(nullptr);
  if (name == "x" && content->is_string()) {
    auto bytes = store_detail::decodeBase64(content->get_ref<const std::string&>());
    if (!bytes) return std::nullopt;
    return Json::binary(Json::binary_t::container_type(bytes->begin(), bytes->end()));
  }
  if (name == "l" && content->is_array()) {
    Json list = Json::array();
    for (const auto& element : *content) {
      auto plain = untagTree(&element, depth + 1);
      // One bad element discards the entire list, so a caller never gets a shortened one; maps
      // behave the same way.
      if (!plain) return std::nullopt;
      list.push_back(std::move(*plain));
    }
    return list;
  }
  if (name == "m" && content->is_object()) {
    Json map = Json::object();
    for (const auto& [key, element] : content->items()) {
      auto plain = untagTree(&element, depth + 1);
      if (!plain) return std::nullopt;
      map[key] = std::move(*plain);
    }
    return map;
  }
  return std::nullopt;
}

}  // namespace

// Starts as an empty object, not as null, so that an object which encodes nothing still gets a
// "fields" object. The reader refuses anything else there.
KeyedArchiver::KeyedArchiver() : fields_(Json::object()) {}

// The object writes into its own coder, so its keys can not clash with those of the object around
// it. Objects are written in full wherever they appear: one reached twice is stored twice, and a
// chain that leads back to itself would recurse without end.
Json KeyedArchiver::objectTag(const Archivable& object) {
  KeyedArchiver coder;
  object.encodeWithCoder(coder);
  Json body = Json::object();
  body["class"] = object.archiveClassName();
  body["fields"] = std::move(coder.fields_);
  return tag("o", std::move(body));
}

// A second value under the same key replaces the first.
void KeyedArchiver::put(std::string_view key, Json tagged) { fields_[std::string(key)] = std::move(tagged); }

void KeyedArchiver::encodeText(std::string_view key, std::string_view text) { put(key, tag("s", std::string(text))); }
void KeyedArchiver::encodeInt64(std::string_view key, int64_t value) { put(key, tag("i", std::to_string(value))); }
void KeyedArchiver::encodeDouble(std::string_view key, double value) { put(key, taggedDouble(value)); }
void KeyedArchiver::encodeBool(std::string_view key, bool value) { put(key, tag("b", value)); }
void KeyedArchiver::encodeData(std::string_view key, std::string_view bytes) {
  put(key, tag("x", store_detail::encodeBase64(bytes)));
}

// Anything but an array leaves the key out, and decodeList then gives nothing. encodeMap does the
// same for anything but an object.
void KeyedArchiver::encodeList(std::string_view key, const Json& list) {
  if (list.is_array()) put(key, tagTree(list));
}

void KeyedArchiver::encodeMap(std::string_view key, const Json& map) {
  if (map.is_object()) put(key, tagTree(map));
}

void KeyedArchiver::encodeValue(std::string_view key, const Value& value) {
  // Nothing is stored as an absent key and null as a "z" tag, so decodeValue can tell the two
  // apart.
  if (value.isNothing()) return;
  put(key, tagTree(value.json()));
}

void KeyedArchiver::encodeObject(std::string_view key, const Archivable& object) { put(key, objectTag(object)); }

void KeyedArchiver::encodeObject(std::string_view key, const std::shared_ptr<const Archivable>& object) {
  // A null pointer leaves the key out, so objectCoder later returns nothing for it.
  if (object) encodeObject(key, *object);
}

void KeyedArchiver::encodeObjectPointers(std::string_view key, const std::vector<const Archivable*>& objects) {
  Json list = Json::array();
  // A null pointer keeps its place in the archive as a "z" tag, but objectListCoders skips it: an
  // object, a null and an object are read back as two coders.
  for (const Archivable* object : objects) list.push_back(object ? objectTag(*object) : tag("z", nullptr));
  put(key, tag("l", std::move(list)));
}

std::string KeyedArchiver::bytes() const {
  Json archive = Json::object();
  archive["archive"] = kFormat;
  archive["version"] = kVersion;
  archive["fields"] = fields_;
  return toCompactJson(archive);
}

// The root object sits under the key "root", so a reader calls fromBytes and then
// objectCoder("root").
std::string KeyedArchiver::archivedData(const Archivable& root) {
  KeyedArchiver coder;
  coder.encodeObject("root", root);
  return coder.bytes();
}

KeyedUnarchiver::KeyedUnarchiver(std::shared_ptr<const Json> root, const Json* fields, std::string className)
    : root_(std::move(root)), fields_(fields), className_(std::move(className)) {}

// Refuses anything that is not a JSON object with the expected format name, version and a "fields"
// object. The values inside are not checked here but when they are decoded.
std::optional<KeyedUnarchiver> KeyedUnarchiver::fromBytes(std::string_view bytes) {
  auto tree = parseJson(bytes);
  if (!tree || !tree->is_object()) return std::nullopt;
  auto format = tree->find("archive");
  auto version = tree->find("version");
  auto fields = tree->find("fields");
  if (format == tree->end() || *format != kFormat) return std::nullopt;
  if (version == tree->end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) {
    return std::nullopt;
  }
  if (fields == tree->end() || !fields->is_object()) return std::nullopt;
  // The tree moves into shared ownership first and "fields" is looked up again there, because the
  // earlier iterator belongs to the local tree. The pointer stays good as long as some coder holds
  // the root.
  auto root = std::make_shared<const Json>(std::move(*tree));
  const Json* rootFields = &root->at("fields");
  return KeyedUnarchiver(std::move(root), rootFields, std::string());
}

// Null for an absent key, which untag accepts; the decoders rely on that.
const Json* KeyedUnarchiver::tagged(std::string_view key) const {
  auto found = fields_->find(std::string(key));
  return found == fields_->end() ? nullptr : &*found;
}

bool KeyedUnarchiver::contains(std::string_view key) const { return tagged(key) != nullptr; }

std::optional<std::string> KeyedUnarchiver::decodeText(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts || parts->first != "s" || !parts->second->is_string()) return std::nullopt;
  return parts->second->get<std::string>();
}

// Converts between the number tags. Absent, malformed and out-of-range values all give 0, so a
// caller that must tell a stored 0 from a missing key asks contains().
int64_t KeyedUnarchiver::decodeInt64(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts) return 0;
  auto [name, content] = *parts;
  if (name == "i") return parseNumber<int64_t>(*content).value_or(0);
  if (name == "u") {
    auto number = parseNumber<uint64_t>(*content);
    // A "u" value above the int64_t maximum gives 0 instead of wrapping to a negative number.
    if (!number || *number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return 0;
    return static_cast<int64_t>(*number);
  }
  if (name == "d") {
    auto number = readDouble(*content);
    // Out-of-range and NaN doubles have no integer value.
    if (!number || !(*number > -9.2e18 && *number < 9.2e18)) return 0;
    // The cast drops the fraction: 3.9 gives 3 and -3.9 gives -3. The bounds above lie just inside
    // the int64_t range of about 9.22e18, since casting a double outside it is undefined.
    return static_cast<int64_t>(*number);
  }
  if (name == "b" && content->is_boolean()) return content->get<bool>() ? 1 : 0;
  return 0;
}

double KeyedUnarchiver::decodeDouble(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts) return 0;
  auto [name, content] = *parts;
  if (name == "d") return readDouble(*content).value_or(0);
  // Integers beyond 2^53 may be rounded, as a double can not hold them all.
  if (name == "i") return static_cast<double>(parseNumber<int64_t>(*content).value_or(0));
  if (name == "u") return static_cast<double>(parseNumber<uint64_t>(*content).value_or(0));
  if (name == "b" && content->is_boolean()) return content->get<bool>() ? 1 : 0;
  return 0;
}

bool KeyedUnarchiver::decodeBool(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts) return false;
  if (parts->first == "b") return parts->second->is_boolean() && parts->second->get<bool>();
  // Other tags go through decodeDouble, so any number but 0 is true: 0.5 gives true, while text
  // gives 0 and thus false.
  return decodeDouble(key) != 0;
}

std::optional<std::string> KeyedUnarchiver::decodeData(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts || parts->first != "x" || !parts->second->is_string()) return std::nullopt;
  return store_detail::decodeBase64(parts->second->get_ref<const std::string&>());
}

std::optional<Json> KeyedUnarchiver::decodeList(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts || parts->first != "l") return std::nullopt;
  // A list that holds archived objects gives nothing here, because untagTree has no branch for
  // them; such lists are read with objectListCoders.
  return untagTree(tagged(key));
}

std::optional<Json> KeyedUnarchiver::decodeMap(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts || parts->first != "m") return std::nullopt;
  return untagTree(tagged(key));
}

Value KeyedUnarchiver::decodeValue(std::string_view key) const {
  const Json* value = tagged(key);
  if (!value) return Value();
  auto plain = untagTree(value);
  // Bytes at the top level count as nothing here; they are read with decodeData.
  if (!plain || plain->is_binary()) return Value();
  if (plain->is_null()) return Value::null();
  return Value(*plain);
}

namespace {

// Finds the fields and class name of an "o" value. Fields are required, but a missing or non-text
// class gives an empty name, so the caller decides what to do with an unnamed object.
std::optional<std::pair<const Json*, std::string>> objectBody(const Json* tagged) {
  auto parts = untag(tagged);
  if (!parts || parts->first != "o" || !parts->second->is_object()) return std::nullopt;
  const Json& body = *parts->second;
  auto fields = body.find("fields");
  if (fields == body.end() || !fields->is_object()) return std::nullopt;
  std::string className;
  if (auto name = body.find("class"); name != body.end() && name->is_string()) className = name->get<std::string>();
  return std::make_pair(&*fields, std::move(className));
}

}  // namespace

std::optional<KeyedUnarchiver> KeyedUnarchiver::objectCoder(std::string_view key) const {
  auto body = objectBody(tagged(key));
  if (!body) return std::nullopt;
  // The child takes its own share of the root, so it can outlive the coder it came from.
  return KeyedUnarchiver(root_, body->first, std::move(body->second));
}

std::optional<std::vector<KeyedUnarchiver>> KeyedUnarchiver::objectListCoders(std::string_view key) const {
  auto parts = untag(tagged(key));
  if (!parts || parts->first != "l" || !parts->second->is_array()) return std::nullopt;
  std::vector<KeyedUnarchiver> coders;
  for (const auto& element : *parts->second) {
    auto body = objectBody(&element);
    // Elements that are not objects are passed over, so an index in the result need not match the
    // position in the archive.
    if (!body) continue;
    coders.push_back(KeyedUnarchiver(root_, body->first, std::move(body->second)));
  }
  return coders;
}

}  // namespace platform
