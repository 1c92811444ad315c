/*
 * Builds the empty page's row in code and registers it under kNibName, from where load() creates
 * it. load() registers the builder first, so its callers need no set-up. A tap on the button
 * leaves the cell as a notification without a payload, so the cell does not know who answers it.
 * Frames are worked out in layoutSubviews, because the row takes the height of its page.
 */
#include "earning/feedback/no_questionnaire_cell.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/base/notification_center.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/builder.h"

namespace nuvrel {

NoQuestionnaireCell::NoQuestionnaireCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void NoQuestionnaireCell::registerBuilder() {
  // Repeated calls end here, so load() and the page view can both register without regard to
  // order.
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<NoQuestionnaireCell>();
    // A starting size only; layoutSubviews goes by the size the row is given.
    cell->setFrame({0, 0, 320, 300});
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(kPageGrey);
    auto message = std::make_shared<ui::Label>();
    message->setText(kMessage);
    message->setFont(theme::bodyFont());
    message->setTextColor(kTextLight);
    message->setTextAlignment(ui::TextAlignment::Center);
    message->setNumberOfLines(0);
    const ui::Color blue = kAccentBlue;
    auto button = std::make_shared<ui::Button>();
    ui::TextAttributes underlined;
    underlined.foregroundColor = blue;
    underlined.underlineStyle = ui::kLineStyleSingle;
    ui::AttributedString title(kGoPrizeTitle);
    title.addAttributes(underlined, {0, title.length()});
    button->setAttributedTitle(title);
    button->setTitle(kGoPrizeTitle);
    button->setTitleColor(blue);
    button->setHidden(true);
    // The action gets a plain pointer: the cell holds the button, so a shared one here could keep
    // the cell alive through its own child.
    button->addTarget(cell.get(), memberAction(cell.get(), &NoQuestionnaireCell::goPrizePage),
                      ui::kControlEventTouchUpInside);
    cell->contentView()->addSubview(message);
    cell->contentView()->addSubview(button);
    cell->alertMsgLabel = message;
    cell->goPrizePageBtn = button;
    return cell;
  });
}

std::shared_ptr<NoQuestionnaireCell> NoQuestionnaireCell::load() {
  registerBuilder();
  return ui::Builder::loadFirst<NoQuestionnaireCell>(kNibName);
}

void NoQuestionnaireCell::hiddenGoActivityPageBtn(const std::string&) {}

void NoQuestionnaireCell::goPrizePage() {
  platform::NotificationCenter::defaultCenter().post(kGoPrizePageNotification);
}

void NoQuestionnaireCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  const double middle = h * 0.4;
  if (auto message = alertMsgLabel.lock()) message->setFrame({20, middle - 20, w - 40, 40});
  if (auto button = goPrizePageBtn.lock()) button->setFrame({(w - 100) / 2, middle + 28, 100, 30});
}

}  // namespace nuvrel
