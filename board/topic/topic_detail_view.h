#pragma once
// The head of the topic page: date, title, text, every picture at the
// screen's width one under another, the comment count, the like count with
// its button, and the report button.
#include "board/service/topic_models.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class TopicDetailView : public ui::View {
 public:
  static constexpr const char* kNibName = "TopicDetailView";
  static constexpr const char* kCommentCountFormat = "全部评论 %@";
  static constexpr const char* kLikeCountFormat = "赞 %@";
  static constexpr const char* kReportTitle = "举报";
  static constexpr double kPictureGap = 13;
  // The height of a picture whose size is unknown, at the screen's width.
  static constexpr int kUnknownPictureHeight = 200;

  // The first view of the builder.
  static std::shared_ptr<TopicDetailView> fromNib();

  std::weak_ptr<ui::Label> topicDateLabel;
  std::weak_ptr<ui::Label> topicTitleLabel;
  std::weak_ptr<ui::Label> topicContentLabel;
  std::weak_ptr<ui::View> topicImagesView;
  std::weak_ptr<ui::Label> commentCountLabel;
  std::weak_ptr<ui::ImageView> likeImageView;
  std::weak_ptr<ui::Label> likeCountLabel;
  std::weak_ptr<ui::LayoutConstraint> topicTitleWidthConstraint;
  std::weak_ptr<ui::LayoutConstraint> topicContentWidthConstraint;
  std::weak_ptr<ui::LayoutConstraint> topicImagesViewHeightConstraint;
  std::shared_ptr<TopicDetail> topicDetail;

  void updateData(const std::shared_ptr<TopicDetail>& detail);
  // The size of the picture of `url` as the picture loader holds it in
  // memory; 0 x 0 when it holds none.
  static ui::Size getImageSizeWithUrl(const std::string& url);
  void onLikeButtonTapped();
  void reportTopicButtonOnClick();
  // The smallest height that shows everything at the given width.
  double fittingHeight(double width) const;

  void layoutSubviews() override;

 private:
  void showLikeState();
};

}  // namespace nuvrel
