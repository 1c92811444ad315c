#pragma once
// One questionnaire of a feedback page: an optional prize picture, the title
// as wide as it needs (at most the screen width less 130) and the reward in
// red right after it. Never highlighted.
#include "earning/feedback/feed_info.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

class QuestionnaireCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "QuestionnaireCell";
  static constexpr double kRowHeight = 60;
  static constexpr double kPictureWidth = 40;
  static constexpr double kPictureGap = 5;
  // Room the title leaves on a row for the margins, picture and reward.
  static constexpr double kTitleReserve = 130;

  static void registerBuilder();
  static std::shared_ptr<QuestionnaireCell> load();

  QuestionnaireCell();

  std::weak_ptr<ui::Label> infoTitle;
  std::weak_ptr<ui::Label> scoreLabel;
  std::weak_ptr<ui::ImageView> prizeImgView;
  std::shared_ptr<ui::LayoutConstraint> titleWidthConstraint;
  std::shared_ptr<ui::LayoutConstraint> imgWidthConstraint;
  std::shared_ptr<ui::LayoutConstraint> imgGapConstraint;

  void loadDataInfo(const FeedInfo& info);
  void layoutSubviews() override;
};

}  // namespace nuvrel
