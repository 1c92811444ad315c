/*
 * Draws the rows of a list: a titled row with a text or a round picture, a row with a switch, and
 * a row with a centred title. The titled row is laid out again by refreshCellView, which reads the
 * public properties, so the list must set these first and then call it. The other two have a fixed
 * height of 60 and are laid out once in their constructors. Taps on the picture go to a weakly
 * held delegate, and switch changes go to a stored block.
 */
#include "member/personal/person_info_list_cell.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
namespace {

// The line has no frame yet, so the caller must give it one. The parent holds it from here on,
// which is why the exit row can drop the returned pointer.
std::shared_ptr<ui::View> makeLine(ui::View& parent) {
  auto line = std::make_shared<ui::View>();
  line->setBackgroundColor(kLineGrey);
  parent.addSubview(line);
  return line;
}

// The arrow comes from the bundle by path, in the variant of the screen's width.
ui::ImagePtr arrowImage() {
  // A width of 414 takes the @3x file, while 375 takes @2x: the width in points decides, not the
  // screen's scale.
  const char* file = screenWidth() > 410 ? "rightArrows@3x.png" : "rightArrows@2x.png";
  return ui::Image::withContentsOfFile(ui::Image::resourceFolder() + "/" + file);
}

}  // namespace

// ---- PersonInfoListCell

PersonInfoListCell::PersonInfoListCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  auto& content = *contentView();
  titleLabel =
      systemLabel({.font = ui::Font::system(18), .colour = ui::Color::black(), .frame = ui::Rect{30, 21, 200, 20}});
  content.addSubview(titleLabel);

  arrowImageView = std::make_shared<ui::ImageView>(arrowImage());
  content.addSubview(arrowImageView);

  contentLabel = systemLabel({.font = theme::bodyFont(), .colour = kListTitle, .alignment = ui::TextAlignment::Right});
  content.addSubview(contentLabel);

  headImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("me_img"));
  headImageView_->setClipsToBounds(true);
  headImageView_->setUserInteractionEnabled(true);
  headImageView_->setHidden(true);
  headTap_ = std::make_shared<ui::TapGestureRecognizer>();
  headTap_->addTarget(this, [this](ui::GestureRecognizer& tap) {
    if (tap.state() == ui::kGestureRecognized) UesrClicked();
  });
  headImageView_->addGestureRecognizer(headTap_);
  content.addSubview(headImageView_);

  spaHeadView = makeLine(content);
  spaFullView = makeLine(content);
  spaView = makeLine(content);
  // Must come after the three lines are made, because it sets their frames. isShowHeadImg is still
  // false here, so a new cell starts 60 high without a picture.
  refreshCellView();
}

// The tap handler holds a bare pointer to this cell, while headImageView() lets others keep the
// view alive longer. Removing the recognizer stops a later tap from reaching a destroyed cell.
PersonInfoListCell::~PersonInfoListCell() {
  if (headImageView_ && headTap_) headImageView_->removeGestureRecognizer(headTap_.get());
}

// spaView and spaFullView share the bottom edge, one starting 30 points in and the other spanning
// the width, so every variant shows one of them and hides the other. The first row adds the line
// at its top; the rows below leave it out, as the row above already draws one there.
void PersonInfoListCell::showTopCell() {
  spaHeadView->setHidden(false);
  spaFullView->setHidden(true);
  spaView->setHidden(false);
}

void PersonInfoListCell::showMiddleCell() {
  spaHeadView->setHidden(true);
  spaFullView->setHidden(true);
  spaView->setHidden(false);
}

void PersonInfoListCell::showButtomCell() {
  spaHeadView->setHidden(true);
  spaFullView->setHidden(false);
  spaView->setHidden(true);
}

// A row that is first and last at once: full lines at the top and the bottom, none indented.
void PersonInfoListCell::showOneSelfCell() {
  spaHeadView->setHidden(false);
  spaFullView->setHidden(false);
  spaView->setHidden(true);
}

// Changing a property does nothing until this runs again. The cell keeps its origin and takes the
// screen's width, with a height of 90 for the picture row and 60 otherwise.
void PersonInfoListCell::refreshCellView() {
  const double width = screenWidth();
  const double height = isShowHeadImg ? kHeadHeight : kHeight;
  setFrame({frame().origin.x, frame().origin.y, width, height});
  contentView()->setFrame({0, 0, width, height});
  titleLabel->setFrame({30, isShowHeadImg ? 36.0 : 21.0, 200, 20});

  // If the arrow file did not load, 8 by 14 stands in, so the text and the picture still get their
  // places.
  ui::Size arrow = arrowImageView->image() ? arrowImageView->image()->size() : ui::Size{8, 14};
  const double arrowX = width - arrow.width - 20;
  arrowImageView->setFrame({arrowX, (height - arrow.height) / 2, arrow.width, arrow.height});
  // With a width of 375 and an arrow 8 wide, the arrow starts at 347, the text runs from 197 to
  // 327 and the picture from 267 to 337. Text and picture overlap in those ranges, so a picture
  // row should leave the text empty.
  contentLabel->setFrame({width - arrow.width - 20 - 150, 16, 130, 30});

  headImageView_->setFrame({arrowX - 80, 10, 70, 70});
  // Half of the 70-point side, which together with the clipping set in the constructor makes the
  // picture a circle.
  headImageView_->layer().cornerRadius = 35;
  headImageView_->setHidden(!isShowHeadImg);
  if (isShowHeadImg) {
    ui::ImagePtr placeholder = headDefaultImg ? headDefaultImg : ui::Image::named("personInfoHead");
    // The loader keeps whatever the view shows while it fetches, so the
    // placeholder goes in first: a fresh upload shows at once.
    if (placeholder) headImageView_->setImage(placeholder);
    // Without an address nothing is fetched and the placeholder remains.
    if (!headImgUrl.empty()) {
      ui::RemoteImageLoader::shared().setImageWithURL(*headImageView_, GlobalUtils::addBaseUrl(headImgUrl),
                                                      placeholder);
    }
  }

  spaHeadView->setFrame({0, 0, width, 1});
  // The last point of the cell: y is 59 in a row of 60 and 89 in the picture row.
  spaFullView->setFrame({0, height - 1, width, 1});
  spaView->setFrame({30, height - 1, width - 30, 1});
}

void PersonInfoListCell::UesrClicked() {
  // The delegate is held weakly, so a tap after the list's owner has gone does nothing.
  if (auto target = delegate.lock()) target->PersonalChangeUserImageIcon();
}

// ---- SettingListCell of this list

namespace person_info {

SettingListCell::SettingListCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  const double width = screenWidth();
  setFrame({0, 0, width, 60});
  contentView()->setFrame({0, 0, width, 60});
  auto& content = *contentView();
  titleLabel = systemLabel({.text = kTitle,
                            .font = ui::Font::system(18),
                            .colour = ui::Color::black(),
                            .frame = ui::Rect{30, 13, 200, 20}});
  content.addSubview(titleLabel);
  content.addSubview(systemLabel({.text = kNote,
                                  .font = theme::captionFont(),
                                  .colour = ui::Color::rgb(190, 190, 190),
                                  .frame = ui::Rect{30, 33, 200, 20}}));
  messageSwitch = std::make_shared<ui::Switch>(ui::Rect{width - 80, 15, 51, 31});
  // The switch starts off without looking at any saved setting; the right state has to be set from
  // outside through messageSwitch.
  messageSwitch->setOn(false);
  messageSwitch->addTarget(this, [this](ui::Control&) { switchAction(); }, ui::kControlEventValueChanged);
  content.addSubview(messageSwitch);
  spaFullView = makeLine(content);
  spaFullView->setFrame({0, 59, width, 1});
}

void SettingListCell::switchAction() {
  // Passes on the state after the change. With no block set, the switch moves and nobody is told.
  if (changePushSwitch_) changePushSwitch_(messageSwitch->isOn());
}

// This row has no top line and no indented one, so the four variants come down to one choice: the
// full bottom line is hidden for the first and middle rows and shown for the last and the lone
// row.
void SettingListCell::showTopCell() { spaFullView->setHidden(true); }
void SettingListCell::showMiddleCell() { spaFullView->setHidden(true); }
void SettingListCell::showButtomCell() { spaFullView->setHidden(false); }
void SettingListCell::showOneSelfCell() { spaFullView->setHidden(false); }

}  // namespace person_info

// ---- exit row

PersonInfoExitCell::PersonInfoExitCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
  // Removes the highlight and nothing more; the row has no tap handling of its own, so acting on a
  // selection is up to the list.
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  const double width = screenWidth();
  setFrame({0, 0, width, 60});
  contentView()->setFrame({0, 0, width, 60});
  // The label fills the whole cell and centres its text. The two lines are added after it and so
  // lie on top.
  auto title = systemLabel({.text = kTitle,
                            .font = ui::Font::system(18),
                            .colour = ui::Color::black(),
                            .alignment = ui::TextAlignment::Center,
                            .frame = ui::Rect{0, 0, width, 60}});
  contentView()->addSubview(title);
  makeLine(*contentView())->setFrame({0, 0, width, 1});
  makeLine(*contentView())->setFrame({0, 59, width, 1});
}

}  // namespace nuvrel
