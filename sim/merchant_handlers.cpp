/*
 * Serves a fixed set of demo merchants: lists by community and type, a search by name, one
 * merchant's details and a log of reported phone calls. The rows are built once into the state at
 * set-up, and the handlers only read them. Lists and search go through merchantsOf, which filters
 * by community and trims each row, and then through pageOf; the detail call reads the stored rows
 * directly and so can show more.
 */
#include "sim/handlers.h"

#include <string>

namespace sim {
namespace {

using platform::Json;

// The demo merchants: twelve in the first demo community (101), three in the
// second (102). Type ids 1 to 4 name the row's placeholder picture; some
// merchants have a picture of their own.
Json demoMerchants() {
  struct Merchant {
    const char* area;
    int typeId;
    const char* name;
    const char* telephone;
    const char* cellPhone;
    const char* openTime;
    const char* address;
    bool picture;
  };
  // The order of the rows matters: ids are dealt out from 5001 in this order, so a row put in the
  // middle shifts the ids and picture paths of all rows after it.
  const Merchant merchants[] = {
      {"101", 1, "邻里鲜果铺", "021-1234567, 021-7654321", "13800138001", "08:00-21:00", "锦绣花园南门商业街3号", true},
      {"101", 2, "好味道家常菜", "021-2345678", "", "10:30-22:00", "锦绣花园东门12号", true},
      {"101", 3, "洁净干洗店", "", "13900139002", "09:00-20:00", "锦绣花园会所一楼", false},
      {"101", 4, "安心便利店", "021-3456789", "13700137003", "00:00-24:00", "锦绣花园8号楼底商", true},
      {"101", 1, "四季蔬菜店", "021-4567890", "", "07:00-19:30", "锦绣花园菜场2号摊位", false},
      {"101", 2, "老街面馆", "021-5678901", "", "06:30-14:00", "锦绣花园西门5号", true},
      {"101", 3, "快修鞋匠", "", "13600136004", "09:00-18:00", "锦绣花园北门岗亭旁", false},
      {"101", 4, "宠物之家", "021-6789012", "13500135005", "09:30-20:30", "锦绣花园商业街9号", true},
      {"101", 1, "烘焙小屋", "021-7890123", "", "08:00-20:00", "锦绣花园商业街15号", false},
      {"101", 2, "川味小馆", "021-8901234", "", "11:00-21:30", "锦绣花园南门商业街21号", true},
      {"101", 3, "社区药房", "021-9012345", "", "08:00-22:00", "锦绣花园会所二楼", false},
      {"101", 4, "五金杂货", "", "13400134006", "08:30-19:00", "锦绣花园东门3号", false},
      {"102", 1, "翠湖水果超市", "021-1112222", "", "08:00-21:00", "翠湖苑1号门", true},
      {"102", 2, "湖畔咖啡", "021-3334444", "13300133007", "09:00-22:00", "翠湖苑会所", false},
      {"102", 3, "翠湖洗衣房", "", "13200132008", "09:00-19:00", "翠湖苑5号楼底商", false},
  };
  // One text per type, in type order: type 1 takes the first, type 4 the last.
  const char* contents[] = {"新鲜水果每日到店，满50元送货上门。", "家常菜、盖浇饭，支持电话订餐。",
                            "衣物干洗、皮具护理，三天取件。", "日用百货、饮料零食，24小时营业。"};
  Json list = Json::array();
  int id = 5001;
  for (const Merchant& m : merchants) {
    const std::string shopId = std::to_string(id++);
    // The first row becomes id 5001 with "/upload/shop/5001.png"; the third, without a picture of
    // its own, gets an empty image. Its type 3 picks contents[2], the dry cleaning text.
    list.push_back({{"id", shopId},
                    {"name", m.name},
                    {"typeId", std::to_string(m.typeId)},
                    {"image", m.picture ? "/upload/shop/" + shopId + ".png" : ""},
                    {"address", m.address},
                    {"cellPhone", m.cellPhone},
                    {"telephone", m.telephone},
                    {"openTime", m.openTime},
                    {"businessContent", contents[(m.typeId - 1) % 4]},
                    {"areaId", m.area}});
  }
  return list;
}

// The merchants of the call's community, of one type unless `typeId` is "0".
Json merchantsOf(const Json& all, const std::string& areaId, const std::string& typeId) {
  Json list = Json::array();
  for (const Json& shop : all) {
    // A row without the key reads as "" and so drops out unless the wanted area is empty too.
    if (shop.value("areaId", "") != areaId) continue;
    if (typeId != "0" && shop.value("typeId", "") != typeId) continue;
    // Works on a copy, because the detail call still needs businessContent from the stored row and
    // later lists need areaId.
    Json row = shop;
    row.erase("businessContent");
    row.erase("areaId");
    list.push_back(std::move(row));
  }
  return list;
}

}  // namespace

void installMerchantHandlers(ApiServer& server) {
  server.withState([](State& state) {
    state.data["merchants"] = demoMerchants();
    state.data["merchantCalls"] = Json::array();
  });
  // Captures nothing and is copied into both handlers below; they run after this function has
  // returned, so a reference to it would dangle.
  auto page = [](const Call& call, State& state, const std::string& typeId) {
    return Answer::ok(pageOf(merchantsOf(state.data["merchants"], call.param("areaId"), typeId), call));
  };
  server.route(nuvrel::operation::shopsChosen,
               [page](const Call& call, State& state) { return page(call, state, "0"); });
  // A typeId of "0" sent by the caller lists all types, just as shopsChosen does.
  server.route(nuvrel::operation::shopsOfType,
               [page](const Call& call, State& state) { return page(call, state, call.param("typeId")); });
  server.route(nuvrel::operation::shopSearch, [](const Call& call, State& state) {
    const std::string keyWord = call.param("keyWord");
    Json found = Json::array();
    // The filter runs before paging, so pages are cut from the matches alone. An empty keyWord is
    // found in every name and gives the whole community.
    for (const Json& shop : merchantsOf(state.data["merchants"], call.param("areaId"), "0")) {
      if (shop.value("name", "").find(keyWord) != std::string::npos) found.push_back(shop);
    }
    return Answer::ok(pageOf(found, call));
  });
  server.route(nuvrel::operation::shopDetail, [](const Call& call, State& state) {
    // Looks through all communities: the id alone decides, and the call's areaId plays no part.
    for (const Json& shop : state.data["merchants"]) {
      if (shop.value("id", "") != call.param("shopId")) continue;
      Json detail = shop;
      detail.erase("areaId");
      return Answer::ok(detail);
    }
    // An unknown id is answered with status "1" and null data rather than a refusal, so a caller
    // has to look at data as well as status.
    return Answer::json({{"status", "1"}, {"errorMsg", "商铺不存在"}, {"data", nullptr}});
  });
  server.route(nuvrel::operation::shopCallReport, [](const Call& call, State& state) {
    // Each report adds a row with the ids as sent, so repeated calls to one shop stay countable.
    state.data["merchantCalls"].push_back({{"memberId", call.param("memberId")}, {"shopId", call.param("shopId")}});
    return Answer::ok();
  });
}

}  // namespace sim
