/*
 * Builds one reward row, sizes it to its text and sends the collect request. Whoever fills the row
 * sets consecutiveSign and then calls updateData, which sets font, text and button; fittingHeight
 * measures that label, so its result fits the text only afterwards. A tap goes through
 * onCollectButtonClicked to the service, and a successful answer changes the type in the shared
 * model and runs updateData again.
 */
#include "earning/signin/consecutive_sign_cell.h"

#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "earning/signin/sign_in_dialogs.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/text/text_metrics.h"
#include "services/earning/sign_in_service.h"

#include <algorithm>
#include <cmath>

namespace nuvrel {
namespace {

double signRowScale() { return screenWidth() / 414; }

// Above and below a reward text of more than one line.
constexpr double kSignRowTextMargin = 10;
constexpr double kCollectButtonWidth = 72;
constexpr double kCollectButtonHeight = 32;

// The reward text's width in a row `width` wide.
double signTextWidth(double width) {
  const double s = signRowScale();
  // The 40 is the 16 left of the text, the 16 right of the button and 8 between them. At 414 wide
  // the text gets 414 - 72 - 40 = 302 and runs from 16 to 318; the button starts at 326.
  return width - kCollectButtonWidth * s - 40 * s;
}

}  // namespace

ConsecutiveSignCell::ConsecutiveSignCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void ConsecutiveSignCell::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<ConsecutiveSignCell>();
    cell->setFrame({0, 0, screenWidth(), rowHeight()});
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto label = std::make_shared<ui::Label>();
    label->setTextColor(kTextDark);
    label->setNumberOfLines(0);
    auto button = std::make_shared<ui::Button>();
    button->setTitle("领取");
    button->setAccessibilityIdentifier("collectButton");
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(kRuleGrey);
    cell->contentView()->addSubview(label);
    cell->contentView()->addSubview(button);
    cell->contentView()->addSubview(line);
    // These members are weak: it is the content view that keeps the three views alive once this
    // function returns.
    cell->consecutiveSignAlertLabel = label;
    cell->collectButton = button;
    cell->bottomLineView = line;
    button->addTarget(cell.get(), memberAction(cell.get(), &ConsecutiveSignCell::onCollectButtonClicked),
                      ui::kControlEventTouchUpInside);
    return cell;
  });
}

std::shared_ptr<ConsecutiveSignCell> ConsecutiveSignCell::load() {
  registerBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<ConsecutiveSignCell>(views.back());
}

double ConsecutiveSignCell::rowHeight() { return 56 * signRowScale(); }

double ConsecutiveSignCell::fittingHeight(double width) {
  auto label = consecutiveSignAlertLabel.lock();
  if (!label) return rowHeight();
  const double text = label->sizeThatFits({signTextWidth(width), ui::text::kUnlimited}).height;
  // On a 414-point screen a text 22 high gives 42 and the row stays at 56; one 45 high gives 65.
  // Rounding up keeps the last line from losing a fraction of a point.
  return std::max(rowHeight(), std::ceil(text + 2 * kSignRowTextMargin * signRowScale()));
}

// The button needs its frame from the layout before makeRound gets it.
void ConsecutiveSignCell::awakeFromNib() {
  layoutSubviews();
  if (auto button = collectButton.lock()) makeRound(*button);
}

void ConsecutiveSignCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double s = signRowScale();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double buttonWidth = kCollectButtonWidth * s, buttonHeight = kCollectButtonHeight * s;
  if (auto label = consecutiveSignAlertLabel.lock()) label->setFrame({16 * s, 0, signTextWidth(w), h});
  if (auto button = collectButton.lock()) button->setFrame({w - buttonWidth - 16 * s, (h - buttonHeight) / 2, buttonWidth, buttonHeight});
  if (auto line = bottomLineView.lock()) line->setFrame({16 * s, h - 0.5, w - 16 * s, 0.5});
}

void ConsecutiveSignCell::updateData() {
  const double s = signRowScale();
  auto label = consecutiveSignAlertLabel.lock();
  auto button = collectButton.lock();
  if (label) {
    label->setFont(ui::Font::system(s * 18));
    label->setText(consecutiveSign ? consecutiveSign->consecutiveSignAlert : std::string());
  }
  if (!button) return;
  button->setFont(ui::Font::system(s * 17));
  // Disabled unless the type turns out collectable, so a row without a model or with an unknown
  // type cannot be tapped. The other two known types show a disabled button, which is why they set
  // the title colour for that state too.
  button->setEnabled(false);
  const std::string type = consecutiveSign ? consecutiveSign->consecutiveSignType : std::string();
  if (type == ConsecutiveSign::kTypeNotEarned) {
    button->setTitle("领取");
    button->setBackgroundColor(colorWithHex(kSignAccentHex, 0.4));
    button->setTitleColor(ui::Color::white());
    button->setTitleColor(ui::Color::white(), ui::kControlStateDisabled);
  } else if (type == ConsecutiveSign::kTypeCollectable) {
    button->setTitle("领取");
    button->setEnabled(true);
    button->setBackgroundColor(colorWithHex(kSignAccentHex));
    button->setTitleColor(ui::Color::white());
  } else if (type == ConsecutiveSign::kTypeCollected) {
    button->setTitle("已领取");
    button->setBackgroundColor(ui::Color::white());
    button->setTitleColor(colorWithHex(0xE0CBC7));
    button->setTitleColor(colorWithHex(0xE0CBC7), ui::kControlStateDisabled);
  }
}

void ConsecutiveSignCell::setShowsBottomLine(bool shows) {
  if (auto line = bottomLineView.lock()) line->setHidden(!shows);
}

void ConsecutiveSignCell::onCollectButtonClicked() {
  if (!consecutiveSign) return;
  // Disabled until the answer comes, so a second tap cannot send the request twice.
  if (auto button = collectButton.lock()) button->setEnabled(false);
  NuvrelIndicator::getInstance()->startAnimation(*this);
  SignInService::getConsecutiveSignReward(
      consecutiveSign->consecutiveSignCode,
      guarded(this, [](ConsecutiveSignCell& self, const Reply<std::shared_ptr<ConsecutiveSignReward>>& reply) {
        // Enabled again first, so that the member can retry after a failure. On success updateData
        // reads the collected type and disables it once more.
        if (auto button = self.collectButton.lock()) button->setEnabled(true);
        NuvrelIndicator::getInstance()->stopAnimation();
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        // The model is shared, so whoever else holds this object sees the reward as collected too.
        if (self.consecutiveSign) self.consecutiveSign->consecutiveSignType = ConsecutiveSign::kTypeCollected;
        self.updateData();
        HudNotice::showSuccess("领取奖励成功");
      }));
}

}  // namespace nuvrel
