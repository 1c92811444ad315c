// The whole road of one reply on the main thread — Base64, DES, JSON parse,
// the reply-cache write and the mapping by name of ten prize models — beside
// what it is built on: nettle's DES-CBC plus the JSON parse alone on the same
// bytes. Runs a 2 KB and a 1 MB reply and prints the ratio (target at 1 MB:
// within 1.3x).
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "core/store/db_manage.h"
#include "lucky/service/prize_models.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"

#include <benchmark/benchmark.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using platform::Json;

// A prize-list reply of about `size` bytes of JSON.
std::string replyText(size_t size) {
  Json data = Json::array();
  std::string text;
  for (int i = 0;; ++i) {
    data.push_back({{"prizeId", std::to_string(1000 + i)},
                    {"status", std::to_string(1 + i % 9)},
                    {"prizeName", "有机牛奶一箱"},
                    {"prizeIconUrl", "/upload/prize/" + std::to_string(i) + ".png"},
                    {"ownTime", "2026-12-01 10:20"},
                    {"endTime", "2026-12-31 23:59"},
                    {"address", "上海市浦东新区锦绣路1号3号楼快递柜"},
                    {"ownName", "林小姐"},
                    {"openPwd", "385912"},
                    {"share", {{"shareTitle", "我在小区抽中了有机牛奶"}, {"shareUrl", "/share/prize/1001"}}}});
    text = platform::toCompactJson(Json{{"status", "1"}, {"errorMsg", ""}, {"data", data}});
    if (text.size() >= size) return text;
  }
}

struct Fixture {
  explicit Fixture(size_t size) {
    plain = replyText(size);
    body = nuvrel::encipherText(plain).value();
    // The raw cipher bytes for the baseline.
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    cipher.resize(BASE64_DECODE_LENGTH(body.size()));
    size_t length = cipher.size();
    base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(cipher.data()), body.size(), body.data());
    cipher.resize(length);
  }
  std::string plain, body, cipher;
};

const Fixture& fixture(int64_t size) {
  static std::map<int64_t, Fixture> fixtures;
  auto it = fixtures.find(size);
  if (it == fixtures.end()) it = fixtures.emplace(size, Fixture(static_cast<size_t>(size))).first;
  return it->second;
}

void BM_ReplyRoad(benchmark::State& state) {
  platform::TempHome home;
  const Fixture& f = fixture(state.range(0));
  const std::string key = nuvrel::DataService::cacheKeyDigest("http://127.0.0.1/manage/my?apiVersion=5?jsonData=x");
  for (auto _ : state) {
    std::optional<Json> reply = nuvrel::decipherJson(f.body);
    if (reply) nuvrel::DBManage::insertNewUrlAndJsonByUser(platform::Value("7"), key, f.body);
    nuvrel::ResponseStatus status = nuvrel::responseStatusFromReply(reply);
    std::vector<std::shared_ptr<nuvrel::Prize>> prizes;
    const Json& data = (*reply)["data"];
    for (size_t i = 0; i < 10 && i < data.size(); ++i) prizes.push_back(nuvrel::modelFromData<nuvrel::Prize>(data[i]));
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(prizes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.body.size()));
}

// The decipher and parse of the road alone, to show what the cache write
// and the mapping add.
void BM_DecipherJsonOnly(benchmark::State& state) {
  const Fixture& f = fixture(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nuvrel::decipherJson(f.body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.body.size()));
}

void BM_NettleDesAndJsonParse(benchmark::State& state) {
  const Fixture& f = fixture(state.range(0));
  const std::string& key = platform::Config::current().requestKey;
  const std::string& iv = platform::Config::current().requestIv;
  des_ctx ctx;
  des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
  std::string out(f.cipher.size(), '\0');
  for (auto _ : state) {
    uint8_t chain[8];
    std::memcpy(chain, iv.data(), 8);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), 8, chain, f.cipher.size(),
                reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(f.cipher.data()));
    size_t pad = static_cast<uint8_t>(out.back());
    Json tree = Json::parse(out.begin(), out.end() - static_cast<std::ptrdiff_t>(pad));
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.body.size()));
}

constexpr int64_t kSmall = 2 * 1024;
constexpr int64_t kLarge = 1024 * 1024;

BENCHMARK(BM_ReplyRoad)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecipherJsonOnly)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NettleDesAndJsonParse)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& t = reporter.times;
  std::printf("\nreply road / (nettle DES-CBC + JSON parse) (target at 1 MB: within 1.3x)\n");
  for (int64_t size : {kSmall, kLarge}) {
    const std::string arg = "/" + std::to_string(size);
    const std::string road = "BM_ReplyRoad" + arg, base = "BM_NettleDesAndJsonParse" + arg;
    if (!t.count(road) || !t.count(base) || t[base] <= 0) continue;
    const double ratio = t[road] / t[base];
    std::printf("%8lld bytes: %.3fx%s\n", static_cast<long long>(size), ratio,
                size == kLarge ? (ratio <= 1.3 ? "  (within target)" : "  (OVER target)") : "");
  }
  return 0;
}
