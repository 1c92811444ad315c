#pragma once
// A helper cipher on NUL-terminated texts: DES-CBC/PKCS#7 under the first 8
// bytes of the helper key and the shop IV, carried as Base64 text.
#include <optional>
#include <string>

namespace nuvrel {

class DesEncrypt {
 public:
  // The one instance, created on first use (thread-safe).
  static DesEncrypt& shared();

  // Nothing for a null text or a helper key shorter than 8 bytes.
  std::optional<std::string> encrypt(const char* text) const;
  // Nothing for a null text, bad Base64, bad length or padding, or a plain
  // text that is not UTF-8.
  std::optional<std::string> decrypt(const char* base64Text) const;

  DesEncrypt(const DesEncrypt&) = delete;
  DesEncrypt& operator=(const DesEncrypt&) = delete;

 private:
  DesEncrypt() = default;
};

}  // namespace nuvrel
