/*
 * Runs the draw screen, from loading the page to handing out the prize. getLuckyData() fills
 * panModel, and updataContentView() passes it to the sections from top to bottom, with tempY
 * carrying the lower edge of one to the next. A draw starts in commitLucky(), from panView or from
 * a shake, and its reply goes to loadLuckyResult(), which stores resultModel and either animates
 * panView or opens the pop-up directly. The touch blocker, the dimming and the pop-up hang on the
 * window instead of this view, and tags on the window tell whether a draw or a pop-up is in
 * progress.
 */
#include "lucky/draw/lucky_pan_view_controller.h"

#include "core/net/operations.h"
#include "core/session/global_utils.h"
#include "core/store/db_manage.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/adv_web_view_controller.h"
#include "core/ui/feedback/yun_card_tip_view.h"
#include "lucky/prize/kvr_my_prize_view_controller.h"
#include "lucky/prize/lucky_logistics_view_controller.h"
#include "lucky/routes.h"
#include "lucky/service/lucky_service.h"
#include "platform/kits/kits.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/text/text_metrics.h"

namespace nuvrel {

LuckyPanViewController::LuckyPanViewController() {
  setTitle(kTitle);
  hidesBottomBarWhenPushed = true;
}

LuckyPanViewController::~LuckyPanViewController() {
  // Nothing of the screen may stay on the window: a blocker left behind
  // would swallow every touch of whatever shows next.
  for (const std::shared_ptr<ui::View>& v : {blocker_, std::shared_ptr<ui::View>(backCtr),
                                             std::shared_ptr<ui::View>(resultView)})
    if (v) v->removeFromSuperview();
  auto& sounds = platform::kits::Kits::sound();
  if (soundID1) sounds.disposeSound(soundID1);
  if (soundID2) sounds.disposeSound(soundID2);
}

void LuckyPanViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("返回");
  auto myPrize = ui::BarButtonItem::withTitle(kMyPrizeTitle, ui::BarButtonItemStyle::Bordered,
                                              memberAction(this, &LuckyPanViewController::toMyPrize));
  myPrize->tintColor = ui::Color::black();
  myPrize->titleTextAttributes.font = theme::detailFont();
  navigationItem().setRightBarButtonItem(myPrize);

  const double W = screenWidth(), H = screenHeight();
  bgScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H - 64});
  bgScrollView->setBackgroundColor(ui::Color::rgb(254, 237, 197));
  bgScrollView->scrollsToTop = false;
  view()->addSubview(bgScrollView);
  // One screen of rose red lies above the content, so pulling the page down past its top shows
  // this colour and not the cream background.
  auto backdrop = std::make_shared<ui::View>(ui::Rect{0, -H, W, H});
  backdrop->setBackgroundColor(kRoseRed);
  bgScrollView->addSubview(backdrop);

  headView = LuckyHeadView::load();
  headView->setFrame({0, 0, W, W * 512 / 621});
  bgScrollView->addSubview(headView);
  // The title strip starts halfway down the header and the panel follows 50 points later, so both
  // overlap the picture. At W = 621 the header is 512 high, the strip starts at 256 and the panel
  // at 306.
  tempY = headView->frame().height() / 2;

  // The width is 0 until changeAlertInfo() fits it to the text.
  topTitleLabel = systemLabel({.font = theme::detailFont(), .colour = ui::Color::white(),
                               .alignment = ui::TextAlignment::Center, .lines = 1,
                               .background = ui::Color::black().withAlpha(0.7), .frame = ui::Rect{0, tempY, 0, 40}});
  topTitleLabel->setAdjustsFontSizeToFitWidth(true);
  topTitleLabel->layer().cornerRadius = 20;
  topTitleLabel->setClipsToBounds(true);
  bgScrollView->addSubview(topTitleLabel);
  tempY = topTitleLabel->frame().maxY() + 10;

  panView = LuckyCollectionView::create({0, tempY, W, W});
  // An animated draw gets its pop-up from here, because loadLuckyResult() ends once it has started
  // the animation. The blocker is lifted first, so it does not lie on the window along with the
  // pop-up.
  panView->finishBlock = guarded(this, [](LuckyPanViewController& self) {
    self.bgViewSetEnabled(true);
    self.showLuckyResultView();
  });
  panView->getluckyResultBlock = memberAction(this, &LuckyPanViewController::commitLucky);
  bgScrollView->addSubview(panView);
  tempY = panView->frame().maxY() + 10;

  ownView = LuckyOwnInfoView::create({10, tempY, W - 20, 180});
  bgScrollView->addSubview(ownView);
  tempY = ownView->frame().maxY();
  // Both prize lists start with no height; updataContentView() gives them their real one and moves
  // everything below them.
  prizeView = LuckyBestPrizeListView::create({10, tempY, W - 20, 0});
  bgScrollView->addSubview(prizeView);
  tempY = prizeView->frame().maxY() + 10;
  otherView = LuckyOtherPrizeListView::create({10, tempY, W - 20, 0});
  bgScrollView->addSubview(otherView);
  tempY = otherView->frame().maxY() + 10;
  ruleView = LuckyRuleView::create({0, tempY + 10, W, 100});
  bgScrollView->addSubview(ruleView);
  tempY = ruleView->frame().maxY() + 20;

  bottomView = std::make_shared<ui::ImageView>(ui::Image::named("LuckyBottom"));
  const ui::Size picture = bottomView->frame().size;
  // Scales the picture to the screen width in its own proportions: 750 by 300 becomes 375 by 150
  // at W = 375. The test keeps a picture without width from causing a division by zero.
  bottomView->setFrame({0, tempY + 10, W, picture.width > 0 ? W * picture.height / picture.width : 0});
  bgScrollView->addSubview(bottomView);
  tempY = bottomView->frame().maxY() + 10;
  bgScrollView->setContentSize({W, tempY});

  // Requested only after the sections exist, since updataContentView() uses them without checking
  // for null.
  getLuckyData();

  backCtr = std::make_shared<ui::Control>(view()->bounds());
  backCtr->setBackgroundColor(ui::Color::black());
  backCtr->setAlpha(0);
  addDimmingToWindow();
  auto& sounds = platform::kits::Kits::sound();
  soundID1 = sounds.createSound(kResultSound, "mp3");
  soundID2 = sounds.createSound(kShakeSound, "mp3");
}

void LuckyPanViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The marquee raises isRefresh when its animation stops, so it is rebuilt when the screen comes
  // back.
  if (ownView && ownView->isRefresh) ownView->refreshView();
}

void LuckyPanViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  addDimmingToWindow();
  // Shake events go to the first responder, hence the claim here and its release in
  // viewWillDisappear().
  becomeFirstResponder();
}

void LuckyPanViewController::addDimmingToWindow() {
  // Once per screen, on the key window of its first appearance (the screen
  // may be built before its window is key).
  if (!backCtr || backCtr->superview()) return;
  // Without a key window nothing happens, and a later call tries again: viewDidLoad(),
  // viewDidAppear() and showLuckyResultView() all come through here.
  if (auto window = ui::Application::shared().keyWindow()) {
    window_ = window;
    window->addSubview(backCtr);
  }
}

void LuckyPanViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  resignFirstResponder();
}

void LuckyPanViewController::motionBegan(ui::MotionType type, const ui::Event&) {
  if (type != ui::MotionType::Shake) return;
  platform::kits::Kits::sound().playSound(soundID2);
  commitLucky();
}

// ---- The draw page

void LuckyPanViewController::getLuckyData() {
  request(this, operation::luckyDrawPage, luckyPageParams(activityId, cabinetId, luckyDrawId),
          [](LuckyPanViewController& self, const Reply<>& reply) {
            // commitLucky() returns while panModel is null, so no draw can start before this reply
            // has arrived.
            self.panModel = BaseModel::initWithDataDic<LuckyPanModel>(reply.data);
            self.updataContentView();
          },
          kNetworkBusy);
}

void LuckyPanViewController::updataContentView() {
  updataPanView(panModel);
  ownView->listInfo = panModel->ownList;
  ownView->refreshView();
  // The marquee keeps its frame; the sections under it are placed anew from its lower edge.
  tempY = ownView->frame().maxY() + 20;

  prizeView->luckyPrizeList = panModel->currentLuckyDrawList;
  prizeView->clickSampleView = memberAction(this, &LuckyPanViewController::goToSampleViewByModel);
  prizeView->buyBlock = guarded(this, [](LuckyPanViewController& self, const std::shared_ptr<BestLuckyModel>& m) {
    self.goBuyGoodModelId(m->sampleId.text(), m->buyUrl.text());
  });
  // The refresh has to come before the frame, because it works out the myHeight used there. The
  // same order holds for otherView below.
  prizeView->refreshView();
  prizeView->setFrame({prizeView->frame().x(), tempY, prizeView->frame().width(), prizeView->myHeight});
  tempY = prizeView->frame().maxY();

  otherView->sampleList = panModel->sampleList;
  otherView->buyBlock = guarded(this, [](LuckyPanViewController& self, const std::shared_ptr<ActSampleModel>& m) {
    self.goBuyGoodModelId(m->sampleId.text(), m->buyUrl.text());
  });
  otherView->clickSampleView = prizeView->clickSampleView;
  otherView->refreshView();
  otherView->setFrame({otherView->frame().x(), tempY + 20, otherView->frame().width(), otherView->myHeight});
  tempY = otherView->frame().maxY() + 10;

  ruleView->setFrame({ruleView->frame().x(), tempY, ruleView->frame().width(), ruleView->frame().height()});
  ruleView->ruleText = panModel->activityRule.text();
  ruleView->refreshView();
  tempY = ruleView->frame().maxY() + 10;

  ui::Rect foot = bottomView->frame();
  bottomView->setFrame({foot.x(), tempY + 10, foot.width(), foot.height()});
  tempY = bottomView->frame().maxY();
  bgScrollView->setContentSize({screenWidth(), tempY});
}

void LuckyPanViewController::updataPanView(const std::shared_ptr<LuckyPanModel>& model) {
  panView->panModel = model;
  changeAlertInfo(model->alertInfo.text());
  panView->reloadCollection();
}

void LuckyPanViewController::changeAlertInfo(const std::string& text) {
  topTitleLabel->setText(text);
  // The extra 30 points leave 15 on either side of the text. A text 170 wide on a 320 screen gives
  // a strip of 200 starting at x = 60.
  const double width = ui::text::width(text, topTitleLabel->font()) + 30;
  topTitleLabel->setFrame({(screenWidth() - width) / 2, topTitleLabel->frame().y(), width, 40});
}

// ---- The draw

void LuckyPanViewController::commitLucky() {
  auto window = ui::Application::shared().keyWindow();
  // A blocker on the window means a draw is under way, and a result tag means a pop-up is open.
  // Either one makes a further tap or shake do nothing.
  if (window && (window->viewWithTag(kBlockerTag) || window->viewWithTag(kResultTag))) return;
  if (!panModel) return;
  if (panModel->leftDrawTime.text() == "0") {
    makeToast(kNoChanceLeft);
    bgViewSetEnabled(true);
    return;
  }
  const std::string drawId = panModel->luckyDrawId.text();
  const std::string actId = panModel->activityId.text();
  // These marks were stored by loadLuckyResult() after earlier draws, one under the draw id and
  // one under the activity id. An empty id counts as no mark and skips the lookup.
  const bool hasLucky = !drawId.empty() && DBManage::selectBestLuckResult(drawId);
  const bool hasActivity = !actId.empty() && DBManage::selectLuckResult(actId);
  // The blocker goes up before the request leaves, so the check at the top already turns away a
  // second draw while the reply is pending. Each way out of loadLuckyResult() either lifts it or
  // starts the animation, whose finishBlock does.
  bgViewSetEnabled(false);
  DataService::call(operation::luckyDraw, luckyDrawParams(*panModel, hasLucky, hasActivity),
                    memberAction(this, &LuckyPanViewController::loadLuckyResult));
}

void LuckyPanViewController::loadLuckyResult(const Reply<>& reply) {
  if (!reply.isSuccessful()) {
    bgViewSetEnabled(true);
    // The server's own message is shown if it answered at all, the general network text otherwise.
    makeToast(reply.answered ? reply.status.errorMsg : kNetworkBusy);
    return;
  }
  resultModel = BaseModel::initWithDataDic<LuckyResultModel>(reply.data);
  // The new count and notice are copied into the page model because commitLucky() tests
  // leftDrawTime there; without this the next draw would be judged by the old count.
  panModel->alertInfo = resultModel->alertInfo;
  panModel->leftDrawTime = resultModel->leftDrawTime;
  panView->panModel = panModel;
  changeAlertInfo(panModel->alertInfo.text());

  const std::string kind = resultModel->status.text();
  if (kind == "7") {
    makeToast(kNoChanceLeft);
    bgViewSetEnabled(true);
    return;
  }
  // Kind "1" opens its pop-up at once, with no animation.
  if (kind == "1") {
    showLuckyResultView();
    bgViewSetEnabled(true);
    return;
  }
  // The grand-prize mark is kept under the draw it belongs to, the key the
  // next draw reads it back with.
  if ((kind == "5" || kind == "6") && GlobalUtils::notEmpty(panModel->luckyDrawId))
    DBManage::insertBestLuckResult(panModel->luckyDrawId.text());
  // This mark belongs to the activity, not to the single draw, and returns as hasActivity in the
  // next request.
  if (kind == "4" && GlobalUtils::notEmpty(panModel->activityId))
    DBManage::insertLuckResult(panModel->activityId.text());

  // Looks for the first slot with the drawn sampleId: for slots 11, 12, 13 and a result of 13 the
  // target is 2. If none matches, the target stays 0, the first slot.
  int target = 0;
  const platform::Json& slots = panModel->luckyTurntableList;
  if (slots.is_array()) {
    for (size_t i = 0; i < slots.size(); ++i) {
      if (platform::Value::member(slots[i], "sampleId").text() == resultModel->sampleId.text()) {
        target = int(i);
        break;
      }
    }
  }
  panView->startLuckyAnimation(target);
}

void LuckyPanViewController::bgViewSetEnabled(bool enabled) {
  // Both calls, blocking and unblocking, also scroll the panel into place, 94 points below the top
  // of the scroll view: a panel at y = 306 gives an offset of 212.
  bgScrollView->setContentOffset({0, panView->frame().y() - 30 - 64}, true);
  auto window = ui::Application::shared().keyWindow();
  if (enabled) {
    // Removal goes by tag and repeats until none is found, so it also takes blockers that blocker_
    // no longer points to.
    if (window) {
      while (auto blocker = window->viewWithTag(kBlockerTag)) blocker->removeFromSuperview();
    }
    blocker_.reset();
    return;
  }
  if (!window) return;
  blocker_ = std::make_shared<ui::View>(window->bounds());
  blocker_->setBackgroundColor(ui::Color::clear());
  blocker_->setTag(kBlockerTag);
  window->addSubview(blocker_);
}

// ---- The pop-up

void LuckyPanViewController::showLuckyResultView() {
  platform::kits::Kits::sound().playSound(soundID1);
  addDimmingToWindow();
  auto window = ui::Application::shared().keyWindow();
  if (!window) return;
  if (backCtr) ui::View::animateWithDuration(0.25, guarded(backCtr, [](ui::View& dim) { dim.setAlpha(0.8); }));
  // At most one pop-up is kept: an earlier one still on the window is taken off before its pointer
  // is overwritten.
  if (resultView) resultView->removeFromSuperview();
  resultView = LuckyResultPopView::create({0, 0, 300, 280});
  const ui::Rect bounds = window->bounds();
  resultView->setCenter({bounds.midX(), bounds.midY() - 10});
  resultView->resultModel = resultModel;
  resultView->refreshView();
  const std::string kind = resultModel ? resultModel->status.text() : std::string();
  // The kind is captured by value, so the button acts on the result this pop-up shows even if
  // resultModel has been replaced since.
  resultView->commitClickBlock = guarded(this, [kind](LuckyPanViewController& self) { self.resultCommitted(kind); });
  // Only kind "4" can be exchanged for coins. This path sends the exchange and closes the pop-up,
  // while the main button goes through resultCommitted().
  if (kind == "4") {
    resultView->exchageClickBlock = guarded(this, [](LuckyPanViewController& self) {
      self.exchageCloudCoin(true);
      self.myActionmethod();
    });
  }
  // While the pop-up carries this tag on the window, commitLucky() refuses new draws.
  resultView->setTag(kResultTag);
  window->addSubview(resultView);
}

// What the pop-up's main button does, by the kind of result it shows.
void LuckyPanViewController::resultCommitted(const std::string& kind) {
  // Leaves before myActionmethod(), since goToLogisticsView() fades the pop-up out itself after
  // pushing the form.
  if (kind == "6") return goToLogisticsView();
  // Choosing the main button on a kind "4" result declines the exchange, which is reported as "0"
  // before the prize list opens.
  if (kind == "4") exchageCloudCoin(false);
  myActionmethod();
  if (kind == "4" || kind == "5") return toMyPrize();
  if (kind != "1") return;
  const std::string rule = panModel ? panModel->ruleUrl.text() : std::string();
  if (rule.empty()) return makeToast(kNoRuleUrl);
  auto page = std::make_shared<AdvWebViewController>();
  page->setSearchUrl(GlobalUtils::addBaseUrl(rule));
  push(page);
}

void LuckyPanViewController::myActionmethod() {
  if (resultView) resultView->stopJkButton();
  fadeOutResult();
}

void LuckyPanViewController::fadeOutResult() {
  // Local copies keep the two views alive until the animation has ended and fix which pop-up is
  // meant. The completion clears resultView only if it is still that one, so a pop-up opened in
  // the meantime is left alone.
  auto dim = backCtr;
  auto pop = resultView;
  ui::View::animateWithDuration(
      0.25,
      [dim, pop] {
        if (dim) dim->setAlpha(0);
        if (pop) pop->setAlpha(0.1);
      },
      guarded(this, [pop](LuckyPanViewController& self, bool) {
        if (pop) pop->removeFromSuperview();
        if (self.resultView == pop) self.resultView.reset();
      }));
}

void LuckyPanViewController::push(std::shared_ptr<ui::ViewController> screen) {
  screen->hidesBottomBarWhenPushed = true;
  // Without a navigation controller the new screen is simply dropped.
  if (auto* nav = navigationController()) nav->pushViewController(std::move(screen), true);
}

void LuckyPanViewController::toMyPrize() { push(std::make_shared<KVRMyPrizeViewController>()); }

void LuckyPanViewController::goToLogisticsView() {
  auto form = std::make_shared<LuckyLogisticsViewController>();
  form->luckyModel = resultModel;
  form->luckyDrawId = panModel ? panModel->luckyDrawId.text() : std::string();
  push(form);
  fadeOutResult();
}

void LuckyPanViewController::exchageCloudCoin(bool exchange) {
  if (!resultModel) return;
  // The flag travels as "1" for an exchange and "0" for a refusal.
  ExchangeCloudCoinParam param{resultModel->prizeId.text(), exchange ? "1" : "0", resultModel->exchangeScore.text()};
  // Copied because the reply comes later, when resultModel may already hold another draw.
  const std::string score = param.exchangeScore;
  LuckyService::exchangeCloudCoin(
      param, guarded(this, [exchange, score](LuckyPanViewController& self, const Reply<>& reply) {
        // A refusal ends here with its reply ignored; an exchange shows either the error or the
        // card with the score.
        if (!exchange) return;
        if (!reply.isSuccessful()) return self.makeToast(reply.status.errorMsg);
        auto tip = YunCardTipView::yunCardTipView();
        tip->setYunCardNumber(score);
        tip->showYunCardTip();
      }));
}

// ---- The prize lists' taps

void LuckyPanViewController::goToSampleViewByModel(const std::string& sampleId) {
  auto& makeDetail = luckyRoutes().makeSampleDetail;
  // The detail screen comes from a route that may be unset or may return nothing; in both cases
  // the tap has no effect.
  if (!makeDetail) return;
  if (auto detail = makeDetail(sampleId, panModel ? panModel->activityId.text() : std::string())) push(detail);
}

void LuckyPanViewController::goBuyGoodModelId(const std::string& sampleId, const std::string& buyUrl) {
  // Both values are needed, the id for counting the click and the address for the page, so a prize
  // lacking either is neither counted nor opened.
  if (sampleId.empty() || buyUrl.empty()) return;
  clickBuyCalculateBySampleId(sampleId);
  // The page completes a relative address with the API base.
  auto page = std::make_shared<AdvWebViewController>();
  page->setSearchUrl(buyUrl);
  push(page);
}

void LuckyPanViewController::clickBuyCalculateBySampleId(const std::string& sampleId) {
  // The null handler means nobody waits for the reply, so the buy page opens whether or not the
  // count succeeds.
  DataService::call(operation::sampleBuyClick, buyClickParams(panModel.get(), sampleId), nullptr);
}

}  // namespace nuvrel
