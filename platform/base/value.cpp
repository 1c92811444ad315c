/*
 * Holds a server value as a state plus a JSON node and converts it on demand to text, integer,
 * double or bool. The state is tested before the node, because nothing and the null marker both
 * hold JSON null and differ only in state. Set values are then switched on their JSON type, with
 * texts passed to the lenient leading-number readers.
 */
#include "platform/base/value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

Value Value::null() {
  Value v;
  v.state_ = State::Null;
  return v;
}

// The state follows the node, so a Set value made from a tree never holds JSON null.
Value::Value(const Json& json) : state_(json.is_null() ? State::Null : State::Set), json_(json) {}
Value::Value(std::string text) : state_(State::Set), json_(std::move(text)) {}
// A null pointer becomes the empty text, which still counts as a set value.
Value::Value(const char* text) : state_(State::Set), json_(std::string(text ? text : "")) {}
Value::Value(int value) : state_(State::Set), json_(static_cast<int64_t>(value)) {}
Value::Value(int64_t value) : state_(State::Set), json_(value) {}
Value::Value(double value) : state_(State::Set), json_(value) {}
Value::Value(bool value) : state_(State::Set), json_(value) {}

Value Value::member(const Json& object, std::string_view key) {
  if (!object.is_object()) return Value();
  auto it = object.find(key);
  if (it == object.end()) return Value();
  // A key that is present with JSON null comes out as the null marker, not as nothing.
  return Value(*it);
}

std::string formatDouble(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Taken early so that negative zero also reads "0" and not "-0".
  if (value == 0) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // to_chars may choose exponent form for large or tiny values; keep plain
  // decimal for the ranges money and coordinates live in.
  if (text.find('e') != std::string::npos && std::fabs(value) >= 1e-5 && std::fabs(value) < 1e16) {
    // The shortest form of 100000 is "1e+05"; fixed notation turns it back into "100000". Within
    // these bounds the digits fit the buffer easily, and outside them the exponent stays.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.assign(buffer, result.ptr);
  }
  return text;
}

std::string Value::text() const {
  if (state_ != State::Set) return "";
  switch (json_.type()) {
    case Json::value_t::string: return json_.get_ref<const std::string&>();
    case Json::value_t::boolean: return json_.get<bool>() ? "1" : "0";
    case Json::value_t::number_integer: return std::to_string(json_.get<int64_t>());
    // Kept apart from the signed case so that values above the int64_t maximum print in full.
    case Json::value_t::number_unsigned: return std::to_string(json_.get<uint64_t>());
    case Json::value_t::number_float: return formatDouble(json_.get<double>());
    case Json::value_t::null: return "";
    default: return toCompactJson(json_);
  }
}

int64_t leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // The sign is consumed even when no digit follows, in which case the result is 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t result = 0;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    // Tests before multiplying, since signed overflow is undefined. With 922337203685477580 so
    // far, a next digit 7 still fits and gives the maximum, while 8 saturates to the maximum, or
    // to the minimum after a minus sign.
    if (result > (kMax - digit) / 10) return negative ? std::numeric_limits<int64_t>::min() : kMax;
    result = result * 10 + digit;
  }
  return negative ? -result : result;
}

double leadingDouble(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // strtod needs a terminated string, which a string_view does not promise.
  std::string rest(text.substr(i));
  const char* begin = rest.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  // No number at the start reads as 0, just like a text that says "0".
  if (end == begin) return 0;
  // strtod accepts "inf", "nan" and hex; the platform reads only decimals.
  char first = begin[0] == '+' || begin[0] == '-' ? begin[1] : begin[0];
  if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.')) return 0;
  return value;
}

int64_t Value::intValue() const {
  if (state_ != State::Set) return 0;
  switch (json_.type()) {
    case Json::value_t::boolean: return json_.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer: return json_.get<int64_t>();
    case Json::value_t::number_unsigned: return static_cast<int64_t>(json_.get<uint64_t>());
    case Json::value_t::number_float: {
      double d = json_.get<double>();
      // The bound lies just under 2^63, because casting a double outside the int64_t range is
      // undefined. Such numbers read as 0, whereas too large texts saturate.
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
      // The cast drops the fraction towards zero: 9.9 gives 9 and -2.5 gives -2.
      return static_cast<int64_t>(d);
    }
    case Json::value_t::string: return leadingInteger(json_.get_ref<const std::string&>());
    default: return 0;
  }
}

double Value::doubleValue() const {
  if (state_ != State::Set) return 0;
  switch (json_.type()) {
    case Json::value_t::boolean: return json_.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return json_.get<double>();
    case Json::value_t::string: return leadingDouble(json_.get_ref<const std::string&>());
    default: return 0;
  }
}

bool Value::operator==(const Value& other) const {
  // Without a set value the state alone decides, so two nothings are equal but nothing and null
  // are not.
  return state_ == other.state_ && (state_ != State::Set || json_ == other.json_);
}

}  // namespace platform
