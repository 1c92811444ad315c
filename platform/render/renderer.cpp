/*
 * Turns a tree of views into pixels on a Canvas. renderView and renderWindows bring the layout up
 * to date and size the canvas; paintView then places a view by its centre, transform and bounds
 * and passes it to paintInBounds, which lays down shadow, background, pattern, content, recorded
 * drawing, subviews and border in that order, coming back to paintView for the subviews.
 * paintContent picks the painter by the view's class. Each function that moves, clips or groups
 * the canvas undoes it before returning, so sibling views start from the same state. The finished
 * canvas can leave as PNG or JPEG, and installToolkitHooks lends these abilities to the toolkit.
 */
#include "platform/render/renderer.h"

#include "platform/base/main_loop.h"
#include "platform/base/utf.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/store/app_folders.h"
#include "platform/ui/images/snapshot.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/text/text_metrics.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/controllers/window.h"

#include <cairo.h>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace platform::render {
namespace {

// Redraw counts as a plain stretch here, since nothing is redrawn for a new size while painting.
// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a mode is added.
Fit fitOf(ui::ContentMode mode) {
  using M = ui::ContentMode;
  switch (mode) {
    case M::ScaleToFill: case M::Redraw: return Fit::Fill;
    case M::ScaleAspectFit: return Fit::AspectFit;
    case M::ScaleAspectFill: return Fit::AspectFill;
    case M::Center: return Fit::Center;
    case M::Top: return Fit::Top;
    case M::Bottom: return Fit::Bottom;
    case M::Left: return Fit::Left;
    case M::Right: return Fit::Right;
    case M::TopLeft: return Fit::TopLeft;
    case M::TopRight: return Fit::TopRight;
    case M::BottomLeft: return Fit::BottomLeft;
    case M::BottomRight: return Fit::BottomRight;
  }
  // Reached only by a value the switch does not list; without it such a value would run off the
  // end of the function.
  return Fit::Fill;
}

// A mask wins over the layer's single radius. paintInBounds uses the one result for fill, clip and
// border, which keeps the three on the same outline.
CornerRadii radiiOf(const ui::View& view) {
  const ui::Layer& layer = view.layer();
  if (layer.mask) return CornerRadii::masked(layer.mask->corners, layer.mask->radii);
  return CornerRadii::all(layer.cornerRadius);
}

// Zero and negative scales both mean the screen's own scale, which is what the default argument of
// 0 in the header relies on.
double scaleOr(double scale) { return scale > 0 ? scale : ui::Screen::mainScreen().scale(); }

// A pattern colour: the image repeated at its point size from the top left.
void paintPattern(Canvas& canvas, const ui::ImagePtr& image, const ui::Rect& bounds, const CornerRadii& radii) {
  // The loops below step by the tile's size: a zero size would never end, and a tiny one would
  // draw an enormous number of tiles, so anything under one point is refused.
  const ui::Size tile = image->size();
  if (tile.width < 1 || tile.height < 1) return;
  canvas.save();
  canvas.clip(bounds, radii);
  // Tiles start at the bounds' origin and run until one starts past the far edge. For 25 points
  // and a tile of 10 they start at 0, 10 and 20; the last would reach 30 and the clip cuts it at
  // 25.
  for (double y = bounds.y(); y < bounds.y() + bounds.height(); y += tile.height)
    for (double x = bounds.x(); x < bounds.x() + bounds.width(); x += tile.width)
      canvas.drawImage(image, {x, y, tile.width, tile.height});
  canvas.restore();
}

void paintLabel(Canvas& canvas, ui::Label& label) {
  // A label that says it draws its own text is left out, so that the text does not appear twice.
  if (label.text().empty() || label.drawsTextItself()) return;
  const ui::Font font = label.effectiveFont();
  TextBlock block;
  block.font = font;
  block.color = label.effectiveTextColor();
  // Dimming multiplies the alpha the colour already has: a text colour at 0.8 becomes 0.36 when
  // the label is disabled.
  if (!label.isEnabled()) block.color = block.color.withAlpha(block.color.a * 0.45);
  block.alignment = label.textAlignment();
  block.lineBreak = label.lineBreakMode();
  block.numberOfLines = label.numberOfLines();
  const ui::text::Layout layout = label.textLayout();
  ui::AttributedString text;
  if (label.hasAttributedText()) {
    text = label.attributedText();
  } else {
    // Plain text looks the same all along: only as much as the lines show
    // is handed over, however long the label's text is.
    size_t shown = 0;
    // Takes the furthest end of any line, in UTF-16 units like the ranges. A line's range can
    // cover more than the text laid out for it, so the shorter of the two counts: ranges 0+10 and
    // 10+40 with line texts of 10 and 12 units end at 10 and 22, and 22 units are kept. The loop
    // stops at the shorter of the two lists.
    for (size_t i = 0; i < layout.lines.size() && i < layout.lineRanges.size(); ++i)
      shown = std::max(shown, layout.lineRanges[i].location +
                                  std::min(layout.lineRanges[i].length, platform::utf::utf16Length(layout.lines[i])));
    ui::TextAttributes a;
    a.font = font;
    a.foregroundColor = block.color;
    text = ui::AttributedString(platform::utf::cutToUtf16(label.text(), shown), a);
  }
  canvas.drawLayout(text, layout, label.bounds(), block);
}

// A button's images darken while it is held and pale while it is disabled.
std::optional<ui::Color> buttonImageWash(const ui::Button& button) {
  // Held is tested before disabled, so a button that is both gets the dark wash. Black at 0.3
  // takes a channel of 200 to 140; white at 0.45 takes it to about 225. No value means the image
  // is drawn as it is, without a group.
  if (button.isHighlighted() && button.adjustsImageWhenHighlighted) return ui::Color::white(0, 0.3);
  if (!button.isEnabled() && button.adjustsImageWhenDisabled) return ui::Color::white(1, 0.45);
  return std::nullopt;
}

// Draws the image, and over it the wash when there is one. The plain case skips the group, which
// costs an extra surface.
void drawWashed(Canvas& canvas, const ui::ImagePtr& image, const ui::Rect& box, Fit fit,
                std::optional<ui::Color> wash) {
  if (!wash) return canvas.drawImage(image, box, fit);
  // The group gives the image a transparent surface of its own. ATOP colours wherever the
  // destination already has alpha, so without the group the button's background around the image
  // would be washed as well.
  canvas.beginGroup();
  canvas.drawImage(image, box, fit);
  // Over the image's own pixels only, wherever its content mode put them.
  cairo_set_operator(canvas.cairo(), CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(canvas.cairo(), wash->r, wash->g, wash->b, wash->a);
  // Paints the whole surface, but ATOP leaves clear pixels clear, so a picture with transparent
  // parts keeps its shape.
  cairo_paint(canvas.cairo());
  // Back to Cairo's default, or later drawing would be limited to pixels that are already covered.
  cairo_set_operator(canvas.cairo(), CAIRO_OPERATOR_OVER);
  canvas.endGroup(1);
}

void paintImageView(Canvas& canvas, ui::ImageView& view) {
  auto image = view.displayedImage();
  if (!image) return;
  std::optional<ui::Color> wash;
  // Only the button's own image view follows the button's state; another image view that was
  // merely added to a button keeps its colours.
  if (auto* button = dynamic_cast<ui::Button*>(view.superview()); button && button->imageView().get() == &view)
    wash = buttonImageWash(*button);
  drawWashed(canvas, image, view.bounds(), fitOf(view.contentMode()), wash);
}

// Takes the same wash as the image in paintImageView, so background and image change together when
// the state does.
void paintButton(Canvas& canvas, ui::Button& button) {
  // Title and image are the button's own label and image view (subviews);
  // the background image is drawn here, under them.
  if (auto background = button.currentBackgroundImage())
    drawWashed(canvas, background, button.backgroundRectForBounds(button.bounds()), Fit::Fill,
               buttonImageWash(button));
}

void paintNavigationBar(Canvas& canvas, ui::NavigationBar& bar) {
  // The bar's tint is its background colour (the bar sets it, and it is
  // painted under the status bar too); the background image and the hairline
  // go on top of it.
  const ui::Rect b = bar.bounds();
  if (!bar.backgroundImageName().empty())
    canvas.drawImage(ui::Image::named(bar.backgroundImageName()), bar.backgroundRect(), Fit::Fill,
                     bar.backgroundImageName());
  // Half a point inside the bar's lower edge: a bar 44 points high gets it from 43.5 to 44, one
  // pixel row at scale 2. A bar that names a shadow image gets no hairline.
  if (bar.shadowImageName().empty()) canvas.fill({b.x(), b.maxY() - 0.5, b.width(), 0.5}, ui::Color::white(0, 0.3));
}

// Used three times in paintTextField, for the room kept beside the text, the caret's last position
// and its drawn width. They have to agree, or the caret at the end of a long text is cut by the
// clip.
constexpr double kCaretWidth = 2;

// The caret and composition are drawn while the field is being edited; the
// text shows from its end when it runs longer than the field.
void paintTextField(Canvas& canvas, ui::TextField& field) {
  const ui::Rect b = field.bounds();
  switch (field.borderStyle) {
    case ui::TextBorderStyle::None: break;
    case ui::TextBorderStyle::Line: canvas.border(b, ui::Color::black(), 1); break;
    case ui::TextBorderStyle::Bezel: canvas.border(b, ui::Color::rgb(120, 120, 120), 1); break;
    case ui::TextBorderStyle::RoundedRect:
      // A field with a background colour has been filled by paintInBounds already, and white would
      // cover that colour.
      if (!field.backgroundColor()) canvas.fill(b, ui::Color::white(), CornerRadii::all(5));
      canvas.border(b, ui::Color::rgb(204, 204, 204), 0.5, CornerRadii::all(5));
      break;
  }
  // Any mode besides these three gives false, so the side view is neither drawn nor given room.
  auto shows = [&](ui::TextFieldViewMode mode) {
    using M = ui::TextFieldViewMode;
    return mode == M::Always || (mode == M::WhileEditing && field.isEditing()) ||
           (mode == M::UnlessEditing && !field.isEditing());
  };
  const double pad = field.borderStyle == ui::TextBorderStyle::None ? 0 : 7;
  // The free span for the text. Side views and the clear button narrow it in turn, and what
  // remains becomes the text area.
  double left = b.x() + pad, right = b.maxX() - pad;
  // Side views the field has not placed itself sit at its edges, centred in height.
  auto side = [&](const std::shared_ptr<ui::View>& view, bool atLeft) {
    if (!view) return;
    const ui::Rect f = view->frame();
    // A side view that is already a subview of the field is painted with the other subviews, so
    // drawing it here too would double it. It still takes its room from the text below.
    if (view->superview() != &field) {
      const double x = atLeft ? b.x() : b.maxX() - f.width();
      canvas.save();
      // paintView puts a view at its own frame, so the frame's origin is taken off again. A 20 x
      // 20 left view with its frame at (3, 4) in a field 40 high shifts by (-3, 6) and lands at
      // (0, 10).
      canvas.translate(x - f.x(), b.y() + (b.height() - f.height()) / 2 - f.y());
      paintView(canvas, *view);
      canvas.restore();
    }
    // The larger inset wins; they are not added. With a padding of 7, a left view 30 wide starts
    // the text at 30, not at 37.
    if (atLeft) left = std::max(left, b.x() + f.width());
    else right = std::min(right, b.maxX() - f.width());
  };
  // Both sides come before the clear button, which is placed from the right edge they leave.
  if (shows(field.leftViewMode)) side(field.leftView, true);
  if (shows(field.rightViewMode)) side(field.rightView, false);
  if (field.isClearButtonShown()) {
    // With the right edge at 193, the button spans 174 to 188 and the text then ends at 169, which
    // leaves 5 points free on either side of it.
    const ui::Rect clear(right - 19, b.midY() - 7, 14, 14);
    canvas.fill(clear, ui::Color::rgb(199, 199, 205), CornerRadii::all(7));
    canvas.line({clear.x() + 4.5, clear.y() + 4.5}, {clear.maxX() - 4.5, clear.maxY() - 4.5}, ui::Color::white(), 1.5);
    canvas.line({clear.maxX() - 4.5, clear.y() + 4.5}, {clear.x() + 4.5, clear.maxY() - 4.5}, ui::Color::white(), 1.5);
    right -= 24;
  }
  // Side views can be wider than the field; the width then stays at zero instead of turning
  // negative.
  const ui::Rect area(left, b.y(), std::max(0.0, right - left), b.height());

  const bool placeholder = field.isShowingPlaceholder();
  const std::string shown = placeholder ? field.placeholder : field.displayedText();
  TextBlock block;
  block.font = field.font;
  block.color = placeholder ? field.placeholderColor.value_or(ui::Color::rgb(199, 199, 205)) : field.textColor;
  if (!field.isEnabled()) block.color = block.color.withAlpha(block.color.a * 0.45);
  block.alignment = field.textAlignment;
  // Typed text is cut without an ellipsis, because while editing it is shifted to show its end; a
  // placeholder is never shifted and may be shortened.
  block.lineBreak = placeholder ? ui::LineBreakMode::TruncateTail : ui::LineBreakMode::Clip;
  ui::TextAttributes base;
  base.font = block.font;
  base.foregroundColor = block.color;
  ui::AttributedString text(shown, base);
  if (!placeholder) {
    // The marked range counts in the typed text, so it must not be applied to a placeholder. The
    // underline is added on top of the base font and colour.
    if (auto marked = field.markedTextRange()) {
      ui::TextAttributes under;
      under.underlineStyle = ui::kLineStyleSingle;
      text.addAttributes(under, *marked);
    }
  }
  const double width = ui::text::width(shown, field.font);
  ui::Rect box = area;
  if (!placeholder && field.isEditing()) {
    // While editing, the caret keeps its width free at the right edge, and a
    // text longer than the field shows its end, where the caret is.
    box.size.width = std::max(0.0, area.width() - kCaretWidth);
    // The box is moved left until its end meets the caret's place. With an area from 10 to 110 the
    // box ends at 108; a text 150 wide gives a box from -42 to 108, and the caret fills 108 to
    // 110. Left alignment makes the line start exactly at the box.
    if (width > box.width()) {
      box = {box.maxX() - width, area.y(), width, area.height()};
      block.alignment = ui::TextAlignment::Left;
    }
  }
  canvas.save();
  // Keeps a long text, whose box may start far left of the area, from running over the side views
  // and the clear button.
  canvas.clip(area);
  // Where the line starts as the alignment puts it (the caret is measured from there).
  double lineStart = box.x();
  if (!shown.empty()) {
    ui::text::LayoutParams params;
    // A little slack: the box can be exactly as wide as the measured text, and a rounding
    // difference must not make the line count as too long.
    params.width = box.width() + 0.01;
    params.numberOfLines = 1;
    params.lineBreak = block.lineBreak;
    const ui::text::Layout layout = ui::text::layout(text, params, field.font);
    const double lineWidth = layout.lineWidths.empty() ? 0 : layout.lineWidths.front();
    if (block.alignment == ui::TextAlignment::Center) lineStart = box.x() + (box.width() - lineWidth) / 2;
    if (block.alignment == ui::TextAlignment::Right) lineStart = box.maxX() - lineWidth;
    canvas.drawLayout(text, layout, box, block);
  }
  if (field.isEditing()) {
    // The caret stands at the end of the selection, counted in UTF-16 units. The placeholder is
    // not part of the text, so nothing of it is measured.
    const std::string before =
        placeholder ? std::string() : platform::utf::utf16Substr(shown, 0, field.selectedRange().end());
    // After the text before the selection, wherever the alignment put the line.
    double x = lineStart + ui::text::width(before, field.font);
    // While the placeholder shows, the caret waits where the field's alignment puts an empty line,
    // not beside the placeholder's words.
    if (placeholder) {
      x = area.x();
      if (field.textAlignment == ui::TextAlignment::Center) x = area.midX();
      if (field.textAlignment == ui::TextAlignment::Right) x = area.maxX() - kCaretWidth;
    }
    // Keeps the caret visible inside the area. The inner max matters for an area narrower than the
    // caret: from 10 to 11 the upper limit would be 9, below the lower one, and std::clamp is
    // undefined for crossed limits.
    x = std::clamp(x, area.x(), std::max(area.x(), area.maxX() - kCaretWidth));
    const double h = ui::text::lineHeight(field.font);
    canvas.fill({x, b.midY() - h / 2, kCaretWidth, h}, field.tintColor());
  }
  canvas.restore();
}

// A text view's text wraps inside its container insets and starts at the
// top of its content (the canvas is in the view's bounds, scrolled with it);
// a composition is underlined.
void paintTextView(Canvas& canvas, ui::TextView& textView) {
  if (textView.text().empty()) return;
  const ui::Rect b = textView.bounds();
  const ui::EdgeInsets in = textView.textContainerInset;
  // The line padding counts on both sides. A view 200 wide with insets of 8 and a padding of 5
  // leaves 200 - 16 - 10 = 174 points, starting at x 13. The floor of 1 keeps a very narrow view
  // from asking for a negative width.
  const double width = std::max(1.0, b.width() - in.left - in.right - 2 * textView.lineFragmentPadding);
  TextBlock block;
  block.font = textView.font;
  block.color = textView.textColor;
  block.alignment = textView.textAlignment;
  block.lineBreak = ui::LineBreakMode::WordWrap;
  block.numberOfLines = 0;
  block.centerVertically = false;
  ui::TextAttributes base;
  base.font = block.font;
  base.foregroundColor = block.color;
  ui::AttributedString text(textView.text(), base);
  if (auto marked = textView.markedTextRange()) {
    ui::TextAttributes under;
    under.underlineStyle = ui::kLineStyleSingle;
    text.addAttributes(under, *marked);
  }
  ui::text::LayoutParams params;
  // The same slack as in paintTextField: drawing uses the exact width, the line breaking a hair
  // more.
  params.width = width + 0.01;
  params.numberOfLines = 0;
  params.lineBreak = ui::LineBreakMode::WordWrap;
  auto layout = ui::text::layout(text, params, textView.font);
  const ui::Rect box(in.left + textView.lineFragmentPadding, in.top, width, layout.size.height);
  canvas.drawLayout(text, layout, box, block);
}

// The platform's switch at its fixed 51 x 31 points: a rounded track,
// tinted when on, with the round thumb at the matching end.
void paintSwitch(Canvas& canvas, ui::Switch& control) {
  const ui::Rect track(0, 0, 51, 31);
  const bool on = control.isOn();
  if (on) {
    canvas.fill(track, control.onTintColor.value_or(ui::Color::rgb(76, 217, 100)), CornerRadii::all(15.5));
  } else {
    canvas.fill(track, ui::Color::white(1, 1), CornerRadii::all(15.5));
    canvas.border(track, ui::Color::rgb(229, 229, 234), 1.5, CornerRadii::all(15.5));
  }
  // The thumb keeps 2 points from the track's edge at either end: 2 to 29 when off, 22 to 49 of 51
  // when on.
  const ui::Rect thumb(on ? 22 : 2, 2, 27, 27);
  // A faint disc half a point larger all round, 28 across with radius 14, shows as a thin ring
  // that sets a white thumb off from a white track.
  canvas.fill(thumb.insetBy(-0.5, -0.5), ui::Color::white(0, 0.12), CornerRadii::all(14));
  canvas.fill(thumb, control.thumbTintColor.value_or(ui::Color::white(1, 1)), CornerRadii::all(13.5));
}

// The page indicator's dots: 7 points across, 16 apart, centred in the
// control; the current one opaque, the others faded, white unless tinted.
void paintPageControl(Canvas& canvas, ui::PageControl& control) {
  if (!control.showsDots()) return;
  const int pages = control.numberOfPages();
  const ui::Rect bounds = control.bounds();
  // Each dot takes 16 points, except that the last has no 9 point gap after it. Three pages need
  // 39 points; in a control 100 wide the dots start at 30.5, 46.5 and 62.5 and end at 69.5.
  const double width = 16.0 * pages - 9;
  const double left = bounds.midX() - width / 2;
  for (int i = 0; i < pages; ++i) {
    const ui::Rect dot(left + 16.0 * i, bounds.midY() - 3.5, 7, 7);
    const bool current = i == control.currentPage();
    ui::Color color = current ? control.currentPageIndicatorTintColor.value_or(ui::Color::white(1, 1))
                              : control.pageIndicatorTintColor.value_or(ui::Color::white(1, 0.4));
    canvas.fill(dot, color, CornerRadii::all(3.5));
  }
}

// A table's index: each title centred in its place down the column.
void paintSectionIndex(Canvas& canvas, ui::TableSectionIndex& index) {
  TextBlock block;
  block.font = ui::TableSectionIndex::titleFont();
  block.color = index.titleColor();
  block.alignment = ui::TextAlignment::Center;
  // Each title gets a box just one line high around the middle of its place: a 12 point line in a
  // place from 0 to 20 is drawn from 4 to 16.
  const double line = ui::text::lineHeight(block.font);
  for (int i = 0; i < static_cast<int>(index.titles().size()); ++i) {
    const ui::Rect box = index.rectForTitle(i);
    canvas.drawText(index.titles()[i], {box.x(), box.midY() - line / 2, box.width(), line}, block);
  }
}

// The first matching class wins, so a class derived from another one listed here has to be tested
// before it. A class added here must be added to hasContent too, or a faded view of that class
// takes the background-only path and loses its content.
void paintContent(Canvas& canvas, ui::View& view) {
  if (auto* label = dynamic_cast<ui::Label*>(&view)) return paintLabel(canvas, *label);
  if (auto* image = dynamic_cast<ui::ImageView*>(&view)) return paintImageView(canvas, *image);
  if (auto* button = dynamic_cast<ui::Button*>(&view)) return paintButton(canvas, *button);
  if (auto* bar = dynamic_cast<ui::NavigationBar*>(&view)) return paintNavigationBar(canvas, *bar);
  if (auto* field = dynamic_cast<ui::TextField*>(&view)) return paintTextField(canvas, *field);
  if (auto* textView = dynamic_cast<ui::TextView*>(&view)) return paintTextView(canvas, *textView);
  if (auto* control = dynamic_cast<ui::Switch*>(&view)) return paintSwitch(canvas, *control);
  if (auto* control = dynamic_cast<ui::PageControl*>(&view)) return paintPageControl(canvas, *control);
  if (auto* index = dynamic_cast<ui::TableSectionIndex*>(&view)) return paintSectionIndex(canvas, *index);
}

// Whether paintContent draws anything for the view (the same classes).
bool hasContent(const ui::View& view) {
  return dynamic_cast<const ui::Label*>(&view) || dynamic_cast<const ui::ImageView*>(&view) ||
         dynamic_cast<const ui::Button*>(&view) || dynamic_cast<const ui::NavigationBar*>(&view) ||
         dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view) ||
         dynamic_cast<const ui::Switch*>(&view) || dynamic_cast<const ui::PageControl*>(&view) ||
         dynamic_cast<const ui::TableSectionIndex*>(&view);
}

// A view that draws nothing but its background (a backdrop, a separator)
// puts its alpha into that one fill: a group behind it takes a surface the
// size of the canvas.
bool drawsOnlyItsBackground(ui::View& view) {
  // Must rule out everything paintInBounds draws besides the background. A corner mask is no
  // obstacle, since the single fill already follows the masked corners.
  const ui::Layer& layer = view.layer();
  return view.subviews().empty() && view.drawing().empty() && !view.backgroundPattern() && layer.borderWidth <= 0 &&
         layer.shadowOpacity <= 0 && !hasContent(view);
}

// Paints the view in its own bounds coordinates (the canvas is already placed).
void paintInBounds(Canvas& canvas, ui::View& view) {
  // The bounds at the clock's present time, so a scroll under way is drawn where it has got to and
  // not where it will end.
  const ui::Rect bounds = view.presentedBounds(platform::MainLoop::main().now());
  const CornerRadii radii = radiiOf(view);
  // A corner mask cuts content and subviews even when the view does not clip.
  const bool clips = view.clipsToBounds() || view.layer().mask.has_value();
  // With one fill the two alphas can simply be multiplied: a colour at 0.8 in a view at 0.5 is
  // filled at 0.4. Without a background colour there is nothing to draw at all.
  if (view.alpha() < 1 && drawsOnlyItsBackground(view)) {
    if (const auto& bg = view.backgroundColor()) canvas.fill(bounds, bg->withAlpha(bg->a * view.alpha()), radii);
    return;
  }
  // Children are put together at full strength and faded once. Fading each by itself would let
  // overlapping ones show through: two black layers at 0.5 would cover 0.75 where they meet.
  const bool group = view.alpha() < 1;
  if (group) canvas.beginGroup();

  const ui::Layer& layer = view.layer();
  if (layer.shadowOpacity > 0 && view.backgroundColor() && !view.backgroundColor()->isClear()) {
    // A soft-edged shadow: a few widening, fading copies of the shape.
    const int steps = 4;
    // From the widest copy to the narrowest. A radius of 8 gives growths of 8, 6, 4 and 2; an
    // opacity of 0.5 gives each copy 0.1, so they add up to about 0.34 under the view and thin out
    // in steps towards the edge.
    for (int i = steps; i >= 1; --i) {
      const double grow = layer.shadowRadius * i / steps;
      ui::Rect r(bounds.x() + layer.shadowOffset.width - grow, bounds.y() + layer.shadowOffset.height - grow,
                 bounds.width() + 2 * grow, bounds.height() + 2 * grow);
      CornerRadii rr = radii;
      // The radii grow with the shape, so the shadow's curve keeps its distance from the corner. A
      // square corner gets a rounded shadow this way.
      rr = {rr.topLeft + grow, rr.topRight + grow, rr.bottomRight + grow, rr.bottomLeft + grow};
      canvas.fill(r, layer.shadowColor.withAlpha(layer.shadowOpacity / (steps + 1)), rr);
    }
  }
  if (const auto& bg = view.backgroundColor()) {
    // A navigation bar's colour also fills the status bar's strip above it.
    auto* bar = dynamic_cast<ui::NavigationBar*>(&view);
    canvas.fill(bar ? bar->backgroundRect() : bounds, *bg, radii);
  }
  if (const auto& pattern = view.backgroundPattern()) paintPattern(canvas, pattern, bounds, radii);

  // The clip starts only here because shadow and background may reach beyond the bounds, as a
  // navigation bar's colour does. It ends before the border is drawn.
  canvas.save();
  if (clips) canvas.clip(bounds, radii);
  paintContent(canvas, view);
  const auto& drawing = view.drawing();
  // Recorded drawing lies over the class's own content and under the subviews.
  if (!drawing.empty()) canvas.replay(drawing);
  // Subviews may change the list while painting (they never should); paint a copy.
  const auto subviews = view.subviews();
  // The copied pointers also keep each child alive until it is painted.
  std::vector<std::shared_ptr<ui::View>> ordered(subviews.begin(), subviews.end());
  // Stable, so children with equal z-positions keep their order as subviews, the later ones on
  // top.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->layer().zPosition < b->layer().zPosition; });
  for (const auto& child : ordered) paintView(canvas, *child);
  canvas.restore();

  // Drawn after the subviews, so children that fill the view do not hide its border.
  canvas.border(bounds, layer.borderColor, layer.borderWidth, radii);
  if (group) canvas.endGroup(view.alpha());
}

}  // namespace

void paintView(Canvas& canvas, ui::View& view) {
  // A hidden or practically clear view takes its whole subtree with it, since the children are
  // reached only through paintInBounds.
  if (view.isHidden() || view.alpha() < 0.01) return;
  const ui::Rect bounds = view.presentedBounds(platform::MainLoop::main().now());
  const ui::Point anchor = view.anchorPoint();
  canvas.save();
  // The order matters: go to the centre, turn there, then step back by the anchor's place within
  // the bounds, so the turn is about the anchor. With centre (50, 50), a middle anchor and 100 x
  // 100 bounds scrolled to y 300, the steps add up to -300, and content at 300 shows at the
  // superview's top.
  canvas.translate(view.center().x, view.center().y);
  ui::AffineTransform transform = view.transform();
  // A turn running on the layer (or kept at its end) shows instead of the model's.
  if (auto turn = view.layer().presentedValue("transform.rotation.z", platform::MainLoop::main().now()))
    transform = transform.rotated(*turn - transform.rotationAngle());
  if (!transform.isIdentity()) canvas.concat(transform);
  canvas.translate(-(bounds.x() + anchor.x * bounds.width()), -(bounds.y() + anchor.y * bounds.height()));
  paintInBounds(canvas, view);
  canvas.restore();
}

std::unique_ptr<Canvas> renderView(ui::View& view, double scale) {
  // Layout comes first, since it may change the frames that the painting reads.
  view.layoutIfNeeded();
  const ui::Rect bounds = view.presentedBounds(platform::MainLoop::main().now());
  auto canvas = std::make_unique<Canvas>(bounds.size, scaleOr(scale));
  canvas->save();
  // Brings the corner of the visible bounds to the canvas origin; a view scrolled to y 300 is
  // moved up by 300.
  canvas->translate(-bounds.x(), -bounds.y());
  // Skips paintView on purpose of placement: the root's centre, transform and hidden flag play no
  // part here, while its alpha still does.
  paintInBounds(*canvas, view);
  canvas->restore();
  return canvas;
}

std::unique_ptr<Canvas> renderWindows(const std::vector<std::shared_ptr<ui::Window>>& windows, double scale) {
  const ui::Screen screen = ui::Screen::mainScreen();
  auto canvas = std::make_unique<Canvas>(screen.bounds().size, scaleOr(scale));
  // Whatever no window covers stays black instead of clear.
  canvas->fill(screen.bounds(), ui::Color::black());
  std::vector<std::shared_ptr<ui::Window>> ordered;
  for (const auto& w : windows)
    if (w && w->isVisible()) ordered.push_back(w);
  // Windows on the same level keep the order they were given in, the later one on top.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel < b->windowLevel; });
  for (const auto& w : ordered) {
    // paintView does no layout itself, so each window is laid out before it is painted.
    w->layoutIfNeeded();
    paintView(*canvas, *w);
  }
  return canvas;
}

std::unique_ptr<Canvas> renderScreen(double scale) {
  return renderWindows(ui::Application::shared().windows(), scale);
}

bool writePng(ui::View& view, const std::string& path, double scale) {
  return renderView(view, scale)->writePng(path);
}

bool writeScreenPng(const std::string& path, double scale) { return renderScreen(scale)->writePng(path); }

namespace {

// Cairo hands the PNG over in several pieces; the closure is the string that collects them.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::optional<std::string> jpegBytes(const Canvas& canvas, double quality) {
  const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // libjpeg needs its error handler in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // Starting from a null pointer, the library allocates the buffer itself and replaces it as it
  // grows. The pointer and size are final only after jpeg_finish_compress, and the buffer is then
  // the caller's to free.
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the colour space set above and would overwrite a quality set earlier,
  // so this call stands between the two.
  jpeg_set_defaults(&info);
  // 0.2 becomes 20; results outside the range are pulled in, so 0 gives 1 and 1.5 gives 100.
  jpeg_set_quality(&info, std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  const unsigned char* pixels = canvas.pixels();
  // jpeg_write_scanlines advances next_scanline, which ends the loop. Rows are found by the
  // stride, as it may be longer than the pixels of a row.
  while (info.next_scanline < info.image_height) {
    const auto* src = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(info.next_scanline) * canvas.stride());
    for (int x = 0; x < w; ++x) {
      // Cairo keeps a pixel as one 32-bit number with alpha on top, so reading it whole and
      // shifting works in either byte order.
      uint32_t p = src[x];
      unsigned a = p >> 24;
      // Premultiplied colour over white.
      for (int c = 0; c < 3; ++c) {
        // The shifts 16, 8 and 0 pick red, green and blue. Half-clear red is stored as alpha 128,
        // red 128, and becomes 255, 127, 127 over white. The limit of 255 stops a channel that
        // exceeds its alpha from wrapping round to dark.
        unsigned v = (p >> (16 - 8 * c)) & 0xFF;
        row[static_cast<size_t>(x) * 3 + c] = static_cast<unsigned char>(std::min(255u, v + (255 - a)));
      }
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied before the library's buffer is released.
  std::string bytes(reinterpret_cast<char*>(out), outSize);
  std::free(out);
  return bytes;
}

}  // namespace

// A null image or one without area gives no bytes. Otherwise it is drawn on a canvas of its own
// size and scale, so 30 x 20 points at scale 2 are encoded as 60 x 40 pixels.
std::optional<std::string> encodeImage(const ui::ImagePtr& image, ui::ImageFileType type, double quality) {
  if (!image) return std::nullopt;
  const ui::Size size = image->size();
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  Canvas canvas(size, image->scale() > 0 ? image->scale() : 1);
  canvas.drawImage(image, {0, 0, size.width, size.height});
  if (type == ui::ImageFileType::Jpeg) return jpegBytes(canvas, quality);
  std::string bytes;
  if (cairo_surface_write_to_png_stream(cairo_get_target(canvas.cairo()), appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return bytes;
}

// Once this has run, the toolkit reaches the encoder, the shrinker and the snapshot painter
// through the functions set here, until removeToolkitHooks clears them.
void installToolkitHooks() {
  ui::setImageEncoder(encodeImage);
  ui::setPictureShrinker(shrinkPictureFile);
  ui::setSnapshotPainter([](ui::View& view, double scale) -> ui::ImagePtr {
    static int serial = 0;  // main thread only
    auto folder = platform::AppFolders::caches() / "Snapshots";
    // Errors go into the code instead of being thrown; if the folder is missing, writing the PNG
    // below is what fails.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The file's name carries its scale, so the image measures in points.
    const char* suffix = scale >= 3 ? "@3x" : scale >= 2 ? "@2x" : "";
    auto name = [&](int n, const char* sfx) { return folder / ("snapshot-" + std::to_string(n) + sfx + ".png"); };
    auto path = name(++serial, suffix).string();
    // Only the last few stay: a snapshot lives as long as the screen that took it.
    for (const char* old : {"", "@2x", "@3x"}) std::filesystem::remove(name(serial - 8, old), ec);
    if (!writePng(view, path, scale)) return nullptr;
    return ui::Image::withContentsOfFile(path);
  });
}

void removeToolkitHooks() {
  ui::setImageEncoder(nullptr);
  ui::setPictureShrinker(nullptr);
  ui::setSnapshotPainter(nullptr);
}

}  // namespace platform::render
