// The whole road of one reply on the main thread — Base64, DES, JSON parse,
// the reply-cache write and the mapping by name of ten prize models — beside
// the same work done bare: a table Base64 decoder, nettle's DES-CBC, the
// JSON parse, and ten prize models filled by hand. Runs a 2 KB and a 1 MB
// reply and prints the ratios (targets: 2 KB within 1.5x, 1 MB within 1.3x).
#include "bench/ratio_runs.h"
#include "core/model/response_status.h"
#include "core/net/base64.h"
#include "core/net/data_service.h"
#include "core/net/envelope.h"
#include "core/store/db_manage.h"
#include "lucky/service/prize_models.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"

#include <benchmark/benchmark.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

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
  }
  std::string plain, body;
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

// A prize filled the way a hand-written client would: each reply key the
// model has, looked up by name and copied into its member.
void copyText(const Json& object, const char* key, std::string& member) {
  auto it = object.find(key);
  if (it != object.end() && it->is_string()) member = it->get_ref<const std::string&>();
}

std::shared_ptr<nuvrel::Prize> prizeFilledByHand(const Json& element) {
  using nuvrel::Prize;
  static constexpr std::pair<const char*, std::string Prize::*> kTexts[] = {
      {"prizeId", &Prize::prizeId},         {"status", &Prize::status},   {"prizeName", &Prize::prizeName},
      {"prizeIconUrl", &Prize::prizeIconUrl}, {"ownTime", &Prize::ownTime}, {"endTime", &Prize::endTime},
      {"address", &Prize::address},         {"ownName", &Prize::ownName}, {"openPwd", &Prize::openPwd},
      {"expressInfo", &Prize::expressInfo}, {"isWrite", &Prize::isWrite}, {"luckyDrawId", &Prize::luckyDrawId},
      {"sampleId", &Prize::sampleId}};
  auto prize = std::make_shared<Prize>();
  for (const auto& [key, member] : kTexts) copyText(element, key, (*prize).*member);
  if (auto it = element.find("share"); it != element.end() && it->is_object()) {
    prize->share = std::make_shared<nuvrel::MyPrizeShare>();
    copyText(*it, "shareTitle", prize->share->shareTitle);
    copyText(*it, "shareSummary", prize->share->shareSummary);
    std::string url;
    copyText(*it, "shareUrl", url);
    prize->share->setShareUrl(std::move(url));
  }
  return prize;
}

void BM_NettleAndJsonBare(benchmark::State& state) {
  const Fixture& f = fixture(state.range(0));
  const std::string& key = platform::Config::current().requestKey;
  const std::string& iv = platform::Config::current().requestIv;
  des_ctx ctx;
  des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
  for (auto _ : state) {
    // nettle's Base64 decoder goes byte by byte; the client's table decoder
    // is the faster bare choice, so the baseline uses it.
    std::optional<std::string> cipher = nuvrel::base64::decode(f.body);
    if (!cipher || cipher->empty() || cipher->size() % 8 != 0) {
      state.SkipWithError("bad Base64");
      break;
    }
    std::string& out = *cipher;
    const size_t length = out.size();
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    uint8_t chain[8];
    std::memcpy(chain, iv.data(), 8);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), 8, chain, length, bytes, bytes);
    size_t pad = static_cast<uint8_t>(out.back());
    Json reply = Json::parse(out.begin(), out.end() - static_cast<std::ptrdiff_t>(pad));
    nuvrel::ResponseStatus status = nuvrel::responseStatusFromReply(reply);
    std::vector<std::shared_ptr<nuvrel::Prize>> prizes;
    const Json& data = reply["data"];
    for (size_t i = 0; i < 10 && i < data.size(); ++i) prizes.push_back(prizeFilledByHand(data[i]));
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(prizes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.body.size()));
}

constexpr int64_t kSmall = 2 * 1024;
constexpr int64_t kLarge = 1024 * 1024;

// The ratios use the medians of interleaved repetitions (see ratio_runs.h).
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_ReplyRoad)->Apply(sizes);
BENCHMARK(BM_DecipherJsonOnly)->Apply(sizes);
BENCHMARK(BM_NettleAndJsonBare)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  if (!bench::runInterleaved(argc, argv, reporter)) return 1;

  // All of the road runs on the main thread, so its CPU time is the steadier
  // measure on a busy machine; the real time also holds the waits (a WAL
  // checkpoint's sync) and whatever else the machine ran meanwhile.
  std::printf("\nreply road / (Base64 + nettle DES-CBC + JSON parse + hand mapping)\n");
  for (int64_t size : {kSmall, kLarge}) {
    const std::string arg = "/" + std::to_string(size);
    const std::string road = "BM_ReplyRoad" + arg, base = "BM_NettleAndJsonBare" + arg;
    auto ratio = [&](std::map<std::string, double>& t) { return t.count(road) && t[base] > 0 ? t[road] / t[base] : 0; };
    const double cpu = ratio(reporter.cpuTimes), real = ratio(reporter.times);
    if (cpu <= 0) continue;  // filtered out
    const double target = size == kSmall ? 1.5 : 1.3;
    std::printf("%8lld bytes: CPU %.3fx, real %.3fx  (%s target %.1fx)\n", static_cast<long long>(size), cpu, real,
                cpu <= target ? "within" : "OVER", target);
  }
  return 0;
}
