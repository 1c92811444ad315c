#include "platform/store/base64_codec.h"

#include <nettle/base64.h>

#include <cstdint>

namespace platform::store_detail {

std::string encodeBase64(std::string_view bytes) {
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  if (!bytes.empty()) {
    base64_encode_raw(reinterpret_cast<char*>(text.data()), bytes.size(),
                      reinterpret_cast<const uint8_t*>(bytes.data()));
  }
  return text;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  base64_decode_ctx context;
  base64_decode_init(&context);
  std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
  size_t length = bytes.size();
  if (!base64_decode_update(&context, &length, reinterpret_cast<uint8_t*>(bytes.data()), text.size(), text.data()) ||
      !base64_decode_final(&context)) {
    return std::nullopt;
  }
  bytes.resize(length);
  // Only the canonical text of the bytes (no blanks, padded, unused bits
  // zero) is accepted, so one value has one spelling in a file.
  if (encodeBase64(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace platform::store_detail
