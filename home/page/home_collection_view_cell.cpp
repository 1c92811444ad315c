/*
 * Builds and fills the goods cell of a collection view and draws the separator lines between the
 * rows of a goods grid. The cell is put together in code by a builder registered under its reuse
 * identifier, and load and registerWith both make sure of that registration first. A cell shows
 * either an ExSample or a ShoppingGoods: each setter drops the other model, fills the same four
 * outlets and asks for a new layout. GoodsGridLines keeps its line views across reloads and
 * removes those beyond the new item count.
 */
#include "home/page/home_collection_view_cell.h"

#include "core/session/global_utils.h"
#include "platform/ui/builder.h"
#include "platform/ui/remote_image.h"

#include <cmath>
#include <mutex>

namespace nuvrel {
namespace {

const ui::Color kPriceOrange = ui::Color::rgb(255, 146, 43);

// May be called any number of times and from either entry point; the once flag lets the
// registration happen a single time.
void registerGoodsCellBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(HomeCollectionViewCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<HomeCollectionViewCell>();
      auto picture = std::make_shared<ui::ImageView>();
      picture->setContentMode(ui::ContentMode::ScaleAspectFill);
      picture->setClipsToBounds(true);
      auto name = std::make_shared<ui::Label>();
      name->setFont(ui::Font::system(14));
      name->setTextColor(ui::Color::rgb(51, 51, 51));
      auto price = std::make_shared<ui::Label>();
      auto badge = std::make_shared<ui::ImageView>();
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{picture, name, price, badge})
        cell->contentView()->addSubview(view);
      // The outlets are weak pointers and the content view owns the views, which is why they are
      // added as subviews above. Without that they would be gone once this function returns.
      cell->exSamplePicUrl = picture;
      cell->exSampleName = name;
      cell->exSampleExPrice = price;
      cell->tagImageView = badge;
      return cell;
    });
  });
}

// The model's address is completed with the base URL first, and the placeholder is handed along
// for the time before the picture arrives. If the outlet has expired, nothing is requested.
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
  // The collection view calls this whenever it needs a new cell, so each one comes out of load
  // with its outlets connected.
  collectionView.registerCellBuilder(kReuseIdentifier, [] { return load(); });
}

std::shared_ptr<HomeCollectionViewCell> HomeCollectionViewCell::load() {
  registerGoodsCellBuilder();
  return ui::Builder::loadFirst<HomeCollectionViewCell>(kReuseIdentifier);
}

// Relies on the picture outlet being set already; without it the border is silently left out.
void HomeCollectionViewCell::awakeFromNib() {
  setBackgroundColor(ui::Color::white());
  if (auto picture = exSamplePicUrl.lock()) {
    picture->layer().borderWidth = 0.5;
    picture->layer().borderColor = ui::Color::rgb(240, 240, 240);
  }
}

// Picture is a square over the full width, with the texts stacked below. At a width of 172.5 the
// name starts at 176.5 and the price at 194.5, ending at 216.5, so a cell needs a height of about
// the width plus 44.
void HomeCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  if (auto picture = exSamplePicUrl.lock()) picture->setFrame({0, 0, w, w});
  if (auto name = exSampleName.lock()) name->setFrame({8, w + 4, w - 16, 18});
  if (auto price = exSampleExPrice.lock()) price->setFrame({8, w + 22, w - 16, 22});
  if (auto badge = tagImageView.lock()) {
    // The badge takes the size of its picture, so changing the picture calls for a new layout.
    // Without one it falls back to 36 by 16.
    ui::Size size = badge->image() ? badge->image()->size() : ui::Size{36, 16};
    badge->setFrame({6, 6, size.width, size.height});
  }
}

// Returns the styled text and changes nothing in the cell. The last two characters are taken to be
// the unit: "1200云币" has length 6, so the first 4 get size 18 and the other 2 size 15. A text
// shorter than two characters gets size 15 throughout, as head is then 0.
ui::AttributedString HomeCollectionViewCell::setYunPriceAttributedString(const std::string& text) {
  ui::AttributedString styled(text, {.foregroundColor = kPriceOrange});
  const size_t length = styled.length();
  const size_t head = length >= 2 ? length - 2 : 0;
  styled.addAttributes({.font = ui::Font::system(18)}, {0, head});
  styled.addAttributes({.font = ui::Font::system(15)}, {head, length - head});
  return styled;
}

// Builds three runs in a fixed order: plat, currency sign, price. An empty plat adds no text, so
// the line then begins with the sign.
ui::AttributedString HomeCollectionViewCell::setShoppingGoodAttributedString(const ShoppingGoods& good) {
  ui::AttributedString styled;
  styled.append(good.plat.text(), {.font = ui::Font::system(12), .foregroundColor = ui::Color::rgb(153, 153, 153)});
  styled.append("￥", {.font = ui::Font::system(13), .foregroundColor = kPriceOrange});
  styled.append(good.price.text(), {.font = ui::Font::system(18), .foregroundColor = kPriceOrange});
  return styled;
}

// Passing null clears both models and returns early, leaving the views as they were.
void HomeCollectionViewCell::setExSample(std::shared_ptr<ExSample> sample) {
  exSample = std::move(sample);
  shoppingGood = nullptr;
  if (!exSample) return;
  loadPicture(exSamplePicUrl, exSample->exSamplePicUrl);
  if (auto name = exSampleName.lock()) name->setText(exSample->exSampleName.text());
  if (auto price = exSampleExPrice.lock())
    price->setAttributedText(setYunPriceAttributedString(exSample->exSampleExPrice.text() + "云币"));
  if (auto badge = tagImageView.lock()) {
    // A reused cell may still be hidden from tag "0", so the badge is shown first and hidden again
    // below if needed.
    badge->setHidden(false);
    const std::string tag = exSample->exSampleTag.text();
    if (tag == "1") badge->setImage(ui::Image::named("新品icon"));
    else if (tag == "2") badge->setImage(ui::Image::named("推荐icon"));
    else if (tag == "3") badge->setImage(ui::Image::named("hot标签"));
    else badge->setImage(nullptr);  // no picture for other tags, none left from a reused row
    if (tag == "0") badge->setHidden(true);
  }
  // Needed because the badge's frame depends on the picture just chosen.
  setNeedsLayout();
}

// Counterpart of setExSample on the same outlets. The badge stays visible but without a picture,
// so none is carried over from an exchange sample.
void HomeCollectionViewCell::setShoppingGood(std::shared_ptr<ShoppingGoods> good) {
  shoppingGood = std::move(good);
  exSample = nullptr;
  if (!shoppingGood) return;
  loadPicture(exSamplePicUrl, shoppingGood->pic);
  if (auto name = exSampleName.lock()) name->setText(shoppingGood->sampleName.text());
  if (auto badge = tagImageView.lock()) {
    badge->setHidden(false);
    badge->setImage(nullptr);
  }
  if (auto price = exSampleExPrice.lock()) price->setAttributedText(setShoppingGoodAttributedString(*shoppingGood));
  setNeedsLayout();
}

// Gives a grid row its separator, triggered by the item in the second column. With an item width
// of 172.5 that item starts at 192.5; one starting at 10 is skipped, so a row gets one line and
// not two. The tolerance of 0.5 absorbs rounding of the frame.
void GoodsGridLines::layFor(ui::CollectionView& grid, ui::IndexPath path, double itemWidth, double width) {
  const ui::Rect frame = grid.frameForItemAtIndexPath(path);
  if (std::abs(frame.minX() - (itemWidth + 20)) >= 0.5) return;
  // The grid's address is part of the key, so one object can serve several grids. A line is
  // created once per key and afterwards merely moved.
  auto& line = lines_[{&grid, path.row}];
  if (!line) {
    line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::rgb(240, 240, 240));
    grid.addSubview(line);
  }
  // Starts 3 points in and ends at the full width, one point below the item: for 375 that is 3 +
  // 372.
  line->setFrame({3, frame.maxY() + 1, width - 3, 0.8});
}

// Removes lines whose item no longer exists before the grid reloads. With a count of 4 the lines
// of items 1 and 3 stay and that of item 5 goes; lines of other grids are not touched.
void GoodsGridLines::reload(ui::CollectionView& grid, int count) {
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (it->first.first == &grid && it->first.second >= count) {
      // Erasing the entry alone would leave the line on screen, since the grid holds it as a
      // subview too. The iterator returned by erase replaces the one that has become invalid.
      it->second->removeFromSuperview();
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  grid.reloadData();
}

}  // namespace nuvrel
