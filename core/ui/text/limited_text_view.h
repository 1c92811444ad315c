#pragma once
// A multi-line text input with a grey placeholder, a maximum length in UTF-16
// units (longer text is cut, an uncommitted Chinese composition is left
// alone until committed), an optional count label "n/140字" under its
// bottom-right corner, and blocks for begin, end and over-length.
#include "platform/base/notification_center.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/text/text_input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class LimitedTextView : public ui::TextView {
 public:
  using Block = std::function<void(LimitedTextView&)>;
  static constexpr int64_t kDefaultMaxTextLength = 1000;

  explicit LimitedTextView(ui::Rect frame = {});
  ~LimitedTextView() override;

  ui::Color placeholder_color = ui::Color::lightGray();
  ui::Font placeholder_font = ui::Font::system(14);
  const std::shared_ptr<ui::Label>& PlaceholderLabel() const { return placeholderLabel_; }
  const std::shared_ptr<ui::Label>& countLable() const { return countLable_; }
  float placeholdeWidth = 0;
  Block eventBlock;
  Block BeginBlock;
  Block EndBlock;
  const std::string& placeholder() const { return placeholder_; }
  // An index path the owner may attach; the view does not use it.
  std::optional<ui::IndexPath> indexPath;
  int64_t maxTextLength = kDefaultMaxTextLength;
  float updateHeight() const { return updateHeight_; }

  void setPlaceholder(const std::string& text);
  void setPlaceholder_font(const ui::Font& font);
  void setPlaceholderFont(const ui::Font& font) { setPlaceholder_font(font); }
  void setPlaceholder_color(ui::Color color);
  void setPlaceholderColor(ui::Color color) { setPlaceholder_color(color); }
  // A negative opacity counts as 1.
  void setPlaceholderOpacity(double opacity);
  // Shows or hides the placeholder for the new text; the count stays as it was.
  void setText(const std::string& text);
  // A length above 0 becomes the maximum; a block replaces the over-length block.
  void addMaxTextLengthWithMaxLength(int64_t maxLength, Block event);
  void addTextViewBeginEvent(Block block) { BeginBlock = std::move(block); }
  void addTextViewEndEvent(Block block) { EndBlock = std::move(block); }
  // Makes the count label under the view (first call) and refreshes it.
  void resetCountLabel();
  // The view's height, keeping its origin and width.
  void setUpdateHeight(float height);
  // Height of `text` laid out in `size` with `font`.
  static float boundingRectWithSize(ui::Size size, const std::string& text, const ui::Font& font);

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  void didChangeText();
  std::string countText() const;

  std::shared_ptr<ui::Label> placeholderLabel_;
  std::shared_ptr<ui::Label> countLable_;
  std::string placeholder_;
  float updateHeight_ = 0;
  platform::ObserverToken changeToken_, beginToken_, endToken_;
};

}  // namespace nuvrel
