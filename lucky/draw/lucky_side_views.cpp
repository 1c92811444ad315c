/*
 * Helpers for the lucky page's views: a test for one exact phone height, the wording of a fetch
 * type, and a bordered box with a label in it.
 */
#include "lucky/draw/lucky_side_views.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/store/device_profile.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

bool isLuckyPhoneOfHeight(double height) {
  // The match is exact: a phone 667 points high answers true to 667 and false to 568.
  return platform::DeviceProfile::current().isPhoneLike() && ui::Screen::mainScreen().bounds().height() == height;
}

std::string feachTypeText(const std::string& feachType) {
  if (feachType == "1") return "自取";
  if (feachType == "2") return "快递配送";
  if (feachType == "3") return "指定领取";
  return "";
}

std::shared_ptr<ui::Label> addFeachTypeBox(ui::View& parent, ui::Rect frame, ui::Color ink) {
  auto box = std::make_shared<ui::View>(frame);
  box->setBackgroundColor(ui::Color::clear());
  box->setClipsToBounds(true);
  box->layer().borderWidth = 0.5;
  box->layer().borderColor = ink;
  box->layer().cornerRadius = 5;
  auto label = systemLabel({.font = theme::smallFont(), .colour = ink, .alignment = ui::TextAlignment::Center,
                            .frame = ui::Rect{0, 0, frame.width(), frame.height()}});
  box->addSubview(label);
  parent.addSubview(box);
  // The parent keeps the box; the caller needs just the label, to set its text.
  return label;
}

}  // namespace nuvrel
