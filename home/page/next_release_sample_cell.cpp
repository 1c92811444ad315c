/*
 * Builds, lays out and fills a table row that can show either of two models. A row comes from the
 * table's free ones or from a builder registered on first need, and one of the two model setters
 * then fills it. The subviews are owned by the content view and held weakly by the row, so each
 * use locks them first. `awakeFromNib` styles those subviews and therefore needs them in place
 * before it runs. A setter keeps its own model and clears the other, so at most one is set when a
 * tap is passed to the delegate.
 */
#include "home/page/next_release_sample_cell.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/text/text_metrics.h"

#include <mutex>

namespace nuvrel {
namespace {

constexpr double kSide = 15;
constexpr double kStripTop = 36;
constexpr double kPicture = 100;
// Leaves 5 points between pictures that are 100 wide.
constexpr double kPictureStep = 105;

// May be called for every new row: the flag lets the registration happen once per process, even
// with several threads.
void registerRowBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(NextReleaseSampleCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<NextReleaseSampleCell>();
      auto name = std::make_shared<ui::Label>();
      name->setFont(ui::Font::boldSystem(15));
      name->setTextColor(kTextDark);
      auto strip = std::make_shared<MyScrollView>();
      auto count = std::make_shared<ui::Label>();
      count->setFont(theme::smallFont());
      count->setTextColor(kTextLight);
      auto button = std::make_shared<ui::Button>();
      button->titleLabel()->setFont(theme::detailFont());
      auto stamp = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 80, 80});
      button->setHidden(true);
      stamp->setHidden(true);
      // The row's own pointers are weak, so adding the views here is what keeps them alive after
      // the closure ends. The stamp comes last and is therefore drawn over the others. It and the
      // button stay hidden until a setter chooses between them.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{name, strip, count, button, stamp})
        cell->contentView()->addSubview(view);
      cell->name = name;
      cell->imagesScrollView = strip;
      cell->totalRemind = count;
      cell->remindRodBtn = button;
      cell->robStatusImageView = stamp;
      return cell;
    });
  });
}

struct ButtonLook {
  const char* title;
  ui::Color titleColour;
  ui::Color background;
  double border;
};

// Sets all the parts of the look together, so a reused button keeps no border or colour from its
// former state.
void applyLook(ui::Button& button, const ButtonLook& look) {
  button.setTitle(std::string(look.title));
  button.setTitleColor(look.titleColour);
  button.setBackgroundColor(look.background);
  button.layer().borderWidth = look.border;
  button.layer().borderColor = kTextLight;
}

}  // namespace

// Uses the same identifier by which free rows are asked for, so that the table can find this row
// again.
NextReleaseSampleCell::NextReleaseSampleCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

// Gives null when the builder yields no view or its last view is of another type, so the result
// has to be checked.
std::shared_ptr<NextReleaseSampleCell> NextReleaseSampleCell::nextReleaseSampleCellWithTableView(
    ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<NextReleaseSampleCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    registerRowBuilder();
    auto views = ui::Builder::loadNibNamed(kReuseIdentifier);
    cell = views.empty() ? nullptr : std::dynamic_pointer_cast<NextReleaseSampleCell>(views.back());
  }
  if (!cell) return nullptr;
  cell->contentView()->setBackgroundColor(kGroundGrey);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return cell;
}

void NextReleaseSampleCell::awakeFromNib() {
  // A white card on the grey row, 10 points of grey under it.
  card_ = std::make_shared<ui::View>();
  card_->setBackgroundColor(ui::Color::white());
  // Index 0 puts the card behind the subviews that are already there; added on top, it would cover
  // them.
  contentView()->insertSubview(card_, 0);
  if (auto button = remindRodBtn.lock()) {
    button->addTarget(this, memberAction(this, &NextReleaseSampleCell::remindRodBtnClick),
                      ui::kControlEventTouchUpInside);
    // Half the button's height of 30, which gives it round ends.
    button->layer().cornerRadius = 15;
    button->setClipsToBounds(true);
  }
  if (auto count = totalRemind.lock()) {
    count->setBackgroundColor(ui::Color::white());
    count->layer().borderWidth = 0.5;
    count->layer().borderColor = kTextLight;
    count->layer().cornerRadius = 5;
    count->setClipsToBounds(true);
  }
  if (auto strip = imagesScrollView.lock()) strip->showsHorizontalScrollIndicator = false;
  if (auto stamp = robStatusImageView.lock()) stamp->setTransform(ui::AffineTransform::rotation(kStampAngle));
}

void NextReleaseSampleCell::layoutSubviews() {
  // The base class goes first, because the width read next depends on the content view's bounds.
  // At a width of 375 the strip is 345 wide and the button starts at 260.
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  if (card_) card_->setFrame({0, 0, w, kRowHeight - 10});
  if (auto label = name.lock()) label->setFrame({kSide, 8, w - 2 * kSide, 20});
  if (auto strip = imagesScrollView.lock()) strip->setFrame({kSide, kStripTop, w - 2 * kSide, kPicture + 16});
  if (auto count = totalRemind.lock()) {
    // The box is exactly as wide as its text, so the spaces at both ends of the count texts serve
    // as its padding.
    double width = ui::text::width(count->text(), count->font());
    count->setFrame({kSide, 165, width, 24});
  }
  if (auto button = remindRodBtn.lock()) button->setFrame({w - kSide - 100, 162, 100, 30});
  // Only the centre is set: the stamp is turned by 10 degrees, and the frame of a transformed view
  // is not its real size. The size stays at 80 by 80 from the builder.
  if (auto stamp = robStatusImageView.lock()) stamp->setCenter({w - 60, 60});
}

void NextReleaseSampleCell::fillStrip(const platform::Json& sampleList) {
  auto strip = imagesScrollView.lock();
  if (!strip) return;
  // Walks over a copy, since each removal changes the strip's own list of subviews.
  for (const auto& old : std::vector<std::shared_ptr<ui::View>>(strip->subviews())) old->removeFromSuperview();
  strip->setContentOffset({0, 0});
  size_t count = 0;
  // Anything but an array, such as null, leaves the strip empty with a content width of 0.
  if (sampleList.is_array()) {
    for (const auto& sample : sampleList) {
      // The third picture, count 2, starts at 210. With 8 points above and below, a picture fills
      // the strip's height of 116.
      auto picture = std::make_shared<ui::ImageView>(ui::Rect{count * kPictureStep, 8, kPicture, kPicture});
      picture->layer().borderWidth = 0.5;
      picture->layer().borderColor = kBorderGrey;
      ui::RemoteImageLoader::shared().setImageWithURL(
          *picture, GlobalUtils::addBaseUrl(platform::Value::member(sample, "iconUrl").text()));
      strip->addSubview(picture);
      ++count;
    }
  }
  // Four pictures give a width of 420, more than the 345 visible at a row width of 375, so the
  // strip scrolls sideways. The height of 0 leaves nothing to scroll vertically.
  strip->setContentSize({count * kPictureStep, 0});
}

void NextReleaseSampleCell::setCountText(const std::string& text) {
  if (auto count = totalRemind.lock()) count->setText(text);
  // The box width is measured from the text during layout, so a new text needs a new layout pass.
  setNeedsLayout();
}

// Shows an upcoming grab. With null it only clears both models and returns.
void NextReleaseSampleCell::setWillRobActModel(std::shared_ptr<WillRobActModel> model) {
  willRobActModel = std::move(model);
  robGroupModel = nullptr;
  if (!willRobActModel) return;
  if (auto label = name.lock()) label->setText(willRobActModel->name.text());
  fillStrip(willRobActModel->sampleList);
  setCountText("  已有" + willRobActModel->totalRemind.text() + "人设置提醒  ");
  if (auto stamp = robStatusImageView.lock()) stamp->setHidden(true);
  if (auto button = remindRodBtn.lock()) {
    button->setHidden(false);
    // Needed on reuse: the same row may have shown a group grab, which disables the button for
    // some statuses.
    button->setEnabled(true);
    // "取消提醒" exactly when the tap would cancel.
    if (willRobActModel->isRemind.text() == "1") {
      applyLook(*button, {kCancelRemind, kTextLight, ui::Color::white(), 1.5});
    } else {
      applyLook(*button, {kRemindMe, ui::Color::white(), kActionOrange, 0});
    }
  }
}

// Shows a group grab, where the status decides between button and stamp: "0" gives an active
// button, "1" a grey one that cannot be tapped, "2" and "3" a stamp. Any other status text hides
// both.
void NextReleaseSampleCell::setRobGroupModel(std::shared_ptr<RobGroupActModel> model) {
  robGroupModel = std::move(model);
  willRobActModel = nullptr;
  if (!robGroupModel) return;
  if (auto label = name.lock()) label->setText(robGroupModel->togetherName.text());
  fillStrip(robGroupModel->sampleList);
  setCountText(" 已有" + robGroupModel->togetherTotal.text() + "个邻居团结在一起 ");
  const std::string status = robGroupModel->togetherStatus.text();
  auto button = remindRodBtn.lock();
  auto stamp = robStatusImageView.lock();
  if (!button || !stamp) return;
  button->setHidden(status != "0" && status != "1");
  stamp->setHidden(status != "2" && status != "3");
  if (status == "0") applyLook(*button, {"抢到小区", ui::Color::white(), kGrabOrange, 0});
  if (status == "1") applyLook(*button, {"抢过了", kLineGrey, kGroundGrey, 0});
  // The image is cleared for the other statuses, so a reused row does not hold on to an old
  // result.
  stamp->setImage(status == "2" ? ui::Image::named("抢赢啦") : status == "3" ? ui::Image::named("抢输啦") : nullptr);
  button->setEnabled(robGroupModel->togetherStatus.intValue() == 0);
}

// Passes the row itself, so the listener can read the model from it. Once the listener is gone,
// the tap does nothing.
void NextReleaseSampleCell::remindRodBtnClick() {
  if (auto listener = delegate.lock()) listener->nextReleaseSampleCellRemindBtnDidClick(*this);
}

}  // namespace nuvrel
