/*
 * Builds the row once, in the constructor: the label takes its width from the current device
 * profile rather than from the cell, and the selected look comes from a separate view set as
 * selectedBackgroundView, so no selection handler is overridden here.
 */
#include "shopping/merchant/type_cell.h"

#include "core/ui/helpers/view_helpers.h"
#include "platform/store/device_profile.h"

namespace nuvrel {

TypeCell::TypeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  auto selected = std::make_shared<ui::View>();
  selected->setBackgroundColor(ui::Color::clear());
  selected->layer().borderWidth = 0.7;
  selected->layer().borderColor = kAccentBlue;
  selectedBackgroundView = selected;
  titleLable = systemLabel({.alignment = ui::TextAlignment::Center,
                            .frame = ui::Rect{0, 0, platform::DeviceProfile::current().width, kRowHeight}});
  contentView()->addSubview(titleLable);
}

}  // namespace nuvrel
