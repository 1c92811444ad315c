/*
 * Builds the request text by hand and turns enciphered bodies back into JSON. A recursive writer
 * walks the parameter value and appends to one output string, so nested values need no temporary
 * results joined afterwards. The cipher steps read the request key from the current configuration
 * at each call, so both ends of a round trip need the same configuration in force.
 */
#include "core/net/envelope.h"

#include "core/net/my_encrypt.h"
#include "platform/base/value.h"
#include "platform/store/config.h"

namespace nuvrel {
namespace {

// JSON string escaping: backslash, quote and control characters only.
void appendQuoted(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out.push_back(kHex[(c >> 4) & 0x0f]);
          out.push_back(kHex[c & 0x0f]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

// `named` is false only for list elements and an unnamed top-level value.
void write(const platform::Json& value, std::string& out, std::string_view name, bool named) {
  if (named) {
    appendQuoted(name, out);
    out.push_back(':');
  }
  if (value.is_array()) {
    out.push_back('[');
    bool first = true;
    for (const auto& element : value) {
      if (!first) out.push_back(',');
      first = false;
      write(element, out, {}, false);
    }
    out.push_back(']');
  } else if (value.is_object()) {
    out.push_back('{');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) out.push_back(',');
      first = false;
      write(it.value(), out, it.key(), true);
    }
    out.push_back('}');
  } else if (!named && (value.is_number() || value.is_boolean())) {
    out += platform::Value(value).text();
  } else {
    // A bare text in a list would be invalid JSON and would let outside
    // text add members, so texts are always quoted.
    appendQuoted(platform::Value(value).text(), out);
  }
}

}  // namespace

namespace envelope {

void convertObject(const platform::Json& value, std::string& jsonString, std::string_view pairName) {
  // An empty pairName means no name here, whereas the recursion passes named as true for map
  // members, which is how an empty member key survives.
  write(value, jsonString, pairName, !pairName.empty());
}

}  // namespace envelope

std::string envelopeText(std::string_view functionCode, const platform::Json& params) {
  std::string text;
  text.reserve(64);
  text += "{\"functionCode\":";
  appendQuoted(functionCode, text);
  text += ",";
  // A null must be replaced before writing, because the writer would turn it into an empty quoted
  // text instead of {}.
  envelope::convertObject(params.is_null() ? platform::Json::object() : params, text, "paramList");
  text += "}";
  return text;
}

std::optional<std::string> encipherText(std::string_view text) {
  return MyEncrypt::encryptUseDES(text, platform::Config::current().requestKey);
}

std::optional<platform::Json> decipherJson(std::string_view body) {
  auto plain = MyEncrypt::decrypt(body, platform::Config::current().requestKey);
  if (!plain) return std::nullopt;
  return parseReplyJson(*plain);
}

std::optional<platform::Json> parseReplyJson(std::string_view text) {
  return platform::parseJson(text);
}

}  // namespace nuvrel
