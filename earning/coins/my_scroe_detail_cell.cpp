/*
 * Fills, measures and lays out one coin record row. The constructor builds the subviews, test()
 * puts a record's texts and coin colour into them, and fittingHeight() and layoutSubviews() work
 * out sizes from the title held at that moment, so a record has to be set before either is asked.
 * Both use the same width formula and spacing constants, which keeps the measured height in step
 * with the frames.
 */
#include "earning/coins/my_scroe_detail_cell.h"

#include "core/ui/helpers/theme.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/screen.h"

#include <algorithm>
#include <initializer_list>

namespace nuvrel {

namespace {

constexpr double kScoreMargin = 15;
constexpr double kScoreWidth = 90;
constexpr double kScoreTop = 12;
constexpr double kTimeHeight = 16;
constexpr double kScoreMinHeight = 64;

// Takes off three margins: the left edge, the gap before the coins and the right edge. A row 375
// wide leaves 375 - 45 - 90 = 240 for the title.
double scoreTitleWidth(double rowWidth) { return rowWidth - kScoreMargin * 3 - kScoreWidth; }

}  // namespace

MyScroeDetailCell::MyScroeDetailCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  title1Label = std::make_shared<ui::Label>();
  title1Label->setFont(theme::bodyFont());
  title1Label->setTextColor(kTextDark);
  title1Label->setNumberOfLines(0);
  dataLabel = std::make_shared<ui::Label>();
  dataLabel->setFont(theme::smallFont());
  dataLabel->setTextColor(kDateGrey);
  scroeLabel = std::make_shared<ui::Label>();
  scroeLabel->setFont(ui::Font::boldSystem(18));
  scroeLabel->setTextAlignment(ui::TextAlignment::Right);
  statsImg = std::make_shared<ui::ImageView>();
  for (auto view : std::initializer_list<std::shared_ptr<ui::View>>{title1Label, dataLabel, scroeLabel, statsImg}) {
    contentView()->addSubview(view);
  }
}

void MyScroeDetailCell::test(const std::shared_ptr<MyScoreDetail>& record) {
  detail = record;
  statsImg->setHidden(true);
  if (!record) return;
  title1Label->setText(record->remark.text());
  dataLabel->setText(record->issuingTime.text());
  // Zero counts as an earning and shows as "+0". A negative value's text already carries its
  // minus, so a sign is added just on this branch.
  if (record->scoreValue.intValue() >= 0) {
    scroeLabel->setText("+" + record->scoreValue.text());
    scroeLabel->setTextColor(kEarnColor);
  } else {
    scroeLabel->setText(record->scoreValue.text());
    scroeLabel->setTextColor(kSpendColor);
  }
  setNeedsLayout();
}

double MyScroeDetailCell::fittingHeight() const {
  // Measured against the screen, not the row's own frame, so a row that was never put in a table
  // can be measured too. The result matches layoutSubviews() as long as the content view is as
  // wide as the screen.
  double width = ui::Screen::mainScreen().bounds().width();
  double titleHeight = title1Label->sizeThatFits({scoreTitleWidth(width), 10000}).height;
  // The terms mirror the frames in layoutSubviews(), so change them together. A title 40 high
  // gives 12 + 40 + 6 + 16 + 12 = 86; one 15 high gives 61 and is raised to 64.
  return std::max(kScoreMinHeight, kScoreTop + titleHeight + 6 + kTimeHeight + kScoreTop);
}

void MyScroeDetailCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  auto bounds = contentView()->bounds();
  double titleWidth = scoreTitleWidth(bounds.width());
  double titleHeight = title1Label->sizeThatFits({titleWidth, 10000}).height;
  title1Label->setFrame({kScoreMargin, kScoreTop, titleWidth, titleHeight});
  dataLabel->setFrame({kScoreMargin, kScoreTop + titleHeight + 6, titleWidth, kTimeHeight});
  scroeLabel->setFrame({bounds.width() - kScoreMargin - kScoreWidth, 0, kScoreWidth, bounds.height()});
  statsImg->setFrame({bounds.width() - kScoreMargin - 20, (bounds.height() - 20) / 2, 20, 20});
}

}  // namespace nuvrel
