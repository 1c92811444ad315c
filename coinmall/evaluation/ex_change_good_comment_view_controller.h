#pragma once
// All comments of one coin-mall good ("评价列表"), ten a page, each with its
// writer, stars, date, text and a report action.
#include "core/ui/kit/paged_list.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/controls/rating_stars_view.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/coinmall/goods_comment.h"

#include <memory>
#include <string>

namespace nuvrel {

// A comment with the height of its row: the text wrapped at 13 points in
// the screen width less 20, plus 83.
class GoodsCommentFrame {
 public:
  std::shared_ptr<GoodsComment> goodsComment;
  double cellHeight = 0;
  void setGoodsComment(std::shared_ptr<GoodsComment> comment);
};

class GoodCommentCell : public ui::TableViewCell, public ui::ActionSheetDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "GoodComment";
  static constexpr const char* kNibName = "GoodCommentCell";
  static constexpr const char* kReport = "举报";

  GoodCommentCell();
  static std::shared_ptr<GoodCommentCell> cellWithTableView(ui::TableView& tableView);

  std::weak_ptr<ui::ImageView> headImageView;
  std::weak_ptr<ui::Label> nickNameLabel;
  std::weak_ptr<ui::Label> commentDateLabel;
  std::weak_ptr<ui::Label> commentContentLabel;
  std::weak_ptr<RatingStarsView> starView;
  std::weak_ptr<ui::Button> reportBtn;
  std::weak_ptr<ui::View> card;

  const std::shared_ptr<GoodsCommentFrame>& commentFrame() const { return frame_; }
  void setCommentFrame(std::shared_ptr<GoodsCommentFrame> frame);

  void reportBtnClick();
  void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<GoodsCommentFrame> frame_;
};

class ExChangeGoodCommentViewController : public ui::ViewController, public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "评价列表";
  static constexpr const char* kNoComment = "暂无商品评价";
  static constexpr int kPageSize = 10;

  ExChangeGoodCommentViewController();

  // The good; set before the push.
  std::string exSampleId;
  // Ten a page; a refused or lost page keeps the comments (and a next
  // page's number is asked again). The list ends each pull.
  PagedList<std::shared_ptr<GoodsCommentFrame>, ui::TableView> pages{
      kPageSize,
      {kNoComment, {}, {}},
      {.refusal = PagingRules::Refusal::StatusRule,
       .refusedRefreshKeepsRows = true,
       .noReplyIsRefusal = true,
       .endsPulls = true}};
  std::shared_ptr<MyRefreshHeader> header;
  std::shared_ptr<ui::RefreshBackStateFooter> footer;
  const std::vector<std::shared_ptr<GoodsCommentFrame>>& exGoodCommentFrames() const { return pages.rows(); }

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void loadNewData();
  void loadMoreData();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, ui::IndexPath indexPath) override;

 private:
  void load(bool isRefresh);

  std::shared_ptr<ui::TableView> tableView_;
};

}  // namespace nuvrel
