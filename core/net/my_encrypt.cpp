/*
 * Builds each text form of the DES cipher as a short chain: the block cipher, then Base64 or
 * hexadecimal, with a UTF-8 check where the deciphered result is to be read as text. Each function
 * gives up with nothing at the first step that fails. The IVs are read from the current
 * configuration at each call, so a text deciphers correctly only under the IV it was enciphered
 * with.
 */
#include "core/net/my_encrypt.h"

#include "core/net/base64.h"
#include "core/net/des_cipher.h"
#include "platform/base/utf.h"
#include "platform/store/config.h"

#include <openssl/evp.h>

#include <utility>

namespace nuvrel {
namespace {

std::string hex(std::string_view bytes, const char* digits) {
  std::string out;
  out.resize(bytes.size() * 2);
  size_t o = 0;
  // Unsigned, so that a byte such as 0x9b gives the indexes 9 and 11; as a negative char its
  // shifted value would index before the table.
  for (unsigned char b : bytes) {
    out[o++] = digits[b >> 4];
    out[o++] = digits[b & 0x0f];
  }
  return out;
}

constexpr const char* kLowerDigits = "0123456789abcdef";
constexpr const char* kUpperDigits = "0123456789ABCDEF";

// Nothing passes through unchanged; plain bytes that are not UTF-8, such as FF FE FD, become
// nothing even though their padding was good.
std::optional<std::string> utf8Only(std::optional<std::string> plain) {
  if (plain && !platform::utf::isValidUtf8(*plain)) return std::nullopt;
  return plain;
}

}  // namespace

std::optional<std::string> MyEncrypt::encryptUseDES(std::string_view plainText, std::string_view key) {
  auto cipher = des::encrypt(plainText, key, platform::Config::current().requestIv, des::Mode::Cbc);
  if (!cipher) return std::nullopt;
  return base64::encode(*cipher);
}

std::optional<std::string> MyEncrypt::decrypt(std::string_view base64Bytes, std::string_view key) {
  auto cipher = base64::decode(base64Bytes);
  if (!cipher) return std::nullopt;
  return des::decrypt(std::move(*cipher), key, platform::Config::current().requestIv, des::Mode::Cbc);
}

std::optional<std::string> MyEncrypt::decryptUseDES(std::string_view base64Text, std::string_view key) {
  return utf8Only(decrypt(base64Text, key));
}

std::optional<std::string> MyEncrypt::encryptShopUseDES(std::string_view plainText, std::string_view key) {
  auto cipher = des::encrypt(plainText, key, platform::Config::current().shopIv, des::Mode::Cbc);
  if (!cipher) return std::nullopt;
  return hexStringFromString(*cipher);
}

std::optional<std::string> MyEncrypt::decryptShopUseDES(std::string_view hexText, std::string_view key) {
  auto cipher = stringToByte(hexText);
  if (!cipher) return std::nullopt;
  return utf8Only(des::decrypt(std::move(*cipher), key, platform::Config::current().shopIv, des::Mode::Cbc));
}

std::string MyEncrypt::hexStringFromString(std::string_view bytes) { return hex(bytes, kLowerDigits); }

// Works in two passes: characters to values 0 to 15, then pairs to bytes. Blanks go before the
// parity check, so "0a 0" fails with three digits. Empty text gives empty bytes, not nothing.
std::optional<std::string> MyEncrypt::stringToByte(std::string_view hexText) {
  std::string digits;
  digits.reserve(hexText.size());
  for (char c : hexText) {
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') digits.push_back(static_cast<char>(c - '0'));
    else if (c >= 'A' && c <= 'F') digits.push_back(static_cast<char>(c - 'A' + 10));
    else if (c >= 'a' && c <= 'f') digits.push_back(static_cast<char>(c - 'a' + 10));
    else return std::nullopt;
  }
  if (digits.size() % 2 != 0) return std::nullopt;
  std::string out(digits.size() / 2, '\0');
  // The first digit of a pair is the high half: "9b" gives (9 << 4) | 11 = 155.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>((digits[2 * i] << 4) | digits[2 * i + 1]);
  return out;
}

std::optional<std::string> MyEncrypt::DESEncrypt(std::string_view plainText, std::string_view key) {
  // ECB does not chain blocks, so the IV is left empty. "hello" is padded to one 8-byte block and
  // comes out as 16 digits.
  auto cipher = des::encrypt(plainText, key, {}, des::Mode::Ecb);
  if (!cipher) return std::nullopt;
  return parseByte2HexString(*cipher);
}

std::string MyEncrypt::parseByte2HexString(std::string_view bytes) { return hex(bytes, kUpperDigits); }

std::string MyEncrypt::parseByteArray2HexString(std::string_view bytes) { return hex(bytes, kLowerDigits); }

std::string MyEncrypt::toByte(std::string_view text) { return std::string(text); }

std::string MyEncrypt::md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success. A failure gives an empty string, which cannot be confused
  // with a digest's 32 digits.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  return hexStringFromString(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace nuvrel
