/*
 * Builds the empty-list row in code under an interface file's name, and remembers for a list what
 * that row should say. A table's request goes first to its reuse queue, then to the loader, and
 * last to a plain cell. Text and icon given to the row object are stored and also applied at once
 * to the cell it holds, so they reach both present and later cells.
 */
#include "core/ui/lists/no_data_cell.h"

#include "core/ui/helpers/theme.h"
#include "platform/ui/views/builder.h"

#include <algorithm>
#include <mutex>

namespace nuvrel {

namespace {
constexpr double kIconSize = 80;
constexpr double kNoDataIconTop = 30;
constexpr double kMessageGap = 12;
constexpr double kMessageHeight = 20;
const char* const kDefaultMessage = "暂无数据";
}  // namespace

NoDataCell::NoDataCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNoDataCellIdentifier) {}

void NoDataCell::registerBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(kNoDataCellIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<NoDataCell>();
      auto icon = std::make_shared<ui::ImageView>(ui::Rect{0, 0, kIconSize, kIconSize});
      icon->setContentMode(ui::ContentMode::ScaleAspectFit);
      auto message = std::make_shared<ui::Label>();
      message->setFont(ui::Font::system(14));
      message->setTextColor(kTextLight);
      message->setTextAlignment(ui::TextAlignment::Center);
      // Zero means no limit on lines, so a long message wraps; the layout step measures the height
      // it needs.
      message->setNumberOfLines(0);
      message->setText(kDefaultMessage);
      cell->contentView()->addSubview(icon);
      cell->contentView()->addSubview(message);
      cell->noDataImg = icon;
      cell->messageLabel = message;
      // Starts at 30 points. The layout step reads the constant again on each pass, so changing it
      // moves the icon and the message with it.
      cell->imgTopContraint = cell->constraint("imgTopContraint", kNoDataIconTop);
      return cell;
    });
  });
}

std::shared_ptr<NoDataCell> NoDataCell::loadFromNib() {
  registerBuilder();
  auto views = ui::Builder::loadNibNamed(kNoDataCellIdentifier);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<NoDataCell>(views.back());
}

void NoDataCell::awakeFromNib() {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setBackgroundColor(ui::Color::white());
  contentView()->setBackgroundColor(ui::Color::white());
}

void NoDataCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  double top = kNoDataIconTop;
  if (auto c = imgTopContraint.lock()) top = c->constant();
  auto icon = noDataImg.lock();
  double below = top;
  if (icon) {
    icon->setFrame({(width - kIconSize) / 2, top, kIconSize, kIconSize});
    // With an image and the top at 30, the message starts at 30 + 80 + 12 = 122. Without one it
    // moves up to 30, leaving no empty gap.
    below = icon->image() ? top + kIconSize + kMessageGap : top;
  }
  if (auto label = messageLabel.lock()) {
    // The message keeps 15 points free on either side and is never lower than 20 points.
    double height = std::max(kMessageHeight, label->sizeThatFits({width - 30, 0}).height);
    label->setFrame({15, below, width - 30, height});
  }
}

void NoDataCell::setTitle(const std::string& title) {
  if (auto label = messageLabel.lock()) label->setText(title);
}

void NoDataCell::setImage(ui::ImagePtr image) {
  if (!image) return;
  if (auto icon = noDataImg.lock()) icon->setImage(std::move(image));
  // Whether there is an image decides where the message starts, so a new one calls for another
  // layout.
  setNeedsLayout();
}

void NoDataCell::setNoDataTitle(const std::string& title) {
  noDataTitle_ = title;
  setTitle(title);
}

void NoDataCell::setNoDataIconImage(const std::string& imageName) {
  noDataIconImage_ = imageName;
  if (auto icon = noDataImg.lock()) icon->setImage(ui::Image::named(imageName));
  setNeedsLayout();
}

std::shared_ptr<ui::TableViewCell> NoDataRow::cellFor(ui::TableView& table) {
  auto cell = std::dynamic_pointer_cast<NoDataCell>(table.dequeueReusableCellWithIdentifier(kNoDataCellIdentifier));
  if (!cell) cell = NoDataCell::loadFromNib();
  // The table still gets a cell when loading fails, but this one is not remembered and shows no
  // message.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  // Until a style has been set there is no stored title, and the cell keeps the text it came with.
  if (title_) cell->setTitle(*title_);
  if (image_) cell->setImage(image_);
  // Held strongly until cleared or replaced, so that a later style change can reach the row
  // already handed out.
  cell_ = cell;
  return cell;
}

void NoDataRow::setStyle(const std::string& text, const ui::ImagePtr& image) {
  title_ = text;
  // A null image leaves the stored one in place, so a call with only a text changes just the
  // message.
  if (image) image_ = image;
  if (cell_) {
    cell_->setTitle(text);
    cell_->setImage(image);
  }
}

}  // namespace nuvrel
