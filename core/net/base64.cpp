/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters. Both
 * decoders look characters up in one table built at compile time and share flush() for short
 * groups. The strict one sizes its output beforehand and writes in place, while the forgiving one
 * collects characters as they come and appends.
 */
#include "core/net/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace nuvrel::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xff;

constexpr std::array<uint8_t, 256> makeTable() {
  std::array<uint8_t, 256> table{};
  // Zero is the value of 'A', so every entry must first be marked invalid, or unknown characters
  // would decode as 'A'.
  for (auto& entry : table) entry = kInvalid;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<uint8_t, 256> kTable = makeTable();

// The cast keeps characters above 127 from becoming negative indexes where char is signed.
uint8_t sextet(char c) { return kTable[static_cast<uint8_t>(c)]; }

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Appends the bytes of 2 to 4 sextets.
void flush(const uint8_t* s, size_t count, std::string& out) {
  // For "TWFu" the sextets are 19, 22, 5 and 46; the first byte is 19 * 4 + 1 = 77, which is 'M'.
  out.push_back(static_cast<char>((s[0] << 2) | (s[1] >> 4)));
  if (count > 2) out.push_back(static_cast<char>(((s[1] & 0x0f) << 4) | (s[2] >> 2)));
  if (count > 3) out.push_back(static_cast<char>(((s[2] & 0x03) << 6) | s[3]));
}

}  // namespace

std::string encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.resize((bytes.size() + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    *o++ = kAlphabet[(n >> 18) & 63];
    *o++ = kAlphabet[(n >> 12) & 63];
    *o++ = kAlphabet[(n >> 6) & 63];
    *o++ = kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  // One or two bytes are left over and get padded. The single byte 'M' splits into the sextets 19
  // and 16 and becomes "TQ==".
  if (rest > 0) {
    uint32_t n = uint32_t{in[i]} << 16;
    if (rest == 2) n |= uint32_t{in[i + 1]} << 8;
    *o++ = kAlphabet[(n >> 18) & 63];
    *o++ = kAlphabet[(n >> 12) & 63];
    *o++ = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    *o++ = '=';
  }
  return out;
}

std::optional<std::string> decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  size_t padding = 0;
  // The text has at least 4 characters here, so looking at the second to last one stays in range.
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const size_t whole = (text.size() - 4) / 4;  // quads before the last one
  // "TQ==" has no whole quads and a padding of 2, which leaves 0 + 3 - 2 = 1 byte.
  std::string out(whole * 3 + 3 - padding, '\0');
  auto* o = reinterpret_cast<uint8_t*>(out.data());
  const char* in = text.data();
  for (size_t q = 0; q < whole; ++q, in += 4, o += 3) {
    const uint32_t a = sextet(in[0]), b = sextet(in[1]), c = sextet(in[2]), d = sextet(in[3]);
    if ((a | b | c | d) & 0xc0) return std::nullopt;  // kInvalid has the high bits set
    const uint32_t n = (a << 18) | (b << 12) | (c << 6) | d;
    o[0] = static_cast<uint8_t>(n >> 16);
    o[1] = static_cast<uint8_t>(n >> 8);
    o[2] = static_cast<uint8_t>(n);
  }
  // The last quad, with its padding.
  uint8_t s[4];
  const size_t count = 4 - padding;
  // A "=" among these characters is not in the table and is refused, as in "T===", where the
  // padding counts as 2.
  for (size_t i = 0; i < count; ++i) {
    s[i] = sextet(in[i]);
    if (s[i] == kInvalid) return std::nullopt;
  }
  // Canonical form only: the bits a short group does not use must be zero,
  // or two texts would decode to the same bytes.
  if ((count == 2 && (s[1] & 0x0f) != 0) || (count == 3 && (s[2] & 0x03) != 0)) return std::nullopt;
  std::string last;
  flush(s, count, last);
  std::memcpy(o, last.data(), last.size());
  return out;
}

std::optional<std::string> decodeSkippingBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  uint8_t s[4];
  size_t count = 0;
  for (char c : text) {
    // Padding carries no data here, so "TQ" and "TQ==" both decode to 'M'.
    if (c == '=' || isWhite(c)) continue;
    const uint8_t v = sextet(c);
    if (v == kInvalid) return std::nullopt;
    s[count++] = v;
    if (count == 4) {
      flush(s, 4, out);
      count = 0;
    }
  }
  // One sextet holds 6 bits, too few for a byte.
  if (count == 1) return std::nullopt;
  // Unused low bits are dropped unchecked, unlike in decode(): "TR" gives 'M' just as "TQ" does.
  if (count > 1) flush(s, count, out);
  return out;
}

}  // namespace nuvrel::base64
