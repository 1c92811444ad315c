/*
 * Chains the DES cipher with Base64 for C strings, reading the key and IV from the current
 * configuration on each call, so the shared instance holds no state of its own. Decrypting runs
 * the steps in reverse and ends with a text check.
 */
#include "core/net/des_encrypt.h"

#include "core/net/base64.h"
#include "core/net/des_cipher.h"
#include "platform/base/utf.h"
#include "platform/store/config.h"

#include <utility>

namespace nuvrel {

DesEncrypt& DesEncrypt::shared() {
  static DesEncrypt instance;
  return instance;
}

std::optional<std::string> DesEncrypt::encrypt(const char* text) const {
  if (!text) return std::nullopt;
  const auto& config = platform::Config::current();
  auto cipher = des::encrypt(text, config.helperKey, config.shopIv, des::Mode::Cbc);
  if (!cipher) return std::nullopt;
  return base64::encode(*cipher);
}

std::optional<std::string> DesEncrypt::decrypt(const char* base64Text) const {
  if (!base64Text) return std::nullopt;
  auto cipher = base64::decode(base64Text);
  if (!cipher) return std::nullopt;
  const auto& config = platform::Config::current();
  auto plain = des::decrypt(std::move(*cipher), config.helperKey, config.shopIv, des::Mode::Cbc);
  // Bytes deciphered under a wrong key can still end in valid padding by chance; the UTF-8 check
  // rejects many of those.
  if (!plain || !platform::utf::isValidUtf8(*plain)) return std::nullopt;
  return plain;
}

}  // namespace nuvrel
