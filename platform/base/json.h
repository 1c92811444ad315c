#pragma once
// The reply tree: JSON whose object members keep their insertion order, so that
// identical requests write byte-identical texts.
#include "platform/base/json_fwd.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Parses a JSON text into a modifiable tree; nothing for malformed text or
// text nested deeper than kMaxJsonNesting.
std::optional<Json> parseJson(std::string_view text);

// Compact writer: no blanks, members in insertion order, UTF-8 left unescaped.
std::string toCompactJson(const Json& value);

// Indented writer (two blanks), for people reading a tree.
std::string toIndentedJson(const Json& value);

}  // namespace platform
