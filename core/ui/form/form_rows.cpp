#include "core/ui/form/form_rows.h"

#include "core/ui/form/framed_field.h"
#include "platform/ui/text/font.h"

namespace nuvrel {

std::shared_ptr<ui::TextField> makeFormField(ui::Rect frame, const std::string& placeholder) {
  auto field = std::make_shared<ui::TextField>(frame);
  field->placeholder = placeholder;
  field->placeholderColor = FramedField::neutral();
  field->font = ui::Font::system(15);
  return field;
}

std::shared_ptr<ui::View> makeWhiteRow(ui::View& root, ui::Rect frame) {
  auto bg = std::make_shared<ui::View>(frame);
  bg->setBackgroundColor(ui::Color::white());
  root.addSubview(bg);
  return bg;
}

}  // namespace nuvrel
