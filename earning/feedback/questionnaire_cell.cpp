/*
 * Lays a row out from left to right using three stored widths, so that the reward follows directly
 * after the title. loadDataInfo sets the texts and the picture and writes the widths into the
 * constraints; a changed one marks the row through onChange, and layoutSubviews turns the numbers
 * into frames. Rows are reused, so loadDataInfo sets each of these parts again, whether or not
 * there is a picture.
 */
#include "earning/feedback/questionnaire_cell.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/text/text_metrics.h"

#include <algorithm>

namespace nuvrel {

namespace {

// Both draws the title and measures it in loadDataInfo; with two different fonts the title would
// be cut or leave a gap before the reward.
const ui::Font kFeedTitleFont = theme::titleFont();

// Only a changed constant asks the row to lay out again.
void setFeedCellConstant(ui::LayoutConstraint& constraint, double value) {
  if (constraint.constant() != value) constraint.setConstant(value);
}

}  // namespace

QuestionnaireCell::QuestionnaireCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void QuestionnaireCell::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<QuestionnaireCell>();
    cell->setFrame({0, 0, 320, kRowHeight});
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::white());
    auto picture = std::make_shared<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    picture->setClipsToBounds(true);
    auto title = std::make_shared<ui::Label>();
    title->setFont(kFeedTitleFont);
    title->setTextColor(kTextDark);
    title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    auto score = std::make_shared<ui::Label>();
    score->setFont(theme::bodyFont());
    score->setTextColor(ui::Color::red());
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(kRuleGrey);
    // No member points to the line; layoutSubviews finds it by this identifier.
    line->setAccessibilityIdentifier("separator");
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{picture, title, score, line})
      cell->contentView()->addSubview(sub);
    cell->prizeImgView = picture;
    cell->infoTitle = title;
    cell->scoreLabel = score;
    cell->titleWidthConstraint = std::make_shared<ui::LayoutConstraint>("titleWidthConstraint", 150);
    // Picture and gap start at 0, which puts the title at the left margin until a questionnaire
    // with a picture is loaded.
    cell->imgWidthConstraint = std::make_shared<ui::LayoutConstraint>("imgWidthConstraint", 0);
    cell->imgGapConstraint = std::make_shared<ui::LayoutConstraint>("imgGapConstraint", 0);
    for (const auto& constraint : {cell->titleWidthConstraint, cell->imgWidthConstraint, cell->imgGapConstraint}) {
      // The cell owns the constraints, so a handler holding the cell strongly would form a cycle;
      // guarded passes the cell in as an argument instead.
      constraint->onChange = guarded(cell, [](QuestionnaireCell& c) { c.setNeedsLayout(); });
    }
    return cell;
  });
}

std::shared_ptr<QuestionnaireCell> QuestionnaireCell::load() {
  registerBuilder();
  return ui::Builder::loadFirst<QuestionnaireCell>(kNibName);
}

void QuestionnaireCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  // A cell made by the constructor alone has no constraints, so a missing one counts as 0.
  const double pictureWidth = imgWidthConstraint ? imgWidthConstraint->constant() : 0;
  const double gap = imgGapConstraint ? imgGapConstraint->constant() : 0;
  const double titleWidth = titleWidthConstraint ? titleWidthConstraint->constant() : 0;
  if (auto picture = prizeImgView.lock()) picture->setFrame({15, (h - kPictureWidth) / 2, pictureWidth, kPictureWidth});
  // With a picture the title starts at 15 + 40 + 5 = 60, without one at 15. A title 100 wide then
  // puts the reward at 165 or 120.
  const double titleX = 15 + pictureWidth + gap;
  if (auto title = infoTitle.lock()) title->setFrame({titleX, (h - 22) / 2, titleWidth, 22});
  const double scoreX = titleX + titleWidth + 5;
  // The floor of 0 prevents a negative width when the title leaves no room on a narrow row.
  if (auto score = scoreLabel.lock()) score->setFrame({scoreX, (h - 20) / 2, std::max(0.0, w - scoreX - 10), 20});
  for (const auto& sub : contentView()->subviews())
    if (sub->accessibilityIdentifier() == "separator") sub->setFrame({0, h - 1, w, 1});
}

void QuestionnaireCell::loadDataInfo(const FeedInfo& info) {
  if (auto score = scoreLabel.lock()) {
    score->setTextColor(ui::Color::red());
    score->setText(info.dataScore.text());
  }
  const std::string name = info.dataName.text();
  if (auto title = infoTitle.lock()) title->setText(name);
  const double needed = ui::text::width(name, kFeedTitleFont) + 5;
  // On a 375-point screen the limit is 375 - 130 = 245. A text 100 wide gets 105; one 300 wide is
  // held at 245 and loses its tail.
  if (titleWidthConstraint) setFeedCellConstant(*titleWidthConstraint, std::min(needed, screenWidth() - kTitleReserve));

  const std::string icon = info.prizeIconUrl.text();
  const bool hasPicture = !icon.empty();
  // A reused row may still hold another questionnaire's picture, so having no icon clears it.
  if (auto picture = prizeImgView.lock()) {
    if (hasPicture) ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(icon));
    else picture->setImage(nullptr);
  }
  if (imgWidthConstraint) setFeedCellConstant(*imgWidthConstraint, hasPicture ? kPictureWidth : 0);
  if (imgGapConstraint) setFeedCellConstant(*imgGapConstraint, hasPicture ? kPictureGap : 0);
  // Does the layout now if a changed width asked for it, so that the frames fit the new texts on
  // return.
  layoutIfNeeded();
}

}  // namespace nuvrel
