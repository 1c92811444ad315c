/*
 * Enciphers and deciphers whole messages, adding the padding on the way in and checking and
 * stripping it on the way out. Both directions refuse a bad key or IV before touching a block,
 * then transform one string buffer in place. The view form of decrypt only makes a copy and hands
 * it to the rvalue form, which does the work. No state is kept between calls.
 */
#include "core/net/des_cipher.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdint>
#include <cstring>

namespace nuvrel::des {
namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;

const uint8_t* bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }
uint8_t* bytes(std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); }

bool setKey(des_ctx& ctx, std::string_view key) {
  if (key.size() < DES_KEY_SIZE) return false;
  // Weak keys are reported but still scheduled; the peers accept them too.
  des_set_key(&ctx, bytes(key));
  return true;
}

// nettle's block-function type takes the context untyped.
void encryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void decryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

}  // namespace

std::optional<std::string> encrypt(std::string_view plain, std::string_view key, std::string_view iv, Mode mode) {
  des_ctx ctx;
  if (!setKey(ctx, key)) return std::nullopt;
  if (mode == Mode::Cbc && iv.size() < kBlock) return std::nullopt;

  // Pad in place: one buffer of the input length plus at most one block.
  const size_t pad = kBlock - plain.size() % kBlock;
  std::string out(plain.size() + pad, static_cast<char>(pad));
  if (!plain.empty()) std::memcpy(out.data(), plain.data(), plain.size());

  if (mode == Mode::Cbc) {
    // nettle overwrites the IV it is given with the last cipher block, so it works on a local copy
    // and the caller's view stays unchanged.
    uint8_t chain[kBlock];
    std::memcpy(chain, iv.data(), kBlock);
    cbc_encrypt(&ctx, encryptBlocks, kBlock, chain, out.size(), bytes(out),
                bytes(out));
  } else {
    des_encrypt(&ctx, out.size(), bytes(out), bytes(out));
  }
  return out;
}

std::optional<std::string> decrypt(std::string_view cipher, std::string_view key, std::string_view iv, Mode mode) {
  // The temporary string selects the rvalue overload, so this is not a call to itself.
  return decrypt(std::string(cipher), key, iv, mode);
}

std::optional<std::string> decrypt(std::string&& cipher, std::string_view key, std::string_view iv, Mode mode) {
  // Refusing empty input here is also what makes out.back() valid further down.
  if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
  des_ctx ctx;
  if (!setKey(ctx, key)) return std::nullopt;
  if (mode == Mode::Cbc && iv.size() < kBlock) return std::nullopt;

  std::string out = std::move(cipher);
  if (mode == Mode::Cbc) {
    uint8_t chain[kBlock];
    std::memcpy(chain, iv.data(), kBlock);
    // nettle deciphers CBC in place (it keeps the cipher block it needs).
    cbc_decrypt(&ctx, decryptBlocks, kBlock, chain, out.size(), bytes(out), bytes(out));
  } else {
    des_decrypt(&ctx, out.size(), bytes(out), bytes(out));
  }

  const size_t pad = static_cast<uint8_t>(out.back());
  if (pad == 0 || pad > kBlock || pad > out.size()) return std::nullopt;
  const size_t length = out.size() - pad;
  // With 8 bytes ending in 03 03 03, length is 5 and bytes 5 to 7 must all equal 3; an ending of
  // 02 03 03 is refused.
  for (size_t i = length; i < out.size(); ++i) {
    if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
  }
  out.erase(length);
  return out;
}

}  // namespace nuvrel::des
