#pragma once
// The two-column goods cell of the home strips, the coin zone and the
// shopping area: picture, name, price line and a tag badge. A cell shows a
// coin-mall good (setExSample) or a shopping-area good (setShoppingGood);
// each setter sets the whole look, so a reused cell keeps nothing.
#include "core/model/ex_sample.h"
#include "core/model/shopping_goods.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace nuvrel {

class HomeCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "HomeCollectionViewCell";
  static constexpr const char* kPlaceholder = "defaultpic.png";

  HomeCollectionViewCell();
  // Registers the builder "HomeCollectionViewCell" and the collection's
  // cells under the reuse name of the same name.
  static void registerWith(ui::CollectionView& collectionView);
  // A cell from the builder.
  static std::shared_ptr<HomeCollectionViewCell> load();

  std::weak_ptr<ui::ImageView> exSamplePicUrl;
  std::weak_ptr<ui::Label> exSampleName;
  std::weak_ptr<ui::Label> exSampleExPrice;
  std::weak_ptr<ui::ImageView> tagImageView;
  std::shared_ptr<ExSample> exSample;
  std::shared_ptr<ShoppingGoods> shoppingGood;

  void awakeFromNib() override;
  void layoutSubviews() override;
  void setExSample(std::shared_ptr<ExSample> sample);
  void setShoppingGood(std::shared_ptr<ShoppingGoods> good);
  // "1200云币": all but the last two characters in 18, 云币 in 15.
  static ui::AttributedString setYunPriceAttributedString(const std::string& text);
  // plat in 12 grey, "￥" in 13 and the price in 18, both orange.
  static ui::AttributedString setShoppingGoodAttributedString(const ShoppingGoods& good);
};

// The rules under the rows of a two-column goods grid: a cell in the right
// column (x = itemW + 20) puts a 0.8-point line in RGB(240,240,240) from x 3
// one point under itself. One line per item, however often the grid reloads.
class GoodsGridRules {
 public:
  // Places the rule of the item at `path` when its cell stands on the right.
  void place(ui::CollectionView& grid, ui::IndexPath path, double itemW);
  // Takes away the rules of items from `count` on; call before a reload.
  void trim(int count);

 private:
  std::map<int, std::shared_ptr<ui::View>> rules_;
};

}  // namespace nuvrel
