/*
 * Draws one topic of the list: its title, a grid of small pictures three to a row, and the comment
 * and like counts. A row is taken from the table's reuse queue or built anew, then updateData
 * fills it and writes the title width and grid height into constraints. fittingHeight and
 * layoutSubviews both read the grid height from there, so updateData comes first. Taps act on the
 * stored topic: a comment tap posts a notification with the topic's id, and a like refreshes the
 * row if it still shows the same topic.
 */
#include "board/topic_list_cell.h"

#include "board/board_kit.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/font.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace nuvrel {
namespace {

constexpr double kTopicRowSide = 22;
constexpr double kTopicRowRight = 16;
constexpr double kTopicRowTop = 15;
constexpr double kTopicRowGap = 10;
constexpr double kTopicRowBar = 36;
constexpr double kTopicRowBottomGap = 10;
// Width of one count with its icon: 20 for the icon, 4 of space and 46 for the number.
constexpr double kTopicRowCountWidth = 70;

void registerTopicRowBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(TopicListCell::kNibName, [](ui::Responder*) {
      auto cell = std::make_shared<TopicListCell>();
      auto content = cell->contentView();
      content->setBackgroundColor(ui::Color::white());
      auto title = systemLabel(16, kTextDark);
      title->setNumberOfLines(0);
      auto icons = std::make_shared<ui::View>();
      icons->setClipsToBounds(true);
      auto commentImage = std::make_shared<ui::ImageView>(ui::Image::named("topic_comment.png"));
      commentImage->setAccessibilityIdentifier("topicCommentImage");
      auto comments = systemLabel(13, kUnlikedColor);
      auto likeImage = std::make_shared<ui::ImageView>(ui::Image::named(kUnlikedImage));
      auto likes = systemLabel(13, kUnlikedColor);
      // This button and the like button below carry no title or image; layoutSubviews lays them
      // over an icon and its count to take the touch.
      auto commentButton = std::make_shared<ui::Button>();
      commentButton->setAccessibilityIdentifier("topicCommentButton");
      auto likeButton = std::make_shared<ui::Button>();
      likeButton->setAccessibilityIdentifier("topicLikeButton");
      auto gap = std::make_shared<ui::View>();
      gap->setBackgroundColor(kPageGrey);
      gap->setAccessibilityIdentifier("topicRowGap");
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
               title, icons, commentImage, comments, likeImage, likes, commentButton, likeButton, gap}) {
        content->addSubview(view);
      }
      TopicListCell* raw = cell.get();
      commentButton->addTarget(raw, memberAction(raw, &TopicListCell::onCommentButtonClicked),
                               ui::kControlEventTouchUpInside);
      likeButton->addTarget(raw, memberAction(raw, &TopicListCell::onLikeButtonTapped),
                            ui::kControlEventTouchUpInside);
      cell->topicTitleLabel = title;
      cell->topicIconsView = icons;
      cell->commentCountLabel = comments;
      cell->likeCountLabel = likes;
      cell->likeImageView = likeImage;
      cell->topicTitleLabelWidthConstraint = title->constraint("width", 100);
      // Starts at 0, so a row without pictures takes no room for them.
      cell->topicIconsViewHeightConstraint = icons->constraint("height", 0);
      return cell;
    });
  });
}

}  // namespace

TopicListCell::TopicListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
}

// An empty queue, or a queued cell of another type, makes the cast give null, and a new row is
// built. A reused row still shows its former topic until updateData is called.
std::shared_ptr<TopicListCell> TopicListCell::cellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<TopicListCell>(tableView.dequeueReusableCellWithIdentifier(kNibName));
  return cell ? cell : fromNib();
}

// Gives null when the builder returns no views or the last one is not a row of this type, so the
// result needs a check.
std::shared_ptr<TopicListCell> TopicListCell::fromNib() {
  registerTopicRowBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<TopicListCell>(views.back());
}

// Rounded down so that three squares and two gaps fit the width of the title. With a gap of 5 and
// a width of 375: (375 - 22 - 16 - 10) / 3 = 109, and 3 * 109 + 10 = 337, exactly the title's
// width.
double TopicListCell::pictureSide(double width) {
  return std::floor((width - kTopicRowSide - kTopicRowRight - 2 * kPictureGap) / 3);
}

// A null topic is stored but leaves the old content on view, and taps then do nothing. Otherwise
// texts, pictures and like state are all replaced, as a reused row brings along those of another
// topic.
void TopicListCell::updateData(const std::shared_ptr<TopicSummary>& topic) {
  topicSummary = topic;
  if (!topic) return;
  const double width = ui::Screen::mainScreen().bounds().width();
  if (auto title = topicTitleLabel.lock()) {
    title->setText(topic->topicTitle.text());
    setLineSpacing(*title, 5);
  }
  if (auto comments = commentCountLabel.lock()) comments->setText(topic->commentCount.text());
  if (auto likes = likeCountLabel.lock()) likes->setText(topic->likeCount.text());

  const double side = pictureSide(width);
  // Counts the pictures placed. It is the grid index of the next one and later decides the number
  // of rows.
  int shown = 0;
  if (auto icons = topicIconsView.lock()) {
    while (!icons->subviews().empty()) icons->subviews().back()->removeFromSuperview();
    if (topic->iconUrls.is_array()) {
      for (const platform::Json& entry : topic->iconUrls) {
        if (shown == kMostPictures) break;
        // The remainder gives the column and the quotient the row: index 4 lands in the second
        // column of the second row, at (114, 114) for a side of 109 and a gap of 5.
        auto picture = std::make_shared<ui::ImageView>(
            ui::Rect{(shown % 3) * (side + kPictureGap), (shown / 3) * (side + kPictureGap), side, side});
        // ScaleAspectFill lets a picture that is not square reach past its frame, so the overflow
        // is clipped to keep it off its neighbours.
        picture->setClipsToBounds(true);
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        // An entry that is not an object has an empty address but still takes a square in the
        // grid.
        const std::string url =
            entry.is_object() ? platform::Value(entry.value("iconUrl", platform::Json())).text() : std::string();
        ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(url));
        icons->addSubview(picture);
        ++shown;
      }
    }
  }
  showLikeState();
  if (auto widthConstraint = topicTitleLabelWidthConstraint.lock()) {
    widthConstraint->setConstant(width - kTopicRowSide - kTopicRowRight);
  }
  // The area fits the pictures drawn: rows for at most five, never for all.
  if (auto heightConstraint = topicIconsViewHeightConstraint.lock()) {
    // Rounds up to whole rows: 3 pictures give (3 - 1) / 3 + 1 = 1 row and 4 give 2. The last row
    // has no gap beneath, so 2 rows of 109 with a gap of 5 take 2 * 114 - 5 = 223.
    const int rows = shown == 0 ? 0 : (shown - 1) / 3 + 1;
    heightConstraint->setConstant(rows == 0 ? 0 : rows * (side + kPictureGap) - kPictureGap);
  }
  setNeedsLayout();
}

// Icon and colour follow the same test, the text "1" in the stored topic, so they change together.
// A row without a topic shows as not liked.
void TopicListCell::showLikeState() {
  const bool liked = topicSummary && topicSummary->hasLike.text() == "1";
  if (auto image = likeImageView.lock()) image->setImage(ui::Image::named(liked ? kLikedImage : kUnlikedImage));
  if (auto likes = likeCountLabel.lock()) likes->setTextColor(liked ? kLikedColor : kUnlikedColor);
}

// The row opens nothing itself; the id travels in the notification, so the receiver needs no
// reference to the row.
void TopicListCell::onCommentButtonClicked() {
  if (!topicSummary) return;
  platform::NotificationCenter::defaultCenter().post(kCommentButtonClickedNotification, {},
                                                     {{"topicId", topicSummary->topicId.text()}});
}

// The callback keeps the topic alive but works on the row through the guard. Rows are reused while
// a request is under way, so the stored pointer is compared with the topic that was tapped before
// anything is redrawn.
void TopicListCell::onLikeButtonTapped() {
  auto topic = topicSummary;
  if (!topic) return;
  likeTopicOnce(topic, topic->topicId.text(), guarded(this, [topic](TopicListCell& self) {
                  // A row reused for another topic meanwhile shows that one.
                  if (self.topicSummary != topic) return;
                  if (auto likes = self.likeCountLabel.lock()) likes->setText(topic->likeCount.text());
                  self.showLikeState();
                }));
}

// Has to match layoutSubviews part by part. With a title of 20 and one row of pictures of 109: 15
// + 20 + 10 + 109 + 10 + 36 + 10 = 210. Without pictures both their height and their gap drop out,
// which leaves 91.
double TopicListCell::fittingHeight() const {
  const double width = ui::Screen::mainScreen().bounds().width();
  double titleHeight = 0;
  if (auto title = topicTitleLabel.lock()) {
    titleHeight = title->sizeThatFits({width - kTopicRowSide - kTopicRowRight, 10000}).height;
  }
  double iconsHeight = 0;
  if (auto heightConstraint = topicIconsViewHeightConstraint.lock()) iconsHeight = heightConstraint->constant();
  return kTopicRowTop + titleHeight + kTopicRowGap + iconsHeight + (iconsHeight > 0 ? kTopicRowGap : 0) +
         kTopicRowBar + kTopicRowBottomGap;
}

void TopicListCell::layoutSubviews() {
  // The base class goes first, so the content view's bounds are read after its layout.
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  auto title = topicTitleLabel.lock();
  auto icons = topicIconsView.lock();
  // Normally the width set by updateData; if the constraint is gone, the same margins are taken
  // from the row's own width.
  const double titleWidth = topicTitleLabelWidthConstraint.lock() ? topicTitleLabelWidthConstraint.lock()->constant()
                                                                  : bounds.width() - kTopicRowSide - kTopicRowRight;
  double y = kTopicRowTop;
  if (title) {
    const double h = title->sizeThatFits({titleWidth, 10000}).height;
    title->setFrame({kTopicRowSide, y, titleWidth, h});
    y += h + kTopicRowGap;
  }
  if (icons) {
    const double h = topicIconsViewHeightConstraint.lock() ? topicIconsViewHeightConstraint.lock()->constant() : 0;
    icons->setFrame({kTopicRowSide, y, titleWidth, h});
    y += h + (h > 0 ? kTopicRowGap : 0);
  }
  // The bar: comments, then likes, at the right.
  const double likeX = bounds.width() - kTopicRowRight - kTopicRowCountWidth;
  // Both columns are measured from the right edge. At a width of 375 the likes start at 375 - 16 -
  // 70 = 289 and the comments at 219.
  const double commentX = likeX - kTopicRowCountWidth;
  // Centres the 20-point icons in the bar of 36, 8 below its top.
  const double iconY = y + (kTopicRowBar - 20) / 2;
  auto views = contentView()->subviews();
  // Views without a field of their own are found by the identifiers from the builder, so the two
  // places have to use the same names.
  for (const auto& view : views) {
    const std::string& id = view->accessibilityIdentifier();
    if (id == "topicCommentImage") view->setFrame({commentX, iconY, 20, 20});
    if (id == "topicCommentButton") view->setFrame({commentX, y, kTopicRowCountWidth, kTopicRowBar});
    if (id == "topicLikeButton") view->setFrame({likeX, y, kTopicRowCountWidth, kTopicRowBar});
    // Tied to the bottom edge and not to y: at the height from fittingHeight the strip begins
    // where the bar ends, and in a taller row the extra space falls between the two.
    if (id == "topicRowGap") view->setFrame({0, bounds.height() - kTopicRowBottomGap, bounds.width(), kTopicRowBottomGap});
  }
  // The number starts 24 in, past the icon and its space, and ends with the column: 243 to 289 at
  // a width of 375.
  if (auto comments = commentCountLabel.lock()) comments->setFrame({commentX + 24, y, kTopicRowCountWidth - 24, kTopicRowBar});
  if (auto image = likeImageView.lock()) image->setFrame({likeX, iconY, 20, 20});
  if (auto likes = likeCountLabel.lock()) likes->setFrame({likeX + 24, y, kTopicRowCountWidth - 24, kTopicRowBar});
}

}  // namespace nuvrel
