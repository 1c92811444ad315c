// The text cipher (MyEncrypt: DES-CBC + PKCS#7 + Base64 + UTF-8 check) beside
// nettle's DES-CBC alone on the same bytes, for a 2 KB and a 1 MB text. After
// the run it prints how much the text cipher adds (target: within 1.25x of
// raw DES at 1 MB).
#include "bench/ratio_runs.h"
#include "core/net/my_encrypt.h"
#include "platform/store/config.h"

#include <benchmark/benchmark.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Valid UTF-8 of exactly `size` bytes: ASCII with Chinese characters mixed in.
std::string sampleText(size_t size) {
  // A repeated piece is 59 bytes, not 51, because each of the four Chinese characters takes three
  // bytes in UTF-8.
  static const std::string kPiece = R"({"memberId":"7","areaName":"阳光小区","goods":[1,2,3]},)";
  std::string text;
  while (text.size() + kPiece.size() <= size) text += kPiece;
  // Only whole pieces are appended above, so a multi-byte character is never cut; the rest is
  // filled with one-byte letters. For 2048 bytes, 34 pieces give 2006 and 42 letters follow.
  text.append(size - text.size(), 'x');
  return text;
}

// The raw DES code reads eight bytes from this key and from the IV below, without a length check,
// so both must hold at least that many.
const std::string& key() { return platform::Config::current().requestKey; }
const std::string& iv() { return platform::Config::current().requestIv; }

void BM_TextCipherEncipher(benchmark::State& state) {
  const std::string text = sampleText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nuvrel::MyEncrypt::encryptUseDES(text, key()));
  // Counts the plain text, not the padded or Base64 size, so the throughput figures of all four
  // benchmarks share one base.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_TextCipherDecipher(benchmark::State& state) {
  // Enciphered once before the loop, so only deciphering is timed.
  const std::string cipher = *nuvrel::MyEncrypt::encryptUseDES(sampleText(static_cast<size_t>(state.range(0))), key());
  for (auto _ : state) benchmark::DoNotOptimize(nuvrel::MyEncrypt::decryptUseDES(cipher, key()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Raw DES-CBC over the padded bytes, output buffer prepared outside the loop.
void BM_NettleDesCbcEncrypt(benchmark::State& state) {
  std::string plain = sampleText(static_cast<size_t>(state.range(0)));
  // PKCS#7 pads even a text that already ends on a block: 2048 bytes get a full block of 8, making
  // 2056.
  const size_t pad = 8 - plain.size() % 8;
  plain.append(pad, static_cast<char>(pad));
  std::string out(plain.size(), '\0');
  des_ctx ctx;
  des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key().data()));
  for (auto _ : state) {
    uint8_t chain[8];
    // cbc_encrypt leaves the last cipher block in the chain buffer, so the IV is copied in afresh
    // for each pass; otherwise every pass would start from the previous one's end.
    std::memcpy(chain, iv().data(), 8);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), 8, chain, plain.size(),
                reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(plain.data()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_NettleDesCbcDecrypt(benchmark::State& state) {
  std::string plain = sampleText(static_cast<size_t>(state.range(0)));
  const size_t pad = 8 - plain.size() % 8;
  plain.append(pad, static_cast<char>(pad));
  std::string cipher(plain.size(), '\0');
  std::string out(plain.size(), '\0');
  des_ctx ctx;
  des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key().data()));
  uint8_t chain[8];
  std::memcpy(chain, iv().data(), 8);
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), 8, chain, plain.size(),
              reinterpret_cast<uint8_t*>(cipher.data()), reinterpret_cast<const uint8_t*>(plain.data()));
  for (auto _ : state) {
    // The buffer still holds the last block of the encryption above or of the previous pass.
    // Without this reload the first plain block would come out wrong.
    std::memcpy(chain, iv().data(), 8);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), 8, chain, cipher.size(),
                reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(cipher.data()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

constexpr int64_t kSmall = 2 * 1024;
constexpr int64_t kLarge = 1024 * 1024;

BENCHMARK(BM_TextCipherEncipher)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_NettleDesCbcEncrypt)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_TextCipherDecipher)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_NettleDesCbcDecrypt)->Arg(kSmall)->Arg(kLarge);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  if (!bench::runInterleaved(argc, argv, reporter)) return 1;

  auto& t = reporter.times;
  std::printf("\ntext cipher / raw DES-CBC (target at 1 MB: within 1.25x)\n");
  for (int64_t size : {kSmall, kLarge}) {
    // Must match the names the reporter builds, function name plus "/" plus argument, such as
    // "BM_TextCipherEncipher/2048". A renamed benchmark needs the same change here, or its size is
    // skipped silently.
    const std::string arg = "/" + std::to_string(size);
    const std::string names[4] = {"BM_TextCipherEncipher" + arg, "BM_NettleDesCbcEncrypt" + arg,
                                  "BM_TextCipherDecipher" + arg, "BM_NettleDesCbcDecrypt" + arg};
    bool complete = true;
    // The count comes first because indexing a map inserts a missing name; the test for more than
    // zero keeps the divisions below defined.
    for (const auto& name : names) complete = complete && t.count(name) && t[name] > 0;
    if (!complete) continue;  // filtered out
    const double encipher = t[names[0]] / t[names[1]];
    const double decipher = t[names[2]] / t[names[3]];
    // A ratio of the summed times, so the slower direction weighs more than in a mean of the two
    // ratios. With 12 against 10 and 9 against 6, it is 21 / 16 = 1.3125, while the mean would be
    // 1.35.
    const double both = (t[names[0]] + t[names[2]]) / (t[names[1]] + t[names[3]]);
    // Only the large size gets a verdict, judged on the combined ratio. Missing the target changes
    // the printed text, not the exit status.
    std::printf("%8lld bytes: encipher %.3fx  decipher %.3fx  both %.3fx%s\n", static_cast<long long>(size), encipher,
                decipher, both, size == kLarge ? (both <= 1.25 ? "  (within target)" : "  (OVER target)") : "");
  }
  return 0;
}
