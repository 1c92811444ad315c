/*
 * Gives the simulated server its address tree and the routes that read it or change a member's
 * communities. Installing puts the tree in state.data["addresses"]; the picker route filters one
 * level of it, while the change routes use it to build full records for state.data["communities"],
 * keyed by member id. Position in a member's list carries meaning, as the first entry is the
 * default. The change routes run their checks before altering any entry, so a refusal leaves the
 * entries as they were.
 */
#include "sim/handlers.h"

#include "platform/base/value.h"

#include <algorithm>

namespace sim {

using platform::Json;
using platform::Value;

namespace {

// The refusal text in addCommunity spells out the same 5, so the two must change together.
constexpr size_t kMaxCommunities = 5;

// The address tree the pickers walk: provinces, cities, districts and
// communities, each level pointing at its parent by id. Ids are numbers, as
// the server gives them in the picker lists.
Json demoAddresses() {
  // List order is answer order, since levelList filters without sorting. Each parent id used below
  // must exist one level up, or memberRecord finds no chain and the community can't be added.
  Json provinces = Json::array({
      {{"provinceId", 110000}, {"provinceName", "北京市"}},
      {{"provinceId", 310000}, {"provinceName", "上海市"}},
      {{"provinceId", 320000}, {"provinceName", "江苏省"}},
      {{"provinceId", 440000}, {"provinceName", "广东省"}},
  });
  Json cities = Json::array({
      {{"cityId", 110100}, {"cityName", "北京市"}, {"provinceId", 110000}},
      {{"cityId", 310100}, {"cityName", "上海市"}, {"provinceId", 310000}},
      {{"cityId", 320100}, {"cityName", "南京市"}, {"provinceId", 320000}},
      {{"cityId", 440100}, {"cityName", "广州市"}, {"provinceId", 440000}},
      {{"cityId", 440300}, {"cityName", "深圳市"}, {"provinceId", 440000}},
  });
  Json districts = Json::array({
      {{"districtId", 110105}, {"districtName", "朝阳区"}, {"cityId", 110100}},
      {{"districtId", 110108}, {"districtName", "海淀区"}, {"cityId", 110100}},
      {{"districtId", 310104}, {"districtName", "徐汇区"}, {"cityId", 310100}},
      {{"districtId", 310115}, {"districtName", "浦东新区"}, {"cityId", 310100}},
      {{"districtId", 320102}, {"districtName", "玄武区"}, {"cityId", 320100}},
      {{"districtId", 440106}, {"districtName", "天河区"}, {"cityId", 440100}},
      {{"districtId", 440305}, {"districtName", "南山区"}, {"cityId", 440300}},
  });
  // Besides the picker's keys each community keeps its locker cabinet and
  // whether that has a sale cabinet, which the member's list carries.
  auto area = [](int id, const char* name, int districtId, const char* cabinet, const char* sale) {
    // One name fills both areaName and zhName, so the two are equal for each community seeded
    // here.
    return Json{{"areaId", id},          {"areaName", name},      {"zhName", name},
                {"districtId", districtId}, {"cabinetId", cabinet}, {"isExistSaleCabinet", sale}};
  };
  Json areas = Json::array({
      // 浦东新区: two names that sound the same (阳光 / 杨光), one that starts
      // with a digit, and enough letters for the index to matter.
      area(101, "锦绣花园", 310115, "C-0101", "1"),
      area(103, "阳光花园", 310115, "C-0103", "0"),
      area(104, "杨光花园", 310115, "C-0104", "1"),
      area(105, "1号院", 310115, "C-0105", "0"),
      area(106, "碧云国际社区", 310115, "C-0106", "1"),
      area(107, "联洋花园", 310115, "C-0107", "0"),
      area(108, "仁恒河滨城", 310115, "C-0108", "0"),
      area(109, "金桥新村", 310115, "C-0109", "1"),
      area(110, "张江家园", 310115, "C-0110", "0"),
      area(111, "东方城市花园", 310115, "C-0111", "0"),
      area(112, "世纪公园小区", 310115, "C-0112", "0"),
      area(113, "Park Avenue", 310115, "C-0113", "0"),
      // 徐汇区
      area(102, "翠湖苑", 310104, "C-0102", "0"),
      area(121, "徐家汇花园", 310104, "C-0121", "1"),
      area(122, "田林新苑", 310104, "C-0122", "0"),
      // 北京, 南京, 广州, 深圳
      area(131, "望京花园", 110105, "C-0131", "1"),
      area(132, "国贸公寓", 110105, "C-0132", "0"),
      area(141, "中关村小区", 110108, "C-0141", "0"),
      area(151, "玄武门小区", 320102, "C-0151", "0"),
      area(161, "珠江新城", 440106, "C-0161", "1"),
      area(171, "蛇口花园", 440305, "C-0171", "0"),
  });
  return Json{{"provinces", provinces}, {"cities", cities}, {"districts", districts}, {"areas", areas}};
}

// Compares ids as text, so the number 310115 in the tree matches the parameter "310115". The
// result points into `list` and holds only while that list is unchanged. An empty id finds
// nothing, even if an element lacks the key.
const Json* findById(const Json& list, const char* key, const std::string& id) {
  if (id.empty()) return nullptr;
  for (const Json& element : list) {
    if (Value::member(element, key).text() == id) return &element;
  }
  return nullptr;
}

// The member's record of a community, as the login road's list gives it:
// every id and name of the four levels, the cabinet and its sale flag.
std::optional<Json> memberRecord(const Json& addresses, const std::string& memberId, const std::string& areaId) {
  // Climbs from the community to its province by parent ids: area 104 gives district 310115, then
  // city 310100, then province 310000. A gap at any level yields no record instead of a partial
  // one.
  const Json* area = findById(addresses["areas"], "areaId", areaId);
  if (!area) return std::nullopt;
  const Json* district = findById(addresses["districts"], "districtId", Value::member(*area, "districtId").text());
  if (!district) return std::nullopt;
  const Json* city = findById(addresses["cities"], "cityId", Value::member(*district, "cityId").text());
  if (!city) return std::nullopt;
  const Json* province = findById(addresses["provinces"], "provinceId", Value::member(*city, "provinceId").text());
  if (!province) return std::nullopt;
  // Ids leave here as strings, whereas the picker lists keep them as numbers; indexOf and the
  // callers' lists work with the text form.
  auto text = [](const Json& from, const char* key) { return Value::member(from, key).text(); };
  return Json{{"memberId", memberId},
              {"provinceId", text(*province, "provinceId")},
              {"provinceName", text(*province, "provinceName")},
              {"cityId", text(*city, "cityId")},
              {"cityName", text(*city, "cityName")},
              {"districtId", text(*district, "districtId")},
              {"districtName", text(*district, "districtName")},
              {"communityId", text(*area, "areaId")},
              {"communityName", text(*area, "areaName")},
              {"areaId", text(*area, "areaId")},
              {"areaName", text(*area, "areaName")},
              {"areaZhName", text(*area, "zhName")},
              {"cabinetId", text(*area, "cabinetId")},
              {"isExistSaleCabinet", text(*area, "isExistSaleCabinet")}};
}

// Index of the community `areaId` in the member's list, or -1.
long indexOf(const Json& list, const std::string& areaId) {
  // An empty id counts as absent. In addCommunity it therefore passes the duplicate check and, if
  // there is room, is refused once memberRecord finds no such community.
  if (areaId.empty()) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (Value::member(list[i], "areaId").text() == areaId) return static_cast<long>(i);
  }
  return -1;
}

// Returns the stored list itself, so edits through the reference change the server's state. A
// member without a list gets an empty one here, even when the request is refused afterwards.
Json& communitiesOf(State& state, const std::string& memberId) {
  Json& list = state.data["communities"][memberId];
  if (!list.is_array()) list = Json::array();
  return list;
}

// A list of one level: the elements under `parentKey` == parent, with only
// the keys the level's model has.
Json levelList(const Json& elements, const char* parentKey, const std::string& parent,
               std::initializer_list<const char*> keys, const std::string& keyword, const char* nameKey) {
  Json out = Json::array();
  for (const Json& element : elements) {
    // A null parentKey switches the parent filter off, as the provinces need. Otherwise the match
    // is on text: parent "310100" under "cityId" keeps districts 310104 and 310115.
    if (parentKey && Value::member(element, parentKey).text() != parent) continue;
    // A plain substring search, so case counts: "Park" finds "Park Avenue" and "park" doesn't.
    // With "花园" under district 310115 it keeps 101, 103, 104, 107 and 111.
    if (!keyword.empty() && Value::member(element, nameKey).text().find(keyword) == std::string::npos) continue;
    Json item = Json::object();
    for (const char* key : keys) {
      // Values are copied with their type, so numeric ids stay numbers. A key the element lacks is
      // left out, not filled with null.
      if (element.contains(key)) item[key] = element[key];
    }
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

void installAddressHandlers(ApiServer& server) {
  // Seeds the tree as part of installing, so the routes below find all four levels in place.
  server.withState([](State& state) { state.data["addresses"] = demoAddresses(); });

  // The picker lists: "addressType" 0 provinces, 1 cities, 2 districts, 3
  // communities of the "parentCode"; a non-empty "keyword" narrows by name.
  server.route(nuvrel::operation::areaPickerList, [](const Call& call, State& state) {
    const Json& addresses = state.data["addresses"];
    std::string type = call.param("addressType");
    std::string parent = call.param("parentCode");
    std::string keyword = call.param("keyword");
    if (type == "0") {
      // The parent is passed but has no effect, because the null parentKey keeps each province.
      return Answer::ok(levelList(addresses["provinces"], nullptr, parent, {"provinceId", "provinceName"}, keyword,
                                  "provinceName"));
    }
    if (type == "1") {
      return Answer::ok(levelList(addresses["cities"], "provinceId", parent, {"cityId", "cityName", "provinceId"},
                                  keyword, "cityName"));
    }
    if (type == "2") {
      return Answer::ok(levelList(addresses["districts"], "cityId", parent,
                                  {"districtId", "districtName", "cityId"}, keyword, "districtName"));
    }
    if (type == "3") {
      // cabinetId and isExistSaleCabinet are held back from the picker; they reach the client
      // through the member's records.
      return Answer::ok(levelList(addresses["areas"], "districtId", parent,
                                  {"areaId", "areaName", "zhName", "districtId"}, keyword, "areaName"));
    }
    return Answer::refuse("地址类型错误");
  });

  // Community changes of the member. Each success answers the whole new
  // list, the default community first.
  server.route(nuvrel::operation::addCommunity, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      std::string memberId = call.param("memberId");
      Json& list = communitiesOf(state, memberId);
      // Tested before the limit, so adding a community again to a full list answers that it
      // exists, not that the list is full.
      if (indexOf(list, call.param("areaId")) >= 0) return Answer::refuse("该小区已存在");
      if (list.size() >= kMaxCommunities) return Answer::refuse("最多可以添加5个小区");
      auto record = memberRecord(state.data["addresses"], memberId, call.param("areaId"));
      if (!record) return Answer::refuse("小区不存在");
      // Appending leaves the default at the front: 104 added to 101, 102 gives 101, 102, 104. The
      // first community added to an empty list becomes the default.
      list.push_back(std::move(*record));
      return Answer::ok(list);
    });
  });
  server.route(nuvrel::operation::setDefaultCommunity, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& list = communitiesOf(state, call.param("memberId"));
      long index = indexOf(list, call.param("areaId"));
      if (index < 0) return Answer::refuse("小区不存在");
      // The copy must come before the erase, which destroys the element. Moving 104 to the front
      // of 101, 105, 104 gives 104, 101, 105, the others keeping their order. For the present
      // default the list ends up unchanged.
      Json record = list[static_cast<size_t>(index)];
      list.erase(list.begin() + index);
      list.insert(list.begin(), std::move(record));
      return Answer::ok(list);
    });
  });
  server.route(nuvrel::operation::deleteCommunity, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      Json& list = communitiesOf(state, call.param("memberId"));
      long index = indexOf(list, call.param("areaId"));
      if (index < 0) return Answer::refuse("小区不存在");
      // Another community has to be made the default before this one can go, so this route can't
      // empty a list.
      if (index == 0) return Answer::refuse("默认小区不能删除");
      list.erase(list.begin() + index);
      return Answer::ok(list);
    });
  });
  server.route(nuvrel::operation::replaceCommunity, [](const Call& call, State& state) {
    return needMember(call, state, [&](Json&) {
      std::string memberId = call.param("memberId");
      Json& list = communitiesOf(state, memberId);
      long index = indexOf(list, call.param("areaId"));
      if (index < 0) return Answer::refuse("小区不存在");
      // Naming the same community as old and new is refused here as well, since it is already in
      // the list.
      if (indexOf(list, call.param("newAreaId")) >= 0) return Answer::refuse("该小区已存在");
      auto record = memberRecord(state.data["addresses"], memberId, call.param("newAreaId"));
      if (!record) return Answer::refuse("小区不存在");
      // Overwrites in place, so the position is kept and the size limit needs no check: 102
      // replaced by 105 in 101, 102, 104 gives 101, 105, 104. Replacing the first entry makes the
      // new community the default.
      list[static_cast<size_t>(index)] = std::move(*record);
      return Answer::ok(list);
    });
  });
}

}  // namespace sim
