#pragma once
// The client's text cipher and its helpers: single DES over the request key
// and IV for envelopes, replies and push payloads; the shop cipher with
// hexadecimal text for the shopping area's sign-on. Stateless; a failure is
// nothing, never an error object. Byte strings are carried in std::string.
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

class MyEncrypt {
 public:
  // DES-CBC/PKCS#7 under the first 8 bytes of `key` and the request IV, as
  // Base64 text. Nothing only when the key is shorter than 8 bytes.
  static std::optional<std::string> encryptUseDES(std::string_view plainText, std::string_view key);
  // Inverse of encryptUseDES; nothing for bad Base64, bad length or padding,
  // or a plain text that is not UTF-8.
  static std::optional<std::string> decryptUseDES(std::string_view base64Text, std::string_view key);
  // Same as decryptUseDES on the bytes of a Base64 text (a reply body), giving
  // the plain bytes without reading them as text.
  static std::optional<std::string> decrypt(std::string_view base64Bytes, std::string_view key);

  // DES-CBC/PKCS#7 under the first 8 bytes of `key` and the shop IV, as
  // lowercase hexadecimal text.
  static std::optional<std::string> encryptShopUseDES(std::string_view plainText, std::string_view key);
  static std::optional<std::string> decryptShopUseDES(std::string_view hexText, std::string_view key);

  // The MD5 digest of the bytes as lowercase hexadecimal (the shop login's
  // password digest).
  static std::string md5Hex(std::string_view bytes);

  // Lowercase hexadecimal, two digits a byte.
  static std::string hexStringFromString(std::string_view bytes);
  // Hexadecimal text to bytes: blanks are dropped, both cases are read; odd
  // length or any other character gives nothing.
  static std::optional<std::string> stringToByte(std::string_view hexText);

  // DES-ECB/PKCS#7 under the first 8 bytes of `key`, as uppercase hexadecimal.
  static std::optional<std::string> DESEncrypt(std::string_view plainText, std::string_view key);
  static std::string parseByte2HexString(std::string_view bytes);
  static std::string parseByteArray2HexString(std::string_view bytes);
  // The UTF-8 bytes of a text (our texts are already UTF-8).
  static std::string toByte(std::string_view text);
};

}  // namespace nuvrel
