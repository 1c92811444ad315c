#pragma once
// GlobalUtils: the class-level helpers every screen shares (text checks and
// validation, date and phone formatting, the API base prefix, pinyin
// grouping of communities, version comparison).
#include "core/session/local_time.h"
#include "platform/base/value.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvrel {

// One group of the A to Z community list: its index letter ("A" to "Z", or
// "#" for names that do not start with a Latin letter) and its elements.
template <class T>
struct PinyinSection {
  std::string letter;
  std::vector<T> items;
};

namespace pinyin_detail {
inline std::string nameText(const std::string& name) { return name; }
inline std::string nameText(const platform::Value& name) { return name.text(); }
template <class T>
std::string areaNameOf(const T& item) {
  if constexpr (requires { item->areaName(); }) {
    if (!item) return {};
    return nameText(item->areaName());
  } else {
    return nameText(item.areaName());
  }
}
}  // namespace pinyin_detail

class GlobalUtils {
 public:
  // ---- Text checks and validation. Absent texts never match; patterns match
  // the whole text; digits are ASCII digits only.
  // Present, not the null marker and not the empty text.
  static bool notEmpty(const platform::Value& value);
  // 11 digits: 13, 14, 16, 17 or 18 and any digit, or 15 and a digit other
  // than 4, then 8 digits.
  static bool validateMobile(const platform::Value& text);
  // 6 to 18 ASCII letters and digits.
  static bool validatePwd(const platform::Value& text);
  // At least one character.
  static bool validateImaCheckCode(const platform::Value& text);
  static bool validateEmail(const platform::Value& text);
  // Six digits, the first not 0.
  static bool validateZipCode(const platform::Value& text);
  // At least one CJK unified ideograph from U+4E00 to U+9FA5.
  static bool isChiness(const platform::Value& text);

  // ---- Texts, dates and numbers.
  // The value's text when present, not the null marker and not empty; else "".
  static std::string getStr(const platform::Value& value);
  // The clock's current local time as "yyyy-MM-dd HH:mm:ss".
  static std::string getNowStr();
  static std::optional<DateMs> strToDate(std::string_view text, std::string_view format);
  static std::string getDataStr(DateMs date, std::string_view format);
  static DateMs getNowDate();
  // An 11-character number as "138 0013 8000". A shorter text keeps the
  // groups it has ("138 0013"); characters after the 11th are left out.
  static std::string getPhoneFormat(std::string_view phone);
  // A text beginning with "http" unchanged; anything else behind the API base.
  static std::string addBaseUrl(std::string_view text);
  // Every "%s" replaced by "%@"; absent or empty gives "".
  static std::string replacPlaceholder(const platform::Value& text);
  // YES when `other` is a later version than `version` (dotted numbers,
  // missing parts count as 0).
  static bool isUpdate(std::string_view version, std::string_view other);

  // ---- Pinyin and grouping.
  // Mandarin to Latin letters, then without diacritics: "北京" -> "bei jing".
  static std::string zhTopinyin(std::string_view text);
  // The A to Z groups of elements with an `areaName`, by the upper-cased
  // pinyin of the name; within a group by that key, equal keys in list
  // order. Names not starting with a letter A to Z form a last group "#".
  template <class T>
  static std::vector<PinyinSection<T>> sortArray(const std::vector<T>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& item : items) names.push_back(pinyin_detail::areaNameOf(item));
    std::vector<PinyinSection<T>> sections;
    for (auto& [letter, indexes] : groupByPinyin(names)) {
      PinyinSection<T> section{std::move(letter), {}};
      for (size_t index : indexes) section.items.push_back(items[index]);
      sections.push_back(std::move(section));
    }
    return sections;
  }
  // The grouping behind sortArray: (letter, indexes into `names`) per group.
  static std::vector<std::pair<std::string, std::vector<size_t>>> groupByPinyin(const std::vector<std::string>& names);
};

}  // namespace nuvrel
