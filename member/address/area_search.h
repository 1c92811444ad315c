#pragma once
// The community list's local logic: A to Z groups of the communities of one
// district, the search over them (both sides transliterated to Latin
// letters, upper-cased and without spaces, then a substring test), and the
// section index.
#include "member/address/address_models.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

using AreaList = std::vector<std::shared_ptr<Area>>;

// One letter group of the community list ("A" to "Z", or "#" last).
struct AreaSection {
  std::string letter;
  AreaList areas;
};

// The groups of `areas` by the first letter of their names' upper-cased
// Latin transliteration, A to Z and then "#"; sorted within a group.
std::vector<AreaSection> groupAreas(const AreaList& areas);

// The text as the search compares it: transliterated to Latin letters
// without tone marks, upper-cased, every space removed.
std::string areaSearchKey(std::string_view text);

// The communities of `groups`, group by group, whose name contains the
// search key of `text`. A key that comes out empty (only spaces) matches
// nothing.
AreaList searchAreas(const std::vector<AreaSection>& groups, std::string_view text);

// The letters of the section index: "A" to "Z", and "#" when that group exists.
std::vector<std::string> areaIndexTitles(const std::vector<AreaSection>& groups);

// The section a tap on index letter `title` scrolls to: the group of that
// letter, else the nearest group after it, else the last group; -1 when
// there are no groups.
int areaSectionForIndexTitle(const std::vector<AreaSection>& groups, const std::string& title);

}  // namespace nuvrel
