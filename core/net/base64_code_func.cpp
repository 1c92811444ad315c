/*
 * Chains the DES cipher with Base64: encryption comes before the text coding on the way out, and
 * the text coding is undone before decryption on the way back. Each function gives nothing as soon
 * as one step fails.
 */
#include "core/net/base64_code_func.h"

#include "core/net/base64.h"
#include "core/net/des_cipher.h"
#include "platform/base/utf.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"

#include <utility>

namespace nuvrel {

std::optional<std::string> Base64codeFunc::base64StringFromText(std::string_view text) {
  if (text.empty()) return std::string();
  auto cipher = des::encrypt(text, platform::Config::current().helperKey, {}, des::Mode::Ecb);
  if (!cipher) return std::nullopt;
  return base64::encode(*cipher);
}

std::optional<std::string> Base64codeFunc::textFromBase64String(std::string_view base64) {
  if (base64.empty()) return std::string();
  auto cipher = base64::decodeSkippingBlanks(base64);
  if (!cipher) return std::nullopt;
  auto plain =
      des::decrypt(std::move(*cipher), platform::DeviceProfile::current().bundleIdentifier, {}, des::Mode::Ecb);
  // Deciphering can succeed and still yield bytes that are no text, so the result is checked
  // before it is returned.
  if (!plain || !platform::utf::isValidUtf8(*plain)) return std::nullopt;
  return plain;
}

}  // namespace nuvrel
