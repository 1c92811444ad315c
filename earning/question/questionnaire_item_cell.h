#pragma once
// One questionnaire of the list: its picture, name and time.
#include "earning/service/score_models.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/table_view.h"

#include <memory>

namespace nuvrel {

class QuestionnaireItemCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "QuestionnaireItemCell";
  static constexpr double kRowHeight = 90;
  static void registerBuilder();
  static std::shared_ptr<QuestionnaireItemCell> load();

  QuestionnaireItemCell();

  std::shared_ptr<QuestionnaireInfo> questionnaireInfo;
  std::weak_ptr<ui::ImageView> goodsImageView;
  std::weak_ptr<ui::Label> goodsNameLabel;
  std::weak_ptr<ui::Label> exchangeTimeLabel;

  void updateData();
  void layoutSubviews() override;
};

}  // namespace nuvrel
