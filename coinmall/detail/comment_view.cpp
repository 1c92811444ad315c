/*
 * Builds the comment section once, then refills the same subviews for each comment it is given.
 * The factory runs build(), which creates the notice label and a hidden container;
 * setGoodsComment() then shows one or the other and works out the height. The subviews are reached
 * through weak pointers, while content_ keeps the container alive when it is out of the view tree.
 * Taps leave through moreCommentBtnblock or through an action sheet that ends in
 * reportGoodsComment().
 */
#include "coinmall/detail/comment_view.h"

#include "core/net/base_http.h"
#include "core/session/global_utils.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/remote_image.h"
#include "services/coinmall/cloud_coin_service.h"

namespace nuvrel {
namespace {

// Top of the comment text, 10 points below the avatar, which ends at y = 50.
constexpr double kContentTop = 60;

}  // namespace

// The view has to go through here: build() creates content_, and setGoodsComment() uses content_
// without a null test.
std::shared_ptr<CommentView> CommentView::commentView() {
  auto view = std::make_shared<CommentView>();
  view->build();
  return view;
}

void CommentView::build() {
  const double w = screenWidth();
  setFrame({0, 0, w, kNoCommentHeight});
  setBackgroundColor(ui::Color::white());
  // Content beyond the frame is cut off, so the holder has to give the view the height from
  // commentHeight() after each setGoodsComment(), which leaves the view's own frame alone.
  setClipsToBounds(true);

  auto none = systemLabel(
      {.font = theme::detailFont(), .colour = kTextLight, .frame = ui::Rect{10, 0, w - 20, kNoCommentHeight}});
  none->setText(kNoComment);
  addSubview(none);
  noCommentLabel = none;

  content_ = std::make_shared<ui::View>(ui::Rect{0, 0, w, kNoCommentHeight});
  auto head = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 40, 40});
  // Half of the 40-point side, which makes the avatar a circle.
  head->layer().cornerRadius = 20;
  head->setClipsToBounds(true);
  content_->addSubview(head);
  headerImageView = head;
  // The width leaves 10 points before the stars: at w = 375 the name runs from 60 to 275 and the
  // stars from 285 to 365.
  auto name = systemLabel({.font = theme::detailFont(), .colour = kTextDark, .frame = ui::Rect{60, 10, w - 160, 20}});
  content_->addSubview(name);
  userNameLabel = name;
  auto date = systemLabel({.font = theme::smallFont(), .colour = kTextLight, .frame = ui::Rect{60, 32, w - 160, 18}});
  content_->addSubview(date);
  commentDateLabel = date;
  auto stars = std::make_shared<RatingStarsView>(ui::Rect{w - 90, 15, 80, 16}, 5);
  stars->setForegroundImageName("foregroundStar");
  stars->setBackgroundImageName("backgroundStar");
  // The stars only show a score; touches must not change it.
  stars->setUserInteractionEnabled(false);
  content_->addSubview(stars);
  star = stars;
  auto text =
      systemLabel({.font = theme::captionFont(), .colour = kTextGrey, .frame = ui::Rect{5, kContentTop, w - 10, 0}});
  // Zero lines means no line limit. The label starts with no height and gets its measured one in
  // setGoodsComment().
  text->setNumberOfLines(0);
  content_->addSubview(text);
  commentContentLabel = text;
  auto report = std::make_shared<ui::Button>(ui::Rect{w - 60, 34, 50, 20});
  report->setTitle(kReport);
  report->setFont(theme::captionFont());
  report->setTitleColor(kTextLight);
  report->addTarget(this, memberAction(this, &CommentView::reportBtnClick), ui::kControlEventTouchUpInside);
  content_->addSubview(report);
  reportBtn = report;
  auto more = std::make_shared<ui::Button>(ui::Rect{0, 0, w, 40});
  more->setTitle(kMoreComments);
  more->setFont(theme::detailFont());
  more->setTitleColor(kAccentOrange);
  more->addTarget(this, memberAction(this, &CommentView::moreCommentBtnClick), ui::kControlEventTouchUpInside);
  content_->addSubview(more);
  moreCommentBtn = more;
  content_->setHidden(true);
  addSubview(content_);
  contentView = content_;
}

// Works for repeated calls in any order, with or without a comment. A null comment takes the
// container out and returns to the notice height; a later comment puts the same container back.
void CommentView::setGoodsComment(std::shared_ptr<GoodsComment> comment) {
  goodsComment = std::move(comment);
  content_->setHidden(true);
  auto none = noCommentLabel.lock();
  if (!goodsComment) {
    content_->removeFromSuperview();
    commentHeight_ = kNoCommentHeight;
    if (none) none->setHidden(false);
    return;
  }
  if (none) none->setHidden(true);
  if (!content_->superview()) addSubview(content_);
  content_->setHidden(false);
  const double w = screenWidth();
  const std::string text = goodsComment->commentContent.text();
  // Measured with the label's own width and font, so the wrapping matches what the label draws; a
  // different value in either place would cut the text or leave a gap.
  const double h = UIUtils::getTextViewHeigth(text, {w - 10, 10000}, theme::captionFont());
  // 60 points above the text, 10 below it and 40 for the bottom button. A text of 30 gives 140:
  // the text ends at 90 and the button starts at 100.
  commentHeight_ = h + 110;
  content_->setFrame({0, 0, w, commentHeight_});
  if (auto more = moreCommentBtn.lock()) {
    // With a single comment there is nothing more to open. The height still includes the button's
    // 40 points.
    more->setHidden(goodsComment->commentCount == 1);
    more->setFrame({0, commentHeight_ - 40, w, 40});
  }
  if (auto name = userNameLabel.lock()) name->setText(goodsComment->nickName.text());
  if (auto date = commentDateLabel.lock()) date->setText(goodsComment->commentDate.text());
  if (auto label = commentContentLabel.lock()) {
    label->setText(text);
    label->setFrame({5, kContentTop, w - 10, h});
  }
  if (auto head = headerImageView.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*head, GlobalUtils::addBaseUrl(goodsComment->headImageUrl.text()),
                                                    ui::Image::named("headerImage.png"));
  }
  // The score is a fraction of the five stars, so 4 becomes 0.8.
  if (auto stars = star.lock()) stars->setScore(static_cast<float>(goodsComment->commentStar.doubleValue() / 5), false);
}

void CommentView::moreCommentBtnClick() {
  if (moreCommentBtnblock) moreCommentBtnblock();
}

void CommentView::reportBtnClick() {
  // The sheet reports back to this view as its delegate, which is why the view must be owned by a
  // shared_ptr.
  auto sheet = ui::ActionSheet::create("", sharedFrom(this), "取消", std::nullopt, {kReport});
  sheet->showInView(*this);
}

void CommentView::clickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  // The comment is tested again here because setGoodsComment() may have cleared it while the sheet
  // was open.
  if (index == sheet.cancelButtonIndex() || sheet.buttonTitleAtIndex(index) != kReport || !goodsComment) return;
  reportGoodsComment(*goodsComment);
}

void reportGoodsComment(const GoodsComment& comment) {
  if (!BaseHttp::isNetConnect()) {
    HudNotice::showError("网络无连接");
    return;
  }
  // The reply handler captures nothing from a view, so it can still show its notice after the
  // comment section has gone.
  CloudCoinService::reportWithCommentId(comment.commentId.text(), [](const Reply<std::monostate>& reply) {
    if (reply.isSuccessful()) {
      HudNotice::showSuccess("举报成功");
    } else {
      HudNotice::showError(reply.status.errorMsg);
    }
  });
}

}  // namespace nuvrel
