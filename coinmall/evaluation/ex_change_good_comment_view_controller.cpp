/*
 * Lists the comments of one good page by page and lets the member report one. The header and the
 * footer both end in load, which asks the service for a page, wraps each comment in a frame with
 * its row height and hands the result to pages, the object that also feeds the table. Row heights
 * come from those stored frames, while a cell measures its text again for its own layout, so both
 * rest on commentTextHeight. exSampleId has to be set before the view loads, since viewDidLoad
 * starts the first request.
 */
#include "coinmall/evaluation/ex_change_good_comment_view_controller.h"

#include "coinmall/coin_mall_bar.h"
#include "coinmall/detail/comment_view.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/no_data_cell.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"
#include "services/coinmall/cloud_coin_service.h"

#include <mutex>

namespace nuvrel {
namespace {

// Top of the comment text, 5 below the head picture, which ends at 6 + 32 = 38. The 43 in
// setGoodsComment is the same distance, so the two have to change together.
constexpr double kCommentTextTop = 43;

// Registers the code-built cell under kNibName. The once_flag lets cellWithTableView call this for
// every new cell while the registration itself happens once.
void registerGoodCommentBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(GoodCommentCell::kNibName, [](ui::Responder*) {
      auto cell = std::make_shared<GoodCommentCell>();
      auto card = std::make_shared<ui::View>();
      card->setBackgroundColor(ui::Color::white());
      auto head = std::make_shared<ui::ImageView>();
      head->setClipsToBounds(true);
      auto name = systemLabel(14, kTextDark);
      auto date = systemLabel(12, kTextLight);
      auto text = systemLabel(13, kTextGrey);
      text->setFont(theme::captionFont());
      text->setNumberOfLines(0);
      auto stars = std::make_shared<RatingStarsView>(ui::Rect{0, 0, 80, 16}, 5);
      stars->setForegroundImageName("foregroundStar");
      stars->setBackgroundImageName("backgroundStar");
      stars->setUserInteractionEnabled(false);
      auto report = std::make_shared<ui::Button>();
      report->setTitle(std::string(GoodCommentCell::kReport));
      report->setFont(theme::captionFont());
      report->setTitleColor(kTextLight);
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{head, name, date, text, stars, report})
        card->addSubview(view);
      cell->contentView()->addSubview(card);
      // The cell's fields are weak pointers, so the views live on through the card and the content
      // view and not through the cell's fields.
      cell->card = card;
      cell->headImageView = head;
      cell->nickNameLabel = name;
      cell->commentDateLabel = date;
      cell->commentContentLabel = text;
      cell->starView = stars;
      cell->reportBtn = report;
      return cell;
    });
  });
}

// Height of the text at the width layoutSubviews gives it, with 10 free on each side; 10000 leaves
// room for very long texts. The font has to be the one the builder sets on the text label, or the
// measured height no longer fits what is drawn.
double commentTextHeight(const GoodsComment& comment) {
  return UIUtils::getTextViewHeigth(comment.commentContent.text(), {screenWidth() - 20, 10000}, theme::captionFont());
}

}  // namespace

void GoodsCommentFrame::setGoodsComment(std::shared_ptr<GoodsComment> comment) {
  goodsComment = std::move(comment);
  // 43 lies above the text, 30 holds the report button with its gap, and 10 is left at the foot: a
  // text 16 high gives a row of 99. A null comment gives the bare 83.
  cellHeight = (goodsComment ? commentTextHeight(*goodsComment) : 0) + 43 + 30 + 10;
}

GoodCommentCell::GoodCommentCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<GoodCommentCell> GoodCommentCell::cellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<GoodCommentCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    registerGoodCommentBuilder();
    cell = ui::Builder::loadFirst<GoodCommentCell>(kNibName);
    if (!cell) return nullptr;
    // The action is added when the cell is built; a reused cell still has it.
    if (auto report = cell->reportBtn.lock()) {
      report->addTarget(cell.get(), memberAction(cell.get(), &GoodCommentCell::reportBtnClick),
                        ui::kControlEventTouchUpInside);
    }
  }
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  cell->contentView()->setBackgroundColor(kGroundGrey);
  return cell;
}

void GoodCommentCell::setCommentFrame(std::shared_ptr<GoodsCommentFrame> frame) {
  // Kept beyond this call because layoutSubviews measures its text and the report sheet reads the
  // comment from it later.
  frame_ = std::move(frame);
  if (!frame_ || !frame_->goodsComment) return;
  const GoodsComment& comment = *frame_->goodsComment;
  if (auto label = nickNameLabel.lock()) label->setText(comment.nickName.text());
  if (auto label = commentDateLabel.lock()) label->setText(comment.commentDate.text());
  if (auto label = commentContentLabel.lock()) label->setText(comment.commentContent.text());
  if (auto head = headImageView.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*head, GlobalUtils::addBaseUrl(comment.headImageUrl.text()),
                                                    ui::Image::named("headerImage.png"));
  }
  // The score is a share of the five stars: a comment with 4 stars gives 4 / 5 = 0.8.
  if (auto stars = starView.lock()) stars->setScore(static_cast<float>(comment.commentStar.doubleValue() / 5), false);
  // The new text may be taller or shorter than the last one, which moves the report button under
  // it.
  setNeedsLayout();
}

void GoodCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  const double textHeight = frame_ && frame_->goodsComment ? commentTextHeight(*frame_->goodsComment) : 0;
  // The missing point lets the grey content view show as a divider, as the table's own separators
  // are off. The max keeps the height from going below zero in a row less than one point high.
  if (auto view = card.lock()) view->setFrame({0, 0, w, std::max(0.0, h - 1)});
  if (auto head = headImageView.lock()) {
    head->setFrame({10, 6, 32, 32});
    // Half of the 32 side makes the picture round, together with the clipping set in the builder.
    head->layer().cornerRadius = 16;
  }
  if (auto label = nickNameLabel.lock()) label->setFrame({50, 6, w - 150, 16});
  if (auto label = commentDateLabel.lock()) label->setFrame({50, 24, w - 150, 14});
  if (auto stars = starView.lock()) stars->setFrame({w - 90, 12, 80, 16});
  if (auto label = commentContentLabel.lock()) label->setFrame({10, kCommentTextTop, w - 20, textHeight});
  if (auto report = reportBtn.lock()) report->setFrame({w - 60, kCommentTextTop + textHeight + 5, 50, 20});
}

// Asks before anything is sent. The cell is the sheet's delegate, so the choice comes back in
// clickedButtonAtIndex.
void GoodCommentCell::reportBtnClick() {
  auto sheet = ui::ActionSheet::create("", sharedFrom(this), "取消", std::nullopt, {kReport});
  sheet->showInView(*this);
}

void GoodCommentCell::clickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  // The button is matched by its title and not by a fixed index, so any choice but kReport ends
  // here.
  if (index == sheet.cancelButtonIndex() || sheet.buttonTitleAtIndex(index) != kReport) return;
  if (frame_ && frame_->goodsComment) reportGoodsComment(*frame_->goodsComment);
}

ExChangeGoodCommentViewController::ExChangeGoodCommentViewController() { setTitle(kTitle); }

void ExChangeGoodCommentViewController::loadView() {
  // The table is the whole view. It has to exist before viewDidLoad, which uses it without a
  // check.
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenWidth(), screenHeight()});
  setView(tableView_);
}

void ExChangeGoodCommentViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->setBackgroundColor(kGroundGrey);
  pages.attach(tableView_, [](ui::TableView& table, ui::IndexPath, const std::shared_ptr<GoodsCommentFrame>& frame) {
    auto cell = GoodCommentCell::cellWithTableView(table);
    if (cell) cell->setCommentFrame(frame);
    return cell;
  });
  tableView_->setDelegate(sharedFrom(this));
  header = MyRefreshHeader::headerWithRefreshingTarget(
      this, memberAction(this, &ExChangeGoodCommentViewController::loadNewData));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*tableView_, header);
  footer = ui::RefreshBackStateFooter::footerWithRefreshingBlock(
      memberAction(this, &ExChangeGoodCommentViewController::loadMoreData));
  ui::setRefreshFooter(*tableView_, footer);
  // There is nothing to page on before the first answer; a full page brings the footer into view.
  footer->setHidden(true);
  // Comes last because it leads to loadNewData, whose answer needs the table attached to pages and
  // both refresh controls in place.
  header->beginRefreshing();
}

void ExChangeGoodCommentViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  showBarOverContent(*this, animated);
}

namespace {

// Measures the text once as the page arrives, so the table can ask for row heights without
// wrapping the text each time.
std::shared_ptr<GoodsCommentFrame> commentFrameOf(const std::shared_ptr<GoodsComment>& comment) {
  auto frame = std::make_shared<GoodsCommentFrame>();
  frame->setGoodsComment(comment);
  return frame;
}

}  // namespace

void ExChangeGoodCommentViewController::loadNewData() { load(true); }

void ExChangeGoodCommentViewController::loadMoreData() { load(false); }

void ExChangeGoodCommentViewController::load(bool isRefresh) {
  // Taken once and handed back with the answer, so that pages files the rows under the page that
  // was asked for.
  const int page = pages.pageToLoad(isRefresh);
  CloudCoinService::getCommentListWithExSampleId(
      exSampleId, kPageSize, page,
      guarded(this, [page, isRefresh](ExChangeGoodCommentViewController& self,
                                      const Reply<CloudCoinService::List<GoodsComment>>& reply) {
        // Stays empty when the reply has no data, which keeps a failed reply apart from a page
        // without comments: the latter gives a vector of size 0.
        std::optional<std::vector<std::shared_ptr<GoodsCommentFrame>>> frames;
        if (reply.data) {
          frames.emplace();
          for (const auto& comment : *reply.data) frames->push_back(commentFrameOf(comment));
        }
        self.pages.take(reply.with(std::move(frames)), page, isRefresh);
      }));
}

double ExChangeGoodCommentViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  const auto* frame = pages.rowAt(indexPath.row);
  // A null frame means the row is no comment but the no-data row of an empty list, which then
  // fills the screen.
  return frame ? (*frame)->cellHeight : screenHeight();
}

void ExChangeGoodCommentViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) {
  // The empty list's row carries the no-data icon.
  if (auto* noData = dynamic_cast<NoDataCell*>(&cell)) noData->setNoDataIconImage("noDataCellImage.png");
}

}  // namespace nuvrel
