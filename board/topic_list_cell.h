#pragma once
// A row of the topic list: the title, up to five pictures three to a line,
// the comment and like counts with their buttons. The comment button asks
// the list (through "CommentButtonClickedNotification") to open the topic
// ready for a comment; the like button likes the topic once.
#include "board/board_notifications.h"
#include "board/service/topic_models.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

class TopicListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "TopicListCell";
  static constexpr double kPictureGap = 4;
  static constexpr int kMostPictures = 5;

  TopicListCell();
  // A free row of the table, else a new one from the builder.
  static std::shared_ptr<TopicListCell> cellWithTableView(ui::TableView& tableView);
  // A new row from the builder.
  static std::shared_ptr<TopicListCell> fromNib();
  // The side of one picture on a screen `width` points wide.
  static double pictureSide(double width);

  std::weak_ptr<ui::Label> topicTitleLabel;
  std::weak_ptr<ui::View> topicIconsView;
  std::weak_ptr<ui::Label> commentCountLabel;
  std::weak_ptr<ui::Label> likeCountLabel;
  std::weak_ptr<ui::ImageView> likeImageView;
  std::weak_ptr<ui::LayoutConstraint> topicTitleLabelWidthConstraint;
  std::weak_ptr<ui::LayoutConstraint> topicIconsViewHeightConstraint;
  std::shared_ptr<TopicSummary> topicSummary;

  void updateData(const std::shared_ptr<TopicSummary>& topic);
  void onCommentButtonClicked();
  void onLikeButtonTapped();
  // The height the row needs for what it shows now.
  double fittingHeight() const;
  using ui::TableViewCell::fittingHeight;  // the measure at a given width

  void layoutSubviews() override;

 private:
  void showLikeState();
};

}  // namespace nuvrel
