/*
 * Builds, fills, measures and lays out one comment row. The registered builder makes the subviews
 * once per new row and hands the cell weak pointers to them, so the content view is what keeps
 * them alive. updateData writes the texts and stores the width the comment may take; fittingHeight
 * and layoutSubviews both read that stored width, which is why a row has to be filled before its
 * height or frames mean anything.
 */
#include "board/topic/comment_list_cell.h"

#include "board/board_kit.h"
#include "core/session/global_utils.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/text/font.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

#include <algorithm>
#include <mutex>

namespace nuvrel {
namespace {

constexpr double kCommentRowSide = 11;
constexpr double kCommentRowTop = 12;
constexpr double kCommentTextX = 57;
constexpr double kCommentTextTop = 36;
constexpr double kCommentRowBottom = 12;

void registerCommentRowBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(CommentListCell::kNibName, [](ui::Responder*) {
      auto cell = std::make_shared<CommentListCell>();
      auto content = cell->contentView();
      content->setBackgroundColor(ui::Color::white());
      auto head = std::make_shared<ui::ImageView>();
      auto nick = systemLabel(14, kTextDark);
      auto area = systemLabel(12, kTextLight);
      auto date = systemLabel(12, kTextLight);
      date->setTextAlignment(ui::TextAlignment::Right);
      auto text = systemLabel(14, ui::Color::rgb(68, 68, 68));
      text->setNumberOfLines(0);
      text->setFrame({kCommentTextX, kCommentTextTop, 200, 20});
      auto line = std::make_shared<ui::View>();
      line->setBackgroundColor(kHairlineGrey);
      // The hairline has no field in the cell, so layoutSubviews finds it again by this
      // identifier.
      line->setAccessibilityIdentifier("commentRowLine");
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{head, nick, area, date, text, line}) {
        content->addSubview(view);
      }
      cell->headImageView = head;
      cell->nickNameLabel = nick;
      cell->areaNameLabel = area;
      cell->commentDateLabel = date;
      cell->commentContentLabel = text;
      cell->commentContentWidthConstraint = text->constraint("width", 100);
      return cell;
    });
  });
}

}  // namespace

CommentListCell::CommentListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

std::shared_ptr<CommentListCell> CommentListCell::fromNib() {
  registerCommentRowBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  // Null when the builder yields nothing or a view of another type; callers have to check for it.
  return views.empty() ? nullptr : std::dynamic_pointer_cast<CommentListCell>(views.back());
}

void CommentListCell::awakeFromNib() {
  if (auto head = headImageView.lock()) {
    // Half of the side, 38 / 2 = 19, turns the square picture into a circle, and the clipping cuts
    // the image to it.
    head->layer().cornerRadius = kHeadSide / 2;
    head->setClipsToBounds(true);
  }
  selectionStyle = ui::TableViewCellSelectionStyle::None;
}

void CommentListCell::updateData(const std::shared_ptr<CommentInfo>& comment) {
  // A null comment leaves whatever the row showed before.
  if (!comment) return;
  if (auto nick = nickNameLabel.lock()) nick->setText(comment->nickName.text());
  if (auto area = areaNameLabel.lock()) area->setText(comment->areaName.text());
  if (auto date = commentDateLabel.lock()) date->setText(comment->commentDate.text());
  if (auto text = commentContentLabel.lock()) {
    text->setText(comment->commentContent.text());
    setLineSpacing(*text, 5);
  }
  if (auto head = headImageView.lock()) {
    const std::string headUrl = comment->headUrl.text();
    // An empty address is caught before the base is added, as the loader would otherwise be sent
    // to the bare base address.
    if (headUrl.empty()) {
      head->setImage(ui::Image::named(kDefaultHead));
    } else {
      ui::RemoteImageLoader::shared().setImageWithURL(*head, GlobalUtils::addBaseUrl(headUrl),
                                                      ui::Image::named(kDefaultHead));
    }
  }
  auto width = commentContentWidthConstraint.lock();
  auto text = commentContentLabel.lock();
  // The builder already placed the text at x 57, so this holds before the first layout too: on a
  // screen 375 wide it gives 375 - 57 - 11 - 8 = 299.
  if (width && text) width->setConstant(ui::Screen::mainScreen().bounds().width() - text->frame().x() - 11 - 8);
  setNeedsLayout();
}

double CommentListCell::fittingHeight() const {
  double textHeight = 0;
  auto width = commentContentWidthConstraint.lock();
  if (auto text = commentContentLabel.lock()) {
    textHeight = text->sizeThatFits({width ? width->constant() : 200, 10000}).height;
  }
  // The head block sets the least height, 12 + 38 + 12 = 62. Text up to 14 high stays within that;
  // text 40 high gives 36 + 40 + 12 = 88.
  return std::max(kCommentRowTop + kHeadSide + kCommentRowBottom, kCommentTextTop + textHeight + kCommentRowBottom);
}

void CommentListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect area = contentView()->bounds();
  // Same fallback of 200 as in fittingHeight, so the measured and the drawn text wrap alike.
  const double textWidth = commentContentWidthConstraint.lock() ? commentContentWidthConstraint.lock()->constant() : 200;
  if (auto head = headImageView.lock()) head->setFrame({kCommentRowSide, kCommentRowTop, kHeadSide, kHeadSide});
  double nickWidth = 0;
  if (auto nick = nickNameLabel.lock()) {
    // A long nickname stops at a third of the row, 125 of 375, because the community label starts
    // 8 past its end.
    nickWidth = std::min(nick->sizeThatFits({10000, 20}).width, area.width() / 3);
    nick->setFrame({kCommentTextX, kCommentRowTop, nickWidth, 18});
  }
  if (auto place = areaNameLabel.lock()) place->setFrame({kCommentTextX + nickWidth + 8, kCommentRowTop, 110, 18});
  // The 19 matches the 11 + 8 taken off in updateData, so date and comment text end at the same
  // right edge.
  if (auto date = commentDateLabel.lock()) date->setFrame({area.width() - 19 - 130, kCommentRowTop, 130, 18});
  if (auto text = commentContentLabel.lock()) {
    text->setFrame({kCommentTextX, kCommentTextTop, textWidth, text->sizeThatFits({textWidth, 10000}).height});
  }
  for (const auto& view : contentView()->subviews()) {
    if (view->accessibilityIdentifier() == "commentRowLine") {
      view->setFrame({kCommentTextX, area.height() - 0.5, area.width() - kCommentTextX, 0.5});
    }
  }
}

}  // namespace nuvrel
