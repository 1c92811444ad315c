#pragma once
// A rounded search field in a thick border of a given colour, with the
// placeholder "|搜索".
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class MySearchBar : public ui::View {
 public:
  static constexpr const char* kPlaceholder = "|搜索";

  MySearchBar(ui::Rect frame, ui::Color color);

  const std::shared_ptr<ui::TextField>& searchField() const { return field_; }
  const std::string& text() const { return field_->text(); }
  const std::string& placeholder() const { return field_->placeholder; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::TextField> field_;
};

}  // namespace nuvrel
