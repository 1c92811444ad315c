/*
 * Shows a small frame animation above a loading text while a list is pulled down. Preparation
 * builds the two views once, the layout step places and styles them, and state changes start or
 * stop the animation. The two factories differ only in how the refresh action is stored.
 */
#include "core/ui/lists/my_refresh_header.h"

#include "core/ui/helpers/theme.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

namespace {
constexpr double kImageWidth = 54;
constexpr double kImageHeight = 44;
constexpr double kRefreshTitleHeight = 15;

ui::ImagePtr frameImage(const char* name) { return ui::Image::named(std::string(name) + ".png"); }
}  // namespace

std::shared_ptr<MyRefreshHeader> MyRefreshHeader::headerWithRefreshingTarget(const void* target, Block action) {
  auto header = std::make_shared<MyRefreshHeader>();
  header->setRefreshingTarget(target, std::move(action));
  return header;
}

std::shared_ptr<MyRefreshHeader> MyRefreshHeader::headerWithRefreshingBlock(Block block) {
  auto header = std::make_shared<MyRefreshHeader>();
  header->refreshingBlock = std::move(block);
  return header;
}

void MyRefreshHeader::prepare() {
  ui::RefreshHeader::prepare();
  if (!imageView_) {
    imageView_ = std::make_shared<ui::ImageView>();
    titleLabel_ = std::make_shared<ui::Label>();
    addSubview(imageView_);
    addSubview(titleLabel_);
    imageView_->setImage(frameImage("1@2x"));
    // Four entries share 0.33 seconds, about 0.08 each; frame 2 comes twice so that the movement
    // swings back instead of jumping from 3 to 1.
    imageView_->animationImages = {frameImage("1@2x"), frameImage("2@2x"), frameImage("3@2x"), frameImage("2@2x")};
    imageView_->animationDuration = kCycleDuration;
    imageView_->animationRepeatCount = 0;
  }
  // With y at -80 and a height of 80, the header's lower edge meets the top of the content.
  setFrame({frame().x(), -kHeight, frame().width(), kHeight});
}

void MyRefreshHeader::placeSubviews() {
  ui::RefreshHeader::placeSubviews();
  setBackgroundColor(kPageGrey);
  if (!imageView_) return;
  double height = bounds().height();
  // At the full height of 80 the picture's top is (80 - 44) / 2 - 10 = 8 and its bottom 52, where
  // the title's 15 points begin.
  imageView_->setFrame({(bounds().width() - kImageWidth) / 2, (height - kImageHeight) / 2 - 10, kImageWidth, kImageHeight});
  titleLabel_->setFrame({0, imageView_->frame().maxY(), ui::Screen::mainScreen().bounds().width(), kRefreshTitleHeight});
  titleLabel_->setTextAlignment(ui::TextAlignment::Center);
  titleLabel_->setTextColor(kTextGrey);
  titleLabel_->setFont(ui::Font::system(12));
  titleLabel_->setText(kTitle);
}

void MyRefreshHeader::setState(ui::RefreshState state) {
  // A repeated state stops here, so it neither reaches the base class nor starts a running
  // animation again.
  if (state == state_) return;
  ui::RefreshHeader::setState(state);
  if (!imageView_) return;
  // Any state not named here leaves the animation as it is.
  if (state == ui::RefreshState::Idle) imageView_->stopAnimating();
  else if (state == ui::RefreshState::Pulling || state == ui::RefreshState::Refreshing) imageView_->startAnimating();
}

}  // namespace nuvrel
