/*
 * Limits a field's length by working out the text an edit would give, then refusing the edit or
 * cutting the result. Lengths and ranges count UTF-16 units.
 */
#include "member/form/length_limiter.h"

#include "platform/base/utf.h"

#include <algorithm>

namespace nuvrel {

namespace utf = platform::utf;

std::string LengthLimiter::textAfterEdit(const std::string& text, ui::TextRange range, const std::string& replacement) {
  const size_t length = utf::utf16Length(text);
  // Clamping keeps from <= to <= length, so a range past the end appends.
  const size_t from = std::min(range.location, length);
  const size_t to = std::min(std::max(range.end(), from), length);
  return utf::utf16Substr(text, 0, from) + replacement + utf::utf16Substr(text, to, length - to);
}

bool LengthLimiter::refuseBeyond(const ui::TextField& field, ui::TextRange range, const std::string& replacement,
                                 size_t limit) {
  // A deletion passes even while the text is over the limit.
  if (replacement.empty()) return true;
  return utf::utf16Length(textAfterEdit(field.text(), range, replacement)) <= limit;
}

bool LengthLimiter::cutBeyond(ui::TextField& field, ui::TextRange range, const std::string& replacement, size_t limit) {
  if (replacement.empty()) return true;
  std::string edited = textAfterEdit(field.text(), range, replacement);
  if (utf::utf16Length(edited) <= limit) return true;
  // The cut text is set here; false keeps the edit from being applied on top.
  field.setText(utf::cutToUtf16(edited, limit));
  return false;
}

}  // namespace nuvrel
