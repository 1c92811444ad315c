/*
 * Keeps a string beside a list of attribute segments whose lengths, in UTF-16 units, add up to the
 * length of the text. An edit to attributes clamps its range, splits the segments at both ends,
 * changes those between and joins equal neighbours again. Replacing characters cuts a head and a
 * tail with substring and appends the new text between them. Equality compares segment by segment,
 * so it relies on that joining.
 */
#include "platform/ui/text/attributed_string.h"

#include "platform/base/utf.h"

#include <algorithm>

namespace ui {

void TextAttributes::merge(const TextAttributes& o) {
  if (o.font) font = o.font;
  if (o.foregroundColor) foregroundColor = o.foregroundColor;
  if (o.backgroundColor) backgroundColor = o.backgroundColor;
  if (o.strikethroughStyle) strikethroughStyle = o.strikethroughStyle;
  if (o.strikethroughColor) strikethroughColor = o.strikethroughColor;
  if (o.underlineStyle) underlineStyle = o.underlineStyle;
  if (o.underlineColor) underlineColor = o.underlineColor;
  if (o.paragraphStyle) paragraphStyle = o.paragraphStyle;
  if (o.kern) kern = o.kern;
  if (o.baselineOffset) baselineOffset = o.baselineOffset;
}

// The length is counted from text_, which is declared first and so already holds the moved string.
// Empty text gets no segment, and its attributes are dropped.
AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(platform::utf::utf16Length(text_)) {
  if (length_ > 0) segments_.push_back({length_, std::move(attributes)});
}

// Compares the length with what is left instead of adding location and length, so a huge length
// cannot overflow. With 10 units, {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}.
TextRange AttributedString::clamp(TextRange r) const {
  size_t loc = std::min(r.location, length_);
  return {loc, std::min(r.length, length_ - loc)};
}

size_t AttributedString::splitAt(size_t at) {
  size_t pos = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    if (pos == at) return i;
    size_t end = pos + segments_[i].length;
    if (at < end) {
      // The tail is copied before the segment is shortened. Splitting a segment of 5 at 2 leaves
      // lengths 2 and 3 and returns the index of the 3.
      Segment tail{end - at, segments_[i].attributes};
      segments_[i].length = at - pos;
      segments_.insert(segments_.begin() + static_cast<long>(i) + 1, tail);
      return i + 1;
    }
    pos = end;
  }
  return segments_.size();
}

void AttributedString::normalize() {
  std::vector<Segment> out;
  for (auto& s : segments_) {
    if (s.length == 0) continue;
    if (!out.empty() && out.back().attributes == s.attributes)
      out.back().length += s.length;
    else
      out.push_back(s);
  }
  segments_ = std::move(out);
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
  range = clamp(range);
  if (range.length == 0) return;
  size_t first = splitAt(range.location);
  // The start is split first: this second split inserts at or behind `first`, so that index stays
  // valid. For {2, 3} in one segment of 10 the lengths become 2, 3, 5 and the loop changes index
  // 1.
  size_t last = splitAt(range.end());
  for (size_t i = first; i < last; ++i) segments_[i].attributes.merge(attributes);
  normalize();
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
  range = clamp(range);
  if (range.length == 0) return;
  size_t first = splitAt(range.location);
  size_t last = splitAt(range.end());
  for (size_t i = first; i < last; ++i) segments_[i].attributes = attributes;
  normalize();
}

void AttributedString::append(const AttributedString& other) {
  text_ += other.text_;
  length_ += other.length_;
  segments_.insert(segments_.end(), other.segments_.begin(), other.segments_.end());
  normalize();
}

void AttributedString::append(const std::string& text, const TextAttributes& attributes) {
  append(AttributedString(text, attributes));
}

void AttributedString::replaceCharacters(TextRange range, const std::string& text) {
  range = clamp(range);
  TextAttributes attrs;
  // Read before the text is cut, while the range still refers to it. An empty string has nothing
  // to inherit, so the new text gets unset attributes.
  if (length_ > 0) attrs = attributesAt(range.location < length_ ? range.location : length_ - 1);
  AttributedString head = substring({0, range.location});
  AttributedString tail = substring({range.end(), length_ - range.end()});
  head.append(AttributedString(text, attrs));
  head.append(tail);
  *this = std::move(head);
}

TextAttributes AttributedString::attributesAt(size_t index, TextRange* effectiveRange) const {
  size_t pos = 0;
  for (auto& s : segments_) {
    if (index < pos + s.length) {
      if (effectiveRange) *effectiveRange = {pos, s.length};
      return s.attributes;
    }
    pos += s.length;
  }
  if (effectiveRange) *effectiveRange = {length_, 0};
  return {};
}

std::vector<AttributedRun> AttributedString::runs() const {
  std::vector<AttributedRun> out;
  size_t pos = 0;
  for (auto& s : segments_) {
    out.push_back({{pos, s.length}, s.attributes, platform::utf::utf16Substr(text_, pos, s.length)});
    pos += s.length;
  }
  return out;
}

AttributedString AttributedString::substring(TextRange range) const {
  range = clamp(range);
  AttributedString out;
  out.text_ = platform::utf::utf16Substr(text_, range.location, range.length);
  // The runs are cut to the length counted from the extracted text, so they cannot reach past it.
  out.length_ = platform::utf::utf16Length(out.text_);
  size_t pos = 0;
  for (auto& s : segments_) {
    size_t b = std::max(pos, range.location), e = std::min(pos + s.length, range.location + out.length_);
    if (b < e) out.segments_.push_back({e - b, s.attributes});
    pos += s.length;
  }
  out.normalize();
  return out;
}

bool AttributedString::operator==(const AttributedString& other) const {
  if (text_ != other.text_ || segments_.size() != other.segments_.size()) return false;
  for (size_t i = 0; i < segments_.size(); ++i)
    if (segments_[i].length != other.segments_[i].length || !(segments_[i].attributes == other.segments_[i].attributes))
      return false;
  return true;
}

}  // namespace ui
