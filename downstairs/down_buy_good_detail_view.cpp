/*
 * Shows one good as a scrolling column of picture, info block and web page, with a buy button
 * fixed below it. The builder creates the parts, awakeFromNib connects the web view and the height
 * constraint, and refreshView fills everything once the owner has set detailModel. When the page
 * finishes loading, its content height goes into the constraint, which asks for a new layout, and
 * layoutSubviews then resizes the page and the scroll area.
 */
#include "downstairs/down_buy_good_detail_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "downstairs/price_text.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/images/remote_image.h"

#include <mutex>

namespace nuvrel {
namespace {

constexpr double kDetailPictureHeight = 260;
constexpr double kDetailInfoHeight = 96;  // name, prices and stock under the picture
constexpr double kDetailPayHeight = 50;
// Stands in until the page reports its own height; the scroll content is then 260 + 96 + 10 + 300
// = 666 high.
constexpr double kDetailFirstWebHeight = 300;

// Safe to call before each load: the once flag lets the registration run a single time.
void registerDetailViewBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(DownBuyGoodDetailView::kNibName, [](ui::Responder*) {
      auto view = std::make_shared<DownBuyGoodDetailView>();
      view->setBackgroundColor(kGroundGrey);
      auto scroll = std::make_shared<ui::ScrollView>();
      auto pictures = std::make_shared<ui::View>();
      pictures->setBackgroundColor(ui::Color::white());
      // Keeps a picture larger than its frame from drawing over the info block.
      pictures->setClipsToBounds(true);
      auto info = std::make_shared<ui::View>();
      info->setBackgroundColor(ui::Color::white());
      info->setTag(1);
      auto name = std::make_shared<ui::Label>();
      name->setFont(ui::Font::boldSystem(16));
      name->setTextColor(kTextDark);
      auto price = std::make_shared<ui::Label>();
      auto oldPrice = std::make_shared<ui::Label>();
      oldPrice->setTextColor(kTextLight);
      auto leftFrame = std::make_shared<ui::View>();
      auto left = std::make_shared<ui::Label>();
      left->setFont(theme::captionFont());
      left->setTextColor(kTextLight);
      left->setTextAlignment(ui::TextAlignment::Center);
      auto web = std::make_shared<ui::WebView>();
      web->setBackgroundColor(ui::Color::white());
      auto pay = std::make_shared<ui::Button>();
      pay->setTitle(DownBuyGoodDetailView::kBuyTitle);
      pay->setTitleColor(ui::Color::white());
      pay->setFont(theme::titleFont());
      pay->setBackgroundColor(kActionOrange);

      leftFrame->addSubview(left);
      for (auto part : std::initializer_list<std::shared_ptr<ui::View>>{name, price, oldPrice, leftFrame}) {
        info->addSubview(part);
      }
      scroll->addSubview(pictures);
      scroll->addSubview(info);
      scroll->addSubview(web);
      view->addSubview(scroll);
      // Added beside the scroll view, not inside it, so the button stays in place while the
      // content scrolls.
      view->addSubview(pay);

      // The locals end with this function; the subview tree is what keeps these parts alive for
      // the fields.
      view->bgScrollView = scroll;
      view->imgScrollView = pictures;
      view->goodNameLabel = name;
      view->priceLabel = price;
      view->oldPriceLabel = oldPrice;
      view->leftLabel = left;
      view->leftSuperView = leftFrame;
      view->goodDetailWebView = web;
      view->payButton = pay;
      // Serves as a store for the page height: layoutSubviews reads the constant and sets the
      // frame itself.
      view->goodDeatilWebHeightConstraint =
          std::make_shared<ui::LayoutConstraint>("goodDeatilWebHeightConstraint", kDetailFirstWebHeight);
      return view;
    });
  });
}

}  // namespace

std::shared_ptr<DownBuyGoodDetailView> DownBuyGoodDetailView::loadFromNib() {
  registerDetailViewBuilder();
  auto views = ui::Builder::loadNibNamed(kNibName);
  // Null if the load gave nothing or its last object has another type.
  return views.empty() ? nullptr : std::dynamic_pointer_cast<DownBuyGoodDetailView>(views.back());
}

void DownBuyGoodDetailView::awakeFromNib() {
  ui::View::awakeFromNib();
  if (auto scroll = bgScrollView.lock()) scroll->scrollsToTop = true;
  if (auto frame = leftSuperView.lock()) {
    frame->layer().cornerRadius = 5;
    frame->setClipsToBounds(true);
    frame->layer().borderWidth = 1;
    frame->layer().borderColor = kTextLight;
  }
  if (auto web = goodDetailWebView.lock()) {
    web->delegate = sharedFrom(this);
    web->scalesPageToFit = true;
  }
  // Without this a new page height would be stored but not shown until something else caused a
  // layout.
  goodDeatilWebHeightConstraint->onChange = guarded(this, [](DownBuyGoodDetailView& self) { self.setNeedsLayout(); });
}

void DownBuyGoodDetailView::layoutSubviews() {
  ui::View::layoutSubviews();
  double width = bounds().width();
  double height = bounds().height();
  auto scroll = bgScrollView.lock();
  auto pictures = imgScrollView.lock();
  auto web = goodDetailWebView.lock();
  // These three carry the whole column, so nothing is placed if one is gone; the smaller parts are
  // checked one by one.
  if (!scroll || !pictures || !web) return;
  scroll->setFrame({0, 0, width, height - kDetailPayHeight});
  pictures->setFrame({0, 0, width, kDetailPictureHeight});
  // There is no image view before the first refresh.
  if (goodImageView_) goodImageView_->setFrame(pictures->bounds());
  if (auto info = scroll->viewWithTag(1)) info->setFrame({0, kDetailPictureHeight, width, kDetailInfoHeight});
  if (auto name = goodNameLabel.lock()) name->setFrame({12, 12, width - 24, 22});
  // The old price starts where this one ends: at width 400 the price runs from 12 to 192 and the
  // old price begins at 192.
  if (auto price = priceLabel.lock()) price->setFrame({12, 44, width * 0.45, 32});
  if (auto oldPrice = oldPriceLabel.lock()) oldPrice->setFrame({12 + width * 0.45, 52, width * 0.3, 20});
  if (auto frame = leftSuperView.lock()) {
    frame->setFrame({width - 112, 50, 100, 24});
    if (auto left = leftLabel.lock()) left->setFrame(frame->bounds());
  }
  // 260 + 96 + 10 puts the page at 366; a page 2000 high gives a scroll content of 2366.
  double webTop = kDetailPictureHeight + kDetailInfoHeight + 10;
  double webHeight = goodDeatilWebHeightConstraint->constant();
  web->setFrame({0, webTop, width, webHeight});
  scroll->setContentSize({width, webTop + webHeight});
  if (auto pay = payButton.lock()) pay->setFrame({0, height - kDetailPayHeight, width, kDetailPayHeight});
}

void DownBuyGoodDetailView::refreshView() {
  auto good = detailModel.lock();
  auto pictures = imgScrollView.lock();
  // Returns before touching the labels when the good has been released, so the owner must keep it
  // alive.
  if (!good || !pictures) return;
  goodImageView_ = std::make_shared<ui::ImageView>(pictures->bounds());
  goodImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  // A hairline along the picture's lower edge: in a container 260 high it starts at 259.5.
  auto line = std::make_shared<ui::View>(ui::Rect{0, pictures->bounds().height() - 0.5, pictures->bounds().width(), 0.5});
  line->setBackgroundColor(kBorderGrey);
  goodImageView_->addSubview(line);
  pictures->addSubview(goodImageView_);
  ui::RemoteImageLoader::shared().setImageWithURL(*goodImageView_, good->iconUrl(),
                                                  ui::Image::named(kPlaceholder));
  if (auto name = goodNameLabel.lock()) name->setText(good->name);
  if (auto left = leftLabel.lock()) left->setText(kStockPrefix + good->stock);
  if (auto oldPrice = oldPriceLabel.lock()) oldPrice->setAttributedText(marketPriceText(good->marketPrice));
  if (auto price = priceLabel.lock()) {
    price->setAttributedText(memberPriceText(kFullWidthYuanSign, good->memberPrice, 18, 24, kAccentOrange));
  }
  auto pay = payButton.lock();
  // A sold-out good gets grey colours and another title, and switching off interaction is what
  // stops the taps.
  if (pay && good->isSoldOut()) {
    pay->setBackgroundColor(ui::Color::rgb(199, 199, 199));
    pay->setTitleColor(ui::Color::rgb(138, 138, 138));
    pay->setTitle(kSoldOutTitle);
    pay->setUserInteractionEnabled(false);
  }
  if (auto web = goodDetailWebView.lock()) {
    web->delegate = sharedFrom(this);
    web->loadRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(good->detailUrl)));
  }
  // Wired here and not at load, so the button has no action until a good is shown.
  if (pay) pay->addTarget(nullptr, memberAction(this, &DownBuyGoodDetailView::buyBtnClick), ui::kControlEventTouchUpInside);
  // The image view took its size from the container's bounds at this moment; the next layout fits
  // it to the final ones.
  setNeedsLayout();
}

// Can also be called directly, so it checks for itself: with no block or no living good nothing is
// handed over.
void DownBuyGoodDetailView::buyBtnClick() {
  auto good = detailModel.lock();
  if (clickBuyBlock && good) clickBuyBlock(good);
}

// The content height is known only after loading. Storing it triggers the constraint's onChange,
// so no frame is set here.
void DownBuyGoodDetailView::webViewDidFinishLoad(ui::WebView& webView) {
  goodDeatilWebHeightConstraint->setConstant(webView.scrollView()->contentSize().height);
}

}  // namespace nuvrel
