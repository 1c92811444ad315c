#pragma once
// UIUtils: the screens' helpers: date texts, the link parser, the height of a
// text in the toolkit's metrics and dialling. The last two were GlobalUtils'
// class-level helpers; they live here so the session links no toolkit.
#include "core/session/local_time.h"
#include "platform/base/value.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

class UIUtils {
 public:
  // The documents folder joined with a file name.
  static std::filesystem::path getDocumentsPath(std::string_view fileName);
  static std::string stringFromFomate(DateMs date, std::string_view format);
  static std::optional<DateMs> dateFromFomate(std::string_view text, std::string_view format);
  // Milliseconds since 1970 as text -> "yyyy-MM-dd HH:mm:ss" local time.
  static std::string fomateString(std::string_view milliseconds);
  // The same as "MM-dd HH:mm".
  static std::string shortfomateString(std::string_view milliseconds);
  // YES when the milliseconds fall on today's local date.
  static bool isToday(std::string_view milliseconds);
  // The API base followed by the text; nothing for an absent text or the null marker.
  static std::optional<std::string> baseUrlWithString(const platform::Value& text);
  // Every web address in the text made a link "<a href='…'>…</a>"; mentions
  // ("@name") and topics ("#topic#") stay as they are.
  static std::string parseLink(std::string_view text);
  // The non-empty pieces of the text between "#" signs.
  static std::vector<std::string> parseContent(std::string_view text);
  // Height of the text's bounding rectangle in `font` within `size`,
  // measured from line-fragment origins (the toolkit's text metrics).
  static double getTextViewHeigth(std::string_view text, ui::Size size, const ui::Font& font);
  // Asks the platform to dial the number in `address` ("tel:400-820-8820" or
  // the bare number): only digits, "+", "-" and "," reach the dialler.
  static bool makePhoneCall(std::string_view address);
};

}  // namespace nuvrel
