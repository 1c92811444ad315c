#include "member/address/area_search.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

std::shared_ptr<Area> area(int id, const std::string& name) {
  return BaseModel::initWithDataDic<Area>({{"areaId", id}, {"areaName", name}, {"zhName", name}, {"districtId", 1}});
}

// The communities of one district: homophones (阳光 / 杨光), a name that
// starts with a digit, a Latin name and letters spread over the alphabet.
AreaList district() {
  return {area(101, "锦绣花园"), area(103, "阳光花园"), area(104, "杨光花园"), area(105, "1号院"),
          area(106, "碧云国际社区"), area(110, "张江家园"), area(113, "Park Avenue"), area(107, "联洋花园")};
}

std::vector<std::string> names(const AreaList& areas) {
  std::vector<std::string> out;
  for (auto& a : areas) out.push_back(a->areaName.text());
  return out;
}

TEST(AreaSearch, GroupsByFirstLetterOfThePinyinWithDigitsLast) {
  auto groups = groupAreas(district());
  std::vector<std::string> letters;
  for (auto& g : groups) letters.push_back(g.letter);
  EXPECT_EQ(letters, (std::vector<std::string>{"B", "J", "L", "P", "Y", "Z", "#"}));
  // Both homophones land in one group, in list order, and neither is lost.
  EXPECT_EQ(names(groups[4].areas), (std::vector<std::string>{"阳光花园", "杨光花园"}));
  EXPECT_EQ(names(groups[6].areas), (std::vector<std::string>{"1号院"}));
}

TEST(AreaSearch, KeyIsUpperCasePinyinWithoutSpaces) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"锦绣花园", "JINXIUHUAYUAN"}, {"jin xiu", "JINXIU"}, {"JinXiu", "JINXIU"},
      {"   ", ""},                    {"", ""},               {"1号", "1HAO"},
  };
  for (const auto& c : cases) EXPECT_EQ(areaSearchKey(c.text), c.key) << c.text;
}

TEST(AreaSearch, LatinLowerUpperAndChineseFindTheSameCommunities) {
  auto groups = groupAreas(district());
  struct Case {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      // Homophones are found together whichever way they are typed.
      {"yangguang", {"阳光花园", "杨光花园"}},
      {"YANG GUANG", {"阳光花园", "杨光花园"}},
      {"杨光", {"阳光花园", "杨光花园"}},
      {"阳光", {"阳光花园", "杨光花园"}},
      {"huayuan", {"锦绣花园", "联洋花园", "阳光花园", "杨光花园"}},
      {"花园", {"锦绣花园", "联洋花园", "阳光花园", "杨光花园"}},
      {"1", {"1号院"}},
      {"1hao", {"1号院"}},
      {"park ave", {"Park Avenue"}},
      {"xyz", {}},
      // Only spaces: the key is empty and matches nothing.
      {"  ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(names(searchAreas(groups, c.text)), c.found) << c.text;
}

TEST(AreaSearch, IndexHasHashOnlyWithThatGroupAndJumpsToTheNearestGroup) {
  auto groups = groupAreas(district());  // B J L P Y Z #
  auto titles = areaIndexTitles(groups);
  ASSERT_EQ(titles.size(), 27u);
  EXPECT_EQ(titles.front(), "A");
  EXPECT_EQ(titles[25], "Z");
  EXPECT_EQ(titles.back(), "#");
  EXPECT_EQ(areaIndexTitles(groupAreas({area(1, "锦绣花园")})).size(), 26u);

  struct Case {
    const char* title;
    int section;
  } cases[] = {{"B", 0}, {"J", 1}, {"Y", 4}, {"#", 6}, {"A", 0}, {"C", 1}, {"Q", 4}, {"K", 2}};
  for (const auto& c : cases) EXPECT_EQ(areaSectionForIndexTitle(groups, c.title), c.section) << c.title;
  // Past the last letter group: the "#" group, or the last group when there is none.
  auto lettersOnly = groupAreas({area(1, "碧云"), area(2, "锦绣")});
  EXPECT_EQ(areaSectionForIndexTitle(lettersOnly, "Z"), 1);
  EXPECT_EQ(areaSectionForIndexTitle({}, "A"), -1);
}

}  // namespace
}  // namespace nuvrel
