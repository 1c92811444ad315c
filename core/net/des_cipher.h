#pragma once
// Single DES with PKCS#7 padding over nettle, the one primitive under every
// cipher of the client. Byte strings are carried in std::string.
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel::des {

enum class Mode { Cbc, Ecb };

// The first 8 bytes of `key` are the DES key; `iv` (CBC only) must hold at
// least 8 bytes. A shorter key or IV gives nothing.
std::optional<std::string> encrypt(std::string_view plain, std::string_view key, std::string_view iv, Mode mode);

// Nothing when the length is not a positive multiple of 8 or the padding is
// not valid PKCS#7.
std::optional<std::string> decrypt(std::string_view cipher, std::string_view key, std::string_view iv, Mode mode);
// The same, deciphering in the buffer it is given (no second copy of a reply).
std::optional<std::string> decrypt(std::string&& cipher, std::string_view key, std::string_view iv, Mode mode);

}  // namespace nuvrel::des
