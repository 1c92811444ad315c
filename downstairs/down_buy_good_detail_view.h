#pragma once
// The good detail's view, from the builder "DownBuyGoodDetailView": the
// picture, name, prices and stock over the good's web page, which grows to
// the page's full height so it scrolls with the rest; the buy button below.
#include "platform/ui/controls/button.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/web/web_view.h"
#include "services/downstairs/downstairs_buy_records.h"

#include <functional>
#include <memory>

namespace nuvrel {

class DownBuyGoodDetailView : public ui::View, public ui::WebViewDelegate {
 public:
  static constexpr const char* kNibName = "DownBuyGoodDetailView";
  static constexpr const char* kBuyTitle = "立即购买";
  static constexpr const char* kSoldOutTitle = "库存不足，无法购买";
  static constexpr const char* kStockPrefix = "库存：";
  static constexpr const char* kPlaceholder = "downstairsBuyDetailplaceholderImage";

  // The view of the builder "DownBuyGoodDetailView" (registered on first use).
  static std::shared_ptr<DownBuyGoodDetailView> loadFromNib();

  // Parts the builder connects.
  std::weak_ptr<ui::ScrollView> bgScrollView;
  std::weak_ptr<ui::View> imgScrollView;
  std::weak_ptr<ui::Label> goodNameLabel;
  std::weak_ptr<ui::Label> priceLabel;
  std::weak_ptr<ui::Label> oldPriceLabel;
  std::weak_ptr<ui::Label> leftLabel;
  std::weak_ptr<ui::View> leftSuperView;
  std::weak_ptr<ui::WebView> goodDetailWebView;
  std::shared_ptr<ui::LayoutConstraint> goodDeatilWebHeightConstraint;
  std::weak_ptr<ui::Button> payButton;

  std::weak_ptr<Good> detailModel;
  std::function<void(std::shared_ptr<Good>)> clickBuyBlock;

  // The picture added by refreshView, and its line.
  const std::shared_ptr<ui::ImageView>& goodImageView() const { return goodImageView_; }

  void refreshView();
  void buyBtnClick();
  void webViewDidFinishLoad(ui::WebView& webView) override;

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> goodImageView_;
};

}  // namespace nuvrel
