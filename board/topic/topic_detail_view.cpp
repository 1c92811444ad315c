/*
 * Shows one topic as a column of labels and full-width pictures with a bar of counts and buttons
 * beneath. updateData stores the topic, fills the labels, stacks the pictures and writes the
 * resulting widths and height into the layout constraints; fittingHeight and layoutSubviews then
 * read those constraints, so measuring is meaningful after updateData has run. A like goes through
 * likeTopicOnce and comes back to refresh the count and colour, provided the same topic is still
 * shown. Likes and reports are passed on to the rest of the program as notifications.
 */
#include "board/topic/topic_detail_view.h"

#include "board/board_notifications.h"
#include "board/board_kit.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/notification_center.h"
#include "platform/store/config.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/font.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace nuvrel {
namespace {

constexpr double kDetailSide = 22;
constexpr double kDetailRight = 16;
constexpr double kDetailTop = 12;
constexpr double kDetailDateHeight = 16;
constexpr double kDetailGap = 10;
constexpr double kDetailBar = 40;

// A picture size as the server or the loader states it, bounded by the
// largest picture the client decodes: a side past the limit is scaled down
// with the other, so the ratio stays and no product of sizes can overflow.
// A side of 0 or less is no size and stays as it is.
void boundPictureSize(int64_t& w, int64_t& h) {
  if (w <= 0 || h <= 0) return;
  // The floor of 1 keeps the range given to clamp below valid even if the configured limit is 0 or
  // negative.
  const int64_t limit = std::max(1, platform::Config::current().maxPictureSide);
  const int64_t longest = std::max(w, h);
  if (longest <= limit) return;
  const double scale = static_cast<double>(limit) / static_cast<double>(longest);
  // Rounding can bring the short side of a very thin picture to 0, which would then pass for an
  // unknown size, so it is held at 1. With a limit of 4096, 100000 x 3 scales by 0.04096 and gives
  // 4096 x 1, while 8192 x 2048 gives 4096 x 1024.
  w = std::clamp<int64_t>(std::llround(static_cast<double>(w) * scale), 1, limit);
  h = std::clamp<int64_t>(std::llround(static_cast<double>(h) * scale), 1, limit);
}

// Puts the value in place of the first "%@": a format of "赞 %@" with "12" gives "赞 12". A format
// without the mark comes back unchanged. The text is not parsed as a printf format, so percent
// signs in the value do no harm.
std::string detailFormat(const char* format, const std::string& value) {
  std::string text = format;
  if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void registerTopicDetailBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(TopicDetailView::kNibName, [](ui::Responder*) {
      auto view = std::make_shared<TopicDetailView>();
      view->setBackgroundColor(ui::Color::white());
      auto date = systemLabel(12, kTextLight);
      auto title = systemLabel(17, kTextDark, true);
      title->setNumberOfLines(0);
      auto content = systemLabel(15, ui::Color::rgb(85, 85, 85));
      content->setNumberOfLines(0);
      auto images = std::make_shared<ui::View>();
      images->setClipsToBounds(true);
      auto bar = std::make_shared<ui::View>();
      bar->setAccessibilityIdentifier("topicDetailBar");
      bar->setBackgroundColor(kBarGround);
      auto comments = systemLabel(14, kTextDark);
      auto likeImage = std::make_shared<ui::ImageView>(ui::Image::named(kUnlikedImage));
      auto likes = systemLabel(13, kUnlikedColor);
      // Has no title or image of its own: layoutSubviews stretches it over the like icon and
      // count, which makes the pair one touch target.
      auto likeButton = std::make_shared<ui::Button>();
      likeButton->setAccessibilityIdentifier("topicDetailLikeButton");
      auto report = std::make_shared<ui::Button>();
      report->setAccessibilityIdentifier("topicDetailReportButton");
      report->setTitle(std::string(TopicDetailView::kReportTitle));
      report->setTitleColor(kTextLight);
      report->titleLabel()->setFont(theme::captionFont());
      for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{comments, likeImage, likes, likeButton,
                                                                               report}) {
        bar->addSubview(part);
      }
      for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{date, title, content, images, bar}) {
        view->addSubview(part);
      }
      TopicDetailView* raw = view.get();
      likeButton->addTarget(raw, memberAction(raw, &TopicDetailView::onLikeButtonTapped),
                            ui::kControlEventTouchUpInside);
      report->addTarget(raw, memberAction(raw, &TopicDetailView::reportTopicButtonOnClick),
                        ui::kControlEventTouchUpInside);
      view->topicDateLabel = date;
      view->topicTitleLabel = title;
      view->topicContentLabel = content;
      view->topicImagesView = images;
      view->commentCountLabel = comments;
      view->likeImageView = likeImage;
      view->likeCountLabel = likes;
      // These constants are starting values that hold until updateData replaces them.
      // layoutSubviews takes the text widths from here and not from the view's bounds.
      view->topicTitleWidthConstraint = title->constraint("width", 100);
      view->topicContentWidthConstraint = content->constraint("width", 100);
      view->topicImagesViewHeightConstraint = images->constraint("height", 0);
      return view;
    });
  });
}

// Reads 0 for a constraint that is gone, which the callers treat as no width or no pictures.
double detailConstant(const std::weak_ptr<ui::LayoutConstraint>& constraint) {
  auto c = constraint.lock();
  return c ? c->constant() : 0;
}

}  // namespace

std::shared_ptr<TopicDetailView> TopicDetailView::fromNib() {
  registerTopicDetailBuilder();
  return ui::Builder::loadFirst<TopicDetailView>(kNibName);
}

ui::Size TopicDetailView::getImageSizeWithUrl(const std::string& url) {
  return ui::RemoteImageLoader::shared().memorySize(url).value_or(ui::Size{0, 0});
}

// A null topic is stored but leaves the old texts and pictures on view; from then on a tap on the
// like button does nothing. Otherwise the head is rebuilt from scratch, so calling this again with
// the same topic does not pile up pictures.
void TopicDetailView::updateData(const std::shared_ptr<TopicDetail>& detail) {
  topicDetail = detail;
  if (!detail) return;
  const double width = ui::Screen::mainScreen().bounds().width();
  // Picture heights are worked out in whole points, so the stacked frames and the total height add
  // up without fractions.
  const int64_t wi = static_cast<int64_t>(std::floor(width));
  if (auto date = topicDateLabel.lock()) date->setText(detail->topicDate.text());
  if (auto title = topicTitleLabel.lock()) {
    title->setText(detail->topicTitle.text());
    setLineSpacing(*title, 5);
  }
  if (auto content = topicContentLabel.lock()) {
    content->setText(detail->topicContent.text());
    setLineSpacing(*content, 5);
  }
  if (auto comments = commentCountLabel.lock()) {
    comments->setText(detailFormat(kCommentCountFormat, detail->commentCount.text()));
  }
  if (auto likes = likeCountLabel.lock()) likes->setText(detailFormat(kLikeCountFormat, detail->likeCount.text()));
  showLikeState();

  // Running bottom edge of the stack. It places the next picture and ends as the height of the
  // whole picture area; with no pictures it stays 0.
  int64_t y = 0;
  if (auto images = topicImagesView.lock()) {
    while (!images->subviews().empty()) images->subviews().back()->removeFromSuperview();
    if (detail->imageUrls.is_array()) {
      int index = 0;
      for (const platform::Json& entry : detail->imageUrls) {
        const platform::Json none;
        // An entry that is not an object is read as null, so its fields come out empty instead of
        // failing. It still takes a place in the stack, with the height for an unknown size. Since
        // item is a reference, none has to live as long as it does.
        const platform::Json& item = entry.is_object() ? entry : none;
        const auto field = [&item](const char* key) {
          return item.is_object() ? platform::Value(item.value(key, platform::Json())) : platform::Value();
        };
        const std::string url = GlobalUtils::addBaseUrl(field("iconUrl").text());
        int64_t w = field("iconWidth").intValue();
        int64_t h = field("iconHeight").intValue();
        // One missing side makes the stated size useless for a ratio, so both sides are then taken
        // from the picture in memory, if it is there.
        if (w <= 0 || h <= 0) {
          const ui::Size held = getImageSizeWithUrl(url);
          w = static_cast<int64_t>(held.width);
          h = static_cast<int64_t>(held.height);
        }
        boundPictureSize(w, h);
        // Scales the height to the screen's width, multiplying first so that the integer division
        // loses less than one point. On a screen 375 wide, 640 x 480 gives 375 * 480 / 640 = 281.
        // With no size known the divisor becomes 375 itself, and 375 * 200 / 375 gives 200. The
        // divisor is at least 1 for a stated size.
        const int64_t shown = (wi * (h >= 1 ? h : kUnknownPictureHeight)) / (w >= 1 ? w : wi);
        // The gap goes before a picture and skips the first, so none trails after the last:
        // heights of 281 and 200 add up to 281 + 13 + 200 = 494.
        if (index >= 1) y += static_cast<int64_t>(kPictureGap);
        auto picture = std::make_shared<ui::ImageView>(
            ui::Rect{0, static_cast<double>(y), static_cast<double>(wi), static_cast<double>(shown)});
        picture->setContentMode(ui::ContentMode::ScaleAspectFit);
        ui::RemoteImageLoader::shared().setImageWithURL(*picture, url);
        images->addSubview(picture);
        y += shown;
        ++index;
      }
    }
  }
  for (const auto& constraint : {topicTitleWidthConstraint, topicContentWidthConstraint}) {
    // On a screen 375 wide this gives 375 - 22 - 16 = 337 for both texts.
    if (auto c = constraint.lock()) c->setConstant(width - kDetailSide - kDetailRight);
  }
  if (auto c = topicImagesViewHeightConstraint.lock()) c->setConstant(static_cast<double>(y));
  setNeedsLayout();
}

// Sets icon and colour together from the stored topic, so the two cannot disagree. The flag is
// compared as the text "1"; another value, or no topic, shows as not liked.
void TopicDetailView::showLikeState() {
  const bool liked = topicDetail && topicDetail->hasLike.text() == "1";
  if (auto image = likeImageView.lock()) image->setImage(ui::Image::named(liked ? kLikedImage : kUnlikedImage));
  if (auto likes = likeCountLabel.lock()) likes->setTextColor(liked ? kLikedColor : kUnlikedColor);
}

// The callback holds the topic strongly and the head weakly: the answer can still read the topic's
// count after the page is gone, without keeping the page alive.
void TopicDetailView::onLikeButtonTapped() {
  auto detail = topicDetail;
  if (!detail) return;
  likeTopicOnce(detail, detail->topicId, [head = weakFrom(this), detail] {
    // A head showing another topic meanwhile keeps it.
    guarded(head, [&detail](TopicDetailView& self) {
      if (self.topicDetail != detail) return;
      if (auto likes = self.likeCountLabel.lock()) likes->setText(detailFormat(kLikeCountFormat, detail->likeCount.text()));
      self.showLikeState();
    })();
    // Posted outside the guard, so listeners hear of the like even when this head is gone or shows
    // another topic.
    platform::NotificationCenter::defaultCenter().post(kLikeStateChangedNotification);
  });
}

// The notification carries no topic id, so the receiver has to know which topic is on the page.
void TopicDetailView::reportTopicButtonOnClick() {
  platform::NotificationCenter::defaultCenter().post(kReportTopicNotification);
}

// Adds up the same parts as layoutSubviews, so a change to one has to be made in the other. With a
// title of 24, a text of 60 and pictures of 494: 12 + 16 + 10, then 34, 70 and 504, then 40 for
// the bar, 686 in all. The two agree when the width given is the screen's, since layoutSubviews
// measures the texts at the constraint widths.
double TopicDetailView::fittingHeight(double width) const {
  const double textWidth = width - kDetailSide - kDetailRight;
  double height = kDetailTop + kDetailDateHeight + kDetailGap;
  if (auto title = topicTitleLabel.lock()) height += title->sizeThatFits({textWidth, 10000}).height + kDetailGap;
  if (auto content = topicContentLabel.lock()) height += content->sizeThatFits({textWidth, 10000}).height + kDetailGap;
  const double pictures = detailConstant(topicImagesViewHeightConstraint);
  if (pictures > 0) height += pictures + kDetailGap;
  return height + kDetailBar;
}

void TopicDetailView::layoutSubviews() {
  const ui::Rect area = bounds();
  const double titleWidth = detailConstant(topicTitleWidthConstraint);
  const double contentWidth = detailConstant(topicContentWidthConstraint);
  double y = kDetailTop;
  if (auto date = topicDateLabel.lock()) date->setFrame({kDetailSide, y, area.width() - kDetailSide - kDetailRight, kDetailDateHeight});
  y += kDetailDateHeight + kDetailGap;
  if (auto title = topicTitleLabel.lock()) {
    const double h = title->sizeThatFits({titleWidth, 10000}).height;
    title->setFrame({kDetailSide, y, titleWidth, h});
    y += h + kDetailGap;
  }
  if (auto content = topicContentLabel.lock()) {
    const double h = content->sizeThatFits({contentWidth, 10000}).height;
    content->setFrame({kDetailSide, y, contentWidth, h});
    y += h + kDetailGap;
  }
  const double pictures = detailConstant(topicImagesViewHeightConstraint);
  if (auto images = topicImagesView.lock()) images->setFrame({0, y, area.width(), pictures});
  // An empty picture area takes no gap either, so the bar follows directly after the text's own
  // gap.
  if (pictures > 0) y += pictures + kDetailGap;
  // No field refers to the bar or its two buttons; they are found by the identifiers set in the
  // builder, and a renamed identifier would leave its view without a frame.
  for (const auto& part : subviews()) {
    if (part->accessibilityIdentifier() != "topicDetailBar") continue;
    part->setFrame({0, y, area.width(), kDetailBar});
    const double w = area.width();
    if (auto comments = commentCountLabel.lock()) comments->setFrame({kDetailSide, 0, 160, kDetailBar});
    for (const auto& item : part->subviews()) {
      if (item->accessibilityIdentifier() == "topicDetailReportButton") item->setFrame({w - kDetailRight - 40, 0, 40, kDetailBar});
      // Like button, icon and count share one stretch, measured from the right edge. At a width of
      // 375 the button runs from 229 to 309, the icon from 229 to 249 and the count from 253 to
      // 309. Moving one means moving the other two.
      if (item->accessibilityIdentifier() == "topicDetailLikeButton") item->setFrame({w - kDetailRight - 130, 0, 80, kDetailBar});
    }
    if (auto image = likeImageView.lock()) image->setFrame({w - kDetailRight - 130, 10, 20, 20});
    if (auto likes = likeCountLabel.lock()) likes->setFrame({w - kDetailRight - 106, 0, 56, kDetailBar});
  }
}

}  // namespace nuvrel
