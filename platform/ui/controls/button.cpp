/*
 * Keeps per-state values in maps and shows those of the current state through a label and an image
 * view. Setting a title, colour, font or image, or a change of control state, leads to refresh(),
 * which copies the chosen values into the two views and asks for layout. layoutSubviews() then
 * turns the bounds into a content rect and has place() compute both frames. Title sizes are
 * measured on the label, so refresh() must have filled it first.
 */
#include "platform/ui/controls/button.h"

#include <algorithm>
#include <cmath>

namespace ui {

Button::Button(ButtonType type) : type_(type) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::system(15));
  titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
  imageView_ = std::make_shared<ImageView>();
  imageView_->setContentMode(ContentMode::Center);
}

Button::Button(Rect frame, ButtonType type) : Button(type) { setFrame(frame); }

template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& m, unsigned state) {
  // Keys are whole bit sets, not single bits. Disabled plus selected (2 | 4 = 6) has no step of
  // its own below: with values for 4 and 0 only, it gets the one for 0.
  if (auto it = m.find(state); it != m.end()) return it->second;
  // Selected and highlighted together fall back to selected before normal.
  if ((state & kControlStateSelected) && (state & kControlStateHighlighted))
    if (auto it = m.find(state & ~kControlStateHighlighted); it != m.end()) return it->second;
  if (auto it = m.find(kControlStateNormal); it != m.end()) return it->second;
  return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
  if (title)
    titles_[state] = std::move(*title);
  else
    titles_.erase(state);
  refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const { return lookup(titles_, state); }

std::string Button::currentTitle() const {
  // An attributed title wins over a plain one, even when it comes from the normal state and the
  // plain title was set for exactly this state.
  if (auto a = currentAttributedTitle()) return a->string();
  return titleForState(this->state()).value_or("");
}

void Button::setTitleColor(std::optional<Color> color, unsigned state) {
  if (color)
    titleColors_[state] = *color;
  else
    titleColors_.erase(state);
  refresh();
}

std::optional<Color> Button::titleColorForState(unsigned state) const { return lookup(titleColors_, state); }

Color Button::currentTitleColor() const {
  // A colour set for normal is found for the other states too, so the defaults below apply only
  // when lookup() comes back empty.
  if (auto c = titleColorForState(state())) return *c;
  if (type_ == ButtonType::Custom) return Color::white();
  if (!isEnabled()) return Color::rgb(0, 0, 0, 0.35);
  return isHighlighted() ? tintColor().withAlpha(0.2) : tintColor();
}

void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned state) {
  if (title)
    attributedTitles_[state] = std::move(*title);
  else
    attributedTitles_.erase(state);
  refresh();
}

std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const {
  return lookup(attributedTitles_, state);
}

std::optional<AttributedString> Button::currentAttributedTitle() const { return attributedTitleForState(state()); }

void Button::setImage(ImagePtr image, unsigned state) {
  if (image)
    images_[state] = std::move(image);
  else
    images_.erase(state);
  refresh();
}

ImagePtr Button::imageForState(unsigned state) const { return lookup(images_, state).value_or(nullptr); }
ImagePtr Button::currentImage() const { return imageForState(state()); }

void Button::setBackgroundImage(ImagePtr image, unsigned state) {
  if (image)
    backgroundImages_[state] = std::move(image);
  else
    backgroundImages_.erase(state);
  // The background has no part in place() or sizeThatFits(), so a redraw is enough and no layout
  // is asked for.
  setNeedsDisplay();
}

ImagePtr Button::backgroundImageForState(unsigned state) const {
  return lookup(backgroundImages_, state).value_or(nullptr);
}
ImagePtr Button::currentBackgroundImage() const { return backgroundImageForState(state()); }

void Button::setFont(Font font) {
  titleLabel_->setFont(std::move(font));
  refresh();
}

void Button::setContentEdgeInsets(EdgeInsets e) {
  contentInsets_ = e;
  setNeedsLayout();
}
void Button::setTitleEdgeInsets(EdgeInsets e) {
  titleInsets_ = e;
  setNeedsLayout();
}
void Button::setImageEdgeInsets(EdgeInsets e) {
  imageInsets_ = e;
  setNeedsLayout();
}

// Control calls this after its flags have changed, so state() already gives the new bits.
void Button::stateDidChange() { refresh(); }

Size Button::imageSize() const {
  auto img = currentImage();
  return img ? img->size() : Size{};
}

Size Button::titleSize() const {
  // No title means no width, so an image on its own is centred without a gap beside it.
  if (currentTitle().empty()) return {};
  return titleLabel_->sizeThatFits({});
}

// Title and image side by side (image first), aligned in the content rect,
// each then moved by its insets as the platform does.
Rect Button::place(Rect content, bool isImage) const {
  Size is = imageSize(), ts = titleSize();
  const EdgeInsets& insets = isImage ? imageInsets_ : titleInsets_;
  // The title insets are used here for both parts, so the image call and the title call arrive at
  // the same total. The title gives way first: in a width of 100 with an image of 20 and no insets
  // it gets at most 80.
  double availableTitle = std::max(0.0, content.width() - is.width - titleInsets_.left - titleInsets_.right);
  ts.width = std::min(ts.width, availableTitle);
  is.width = std::min(is.width, content.width());
  is.height = std::min(is.height, content.height());
  double total = is.width + ts.width;
  Rect r;
  r.size = isImage ? is : ts;
  double x0 = content.minX();
  double dx = 0, dy = 0;
  switch (contentHorizontalAlignment()) {
    // Image 20 and title 30 in a width of 100 start at 50 - 25 = 25, with the title at 45. Insets
    // count by half their difference, so left -20 and right 20 move a part by -20.
    case ContentHorizontalAlignment::Center: x0 = content.midX() - total / 2, dx = (insets.left - insets.right) / 2; break;
    case ContentHorizontalAlignment::Left: dx = insets.left; break;
    case ContentHorizontalAlignment::Right: x0 = content.maxX() - total, dx = -insets.right; break;
    case ContentHorizontalAlignment::Fill:
      // Only the title stretches to the remaining width; the image keeps its own and sits at the
      // left.
      if (!isImage) r.size.width = std::max(0.0, content.width() - is.width - insets.left - insets.right);
      dx = insets.left;
      break;
  }
  r.origin.x = (isImage ? x0 : x0 + is.width) + dx;
  switch (contentVerticalAlignment()) {
    case ContentVerticalAlignment::Center:
      // The height used here is that of the part itself, so image and title are centred
      // independently of each other.
      r.origin.y = content.midY() - r.size.height / 2, dy = (insets.top - insets.bottom) / 2;
      break;
    case ContentVerticalAlignment::Top: r.origin.y = content.minY(), dy = insets.top; break;
    case ContentVerticalAlignment::Bottom: r.origin.y = content.maxY() - r.size.height, dy = -insets.bottom; break;
    case ContentVerticalAlignment::Fill:
      r.origin.y = content.minY(), r.size.height = std::max(0.0, content.height() - insets.top - insets.bottom);
      dy = insets.top;
      break;
  }
  r.origin.y += dy;
  return r;
}

Rect Button::titleRectForContentRect(Rect content) const { return place(content, false); }
Rect Button::imageRectForContentRect(Rect content) const { return place(content, true); }

void Button::refresh() {
  // The label takes one kind of text or the other, with an empty string when the state has no
  // title at all.
  if (auto a = currentAttributedTitle())
    titleLabel_->setAttributedText(*a);
  else
    titleLabel_->setText(titleForState(state()).value_or(""));
  titleLabel_->setTextColor(currentTitleColor());
  imageView_->setImage(currentImage());
  // The parts join the tree once they have something to show.
  if (!titleLabel_->text().empty() && titleLabel_->superview() != this) addSubview(titleLabel_);
  // Index 0 puts the image beneath the title where the two overlap. Neither part is taken out
  // again here; layoutSubviews() hides one that has become empty.
  if (currentImage() && imageView_->superview() != this) insertSubview(imageView_, 0);
  setNeedsLayout();
  setNeedsDisplay();
}

void Button::layoutSubviews() {
  // The rect methods are virtual, so a subclass can replace any of the three steps and keep the
  // rest.
  Rect content = contentRectForBounds(bounds());
  titleLabel_->setFrame(titleRectForContentRect(content));
  imageView_->setFrame(imageRectForContentRect(content));
  titleLabel_->setHidden(titleLabel_->text().empty());
  imageView_->setHidden(!imageView_->image());
}

Size Button::sizeThatFits(Size) const {
  // The offered size is ignored. An image of 20 x 20 and a title of 30 x 19 need 50 x 20 plus the
  // content insets; title and image insets only move the parts and add nothing.
  Size is = imageSize(), ts = titleSize();
  return {is.width + ts.width + contentInsets_.left + contentInsets_.right,
          std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom};
}

}  // namespace ui
