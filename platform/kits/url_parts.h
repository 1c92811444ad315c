#pragma once
// The small URL reading the kits need for return URLs: scheme, host, path,
// query, and percent-encoding of query values.
#include <optional>
#include <string>
#include <string_view>

namespace platform::kits {

struct UrlParts {
  std::string scheme;  // lower-cased
  std::string host;    // lower-cased
  std::string path;
  std::string query;   // without "?"
};

// "scheme://host/path?query#fragment" and "scheme:rest" (a "tel:" URL has an
// empty host and the number as path). Nothing without a scheme.
std::optional<UrlParts> parseUrl(std::string_view url);

// The decoded value of the first `name=` member of a query; nothing when absent.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

// Every byte but A-Z a-z 0-9 - . _ ~ as %XX.
std::string percentEncodeComponent(std::string_view text);
// %XX escapes decoded; a malformed escape stays as it is.
std::string percentDecodeComponent(std::string_view text);

}  // namespace platform::kits
