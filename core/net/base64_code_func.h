#pragma once
// A helper coder: DES-ECB/PKCS#7 carried as Base64 text. The encoder keys with
// the helper key, the decoder with the app's bundle identifier (first 8 bytes
// of each), so a text encoded here decodes only where both agree.
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

class Base64codeFunc {
 public:
  // The empty text for an empty text; nothing when the key is too short.
  static std::optional<std::string> base64StringFromText(std::string_view text);
  // The empty text for an empty text. The decoder skips white space and "=";
  // any other character outside the alphabet, a dangling single character,
  // a failed decipher or a plain text that is not UTF-8 gives nothing.
  static std::optional<std::string> textFromBase64String(std::string_view base64);
};

}  // namespace nuvrel
