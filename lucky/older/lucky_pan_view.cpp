/*
 * Shows a prize wheel in two layers: draw paints the rim and the coloured sectors, and loadBtnView
 * adds the prize names as rotated child views. Both work from the same centre, radius and
 * 45-degree step, so a change to one must be matched in the other or the names drift off their
 * sectors. The entries have to be in btnInfoArrs before loadBtnView is called. A repeated call
 * adds a second set of names over the first.
 */
#include "lucky/older/lucky_pan_view.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/store/device_profile.h"
#include "platform/ui/text/label.h"

#include <cmath>
#include <random>

namespace nuvrel {

namespace {

// A name whose entry says the prize is gone.
const ui::Color kNoPrizeName = ui::Color::rgb(237, 131, 28);

}  // namespace

LuckyPanView::LuckyPanView(ui::Rect frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::clear());
  const ui::Color red = ui::Color::rgb(233, 76, 90), orange = ui::Color::rgb(253, 143, 53),
                  yellow = ui::Color::rgb(251, 214, 60), brick = ui::Color::rgb(213, 75, 74);
  const ui::Color light = ui::Color::rgb(247, 253, 103), dark = ui::Color::rgb(115, 47, 47);
  // Four colours repeat, so sectors i and i + 4 match while neighbours differ, also where 7 meets
  // 0. The title colours follow them: dark on the two yellow sectors, 2 and 6, and light
  // elsewhere.
  bgColors = {red, orange, yellow, brick, red, orange, yellow, brick};
  titleColors = {light, light, dark, light, light, light, dark, light};
}

ui::Color LuckyPanView::randomColor() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> byte(0, 255), half(0, 127);
  // Dividing by 256 keeps the hue below 1, so h stays below 6 and the switch covers its whole
  // range. Saturation and brightness run from 0.5 to just under 1.
  const double hue = byte(random) / 256.0;
  const double saturation = 0.5 + half(random) / 256.0;
  const double brightness = 0.5 + half(random) / 256.0;
  // Hue, saturation and brightness to red, green and blue.
  const double h = hue * 6, c = brightness * saturation, x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
  // m lifts the three parts to the wanted brightness. With hue, saturation and brightness all at
  // 0.5, h is 3 and c, x and m are 0.25, which gives red 0.25, green 0.5 and blue 0.5.
  const double m = brightness - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return ui::Color::fractions(r + m, g + m, b + m);
}

void LuckyPanView::draw(ui::GraphicsContext& context, ui::Rect) {
  const ui::Point centre{bounds().width() / 2, bounds().height() / 2};
  const double r = radius();
  context.setLineWidth(8);
  context.setStrokeColor(ui::Color::rgb(130, 83, 60));
  // The 8-point line is centred on r + 3 and so covers r - 1 to r + 7. The sectors are painted
  // afterwards and overlap its inner point, which leaves no gap between them.
  context.stroke(ui::BezierPath::arc(centre, r + 3, 0, 2 * ui::kPi, true));
  context.setLineWidth(0);
  for (int i = 0; i < kSectors; ++i) {
    context.setFillColor(bgColors[static_cast<size_t>(i)]);
    context.beginPath();
    // Starting at the centre makes the shape a wedge. The arc alone would fill just the sliver
    // between it and its chord.
    context.moveTo(centre);
    context.addArc(centre, r, i * ui::kPi / 4, (i + 1) * ui::kPi / 4, true);
    context.closePath();
    context.fillPath();
  }
}

void LuckyPanView::loadBtnView() {
  if (!btnInfoArrs.is_array()) return;
  const double r = radius();
  // This is r times the sine of 45 degrees. For r = 100 a holder is about 71 points wide, a little
  // less than the sector's chord of about 77 at the rim.
  const double d = r * 0.7071067811865475;
  const bool bigScreen = platform::DeviceProfile::current().hasPixelMode(750, 1334) ||
                         platform::DeviceProfile::current().hasPixelMode(1242, 2208);
  const ui::Point centre{bounds().width() / 2, bounds().height() / 2};
  // Fewer than eight entries leave the remaining sectors without names. The upper bound also keeps
  // titleColors[i] in range.
  for (size_t i = 0; i < btnInfoArrs.size() && i < kSectors; ++i) {
    const platform::Json& entry = btnInfoArrs[i];
    auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, d, r});
    // The anchor is the middle of the bottom edge. It is the point that setCenter places on the
    // wheel's centre and that the rotation turns about, so the holder's top lies towards the rim.
    holder->setAnchorPoint({0.5, 1});
    holder->setCenter(centre);
    // An unrotated holder points to 12 o'clock, while sector angles start at 3 o'clock, hence the
    // 90. The 22.5 aims at the middle of the sector: entry 0 turns 112.5 degrees from the top.
    holder->setTransform(ui::AffineTransform::rotation((45.0 * double(i) + 22.5 + 90) * ui::kPi / 180));
    const std::string name = platform::Value::member(entry, "name").text();
    const std::string remark = platform::Value::member(entry, "remark").text();
    const ui::Color colour =
        platform::Value::member(entry, "existPrize").text() == "1" ? titleColors[i] : kNoPrizeName;
    // Vertical positions count inwards from the rim. With a remark, the name moves outwards to
    // make room for the second line.
    if (!remark.empty()) {
      auto title = systemLabel({.text = name, .font = ui::Font::boldSystem(bigScreen ? 18 : 15), .colour = colour,
                                .alignment = ui::TextAlignment::Center, .frame = ui::Rect{0, 18, d, 30}});
      auto second = systemLabel({.text = remark, .font = ui::Font::boldSystem(bigScreen ? 16 : 13), .colour = colour,
                                 .alignment = ui::TextAlignment::Center, .frame = ui::Rect{0, 55, d, 15}});
      for (auto* label : {title.get(), second.get()}) {
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.5);
      }
      holder->addSubview(title);
      holder->addSubview(second);
    } else {
      holder->addSubview(systemLabel({.text = name, .font = ui::Font::boldSystem(18), .colour = colour,
                                      .alignment = ui::TextAlignment::Center, .frame = ui::Rect{0, 25, d, 30}}));
    }
    addSubview(holder);
    nameHolders.push_back(holder);
  }
}

}  // namespace nuvrel
