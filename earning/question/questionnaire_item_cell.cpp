#include "earning/question/questionnaire_item_cell.h"

#include "core/session/global_utils.h"
#include "platform/ui/builder.h"
#include "platform/ui/remote_image.h"

namespace nuvrel {

QuestionnaireItemCell::QuestionnaireItemCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void QuestionnaireItemCell::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<QuestionnaireItemCell>();
    cell->setFrame({0, 0, 320, kRowHeight});
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::white());
    auto picture = std::make_shared<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setBackgroundColor(ui::Color::rgb(238, 238, 238));
    auto name = std::make_shared<ui::Label>();
    name->setFont(ui::Font::system(16));
    name->setTextColor(ui::Color::rgb(51, 51, 51));
    auto time = std::make_shared<ui::Label>();
    time->setFont(ui::Font::system(13));
    time->setTextColor(ui::Color::rgb(153, 153, 153));
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::rgb(238, 238, 238));
    line->setAccessibilityIdentifier("bottomLine");
    for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{picture, name, time, line})
      cell->contentView()->addSubview(sub);
    cell->goodsImageView = picture;
    cell->goodsNameLabel = name;
    cell->exchangeTimeLabel = time;
    return cell;
  });
}

std::shared_ptr<QuestionnaireItemCell> QuestionnaireItemCell::load() {
  registerBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<QuestionnaireItemCell>(views.back());
}

void QuestionnaireItemCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  if (auto picture = goodsImageView.lock()) picture->setFrame({12, 10, 93, h - 20});
  if (auto name = goodsNameLabel.lock()) name->setFrame({117, 18, w - 129, 22});
  if (auto time = exchangeTimeLabel.lock()) time->setFrame({117, 50, w - 129, 18});
  for (const auto& sub : contentView()->subviews())
    if (sub->accessibilityIdentifier() == "bottomLine") sub->setFrame({0, h - 8, w, 8});
}

void QuestionnaireItemCell::updateData() {
  if (!questionnaireInfo) return;
  const QuestionnaireInfo& info = *questionnaireInfo;
  if (auto picture = goodsImageView.lock())
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(info.imageUrl));
  if (auto name = goodsNameLabel.lock()) name->setText(info.name);
  if (auto time = exchangeTimeLabel.lock()) time->setText(info.time);
}

}  // namespace nuvrel
