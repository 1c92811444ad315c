#pragma once
// The comment section of a coin-mall good: the first comment with its
// writer, date, stars and report button, and a button to all comments; or,
// without a comment, a one-line notice.
#include "core/ui/controls/rating_stars_view.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"
#include "services/coinmall/goods_comment.h"

#include <functional>
#include <memory>

namespace nuvrel {

// Reports a comment (operation::exchangeReportComment): offline "网络无连接"
// and nothing sent; then "举报成功" or the server's message.
void reportGoodsComment(const GoodsComment& comment);

class CommentView : public ui::View, public ui::ActionSheetDelegate {
 public:
  static constexpr const char* kNoComment = "暂无评论";
  static constexpr const char* kMoreComments = "查看更多评论";
  static constexpr const char* kReport = "举报";
  static constexpr double kNoCommentHeight = 40;

  // A new section as the layout file lays it out, W wide.
  static std::shared_ptr<CommentView> commentView();

  std::shared_ptr<GoodsComment> goodsComment;
  double commentHeight() const { return commentHeight_; }
  std::function<void()> moreCommentBtnblock;
  void setMoreCommentBtnblock(std::function<void()> block) { moreCommentBtnblock = std::move(block); }

  void setGoodsComment(std::shared_ptr<GoodsComment> comment);

  std::weak_ptr<ui::ImageView> headerImageView;
  std::weak_ptr<ui::Label> userNameLabel;
  std::weak_ptr<ui::Label> commentDateLabel;
  std::weak_ptr<ui::Label> commentContentLabel;
  std::weak_ptr<RatingStarsView> star;
  std::weak_ptr<ui::Button> reportBtn;
  std::weak_ptr<ui::Button> moreCommentBtn;
  std::weak_ptr<ui::Label> noCommentLabel;
  std::weak_ptr<ui::View> contentView;

  void reportBtnClick();
  void moreCommentBtnClick();
  void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;

 private:
  void build();

  double commentHeight_ = kNoCommentHeight;
  // Held here so a removed container can come back with the next comment.
  std::shared_ptr<ui::View> content_;
};

}  // namespace nuvrel
