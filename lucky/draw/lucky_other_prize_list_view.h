#pragma once
// The experience prizes of the draw page: a heading strip over one tile per
// prize, 120 points apart. A tile opens the prize's sample; its go-buy area
// opens the buy page (hidden for a prize that can not be bought, a bare tap
// area for one sold as goods).
#include "lucky/draw/lucky_best_prize_list_view.h"
#include "services/home/rob_models.h"

namespace nuvrel {

class LuckOtherPrizeView : public ui::View {
 public:
  using BuyBlock = std::function<void(const std::shared_ptr<ActSampleModel>&)>;
  static std::shared_ptr<LuckOtherPrizeView> create(ui::Rect frame);

  std::shared_ptr<ActSampleModel> model;
  ClickSampleBlock clickSampleView;
  BuyBlock buyBlock;

  std::shared_ptr<ui::ImageView> imgView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> feachLabel;
  std::shared_ptr<ui::Label> priceLable;
  std::shared_ptr<ui::Button> goShopBtn;
  std::shared_ptr<ui::View> goShopShade;  // nothing unless the button is titled

  void loadPrizeView();
  void goSampleView();
  void goBuyPage();

 private:
  explicit LuckOtherPrizeView(ui::Rect frame) : ui::View(frame) {}
};

class LuckyOtherPrizeListView : public ui::View {
 public:
  static std::shared_ptr<LuckyOtherPrizeListView> create(ui::Rect frame);

  platform::Json sampleList = platform::Json::array();
  ClickSampleBlock clickSampleView;
  LuckOtherPrizeView::BuyBlock buyBlock;
  double myHeight = 0;
  std::shared_ptr<ui::View> headView;

  void refreshView();
  const std::vector<std::shared_ptr<LuckOtherPrizeView>>& tiles() const { return tiles_; }

 private:
  explicit LuckyOtherPrizeListView(ui::Rect frame) : ui::View(frame) {}
  std::vector<std::shared_ptr<LuckOtherPrizeView>> tiles_;
};

}  // namespace nuvrel
