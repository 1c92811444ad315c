/*
 * Sorts a district's communities into letter groups, searches them and maps index letters to
 * sections. Grouping works with positions, so communities with equal names stay separate. Search
 * turns the typed text and each name into the same kind of key before comparing. The section
 * lookup relies on the groups being in letter order with "#" last.
 */
#include "member/address/area_search.h"

#include "core/session/global_utils.h"
#include "platform/base/utf.h"

#include <algorithm>

namespace nuvrel {

std::vector<AreaSection> groupAreas(const AreaList& areas) {
  std::vector<std::string> names;
  names.reserve(areas.size());
  // A null entry still takes a place with an empty name, because the indexes that come back are
  // used on areas.
  for (const auto& area : areas) names.push_back(area ? area->areaName.text() : std::string());
  std::vector<AreaSection> groups;
  for (auto& [letter, indexes] : GlobalUtils::groupByPinyin(names)) {
    AreaSection section{std::move(letter), {}};
    for (size_t index : indexes) section.areas.push_back(areas[index]);
    groups.push_back(std::move(section));
  }
  return groups;
}

std::string areaSearchKey(std::string_view text) {
  std::string key = platform::utf::toUpper(GlobalUtils::zhTopinyin(text));
  std::erase(key, ' ');
  return key;
}

AreaList searchAreas(const std::vector<AreaSection>& groups, std::string_view text) {
  AreaList matches;
  std::string key = areaSearchKey(text);
  // An empty key would be inside every name.
  if (key.empty()) return matches;
  for (const auto& group : groups) {
    for (const auto& area : group.areas) {
      if (area && areaSearchKey(area->areaName.text()).find(key) != std::string::npos) matches.push_back(area);
    }
  }
  return matches;
}

std::vector<std::string> areaIndexTitles(const std::vector<AreaSection>& groups) {
  std::vector<std::string> titles;
  for (char letter = 'A'; letter <= 'Z'; ++letter) titles.emplace_back(1, letter);
  if (std::any_of(groups.begin(), groups.end(), [](const AreaSection& g) { return g.letter == "#"; })) {
    titles.emplace_back("#");
  }
  return titles;
}

int areaSectionForIndexTitle(const std::vector<AreaSection>& groups, const std::string& title) {
  if (groups.empty()) return -1;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].letter == title) return static_cast<int>(i);
  }
  // "#" sorts after the letters, so a letter without a group lands on the
  // first group after it.
  if (title == "#") return static_cast<int>(groups.size()) - 1;
  for (size_t i = 0; i < groups.size(); ++i) {
    // "#" is tested by name because as a string it compares below "A". With groups B J L P Y Z #,
    // title Q stops at Y, section 4.
    if (groups[i].letter == "#" || groups[i].letter > title) return static_cast<int>(i);
  }
  return static_cast<int>(groups.size()) - 1;
}

}  // namespace nuvrel
