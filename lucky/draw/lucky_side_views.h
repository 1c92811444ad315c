#pragma once
// What the lucky page's views share: sizes by phone height and the texts of
// a prize's fetch type.
#include "platform/ui/text/label.h"

#include <memory>
#include <string>

namespace nuvrel {

// A phone (or a device that does not tell its kind) whose main screen is
// exactly `height` points high.
bool isLuckyPhoneOfHeight(double height);

// "1" "自取", "2" "快递配送", "3" "指定领取", anything else "".
std::string feachTypeText(const std::string& feachType);

// The fetch-type box of a prize tile: clear, a thin rounded border in `ink`
// and one centred label, which it gives back.
std::shared_ptr<ui::Label> addFeachTypeBox(ui::View& parent, ui::Rect frame, ui::Color ink);

}  // namespace nuvrel
