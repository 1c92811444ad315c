/*
 * Builds the load-more row in code and registers it under an interface file's name, so that
 * loading by that name yields this cell. Loading registers first, so callers need no separate
 * set-up step.
 */
#include "core/ui/lists/load_more_cell.h"

#include "core/ui/helpers/theme.h"
#include "platform/ui/views/builder.h"

#include <mutex>

namespace nuvrel {

LoadMoreCell::LoadMoreCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kLoadMoreCellIdentifier) {}

void LoadMoreCell::registerBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(kLoadMoreCellNib, [](ui::Responder*) {
      auto cell = std::make_shared<LoadMoreCell>();
      cell->setBackgroundColor(ui::Color::white());
      auto title = std::make_shared<ui::Label>();
      title->setText(kTitle);
      title->setFont(ui::Font::system(15));
      title->setTextColor(kTextGrey);
      title->setTextAlignment(ui::TextAlignment::Center);
      cell->contentView()->addSubview(title);
      // The outlet is weak; the content view is what keeps the label alive after the builder
      // returns.
      cell->titleLabel = title;
      return cell;
    });
  });
}

std::shared_ptr<LoadMoreCell> LoadMoreCell::loadFromNib() {
  registerBuilder();
  auto views = ui::Builder::loadNibNamed(kLoadMoreCellNib);
  // Null when nothing was loaded or the last object is of another type, so callers have to check.
  return views.empty() ? nullptr : std::dynamic_pointer_cast<LoadMoreCell>(views.back());
}

void LoadMoreCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The label fills the row, which keeps its centred text in the middle at any size.
  if (auto title = titleLabel.lock()) title->setFrame(contentView()->bounds());
}

// Works one way only: a cell styled once keeps the clear background and blue title, even after a
// later call with false.
void LoadMoreCell::refreshStyle(bool on) {
  if (!on) return;
  setBackgroundColor(ui::Color::clear());
  contentView()->setBackgroundColor(ui::Color::clear());
  if (auto title = titleLabel.lock()) {
    title->setFont(ui::Font::system(14));
    title->setTextColor(kAccentBlue);
  }
}

}  // namespace nuvrel
