/*
 * Decides what becomes of an edit that would take a text past its limit, with lengths, ranges and
 * limits all in UTF-16 units. The text field functions build the would-be text first and measure
 * it whole. The text view path works out the room by arithmetic and trims the inserted part alone,
 * so the text after the caret survives. Composed text may run over for a while, which is why
 * fitInsertion and cutCommitted have to be used together.
 */
#include "core/ui/form/length_limiter.h"

#include "platform/base/utf.h"

#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <algorithm>

namespace nuvrel {

namespace utf = platform::utf;

std::string LengthLimiter::textAfterEdit(const std::string& text, ui::TextRange range, const std::string& replacement) {
  const size_t length = utf::utf16Length(text);
  const size_t from = std::min(range.location, length);
  // Never below `from` nor past the end, so `length - to` cannot wrap. With 5 units and a range
  // from 3 to 13, `from` is 3, `to` is 5 and the tail is empty.
  const size_t to = std::min(std::max(range.end(), from), length);
  return utf::utf16Substr(text, 0, from) + replacement + utf::utf16Substr(text, to, length - to);
}

bool LengthLimiter::refuseBeyond(const ui::TextField& field, ui::TextRange range, const std::string& replacement,
                                 size_t limit) {
  if (replacement.empty()) return true;
  return utf::utf16Length(textAfterEdit(field.text(), range, replacement)) <= limit;
}

bool LengthLimiter::cutBeyond(ui::TextField& field, ui::TextRange range, const std::string& replacement, size_t limit) {
  if (replacement.empty()) return true;
  std::string edited = textAfterEdit(field.text(), range, replacement);
  if (utf::utf16Length(edited) <= limit) return true;
  // The cut falls at the end of the whole text, not of the insertion: with limit 6, typing 9
  // before 123456 leaves 912345.
  field.setText(utf::cutToUtf16(edited, limit));
  return false;
}

std::string LengthLimiter::cutToRoom(const std::string& inserted, size_t room) {
  const bool ascii = std::all_of(inserted.begin(), inserted.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // An ASCII byte is one UTF-16 unit, so bytes can be counted against `room` directly.
  if (ascii) return inserted.substr(0, std::min(room, inserted.size()));
  std::u16string text = utf::toUtf16(inserted);
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, nullptr, reinterpret_cast<const UChar*>(text.data()),
                                 static_cast<int32_t>(text.size()), &status);
  // Without a break iterator the cut goes by units alone and may part a letter from its marks.
  if (U_FAILURE(status)) return utf::cutToUtf16(inserted, room);
  size_t taken = 0;
  for (int32_t end = ubrk_following(it, 0); end != UBRK_DONE; end = ubrk_next(it)) {
    // Boundaries come in ascending order, so `taken` ends as the last one that fits: two emoji of
    // 2 units each in a room of 3 give 2.
    if (static_cast<size_t>(end) > room) break;
    taken = static_cast<size_t>(end);
  }
  ubrk_close(it);
  return utf::fromUtf16(text.substr(0, taken));
}

LengthLimiter::Edit LengthLimiter::fitInsertion(ui::TextView& view, ui::TextRange range, const std::string& replacement,
                                                size_t limit) {
  if (auto marked = view.markedTextRange()) return marked->location < limit ? Edit::Pass : Edit::Refused;
  const size_t length = utf::utf16Length(view.text());
  // What stays once the selection is gone. With limit 60, 58 units and 3 of them selected, 55 are
  // kept and a 10-unit paste has room for 5.
  const size_t kept = length - std::min(range.length, length);
  const size_t inserted = utf::utf16Length(replacement);
  if (kept + inserted <= limit) return Edit::Pass;
  const size_t room = limit > kept ? limit - kept : 0;
  if (room == 0) return Edit::Refused;
  std::string cut = cutToRoom(replacement, room);
  std::string head = utf::utf16Substr(view.text(), 0, range.location);
  std::string tail = utf::utf16Substr(view.text(), range.end(), length);
  view.setText(head + cut + tail);
  view.setSelectedRange({range.location + utf::utf16Length(cut), 0});
  return Edit::Cut;
}

bool LengthLimiter::cutCommitted(ui::TextView& view, size_t limit) {
  if (view.markedTextRange() || utf::utf16Length(view.text()) <= limit) return false;
  view.setText(utf::cutToUtf16(view.text(), limit));
  return true;
}

}  // namespace nuvrel
