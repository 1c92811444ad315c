/*
 * Shows one good of the coin mall on two pages, its details above and its web page below, with an
 * exchange button over both. Each appearance loads the comments first; their success starts the
 * detail request, whose reply fills sampleDetail, sets the button, loads the web page and builds
 * the sections. Sections are stacked by frame, each placed from the end of the one above, so a new
 * comment section rebuilds those under it. The button leads through an alert to a direct exchange,
 * the address editor or the postage payment. sample must be set before the screen appears, or
 * nothing loads.
 */
#include "coinmall/detail/cloud_coin_good_detail_controller.h"

#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"
#include "coinmall/evaluation/ex_change_good_comment_view_controller.h"
#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"
#include "coinmall/success/cloud_coin_exchange_success_view_controller.h"
#include "core/session/global_utils.h"
#include "core/ui/lists/drag_up_detail_header.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/text/line_label.h"
#include "core/ui/lists/load_good_web_food_view.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/text/text_metrics.h"

#include <cstdio>

namespace nuvrel {
namespace {

const ui::Color kSoldOutTitle = ui::Color::rgb(224, 128, 38);
const ui::Color kDisabledGrey = ui::Color::rgb(197, 197, 197);

// The height limit of 100000 is there only to be out of the way, so the width alone decides how
// the text wraps.
double textHeight(const std::string& text, double width, const ui::Font& font) {
  return UIUtils::getTextViewHeigth(text, {width, 100000}, font);
}

// One line of small grey print at (x, y), as wide as its text.
std::shared_ptr<ui::Label> smallPrint(const std::string& text, double x, double y) {
  return systemLabel({.text = text, .font = theme::captionFont(), .colour = kTextLight,
                      .frame = ui::Rect{x, y, ui::text::width(text, theme::captionFont()), 20}});
}

// A white section with its orange title, full width at y.
std::shared_ptr<ui::View> titledSection(double y, const std::string& title, std::shared_ptr<ui::Label>* titleLabel) {
  // The 40 points are the title strip alone; callers add their content below it and then raise the
  // height. titleLabel may be null when the caller has no use for the label.
  auto section = std::make_shared<ui::View>(ui::Rect{0, y, screenWidth(), 40});
  section->setBackgroundColor(ui::Color::white());
  auto label = systemLabel(
      {.text = title, .font = theme::headingFont(), .colour = kAccentOrange, .frame = ui::Rect{5, 0, 100, 40}});
  section->addSubview(label);
  if (titleLabel) *titleLabel = label;
  return section;
}

// A section of a title and one text of any number of lines: 40 + h + g high.
std::shared_ptr<ui::View> textSection(double y, const std::string& title, const std::string& text,
                                      std::shared_ptr<ui::Label>* titleLabel, std::shared_ptr<ui::Label>* textLabel) {
  const double w = screenWidth();
  auto section = titledSection(y, title, titleLabel);
  // Measured at the same width as the body's frame, 5 points in from either side, so the wrapped
  // lines fit it. An empty text takes no height: with a gap of 10 the section is then 50 high, and
  // with 30 points of text it is 80.
  const double h = text.empty() ? 0 : textHeight(text, w - 10, theme::detailFont());
  auto body = systemLabel({.text = text, .font = theme::detailFont(), .colour = kTextGrey, .lines = 0,
                           .frame = ui::Rect{5, 40, w - 10, h}});
  section->addSubview(body);
  if (textLabel) *textLabel = body;
  setHeight(*section, 40 + h + CloudCoinGoodDetailController::gap());
  return section;
}

}  // namespace

CloudCoinGoodDetailController::CloudCoinGoodDetailController() {
  setTitle(kTitle);
  extendedLayoutIncludesOpaqueBars = true;
}

CloudCoinGoodDetailController::~CloudCoinGoodDetailController() = default;

double CloudCoinGoodDetailController::gap() {
  const ui::Size pixels = ui::Screen::mainScreen().pixelSize();
  // Compares physical pixels, not points, and both sides must match, so any other screen size gets
  // the gap of 10.
  const bool wide = (pixels.width == 750 && pixels.height == 1334) || (pixels.width == 1242 && pixels.height == 2208);
  return wide ? 15 : 10;
}

void CloudCoinGoodDetailController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const double w = screenWidth();
  const double h = nuvrel::screenHeight();
  setTitle(kTitle);
  view()->setBackgroundColor(kGroundGrey);

  bgScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, h});
  // Two screen heights make the two pages. Scrolling by hand is turned off below, so the offset
  // changes through movePage alone.
  bgScrollView->setContentSize({w, 2 * h});
  bgScrollView->setPagingEnabled(true);
  bgScrollView->setScrollEnabled(false);
  view()->addSubview(bgScrollView);

  // The lowest 40 points are left to the exchange button.
  contentScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, h - 40});
  // Under the bar, as the platform insets a full-screen scroll view.
  contentScrollView->setContentInset({64, 0, 60, 0});
  // Matches the top inset of 64, so the header at y = 0 starts just below the bar instead of
  // behind it.
  contentScrollView->setContentOffset({0, -64});
  bgScrollView->addSubview(contentScrollView);
  // The refresh footer loads no data here: pulling up past the end of the details moves to the web
  // page.
  ui::setRefreshFooter(*contentScrollView,
                       LoadGoodWebFoodView::footerWithRefreshingBlock(
                           memberAction(this, &CloudCoinGoodDetailController::showWebPage)));

  // Page two starts at offset h, so the view begins 64 below the top of the screen and ends at the
  // button. With h = 667 it starts at 731 and is 563 high, which puts its lower edge at 627 on the
  // screen, 40 above the bottom.
  webV = std::make_shared<ui::WebView>(ui::Rect{0, h + 64, w, h - 104});
  webV->setBackgroundColor(ui::Color::white());
  // Out of sight until page two shows, so nothing takes it for page one.
  webV->setAlpha(0);
  showPageBelowBar(*webV, kWebBarHeight);
  webV->delegate = weakFrom(this);
  auto webBar = std::make_shared<ui::View>(ui::Rect{0, 0, w, kWebBarHeight});
  webBar->setBackgroundColor(ui::Color::white());
  webBar->addSubview(systemLabel(
      {.text = kWebTitle, .font = theme::headingFont(), .colour = kAccentOrange, .frame = ui::Rect{5, 0, 100, 40}}));
  auto line = std::make_shared<ui::View>(ui::Rect{0, 39.5, w, 0.5});
  line->setBackgroundColor(kSeparatorGrey);
  webBar->addSubview(line);
  // Added to the web view and not to its scroll view, so the title strip stays put while the page
  // scrolls under it.
  webV->addSubview(webBar);
  // The counterpart of the footer above: pulling the web page down goes back to the details.
  ui::setRefreshHeader(*webV->scrollView(), DragUpDetailHeader::headerWithRefreshingBlock(
                                                 memberAction(this, &CloudCoinGoodDetailController::showGoodPage)));
  bgScrollView->addSubview(webV);

  auto button =
      systemButton({.font = ui::Font::system(20), .background = kAccentOrange, .frame = ui::Rect{0, h - 40, w, 40}});
  // Touches stay off until changeBtnStatus has a detail that allows them.
  button->setUserInteractionEnabled(false);
  button->addTarget(this, memberAction(this, &CloudCoinGoodDetailController::test), ui::kControlEventTouchUpInside);
  // Added to the screen's own view after the paging scroll view, so it lies on top and stays in
  // place on both pages.
  view()->addSubview(button);
  exchangeBtn = button;
}

void CloudCoinGoodDetailController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  // Runs at every appearance, also on coming back from a pushed screen. The button is locked again
  // until a fresh detail reply, so an exchange can't start from the status of the last visit.
  if (auto button = exchangeBtn.lock()) button->setUserInteractionEnabled(false);
  hideTabBar(*this);
  loadNavView();
  loadComments();
}

void CloudCoinGoodDetailController::loadNavView() {
  BarLook::nearWhite().applyTo(*this);
  nuvrel::setBackView(*this, "返回");
}

// ---- loading

void CloudCoinGoodDetailController::loadComments() {
  if (!sample) return;
  CloudCoinService::getCommentListWithExSampleId(
      sample->exSampleId.text(), 2, 1,
      guarded(this, [](CloudCoinGoodDetailController& self, const Reply<CloudCoinService::List<GoodsComment>>& reply) {
        // Without the comments nothing more loads: the screen keeps what an
        // earlier load built and the button stays untouchable.
        if (!reply.isSuccessful()) return;
        // The detail is requested first, but the order of the two results doesn't matter:
        // buildSections places its sections without a comment section if there is none, and
        // buildCommentSection builds them again if the detail is already there.
        self.loadDetail();
        std::shared_ptr<GoodsComment> first;
        if (reply.data && !reply.data->empty()) {
          first = reply.data->front();
          first->commentCount = static_cast<int>(reply.data->size());
        }
        self.buildCommentSection(first);
      }));
}

void CloudCoinGoodDetailController::buildCommentSection(std::shared_ptr<GoodsComment> comment) {
  const double w = screenWidth();
  // Each successful comment load makes a new section, so the one from an earlier appearance has to
  // go first.
  if (auto old = goodCommentView.lock()) old->removeFromSuperview();
  auto section = CommentView::commentView();
  // Starts one gap below the header, whose height buildSections works out with the same formula.
  // On a screen 360 wide with a gap of 10 that is 200 + 100 + 10 = 310. The height of 40 is
  // replaced below.
  section->setFrame({0, w * 5 / 9 + 100 + gap(), w, 40});
  section->setGoodsComment(std::move(comment));
  section->setMoreCommentBtnblock(guarded(this, [](CloudCoinGoodDetailController& self) {
    if (!self.sample) return;
    auto list = std::make_shared<ExChangeGoodCommentViewController>();
    list->exSampleId = self.sample->exSampleId.text();
    list->hidesBottomBarWhenPushed = true;
    if (auto* nav = self.navigationController()) nav->pushViewController(list, true);
  }));
  // The height is asked for only after the comment has been set, as it depends on what the section
  // shows.
  setHeight(*section, section->commentHeight());
  contentScrollView->addSubview(section);
  goodCommentView = section;
  // Sections below follow the section's new height.
  if (sampleDetail) buildSections();
}

// Uses sample without a check of its own; it is called from the comment reply, and loadComments
// sends that request only when sample is set.
void CloudCoinGoodDetailController::loadDetail() {
  CloudCoinService::getExSampleDetail(
      sample->exSampleId.text(),
      requests().indicated<std::shared_ptr<ExSampleDetail>>(
          this, [](CloudCoinGoodDetailController& self, const Reply<std::shared_ptr<ExSampleDetail>>& reply) {
            if (!reply.isSuccessful()) {
              // The button needs no change on a failure, since viewWillAppear has already turned
              // its touches off.
              HudNotice::showError(reply.status.errorMsg);
              return;
            }
            // A reply without a good changes nothing: no exchange without one.
            if (!reply.data) return;
            // Stored before the calls below, because changeBtnStatus and buildSections both read
            // it from the member.
            self.sampleDetail = reply.data;
            if (auto button = self.exchangeBtn.lock()) self.changeBtnStatus(*button);
            // Loaded while the web view is still invisible, so the page can be ready by the time
            // the user pulls up to it.
            self.webV->loadRequest(
                ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(self.sampleDetail->exSampleUrl.text())));
            self.buildSections();
          }));
}

// Needs sampleDetail to be set; both callers make sure of it. It builds everything anew except the
// comment section, so it may run as often as a detail or a comment section arrives.
void CloudCoinGoodDetailController::buildSections() {
  const double w = screenWidth();
  const double g = gap();
  const ExSampleDetail& detail = *sampleDetail;
  // The comment section is left out on purpose of this list: buildCommentSection replaces it, and
  // its frame is read further down to place the rest.
  for (const auto& old : {headerView, providerView, productParameterView, exchangeIntroductionView}) {
    if (auto section = old.lock()) section->removeFromSuperview();
  }

  // Header: picture, name, prices, postage and stock.
  const double pictureH = w * 5 / 9;
  // The 100 points under the picture hold the name (40), the prices from 45 to 65 and the small
  // print from 70 to 90. Changing the 100 means changing the start of the comment section in
  // buildCommentSection too.
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, w, pictureH + 100});
  header->setBackgroundColor(ui::Color::white());
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, w, pictureH});
  ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(detail.exSamplePicUrl.text()),
                                                  ui::Image::named("nogoodpic.png"));
  header->addSubview(picture);
  header->addSubview(systemLabel({.text = detail.exSampleName.text(), .font = theme::headingFont(), .colour = kTextDark,
                                  .lines = 2, .frame = ui::Rect{5, pictureH, w - 10, 40}}));
  const std::string coins = detail.exSampleExPrice.text() + "云币";
  // Measured in the 20-point font for the whole text, although setYunPriceAttributedString gives
  // the last two characters another font.
  auto price =
      std::make_shared<ui::Label>(ui::Rect{5, pictureH + 45, ui::text::width(coins, ui::Font::system(20)), 20});
  price->setAttributedText(setYunPriceAttributedString(coins));
  header->addSubview(price);
  const std::string market = "¥" + detail.exSamplePrice.text();
  // Placed from the right edge of the price, so a longer price pushes the market price along
  // instead of running into it.
  auto marketLabel = std::make_shared<LineLabel>(ui::Rect{price->frame().maxX() + 5, pictureH + 45,
                                                          ui::text::width(market, theme::detailFont()), 20});
  marketLabel->setText(market);
  marketLabel->setFont(theme::detailFont());
  marketLabel->setTextColor(kTextLight);
  header->addSubview(marketLabel);
  const double belowPrice = price->frame().maxY() + 5;
  header->addSubview(smallPrint("运费:" + detail.exSampleFreight.text() + "元", 5, belowPrice));
  const std::string stock = "数量:" + detail.exSampleStock.text() + "份";
  // Right-aligned by its measured width, so the text ends one gap before the screen's edge however
  // many digits the stock has.
  header->addSubview(smallPrint(stock, w - g - ui::text::width(stock, theme::captionFont()), belowPrice));
  contentScrollView->addSubview(header);
  headerView = header;

  auto comments = goodCommentView.lock();
  // Without a comment section the provider follows the header directly. On a screen 360 wide with
  // a gap of 10 that is y = 310; with comments ending at 430 it is 440.
  double y = (comments ? comments->frame().maxY() : pictureH + 100) + g;

  std::shared_ptr<ui::Label> title, body;
  // A message type of \"0\" titles the section as brand information, and every other value as the
  // providing shop.
  auto provider = textSection(y, detail.exSampleMsgType.text() == "0" ? "品牌信息" : "提供商家",
                              detail.exSampleMsgDetail.text(), &title, &body);
  providerTitleLabel = title;
  providerDetailLabel = body;
  contentScrollView->addSubview(provider);
  providerView = provider;

  // title can be used again here, because the provider's label has already been stored in its
  // member and added to its section.
  auto parameters = titledSection(provider->frame().maxY() + g, "产品参数", &title);
  productParameterTitleLabel = title;
  auto table = std::make_shared<ui::View>(ui::Rect{0, 40, w, 0});
  table->setBackgroundColor(ui::Color::white());
  double rowY = 0;
  for (const auto& param : detail.exSampleParamList) {
    // A null entry is skipped without leaving an empty row.
    if (!param) continue;
    const std::string value = param->exSampleParamValue.text();
    // The value decides the height of the row, and the name beside it gets the same height.
    const double h = textHeight(value, w - 90, theme::detailFont());
    auto row = std::make_shared<ui::View>(ui::Rect{5, rowY, w - 10, h});
    row->addSubview(systemLabel({.text = param->exSampleParamName.text(), .font = theme::detailFont(),
                                 .colour = kTextLight, .frame = ui::Rect{0, 0, 80, h}}));
    row->addSubview(systemLabel({.text = value, .font = theme::detailFont(), .colour = kTextGrey, .lines = 0,
                                 .frame = ui::Rect{85, 0, w - 90, h}}));
    table->addSubview(row);
    // Five points follow each row. Two rows of 20 end with rowY at 50, so the table is 50 high and
    // the section 40 + 50 + 5 = 95.
    rowY = row->frame().maxY() + 5;
  }
  setHeight(*table, rowY);
  parameters->addSubview(table);
  setHeight(*parameters, 40 + rowY + 5);
  contentScrollView->addSubview(parameters);
  productParameterView = parameters;

  auto explanation = textSection(parameters->frame().maxY() + g, "兑换说明", detail.exSampleExplain.text(), nullptr,
                                 nullptr);
  contentScrollView->addSubview(explanation);
  exchangeIntroductionView = explanation;
  // Set last, when the lower edge of the bottom section is known. That section already includes a
  // gap at its end.
  contentScrollView->setContentSize({w, explanation->frame().maxY()});
}

// Gives the last two characters, the unit that buildSections appends, the smaller print's font and
// leaves the number at 20 points. With a length of 5 the range is {3, 2}; a text shorter than two
// characters is restyled whole, as head stays at 0 instead of wrapping below it.
ui::AttributedString CloudCoinGoodDetailController::setYunPriceAttributedString(const std::string& text) {
  ui::AttributedString styled(text, {.font = ui::Font::system(20), .foregroundColor = kAccentOrange});
  const size_t length = styled.length();
  const size_t head = length >= 2 ? length - 2 : 0;
  styled.addAttributes({.font = theme::detailFont()}, {head, length - head});
  return styled;
}

// ---- the button and the exchange

void CloudCoinGoodDetailController::changeBtnStatus(ui::Button& button) {
  if (!sampleDetail) return;
  const int64_t s = sampleDetail->status.intValue();
  button.setBackgroundColor(kAccentOrange);
  button.setTitleColor(ui::Color::white());
  // Cleared first, so a status that matches no case below leaves the button untitled, which test()
  // takes as a sign to do nothing.
  button.setTitle("");
  // These two states return before touches are turned on, so the button keeps the lock set by
  // viewWillAppear and only tells the reason.
  if (s == 3 || s == 2) {
    button.setBackgroundColor(kDisabledGrey);
    button.setTitle(s == 3 ? "没有兑奖机会了" : "云币不足，无法兑换");
    return;
  }
  button.setUserInteractionEnabled(true);
  button.setEnabled(true);
  // A sold-out good keeps a button that can be touched, in another title colour, so that test()
  // can answer the tap with a notice.
  if (s == 4) {
    button.setTitle(kExchangeTitle);
    button.setTitleColor(kSoldOutTitle);
  } else if (sampleDetail->exSampleType.text() == "2" || s == 0 || s == 1) {
    // Goods of type \"2\" get the title under any status that reaches this point, the others only
    // under 0 or 1.
    button.setTitle(kExchangeTitle);
  }
}

void CloudCoinGoodDetailController::test() {
  if (!sampleDetail) return;
  auto button = exchangeBtn.lock();
  // The untitled button of an unknown state does nothing.
  if (!button || button->titleForState(ui::kControlStateNormal).value_or("").empty()) return;
  // Sold out ends here with the notice, so the confirmation never opens for status 4.
  if (sampleDetail->status.intValue() == 4) {
    HudNotice::showError(kSoldOut);
    return;
  }
  char title[160];
  // snprintf stops at the size of the buffer, so a very long price text is cut off and does not
  // run past the 160 bytes.
  std::snprintf(title, sizeof title, "确定使用%s云币兑换吗?", sampleDetail->exSampleExPrice.text().c_str());
  // The cancel button has index 0 and the confirming one index 1, which is what
  // clickedButtonAtIndex tests for.
  auto alert = ui::AlertView::create(title, "", weakFrom(this), "取消", {"确定"});
  alartView = alert;
  alert->show();
}

void CloudCoinGoodDetailController::clickedButtonAtIndex(ui::AlertView&, int index) {
  if (index != 1 || !sampleDetail) return;
  switch (sampleDetail->exSampleType.intValue()) {
    case 2:
      // This type is exchanged at once, without an address or postage step.
      exchangeVirtual();
      break;
    case 1:
      // For type 1 the status picks the next screen: 0 goes to the postage payment and any other
      // value to the address editor. Both get the same detail object that this screen holds.
      if (sampleDetail->status.intValue() != 0) {
        auto editor = std::make_shared<CloudCoinEditAddsViewController>();
        editor->setSourceViewController(1);
        editor->setSampleDetail(sampleDetail);
        push(editor);
      } else {
        auto pay = std::make_shared<CloudCoinMailConfirmPayViewController>();
        pay->sampleDetail = sampleDetail;
        push(pay);
      }
      break;
    default:
      break;
  }
}

void CloudCoinGoodDetailController::exchangeVirtual() {
  // One exchange at a time: a second confirmation would spend the coins twice.
  if (exchanging_) return;
  // Set before the request goes out and cleared as soon as the reply comes, whatever it says, so a
  // failed exchange can be tried again.
  exchanging_ = true;
  // Touches stay on meanwhile (the flag above refuses a second exchange), so
  // the indicator is not the requests' one, which turns them off.
  NuvrelIndicator::getInstance()->startAnimation(*view());
  CloudCoinService::exchangeExVirtual(
      sampleDetail->exSampleId.text(),
      guarded(this, [](CloudCoinGoodDetailController& self, const Reply<CloudCoinService::DataStatus>& reply) {
        NuvrelIndicator::getInstance()->stopAnimation();
        self.exchanging_ = false;
        if (!reply.isSuccessful()) {
          // A refusal ("0") tells its own message; any other status the data part's.
          HudNotice::showError(reply.status.isFailed() ? reply.status.errorMsg
                               : reply.data            ? reply.data->errorMsg
                                                       : "");
        } else if (reply.data && reply.data->status == "1") {
          // Two checks have to pass to get here: the reply as a whole succeeded, and the status
          // inside its data is \"1\".
          auto success = std::make_shared<CloudCoinExchangeSuccessViewController>();
          success->setSourceVCType(1);
          self.push(success);
        } else {
          // A successful reply with any other inner status, or with no data at all, is treated as
          // sold out.
          if (self.sampleDetail) self.sampleDetail->exSampleStock = platform::Value("0");
          if (auto button = self.exchangeBtn.lock()) button->setTitleColor(kSoldOutTitle);
          HudNotice::showError(kSoldOut);
        }
      }));
}

// ---- pages

void CloudCoinGoodDetailController::webViewDidFinishLoad(ui::WebView& webView) {
  // Done once in viewDidLoad and again after each load, so the loaded page also starts below the
  // title strip.
  showPageBelowBar(webView, kWebBarHeight);
}

void CloudCoinGoodDetailController::showWebPage() { movePage(true); }

void CloudCoinGoodDetailController::showGoodPage() { movePage(false); }

// Moves between the pages in one animation that changes the offset and the web view's alpha
// together, so the web page fades in as it slides up and fades out on the way back.
void CloudCoinGoodDetailController::movePage(bool toWeb) {
  ui::View::animateWithDuration(
      kPageMove,
      guarded(this, [toWeb](CloudCoinGoodDetailController& self) {
        self.bgScrollView->setContentOffset({0, toWeb ? nuvrel::screenHeight() : 0});
        self.webV->setAlpha(toWeb ? 1 : 0);
      }),
      guarded(this, [toWeb](CloudCoinGoodDetailController& self, bool) {
        if (toWeb) {
          // The control that started the move sits on the page being left: the footer of the
          // details on the way down, the header of the web page on the way back. It is ended only
          // after the move, which makes it ready for the next pull.
          if (auto footer = ui::refreshFooterOf(*self.contentScrollView)) footer->endRefreshing();
        } else if (auto header = ui::refreshHeaderOf(*self.webV->scrollView())) {
          header->endRefreshing();
        }
      }));
}

void CloudCoinGoodDetailController::push(const std::shared_ptr<ui::ViewController>& screen) {
  // Has to be set before the push, because the navigation controller reads it while pushing.
  screen->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace nuvrel
