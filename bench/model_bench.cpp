// Model filling beside the JSON parse of the same reply: 1000 communities
// filled through the field map and mapped by name, and a status mapped by
// name, so the cost of the field tables shows next to the parser's.
#include "core/model/area_group.h"
#include "core/model/response_status.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string areaReply(int count) {
  platform::Json list = platform::Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"memberId", 7}, {"provinceId", 1}, {"provinceName", "广东省"}, {"cityId", 2},
                    {"cityName", "深圳市"}, {"districtId", 3}, {"districtName", "南山区"}, {"communityId", 4},
                    {"communityName", "社区"}, {"areaId", 1000 + i}, {"areaName", "阳光小区" + std::to_string(i)},
                    {"areaZhName", "阳光"}, {"cabinetId", "CAB-" + std::to_string(i)}, {"isExistSaleCabinet", "1"}});
  }
  return platform::toCompactJson({{"status", 1}, {"errorMsg", ""}, {"data", list}});
}

void BM_ParseReply(benchmark::State& state) {
  const std::string text = areaReply(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(platform::parseJson(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FillThroughFieldMap(benchmark::State& state) {
  const auto reply = *platform::parseJson(areaReply(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    for (const auto& element : reply["data"]) {
      benchmark::DoNotOptimize(nuvrel::BaseModel::initWithDataDic<nuvrel::AreaGroup>(element));
    }
  }
}

void BM_MapByName(benchmark::State& state) {
  const auto reply = *platform::parseJson(areaReply(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(nuvrel::responseStatusFromReply(reply));
    benchmark::DoNotOptimize(nuvrel::modelsFromData<nuvrel::AreaGroup>(reply["data"]));
  }
}

BENCHMARK(BM_ParseReply)->Arg(10)->Arg(1000);
BENCHMARK(BM_FillThroughFieldMap)->Arg(10)->Arg(1000);
BENCHMARK(BM_MapByName)->Arg(10)->Arg(1000);

}  // namespace
