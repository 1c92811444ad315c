#pragma once
// One coin-mall good ("商品详情") and the start of every exchange. Page one
// holds the good, its first comment, the brand or merchant text, the
// parameter table and the exchange explanation; pulling up past its end
// moves to page two, the good's picture-and-text page, and pulling down
// there moves back. The bottom button exchanges a voucher at once or takes a
// real good on to the contact editor or the postage payment. A plain screen
// that sets up its own bar; every showing asks for the good's first comments
// and, only once they came, for the good again.
#include "coinmall/detail/comment_view.h"
#include "core/ui/kit/screen_requests.h"
#include "home/routes.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"
#include "services/coinmall/cloud_coin_service.h"

#include <memory>
#include <string>

namespace nuvrel {

class CloudCoinGoodDetailController : public ui::ViewController,
                                      public CoinGoodDetailScreen,
                                      public ui::AlertViewDelegate,
                                      public ui::WebViewDelegate {
 public:
  static constexpr const char* kTitle = "商品详情";
  static constexpr const char* kExchangeTitle = "立即兑换";
  static constexpr const char* kSoldOut = "商品已兑换完了";
  static constexpr const char* kWebTitle = "图文详情";
  static constexpr double kPageMove = 0.5;
  static constexpr double kWebBarHeight = 40;

  CloudCoinGoodDetailController();
  ~CloudCoinGoodDetailController() override;

  void setSample(std::shared_ptr<ExSample> good) override { sample = std::move(good); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::shared_ptr<ExSample> sample;
  std::shared_ptr<ExSampleDetail> sampleDetail;
  std::shared_ptr<ui::ScrollView> bgScrollView;
  std::shared_ptr<ui::ScrollView> contentScrollView;
  std::shared_ptr<ui::WebView> webV;
  std::weak_ptr<ui::Button> exchangeBtn;
  std::weak_ptr<CommentView> goodCommentView;
  std::weak_ptr<ui::View> headerView;
  std::weak_ptr<ui::View> providerView;
  std::weak_ptr<ui::View> productParameterView;
  std::weak_ptr<ui::View> exchangeIntroductionView;
  std::weak_ptr<ui::Label> providerTitleLabel;
  std::weak_ptr<ui::Label> providerDetailLabel;
  std::weak_ptr<ui::Label> productParameterTitleLabel;
  std::weak_ptr<ui::AlertView> alartView;

  // The gap between sections: 15 on the 750 x 1334 and 1242 x 2208 pixel
  // screens, else 10.
  static double gap();

  void loadNavView();
  // The header's coin price: all orange, 20-point but for its last two
  // characters (the unit), which are 14-point.
  static ui::AttributedString setYunPriceAttributedString(const std::string& text);
  void changeBtnStatus(ui::Button& button);
  void test();
  void clickedButtonAtIndex(ui::AlertView& alert, int index) override;
  // The two page moves the pull views start.
  void showWebPage();
  void showGoodPage();
  // A finished page starts at the top again; keep it below the "图文详情" strip.
  void webViewDidFinishLoad(ui::WebView& webView) override;

  ScreenRequests& requests() { return requests_; }

 private:
  void loadComments();
  void loadDetail();
  void buildCommentSection(std::shared_ptr<GoodsComment> comment);
  void buildSections();
  void exchangeVirtual();
  void push(const std::shared_ptr<ui::ViewController>& screen);
  void movePage(bool toWeb);

  bool exchanging_ = false;
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
