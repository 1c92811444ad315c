#pragma once
// Standard Base64 for the store's own file formats (settings data values,
// archive data). Internal to this folder.
#include <optional>
#include <string>
#include <string_view>

namespace platform::store_detail {

std::string encodeBase64(std::string_view bytes);
// Nothing for text that is not the canonical Base64 of some bytes (outside
// the standard alphabet, blanks, bad padding, non-zero unused bits).
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace platform::store_detail
