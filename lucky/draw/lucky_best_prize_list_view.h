#pragma once
// The grand prizes of the draw page: a title picture over one tile per
// prize, 140 points apart. A tile opens the prize's sample; its go-buy
// button, there only with a buy page, opens that page.
#include "lucky/service/lucky_models.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

using ClickSampleBlock = std::function<void(const std::string& sampleId)>;

class LuckyBestPrizeView : public ui::View {
 public:
  using BuyBlock = std::function<void(const std::shared_ptr<BestLuckyModel>&)>;
  explicit LuckyBestPrizeView(ui::Rect frame) : ui::View(frame) {}

  std::shared_ptr<BestLuckyModel> luckyModel;
  ClickSampleBlock clickSampleView;
  BuyBlock buyBlock;

  std::shared_ptr<ui::ImageView> prizeImg;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> feachLabel;
  std::shared_ptr<ui::Label> priceLabel;
  std::shared_ptr<ui::Button> goShopBtn;  // nothing without a buy page

  void loadPrizeView();
  void goSampleView();
  void goBuyPage();
};

class LuckyBestPrizeListView : public ui::View {
 public:
  static std::shared_ptr<LuckyBestPrizeListView> create(ui::Rect frame);

  platform::Json luckyPrizeList = platform::Json::array();
  ClickSampleBlock clickSampleView;
  LuckyBestPrizeView::BuyBlock buyBlock;
  double myHeight = 0;
  std::shared_ptr<ui::ImageView> topImgView;

  void refreshView();
  const std::vector<std::shared_ptr<LuckyBestPrizeView>>& tiles() const { return tiles_; }

 private:
  explicit LuckyBestPrizeListView(ui::Rect frame) : ui::View(frame) {}
  std::vector<std::shared_ptr<LuckyBestPrizeView>> tiles_;
};

}  // namespace nuvrel
