/*
 * Lays out a trial sample as a row of square pictures with a block of texts beneath, and works out
 * the total height the screen builds on. The constructor makes only the pager; loadDataView does
 * the rest from the model, so it must follow setSampleDetail and come before viewHeight is read.
 * It can run again, as it removes the old pictures and block first.
 */
#include "home/sample/sample_detail_view.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/text/text_metrics.h"

namespace nuvrel {
namespace {

const ui::Color kSampleInk = ui::Color::rgb(67, 65, 79);

}  // namespace

SampleDetailView::SampleDetailView(ui::Rect frame) : ui::ScrollView(frame) {
  const double w = screenWidth();
  picturePager = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, w});
  picturePager->setPagingEnabled(true);
  picturePager->showsHorizontalScrollIndicator = false;
  addSubview(picturePager);
}

ui::AttributedString SampleDetailView::valueText(const std::string& price) {
  const ui::Color blue = ui::Color::rgb(166, 187, 237);
  // "99.50" splits into "99" and ".50". Without a point, find gives npos and substr takes the
  // whole text; "99." is shown as "99", because empty decimals drop the point too.
  const size_t point = price.find('.');
  const std::string decimals = point == std::string::npos ? "" : price.substr(point + 1);
  ui::AttributedString text;
  text.append("价值：￥", {.font = ui::Font::system(18), .foregroundColor = blue});
  text.append(price.substr(0, point), {.font = ui::Font::system(22), .foregroundColor = blue});
  if (!decimals.empty()) text.append("." + decimals, {.font = ui::Font::system(18), .foregroundColor = blue});
  return text;
}

void SampleDetailView::loadDataView() {
  auto model = sampleDetail.lock();
  // If the model is gone, the layout and viewHeight stay as they were.
  if (!model) return;
  const double w = screenWidth();
  setBackgroundColor(kPageGrey);
  // Walks a copy of the list, because removing a view changes the pager's own list.
  for (const auto& old : std::vector<std::shared_ptr<ui::View>>(picturePager->subviews())) old->removeFromSuperview();
  for (size_t i = 0; i < model->picUrls.size(); ++i) {
    auto picture = std::make_shared<ui::ImageView>(ui::Rect{i * w, 0, w, w});
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(model->picUrls[i]));
    picturePager->addSubview(picture);
  }
  // Without pictures the content is 0 wide, yet the square stays free, as the goods block starts
  // at y = w regardless.
  picturePager->setContentSize({w * model->picUrls.size(), w});

  if (goodsBlock) goodsBlock->removeFromSuperview();
  goodsBlock = std::make_shared<ui::View>();
  goodsBlock->setBackgroundColor(ui::Color::white());
  auto name = systemLabel(17, kSampleInk);
  name->setNumberOfLines(0);
  name->setText(model->name.text());
  // The height of 100000 lets the text wrap freely. At w = 375 the name gets up to 262.5 points
  // and ends by 267.5; the shop gets up to 82.5 and starts no further left than 277.5, so they
  // never overlap.
  ui::Size nameSize = ui::text::boundingSize(model->name.text(), name->font(), {w * 0.7, 100000});
  name->setFrame({5, 15, nameSize.width, nameSize.height});
  auto shop = systemLabel(15, kSampleInk);
  shop->setNumberOfLines(0);
  shop->setTextAlignment(ui::TextAlignment::Center);
  shop->setText(model->shopName.text());
  ui::Size shopSize = ui::text::boundingSize(model->shopName.text(), shop->font(), {w * 0.3 - 30, 100000});
  shop->setFrame({w - shopSize.width - 15, 15, shopSize.width, std::max(shopSize.height, nameSize.height)});
  const double z = std::max(name->frame().maxY(), shop->frame().maxY());
  valueLabel = std::make_shared<ui::Label>(ui::Rect{5, z + 20, 200, 40});
  valueLabel->setAttributedText(valueText(model->price.text()));
  auto given = systemLabel(13, kTextLight);
  given->setFrame({w - 155, z + 30, 140, 15});
  given->setTextAlignment(ui::TextAlignment::Right);
  given->setText("已发放 " + model->sendTotal.text() + "件");
  auto left = systemLabel(13, kTextLight);
  left->setFrame({w - 155, given->frame().maxY(), 140, 15});
  left->setTextAlignment(ui::TextAlignment::Right);
  left->setText("剩余 " + model->leftTotal.text() + "件");
  // Marks the bottom of the block, which ends at z + 71. With z = 35 the block is 106 tall, and at
  // w = 375 viewHeight becomes 481.
  auto spacer = std::make_shared<ui::View>(ui::Rect{0, left->frame().maxY() + 10, w, 1});
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{name, shop, valueLabel, given, left, spacer})
    goodsBlock->addSubview(part);
  goodsBlock->setFrame({0, w, w, spacer->frame().maxY()});
  addSubview(goodsBlock);
  viewHeight = w + goodsBlock->frame().height();
  setContentSize({w, viewHeight});
}

}  // namespace nuvrel
