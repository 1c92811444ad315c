#include "sim/handlers.h"

namespace sim {
namespace {

using platform::Json;

Json demoExchangeGoods() {
  struct Good {
    const char* name;
    const char* price;
    const char* tag;
  };
  const Good goods[] = {
      {"不锈钢保温杯", "1200", "1"}, {"五常大米 2.5kg", "800", "2"}, {"电影兑换券", "500", "3"},
      {"抽纸 3包", "300", "0"},     {"蓝牙音箱", "3600", "1"},     {"洗衣液 2kg", "650", "2"},
      {"充电宝", "2400", "3"},      {"雨伞", "900", "0"},          {"护手霜", "450", "1"},
      {"收纳箱", "1100", "0"},
  };
  Json list = Json::array();
  int n = 0;
  for (const Good& good : goods) {
    std::string id = std::to_string(6000 + ++n);
    list.push_back({{"exSampleId", id},
                    {"exSamplePicUrl", "/upload/exchange/" + id + ".png"},
                    {"exSampleName", good.name},
                    {"exSampleTag", good.tag},
                    {"exSampleExPrice", good.price}});
  }
  return list;
}

}  // namespace

void installCoinMallHandlers(ApiServer& server) {
  server.withState([](State& state) { state.data["exchangeGoods"] = demoExchangeGoods(); });
  server.route(nuvrel::operation::exchangeGoods, [](const Call& call, State& state) {
    return Answer::ok(pageOf(state.data["exchangeGoods"], call));
  });
}

}  // namespace sim
