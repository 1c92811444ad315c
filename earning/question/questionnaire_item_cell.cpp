/*
 * Builds, fills and measures one row of the questionnaire list. The view is registered under the
 * nib name as code, and load() registers it on demand and hands out a new cell. Measuring and
 * laying out share itemNameHeight, so the height the table is told and the place of the labels
 * agree as long as both use the same width. The row's data goes into questionnaireInfo first and
 * reaches the views through updateData.
 */
#include "earning/question/questionnaire_item_cell.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/text/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace nuvrel {
namespace {

// The text starts after the picture, which is laid out at 12 and is 93 wide: 12 + 93 + 12 = 117. A
// change to the picture's frame needs a change here.
constexpr double kItemTextLeft = 117;
constexpr double kItemNameTop = 18;
constexpr double kItemNameLineHeight = 22;
constexpr double kItemTimeGap = 10;
constexpr double kItemTimeHeight = 18;
// Below the time: the gap and the grey rule that parts the rows.
constexpr double kItemBottom = 22;
constexpr double kItemRuleHeight = 8;

// Leaves 12 free on the right: at a width of 320 the text gets 320 - 117 - 12 = 191.
double itemTextWidth(double width) { return width - kItemTextLeft - 12; }

// The name's height at `width`: one line, or as many as it needs.
double itemNameHeight(const ui::Label* name, double width) {
  if (!name) return kItemNameLineHeight;
  const double fitted = name->sizeThatFits({itemTextWidth(width), ui::text::kUnlimited}).height;
  // Rounded up so that a fraction of a point does not cut the last line; a fitted height of 40.3
  // becomes 41, while one of 18 is raised to 22.
  return std::max(kItemNameLineHeight, std::ceil(fitted));
}

}  // namespace

QuestionnaireItemCell::QuestionnaireItemCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void QuestionnaireItemCell::registerBuilder() {
  // load() comes through here each time, so a name already registered is left as it is.
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<QuestionnaireItemCell>();
    cell->setFrame({0, 0, 320, kRowHeight});
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::white());
    auto picture = std::make_shared<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setBackgroundColor(kGroundGrey);
    auto name = std::make_shared<ui::Label>();
    name->setFont(theme::headingFont());
    // Zero means no limit on lines; with a limit, the measured height and the drawn text would
    // part for a long name.
    name->setNumberOfLines(0);
    name->setTextColor(kTextDark);
    auto time = std::make_shared<ui::Label>();
    time->setFont(theme::captionFont());
    time->setTextColor(kTextLight);
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(kGroundGrey);
    line->setAccessibilityIdentifier("bottomLine");
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{picture, name, time, line})
      cell->contentView()->addSubview(sub);
    // These fields are weak: the content view owns the subviews, so users lock a field and skip it
    // when it is empty.
    cell->goodsImageView = picture;
    cell->goodsNameLabel = name;
    cell->exchangeTimeLabel = time;
    return cell;
  });
}

std::shared_ptr<QuestionnaireItemCell> QuestionnaireItemCell::load() {
  registerBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  // Null when nothing was built or the view is of another type, so callers check the result.
  return views.empty() ? nullptr : std::dynamic_pointer_cast<QuestionnaireItemCell>(views.back());
}

double QuestionnaireItemCell::fittingHeight(double width) {
  const double nameHeight = itemNameHeight(goodsNameLabel.lock().get(), width);
  // With a one-line name the sum is 18 + 22 + 10 + 18 + 22 = 90, exactly kRowHeight. A name 44
  // high gives 112. Changing one of the constants without kRowHeight breaks that match.
  return std::max(kRowHeight, kItemNameTop + nameHeight + kItemTimeGap + kItemTimeHeight + kItemBottom);
}

void QuestionnaireItemCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double nameHeight = itemNameHeight(goodsNameLabel.lock().get(), w);
  // The picture keeps its height of 70 in a taller row; just the text column and the rule follow
  // the name.
  if (auto picture = goodsImageView.lock()) picture->setFrame({12, 10, 93, kRowHeight - 20});
  if (auto name = goodsNameLabel.lock()) name->setFrame({kItemTextLeft, kItemNameTop, itemTextWidth(w), nameHeight});
  if (auto time = exchangeTimeLabel.lock())
    time->setFrame({kItemTextLeft, kItemNameTop + nameHeight + kItemTimeGap, itemTextWidth(w), kItemTimeHeight});
  // The rule has no field of its own and is found by its identifier. It is placed from the bottom
  // edge, so it stays there however tall the row gets.
  for (const auto& sub : contentView()->subviews())
    if (sub->accessibilityIdentifier() == "bottomLine") sub->setFrame({0, h - kItemRuleHeight, w, kItemRuleHeight});
}

void QuestionnaireItemCell::updateData() {
  // Without data the views keep what they showed before, which in a reused cell is the former row.
  if (!questionnaireInfo) return;
  const QuestionnaireInfo& info = *questionnaireInfo;
  if (auto picture = goodsImageView.lock())
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(info.imageUrl));
  if (auto name = goodsNameLabel.lock()) name->setText(info.name);
  if (auto time = exchangeTimeLabel.lock()) time->setText(info.time);
}

}  // namespace nuvrel
