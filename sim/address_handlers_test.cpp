/*
 * Checks the address routes by posting to a fixture's server and reading the JSON replies. Each
 * test builds its own Fixture, so changes made in one don't reach another. The change tests count
 * on member 7 starting with communities 101 and 102, in that order, which their expected lists and
 * sizes build on.
 */
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using platform::Json;

// The community ids of a reply's list, in order.
std::vector<std::string> ids(const Json& reply) {
  // Reads areaId as a string, which fits the member lists; the picker's numeric ids would make
  // get<std::string> throw.
  std::vector<std::string> out;
  for (const Json& c : reply["data"]) out.push_back(c["areaId"].get<std::string>());
  return out;
}

TEST(AddressHandlers, EachLevelListsTheChildrenOfItsParent) {
  Fixture fixture;
  struct Case {
    const char* type;
    const char* parent;
    const char* idKey;
    // Expected ids are in seed order, and the comparison is order-sensitive. Parent "999" shows
    // that an unknown parent is a success with an empty list, not a refusal.
    std::vector<int> ids;
  } cases[] = {
      {"0", "0", "provinceId", {110000, 310000, 320000, 440000}},
      {"1", "440000", "cityId", {440100, 440300}},
      {"2", "310100", "districtId", {310104, 310115}},
      {"3", "310104", "areaId", {102, 121, 122}},
      {"3", "999", "areaId", {}},
  };
  for (const auto& c : cases) {
    Json reply = fixture.post(nuvrel::operation::areaPickerList,
                          {{"addressType", c.type}, {"parentCode", c.parent}, {"keyword", ""}});
    ASSERT_EQ(reply["status"], "1") << c.type;
    std::vector<int> ids;
    for (const Json& item : reply["data"]) ids.push_back(item[c.idKey].get<int>());
    EXPECT_EQ(ids, c.ids) << c.type << " " << c.parent;
  }
  // A community carries exactly the keys of the picker's model.
  Json areas = fixture.post(nuvrel::operation::areaPickerList,
                            {{"addressType", "3"}, {"parentCode", "310115"}, {"keyword", ""}});
  // Whole objects are compared, so an extra key such as cabinetId would fail this as surely as a
  // missing one.
  EXPECT_EQ(areas["data"][0], (Json{{"areaId", 101}, {"areaName", "锦绣花园"}, {"zhName", "锦绣花园"},
                                    {"districtId", 310115}}));
  EXPECT_EQ(fixture.post(nuvrel::operation::areaPickerList, {{"addressType", "4"}, {"parentCode", "0"}})["status"],
            "0");
}

TEST(AddressHandlers, ChangesAnswerTheWholeListDefaultFirst) {
  Fixture fixture;
  // The steps share one list, each starting from what the last one left, so they can't be
  // reordered without new expectations.
  Json added = fixture.post(nuvrel::operation::addCommunity, {{"memberId", "7"}, {"areaId", "104"}});
  ASSERT_EQ(added["status"], "1");
  EXPECT_EQ(ids(added), (std::vector<std::string>{"101", "102", "104"}));
  // The new record carries every level's id and name, as the login road's list does.
  Json record = added["data"][2];
  EXPECT_EQ(record["provinceName"], "上海市");
  EXPECT_EQ(record["districtName"], "浦东新区");
  EXPECT_EQ(record["areaName"], "杨光花园");
  EXPECT_EQ(record["isExistSaleCabinet"], "1");

  EXPECT_EQ(ids(fixture.post(nuvrel::operation::replaceCommunity,
                             {{"memberId", "7"}, {"areaId", "102"}, {"newAreaId", "105"}})),
            (std::vector<std::string>{"101", "105", "104"}));
  EXPECT_EQ(ids(fixture.post(nuvrel::operation::setDefaultCommunity, {{"memberId", "7"}, {"areaId", "104"}})),
            (std::vector<std::string>{"104", "101", "105"}));
  // 101 can be deleted only because the step before made 104 the default; while still first it
  // would be refused.
  EXPECT_EQ(ids(fixture.post(nuvrel::operation::deleteCommunity, {{"memberId", "7"}, {"areaId", "101"}})),
            (std::vector<std::string>{"104", "105"}));
}

TEST(AddressHandlers, RefusesDuplicatesUnknownsASixthAndTheDefaultsDelete) {
  Fixture fixture;
  // Brings the list to 101, 102, 103, 104, 105, which is exactly the limit.
  for (const char* id : {"103", "104", "105"}) {
    ASSERT_EQ(fixture.post(nuvrel::operation::addCommunity, {{"memberId", "7"}, {"areaId", id}})["status"], "1");
  }
  // Community 106 exists in the tree and isn't in the list, so adding it can fail only on the
  // limit, and replacing 999 with it only on the unknown old id.
  struct Case {
    const nuvrel::Operation& operation;
    Json params;
  } cases[] = {
      {nuvrel::operation::addCommunity, {{"memberId", "7"}, {"areaId", "106"}}},  // a sixth
      {nuvrel::operation::addCommunity, {{"memberId", "7"}, {"areaId", "101"}}},  // already there
      {nuvrel::operation::replaceCommunity,
       {{"memberId", "7"}, {"areaId", "102"}, {"newAreaId", "103"}}},  // new one already there
      {nuvrel::operation::replaceCommunity,
       {{"memberId", "7"}, {"areaId", "999"}, {"newAreaId", "106"}}},  // old one unknown
      {nuvrel::operation::replaceCommunity,
       {{"memberId", "7"}, {"areaId", "102"}, {"newAreaId", "999"}}},                // new one unknown
      {nuvrel::operation::deleteCommunity, {{"memberId", "7"}, {"areaId", "101"}}},  // the default
      {nuvrel::operation::setDefaultCommunity, {{"memberId", "7"}, {"areaId", "999"}}},
      {nuvrel::operation::setDefaultCommunity, {{"memberId", "8"}, {"areaId", "102"}}},  // nobody
  };
  for (const auto& c : cases) {
    Json reply = fixture.post(c.operation, c.params);
    EXPECT_EQ(reply["status"], "0") << c.operation.name << " " << c.params.dump();
    // The empty default makes a reply without errorMsg fail too, so each refusal must carry a
    // text.
    EXPECT_FALSE(reply.value("errorMsg", "").empty());
  }
  // Reads the server's state directly, to show that the refused calls left the count at five.
  EXPECT_EQ(fixture.server().stateCopy()["communities"]["7"].size(), 5u);
}

}  // namespace
}  // namespace sim
