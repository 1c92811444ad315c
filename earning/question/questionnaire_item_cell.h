#pragma once
// One questionnaire of the list: its picture, name and time.
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/earning/score_models.h"

#include <memory>

namespace nuvrel {

class QuestionnaireItemCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "QuestionnaireItemCell";
  // The height of a row whose name takes one line.
  static constexpr double kRowHeight = 90;
  static void registerBuilder();
  static std::shared_ptr<QuestionnaireItemCell> load();

  QuestionnaireItemCell();

  std::shared_ptr<QuestionnaireInfo> questionnaireInfo;
  std::weak_ptr<ui::ImageView> goodsImageView;
  std::weak_ptr<ui::Label> goodsNameLabel;
  std::weak_ptr<ui::Label> exchangeTimeLabel;

  void updateData();
  // The row's height at `width`: a name of one line keeps kRowHeight, a
  // longer one takes as many lines as it needs.
  double fittingHeight(double width) override;
  void layoutSubviews() override;
};

}  // namespace nuvrel
