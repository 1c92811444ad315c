#pragma once
// The upper page of a trial sample: a pager of square pictures and the goods
// block (name, shop, value, pieces given out and left). loadDataView lays it
// out from the model and sets viewHeight.
#include "home/sample/sample_detail_model.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"

#include <memory>

namespace nuvrel {

class SampleDetailView : public ui::ScrollView {
 public:
  explicit SampleDetailView(ui::Rect frame = {});

  std::weak_ptr<SampleDetailModel> sampleDetail;
  double viewHeight = 0;
  std::shared_ptr<ui::ScrollView> picturePager;
  std::shared_ptr<ui::View> goodsBlock;
  std::shared_ptr<ui::Label> valueLabel;

  void setSampleDetail(std::weak_ptr<SampleDetailModel> model) { sampleDetail = std::move(model); }
  void loadDataView();
  // "价值：￥" in 18, the whole part in 22, the point and decimals in 18.
  static ui::AttributedString valueText(const std::string& price);
};

}  // namespace nuvrel
