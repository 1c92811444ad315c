#pragma once
// One value as the server sent it, in three states: nothing (the key was
// absent), the null marker (JSON null), or a value. All conversions of a
// server value go through here so every screen reads "9.9", "1" and "" alike.
#include "platform/base/json.h"

#include <cstdint>
#include <string>

namespace platform {

class Value {
 public:
  Value() = default;  // nothing
  static Value nothing() { return Value(); }
  static Value null();
  // From a tree node; a JSON null becomes the null marker.
  Value(const Json& json);  // NOLINT(google-explicit-constructor)
  Value(std::string text);  // NOLINT
  Value(const char* text);  // NOLINT
  Value(int value);         // NOLINT
  Value(int64_t value);     // NOLINT
  Value(double value);      // NOLINT
  Value(bool value);        // NOLINT

  // The value of `key` in an object tree: nothing when `object` is not an
  // object or the key is absent.
  static Value member(const Json& object, std::string_view key);

  bool isNothing() const { return state_ == State::Nothing; }
  bool isNull() const { return state_ == State::Null; }
  bool hasValue() const { return state_ == State::Set; }
  // Nothing, the null marker or the empty text.
  bool isEmpty() const { return text().empty(); }
  bool isString() const { return hasValue() && json_.is_string(); }
  bool isNumber() const { return hasValue() && json_.is_number(); }

  // A number as its shortest round-trip decimal text (9.9 gives "9.9", an
  // integer has no ".0"), true as "1" and false as "0", a text as itself,
  // nothing and null as "", a list or map as compact JSON.
  std::string text() const;
  // Lenient: leading blanks, an optional sign, then digits; anything else 0.
  int64_t intValue() const;
  double doubleValue() const;
  bool boolValue() const { return intValue() != 0 || text() == "true" || text() == "YES"; }

  // The tree node: JSON null for both nothing and the null marker.
  const Json& json() const { return json_; }

  bool operator==(const Value& other) const;

 private:
  enum class State { Nothing, Null, Set };
  State state_ = State::Nothing;
  Json json_;
};

// Shortest round-trip decimal text of a double ("9.9", "10", "0.1").
std::string formatDouble(double value);
// Lenient whole-number read of a text, as the platform reads "intValue".
int64_t leadingInteger(std::string_view text);
// Lenient decimal read of a text (leading blanks, sign, digits, point, exponent).
double leadingDouble(std::string_view text);

}  // namespace platform
