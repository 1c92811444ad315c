#include "core/net/base64.h"

#include <array>
#include <cstdint>

namespace nuvrel::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xff;

constexpr std::array<uint8_t, 256> makeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<uint8_t, 256> kTable = makeTable();

uint8_t sextet(char c) { return kTable[static_cast<uint8_t>(c)]; }

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Appends the bytes of 2 to 4 sextets.
void flush(const uint8_t* s, size_t count, std::string& out) {
  out.push_back(static_cast<char>((s[0] << 2) | (s[1] >> 4)));
  if (count > 2) out.push_back(static_cast<char>(((s[1] & 0x0f) << 4) | (s[2] >> 2)));
  if (count > 3) out.push_back(static_cast<char>(((s[2] & 0x03) << 6) | s[3]));
}

}  // namespace

std::string encode(std::string_view bytes) {
  std::string out;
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
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const size_t data = text.size() - padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint8_t s[4];
  size_t count = 0;
  for (size_t i = 0; i < data; ++i) {
    const uint8_t v = sextet(text[i]);
    if (v == kInvalid) return std::nullopt;
    s[count++] = v;
    if (count == 4) {
      flush(s, 4, out);
      count = 0;
    }
  }
  if (count == 1) return std::nullopt;  // unreachable with whole quads, kept as a guard
  if (count > 1) flush(s, count, out);
  return out;
}

std::optional<std::string> decodeSkippingBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  uint8_t s[4];
  size_t count = 0;
  for (char c : text) {
    if (c == '=' || isWhite(c)) continue;
    const uint8_t v = sextet(c);
    if (v == kInvalid) return std::nullopt;
    s[count++] = v;
    if (count == 4) {
      flush(s, 4, out);
      count = 0;
    }
  }
  if (count == 1) return std::nullopt;
  if (count > 1) flush(s, count, out);
  return out;
}

}  // namespace nuvrel::base64
