/*
 * Builds, fills and lays out the goods cell, and draws the lines between grid rows. A builder
 * registered once per process creates the subviews and connects them to the cell's weak outlets;
 * the grid gets its cells through load. The two setters each store one kind of good, clear the
 * other and write into the same outlets, then ask for a layout because the badge's size follows
 * its picture. GoodsGridRules works apart from the cells: place is called per item and trim drops
 * lines for items that no longer exist.
 */
#include "core/ui/widgets/home_collection_view_cell.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <cmath>
#include <mutex>

namespace nuvrel {
namespace {


void registerGoodsCellBuilder() {
  static std::once_flag once;
  // Both registerWith and load come through here, so either may be called first and the builder is
  // still registered just once.
  std::call_once(once, [] {
    ui::Builder::registerView(HomeCollectionViewCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<HomeCollectionViewCell>();
      auto picture = std::make_shared<ui::ImageView>();
      picture->setContentMode(ui::ContentMode::ScaleAspectFill);
      picture->setClipsToBounds(true);
      auto name = std::make_shared<ui::Label>();
      name->setFont(theme::detailFont());
      name->setTextColor(kTextDark);
      auto price = std::make_shared<ui::Label>();
      auto badge = std::make_shared<ui::ImageView>();
      // The content view keeps these views alive, as the cell's outlets are weak. The badge goes
      // in last and so lies over the picture.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{picture, name, price, badge})
        cell->contentView()->addSubview(view);
      cell->exSamplePicUrl = picture;
      cell->exSampleName = name;
      cell->exSampleExPrice = price;
      cell->tagImageView = badge;
      return cell;
    });
  });
}

void loadPicture(const std::weak_ptr<ui::ImageView>& outlet, const platform::Value& address) {
  if (auto picture = outlet.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(address.text()),
                                                    ui::Image::named(HomeCollectionViewCell::kPlaceholder));
  }
}

}  // namespace

HomeCollectionViewCell::HomeCollectionViewCell() : ui::CollectionViewCell(kReuseIdentifier) {}

void HomeCollectionViewCell::registerWith(ui::CollectionView& collectionView) {
  registerGoodsCellBuilder();
  collectionView.registerCellBuilder(kReuseIdentifier, [] { return load(); });
}

std::shared_ptr<HomeCollectionViewCell> HomeCollectionViewCell::load() {
  registerGoodsCellBuilder();
  return ui::Builder::loadFirst<HomeCollectionViewCell>(kReuseIdentifier);
}

void HomeCollectionViewCell::awakeFromNib() {
  setBackgroundColor(ui::Color::white());
  if (auto picture = exSamplePicUrl.lock()) {
    picture->layer().borderWidth = 0.5;
    picture->layer().borderColor = kPictureGrey;
  }
}

void HomeCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  if (auto picture = exSamplePicUrl.lock()) picture->setFrame({0, 0, w, w});
  if (auto name = exSampleName.lock()) name->setFrame({8, w + 4, w - 16, 18});
  if (auto price = exSampleExPrice.lock()) price->setFrame({8, w + 22, w - 16, 22});
  if (auto badge = tagImageView.lock()) {
    // The badge takes its picture's own size, or 36 by 16 without one. In a cell 170 wide the
    // picture fills 170 by 170, the name starts at 174 and the price at 192, right where the name
    // ends.
    ui::Size size = badge->image() ? badge->image()->size() : ui::Size{36, 16};
    badge->setFrame({6, 6, size.width, size.height});
  }
}

// Returns styled text and changes no cell, despite its name. The last two characters are taken to
// be the unit.
ui::AttributedString HomeCollectionViewCell::setYunPriceAttributedString(const std::string& text) {
  ui::AttributedString styled(text, {.foregroundColor = kAccentOrange});
  const size_t length = styled.length();
  // length is unsigned, so a text shorter than two characters must not reach the subtraction; it
  // gets head 0 and is styled wholly as the unit. For "1200云币" head is 4.
  const size_t head = length >= 2 ? length - 2 : 0;
  styled.addAttributes({.font = ui::Font::system(18)}, {0, head});
  styled.addAttributes({.font = theme::bodyFont()}, {head, length - head});
  return styled;
}

ui::AttributedString HomeCollectionViewCell::setShoppingGoodAttributedString(const ShoppingGoods& good) {
  ui::AttributedString styled;
  styled.append(good.plat.text(), {.font = theme::smallFont(), .foregroundColor = kTextLight});
  styled.append("￥", {.font = theme::captionFont(), .foregroundColor = kAccentOrange});
  styled.append(good.price.text(), {.font = ui::Font::system(18), .foregroundColor = kAccentOrange});
  return styled;
}

void HomeCollectionViewCell::setExSample(std::shared_ptr<ExSample> sample) {
  exSample = std::move(sample);
  shoppingGood = nullptr;
  // A null sample clears both records but leaves the labels and pictures as they were.
  if (!exSample) return;
  // The first name is the cell's picture outlet, the second the good's address field of the same
  // name.
  loadPicture(exSamplePicUrl, exSample->exSamplePicUrl);
  if (auto name = exSampleName.lock()) name->setText(exSample->exSampleName.text());
  if (auto price = exSampleExPrice.lock())
    price->setAttributedText(setYunPriceAttributedString(exSample->exSampleExPrice.text() + "云币"));
  if (auto badge = tagImageView.lock()) {
    // A reused cell may have been hidden by tag "0", so the badge is shown again before the tag is
    // judged.
    badge->setHidden(false);
    const std::string tag = exSample->exSampleTag.text();
    if (tag == "1") badge->setImage(ui::Image::named("新品icon"));
    else if (tag == "2") badge->setImage(ui::Image::named("推荐icon"));
    else if (tag == "3") badge->setImage(ui::Image::named("hot标签"));
    else badge->setImage(nullptr);  // no picture for other tags, none left from a reused row
    if (tag == "0") badge->setHidden(true);
  }
  setNeedsLayout();
}

void HomeCollectionViewCell::setShoppingGood(std::shared_ptr<ShoppingGoods> good) {
  shoppingGood = std::move(good);
  exSample = nullptr;
  if (!shoppingGood) return;
  loadPicture(exSamplePicUrl, shoppingGood->pic);
  if (auto name = exSampleName.lock()) name->setText(shoppingGood->sampleName.text());
  if (auto badge = tagImageView.lock()) {
    badge->setHidden(false);
    // Shopping goods have no tag picture; this clears the one a coin-mall good may have left in
    // the cell.
    badge->setImage(nullptr);
  }
  if (auto price = exSampleExPrice.lock()) price->setAttributedText(setShoppingGoodAttributedString(*shoppingGood));
  setNeedsLayout();
}

void GoodsGridRules::place(ui::CollectionView& grid, ui::IndexPath path, double itemW) {
  const ui::Rect frame = grid.frameForItemAtIndexPath(path);
  // With itemW 170 a cell at x 190 passes and one at x 10 returns. The half point of slack absorbs
  // rounding in the layout. A last row with only a left cell therefore gets no line.
  if (std::abs(frame.minX() - (itemW + 20)) >= 0.5) return;
  // The key is the row alone, so one instance serves one section. An existing line is moved
  // instead of added again.
  auto& rule = rules_[path.row];
  if (!rule) {
    rule = std::make_shared<ui::View>();
    rule->setBackgroundColor(kPictureGrey);
    grid.addSubview(rule);
  }
  rule->setFrame({3, frame.maxY() + 1, grid.bounds().width() - 3, 0.8});
}

void GoodsGridRules::trim(int count) {
  for (auto it = rules_.lower_bound(count); it != rules_.end();) {
    it->second->removeFromSuperview();
    it = rules_.erase(it);
  }
}

}  // namespace nuvrel
