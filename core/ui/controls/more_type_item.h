#pragma once
// A caption button: an image view (left at a zero frame) and a centred
// caption under it.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <memory>
#include <string>

namespace nuvrel {

class MoreTypeItem : public ui::Button {
 public:
  MoreTypeItem();
  explicit MoreTypeItem(ui::Rect frame);

  std::string textTitle;
  const std::shared_ptr<ui::ImageView>& typeImg() const { return typeImg_; }
  const std::shared_ptr<ui::Label>& typeName() const { return typeName_; }

  void layoutSubviews() override;

 private:
  void setUp();
  std::shared_ptr<ui::ImageView> typeImg_;
  std::shared_ptr<ui::Label> typeName_;
};

}  // namespace nuvrel
