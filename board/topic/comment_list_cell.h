#pragma once
// A comment row: the writer's head picture, nickname and community, the
// date and the comment.
#include "board/service/topic_models.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

class CommentListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "CommentListCell";
  static constexpr const char* kDefaultHead = "默认头像.png";
  static constexpr double kHeadSide = 38;

  CommentListCell();
  // A new row from the builder.
  static std::shared_ptr<CommentListCell> fromNib();

  std::weak_ptr<ui::ImageView> headImageView;
  std::weak_ptr<ui::Label> nickNameLabel;
  std::weak_ptr<ui::Label> areaNameLabel;
  std::weak_ptr<ui::Label> commentDateLabel;
  std::weak_ptr<ui::Label> commentContentLabel;
  std::weak_ptr<ui::LayoutConstraint> commentContentWidthConstraint;

  void updateData(const std::shared_ptr<CommentInfo>& comment);
  double fittingHeight() const;
  using ui::TableViewCell::fittingHeight;  // the measure at a given width

  void awakeFromNib() override;
  void layoutSubviews() override;
};

}  // namespace nuvrel
