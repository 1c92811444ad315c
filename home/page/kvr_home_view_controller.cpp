/*
 * Stacks the page's sections by frame arithmetic, taking a section's y from the bottom of the one
 * above, and refills them from replies that arrive independently. viewDidLoad builds from top to
 * bottom because later builders read the frames of earlier ones. Afterwards the layout methods
 * chain downwards, so a reply enters the chain at its own section and everything below follows.
 * currentAreaID ties requests to a community: it is sent with the community-bound ones and
 * compared again when they answer. The page is data source and delegate for the table and both
 * goods grids, and tells the grids apart by address.
 */
#include "home/page/kvr_home_view_controller.h"

#include "core/net/ad_manager.h"
#include "core/store/settings_keys.h"
#include "core/model/weak_self.h"
#include "core/ui/controls/kvr_drop_down_menu.h"
#include "core/ui/controls/my_button.h"
#include "core/ui/lists/my_refresh_header.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/widgets/ad_click.h"
#include "core/ui/widgets/home_collection_view_cell.h"
#include "core/ui/feedback/yun_card_tip_view.h"
#include "home/activity/activity_detail_view_controller.h"
#include "home/activity/activity_reminder.h"
#include "home/activity/group_rob_view_controller.h"
#include "home/routes.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "services/coinmall/cloud_coin_service.h"
#include "services/home/kvr_home_service.h"
#include "services/member/community_notifications.h"
#include "services/member/me_ctl_server.h"
#include "services/shopping/shopping_area_service.h"

#include <algorithm>
#include <cmath>

namespace nuvrel {
namespace {

using Home = KVRHomeViewController;

// The gold of the upcoming grabs' title and the coin count.
const ui::Color kGold = ui::Color::rgb(216, 169, 41);

// A section that does not exist yet counts as ending at 0, so callers need no null check.
double bottomOf(const std::shared_ptr<ui::View>& view) { return view ? view->frame().maxY() : 0; }

// A white bar of a goods strip at `y` with its title on the left.
std::shared_ptr<ui::View> stripBar(const char* title, double y) {
  auto bar = std::make_shared<ui::View>(ui::Rect{0, y, screenWidth(), Home::kBarHeight});
  bar->setBackgroundColor(ui::Color::white());
  bar->addSubview(systemLabel({.text = title, .colour = kTextGrey, .frame = ui::Rect{10, 10, 70, 20}}));
  return bar;
}

// "更多" with the arrow on the right.
std::shared_ptr<ui::Button> moreButton(ui::Rect frame) {
  auto button = std::make_shared<MyButton>(frame);
  button->setImage(ui::Image::named("more2"));
  button->setTitle(std::string(Home::kMoreTitle));
  button->setTitleColor(ui::Color::rgb(255, 55, 55));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  return button;
}

// A goods grid at `y` with the page as its data source and delegate.
std::shared_ptr<ui::CollectionView> goodsGrid(Home& page, double y) {
  // The cell sizes come from the page, so viewDidLoad must have computed itemW, itemH and inset
  // before a grid is made.
  ui::CollectionViewFlowLayout layout;
  layout.itemSize = {page.itemW, page.itemH};
  layout.sectionInset = {page.inset, page.inset, page.inset, page.inset};
  layout.minimumLineSpacing = page.inset;
  // One inset is only a starting height; layoutFromCoinGrid and layoutShopGrid set the real one
  // from the number of goods.
  auto grid = std::make_shared<ui::CollectionView>(ui::Rect{0, y, screenWidth(), page.inset}, layout);
  grid->setBackgroundColor(ui::Color::white());
  // The grid is made as tall as its content and the outer page does the scrolling; two scrolling
  // views would compete for the same drag.
  grid->setScrollEnabled(false);
  HomeCollectionViewCell::registerWith(*grid);
  grid->dataSource = sharedFrom(&page);
  grid->collectionDelegate = sharedFrom(&page);
  return grid;
}

}  // namespace

KVRHomeViewController::KVRHomeViewController() { setTitle("首页"); }

KVRHomeViewController::~KVRHomeViewController() = default;

GlobalUtils::AreaGroupList KVRHomeViewController::storedAreas() {
  // New objects with the same values: reordering the page's list leaves the
  // stored one as it is.
  GlobalUtils::AreaGroupList copy;
  // Null entries are left out, which lets the rest of the page use front() after nothing more than
  // an empty check.
  for (const auto& area : GlobalUtils::getInstance().getAreaGroupArray()) {
    if (area) copy.push_back(std::make_shared<AreaGroup>(*area));
  }
  return copy;
}

double KVRHomeViewController::gridHeight(size_t count) const {
  // An odd count takes a full extra row: 5 goods make 3 rows, at itemH 217.5 and inset 10 that is
  // 652.5 + 30 + 2 = 684.5. No goods leave a height of 2.
  const double rows = std::ceil(static_cast<double>(count) / 2);
  return rows * itemH + rows * inset + 2;
}

void KVRHomeViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // Two goods a row, with three equal gaps.
  const double w = screenWidth();
  // On a screen 375 wide, itemW is 172.5, itemH 217.5 and inset (375 - 345) / 3 = 10, so two cells
  // and three gaps fill the width exactly.
  itemW = (w - 30) / 2;
  itemH = itemW + 45;
  inset = (w - 2 * itemW) / 3;
  // The stored communities; the first is the current one.
  areaArrayModel = storedAreas();
  // The front of the list is the current community throughout this class: areaDidChange moves the
  // chosen one there and loadNavView reads the title from it. With an empty list the id stays as
  // it was.
  if (!areaArrayModel.empty()) currentAreaID = areaArrayModel.front()->areaId.text();
  auto page = buildPage();
  // A pull fires the six requests.
  auto header = MyRefreshHeader::headerWithRefreshingTarget(this, memberAction(this, &Home::pullDownRefresh));
  header->setAutomaticallyChangeAlpha(true);
  ui::setRefreshHeader(*page, header);
  buildCarousel(*page);
  buildEntries(*page);
  buildUpcomingGrabs(*page);
  buildCoinStrip(*page);
  buildShoppingStrip(*page);
  // Another community chosen in the drop-down, or the stored list reset.
  auto& center = platform::NotificationCenter::defaultCenter();
  areaChanged_ = center.observe(KVRAreaDidChangeNotification, memberAction(this, &Home::areaDidChange));
  areaReset_ = center.observe(KVRAreaShouldResetNotification, memberAction(this, &Home::areaShouldReset));
  // Comes after all the builders, because the replies it leads to use the carousel, the table, the
  // grids and the coin button without null checks.
  header->beginRefreshing();
  // Once per creation of the page, not on each refresh.
  AdManager::reportAdBrowseStat();
}

std::shared_ptr<ui::ScrollView> KVRHomeViewController::buildPage() {
  auto page = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, screenWidth(), screenHeight()});
  page->setBackgroundColor(kGroundGrey);
  // The page runs under the bar and the shell's tab view; the phone
  // platform insets such a full-screen scroll view by their heights.
  page->setContentInset({64, 0, 49, 0});
  // With a top inset of 64 the resting offset is -64; at 0 the first 64 points of the carousel
  // would lie behind the bar.
  page->setContentOffset({0, -64});
  view()->addSubview(page);
  // The view tree owns the scroll view and this member only watches it, so later users lock it and
  // return when it is gone.
  bgScrollView = page;
  return page;
}

void KVRHomeViewController::buildCarousel(ui::ScrollView& page) {
  const double w = screenWidth();
  // The height follows the width, about 146.5 points on a screen 375 wide, and all the sections
  // below start from this bottom edge.
  carousel = std::make_shared<HomeAdvScrollView>(ui::Rect{0, 0, w, w * 0.390625});
  carousel->setAdvTypes(AdArrayM);
  carousel->setCurrCtl(weakFrom(this));
  carousel->setOnClicktype(guarded(this, [](Home& self, const std::shared_ptr<AdvertisementModel>& ad) {
    if (ad) openAdvertisement(self, *ad, AdWithoutTarget::EmptyText);
  }));
  carousel->refreshView();
  page.addSubview(carousel);
}

void KVRHomeViewController::buildEntries(ui::ScrollView& page) {
  // An empty model lets the entrance be drawn before any reply. luckyReplied_ is what tells this
  // placeholder from an answered one when the entrance is tapped.
  luckyDrawModel = std::make_shared<LuckyDrawModel>();
  headerView = KVRHomeHeaderView::load();
  headerView->setFrame({0, bottomOf(carousel), screenWidth(), KVRHomeHeaderView::heightForScreen()});
  headerView->delegate = weakFrom(this);
  page.addSubview(headerView);
  // Needs headerView's frame, since the entrance is placed under its bottom edge.
  loadLuckyImgView();
}

void KVRHomeViewController::buildUpcomingGrabs(ui::ScrollView& page) {
  // The 44 is provisional, until layoutFromUpcomingGrabs computes the height from the number of
  // rows.
  nextReleaseSampleTableView = std::make_shared<ui::TableView>(ui::Rect{0, bottomOf(luckyView), screenWidth(), 44});
  nextReleaseSampleTableView->setScrollEnabled(false);
  nextReleaseSampleTableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  nextReleaseSampleTableView->rowHeight = kRowHeight;
  nextReleaseSampleTableView->setBackgroundColor(kGroundGrey);
  nextReleaseSampleTableView->setDataSource(sharedFrom(this));
  nextReleaseSampleTableView->setDelegate(sharedFrom(this));
  page.addSubview(nextReleaseSampleTableView);
}

void KVRHomeViewController::buildCoinStrip(ui::ScrollView& page) {
  const double w = screenWidth();
  yunCardTitleView = stripBar(kCoinZoneTitle, bottomOf(nextReleaseSampleTableView));
  yunCountBtn = systemButton({.font = theme::detailFont(), .titleColour = kGold, .frame = ui::Rect{85, 10, 100, 20}});
  yunCountBtn->setImage(ui::Image::named("金币"));
  yunCountBtn->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  yunCountBtn->setContentEdgeInsets({0, 5, 0, 0});
  yunCountBtn->setTitleEdgeInsets({0, 3, 0, 0});
  yunCountBtn->addTarget(this, memberAction(this, &Home::showYunCountDetail), ui::kControlEventTouchUpInside);
  yunCardTitleView->addSubview(yunCountBtn);
  // The title label spans 10 to 80 and the coin button 85 to 185; the third button takes the rest
  // up to 10 points from the right edge, 180 points on a screen 375 wide.
  const double countRight = yunCountBtn->frame().maxX();
  moreBtn = moreButton({countRight, 10, w - 10 - countRight, 20});
  moreBtn->addTarget(this, memberAction(this, &Home::moreButtonClick), ui::kControlEventTouchUpInside);
  yunCardTitleView->addSubview(moreBtn);
  page.addSubview(yunCardTitleView);
  cloudCoinMallCollectionView = goodsGrid(*this, bottomOf(yunCardTitleView));
  page.addSubview(cloudCoinMallCollectionView);
}

void KVRHomeViewController::buildShoppingStrip(ui::ScrollView& page) {
  const double w = screenWidth();
  // Provisional as well: the bar is placed under the coin bar, not under the coin grid.
  // layoutFromCoinGrid moves it below the grid once that has its height.
  shopAreaHeaderView = stripBar(kShoppingTitle, bottomOf(yunCardTitleView) + 10);
  const double moreLeft = 10 + 70 + 100;  // 100 right of the title label
  shopMoreBtn = moreButton({moreLeft, 10, w - 10 - moreLeft, 20});
  shopMoreBtn->addTarget(this, memberAction(this, &Home::showMoreShoppingButtonClick), ui::kControlEventTouchUpInside);
  shopAreaHeaderView->addSubview(shopMoreBtn);
  page.addSubview(shopAreaHeaderView);
  shopAreaCollectionView = goodsGrid(*this, bottomOf(shopAreaHeaderView));
  page.addSubview(shopAreaCollectionView);
}

void KVRHomeViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // A reminder changed on the detail screen shows on the row.
  if (nextReleaseSampleTableView) nextReleaseSampleTableView->reloadData();
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  // Runs on every appearance, so the bar look, the title and the tab bar's cabinet state are set
  // again after another screen has been on top.
  loadNavView();
  showCoinTip();
  // This is the flag push() sets on the screens it opens; the home page keeps the tab view unless
  // it carries the flag itself.
  if (hidesBottomBarWhenPushed) {
    hideTabBar(*this);
  } else {
    showTabBar(*this);
  }
}

void KVRHomeViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // The routes are optional hooks. An unset one makes its step do nothing, here and in the tap
  // handlers below.
  if (homeRoutes().checkPersonalInfo) homeRoutes().checkPersonalInfo(sharedFrom(this));
}

void KVRHomeViewController::loadNavView() {
  BarLook::nearWhite().applyTo(*this);
  // A new button replaces the old one at each call. Before the first appearance there is none,
  // which is why the community methods test titleViewBtn for null.
  titleViewBtn = systemButton({.font = theme::titleFont(),
                               .titleColour = ui::Color::black(),
                               .cornerRadius = 10,
                               .frame = ui::Rect{0, 0, 170, 44}});
  titleViewBtn->setImage(ui::Image::named("address"));
  titleViewBtn->setTitleEdgeInsets({0, 10, 0, 0});
  titleViewBtn->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  // An empty stored list gives an empty title and no sale cabinet.
  std::shared_ptr<AreaGroup> current = areaArrayModel.empty() ? nullptr : areaArrayModel.front();
  currentAreaName = current ? current->areaName.text() : "";
  titleViewBtn->setTitle(currentAreaName);
  titleViewBtn->addTarget(this, memberAction(this, &Home::dropdownMenuDidClick), ui::kControlEventTouchUpInside);
  navigationItem().setTitleView(titleViewBtn);
  // Only the exact text "1" counts as having a cabinet. The notification goes out either way, so a
  // community without one, or no community, switches it off with "0".
  const bool saleCabinet = current && current->isExistSaleCabinet.text() == "1";
  platform::NotificationCenter::defaultCenter().post(kUpdateTabBarViewNotification,
                                                     std::string(saleCabinet ? "1" : "0"));
  if (current) currentAreaID = current->areaId.text();
}

void KVRHomeViewController::showCoinTip() {
  auto& settings = platform::SettingsStore::standard();
  std::optional<std::string> score = settings.text(settings_keys::kChangeScore);
  // A missing score and "0" both show nothing, and a stored "0" is left in the settings.
  if (!score || *score == "0") return;
  auto tip = YunCardTipView::yunCardTipView();
  tip->setYunCardNumber(*score);
  tip->showYunCardTip();
  // Removed once shown; otherwise the same tip would come back at the next appearance.
  settings.remove(settings_keys::kChangeScore);
  settings.synchronize();
}

// ---- the six requests

void KVRHomeViewController::pullDownRefresh() {
  // Without a current member the requests still go out, with an empty member id.
  const std::string memberId = DataService::currentMemberId().value_or("");
  // Copied so that the reply closures keep the community they were sent for, while currentAreaID
  // may move on.
  const std::string areaId = currentAreaID;
  const platform::Json withArea = {{"memberId", memberId}, {"areaId", areaId}};
  // A reply for a community that is no longer current is dropped whole.
  auto forThisArea = [this, areaId](auto body) {
    // Say the requests went out for A and the user then picks B: A's reply finds "B" in
    // currentAreaID and its body is skipped, endRefresh included, so it neither overwrites B's
    // sections nor ends B's refresh.
    return guarded(this, [areaId, body](Home& self, const auto& reply) {
      if (self.currentAreaID == areaId) body(self, reply);
    });
  };
  // The lucky-draw entrance. A failed exchange answers from the store first;
  // its report only ends the refresh.
  KVRHomeService::getLuckyAwardWith(
      withArea, forThisArea([](Home& self, const Reply<std::shared_ptr<LuckyDrawModel>>& reply) {
        if (!reply.exchangeFailed) {
          // Set even when the reply carries no model; the entrance and its tap handler both cope
          // with a null one.
          self.luckyReplied_ = true;
          self.luckyDrawModel = reply.data;
          // The new entrance must be in place first, because layoutFromUpcomingGrabs starts from
          // its bottom edge.
          self.loadLuckyImgView();
          // The entrance's height follows its countdown: the list moves with it.
          self.layoutFromUpcomingGrabs();
        }
        self.endRefresh();
      }),
      true);
  // The carousel's ads.
  KVRHomeService::featchHomePageAdWith(
      platform::Json{{"memberId", memberId}}, guarded(this, [](Home& self, const Reply<KVRHomeService::AdList>& reply) {
        // A failed exchange keeps the ads on show, while an answered request without data clears
        // them. No community goes into this request, so its reply is not checked against the
        // current one.
        if (!reply.exchangeFailed) {
          self.AdArrayM.clear();
          if (reply.data) self.AdArrayM.assign(reply.data->begin(), reply.data->end());
          self.carousel->setAdvTypes(self.AdArrayM);
          self.carousel->refreshView();
        }
        self.endRefresh();
      }),
      true);
  // The upcoming grabs.
  KVRHomeService::featchWillRobDataWith(
      withArea, forThisArea([](Home& self, const Reply<KVRHomeService::WillRobList>& reply) {
        if (!reply.exchangeFailed) {
          self.nextReleaseSamples.clear();
          if (reply.data) self.nextReleaseSamples.assign(reply.data->begin(), reply.data->end());
          // The height is set from the new rows before the table reloads them.
          self.layoutFromUpcomingGrabs();
          self.nextReleaseSampleTableView->reloadData();
        }
        self.endRefresh();
      }),
      true);
  // The coin-mall goods; only the status "0" (or no reply) changes nothing.
  CloudCoinService::getExSampleList(
      1, kGoodsPageSize, guarded(this, [](Home& self, const Reply<CloudCoinService::ExSampleList>& reply) {
        // Returns before endRefresh too: the old goods stay and ending the refresh is left to the
        // other replies.
        if (!reply.isSuccessful()) return;
        // A successful reply without a list counts as an empty one and shrinks the grid to its
        // minimum height.
        self.yunCardData = reply.data.value_or(std::vector<std::shared_ptr<ExSample>>{});
        self.layoutFromCoinGrid();
        self.reloadGrid(*self.cloudCoinMallCollectionView);
        self.endRefresh();
      }));
  // The shopping goods, the same.
  ShoppingAreaService::getGoodsList(
      kGoodsPageSize, 1, guarded(this, [](Home& self, const Reply<ShoppingAreaService::GoodsList>& reply) {
        if (!reply.isSuccessful()) return;
        self.shoppingGoods = reply.data.value_or(std::vector<std::shared_ptr<ShoppingGoods>>{});
        // Nothing but the page's end lies under this grid, so the last link of the layout chain is
        // enough.
        self.layoutShopGrid();
        self.reloadGrid(*self.shopAreaCollectionView);
        self.endRefresh();
      }));
  // The member's coin count.
  MeCtlServer::getMyYunCardInfo(guarded(
      this, [](Home& self, const Reply<platform::Value>& reply) { self.yunCountBtn->setTitle(reply.data.text()); }));
}

void KVRHomeViewController::endRefresh() {
  // Five replies call this. The first to arrive ends the header's animation and the isRefreshing
  // test turns the later calls into no-ops, so the header can close while other sections are still
  // waiting for their data.
  auto page = bgScrollView.lock();
  if (!page) return;
  if (auto header = ui::refreshHeaderOf(*page); header && header->isRefreshing()) header->endRefreshing();
}

void KVRHomeViewController::loadLuckyImgView() {
  auto page = bgScrollView.lock();
  if (!page) return;
  // The entrance is rebuilt at each lucky-draw reply; without this the old ones would pile up on
  // the page.
  if (luckyView) luckyView->removeFromSuperview();
  luckyView = HomeLuckyEnterView::load();
  luckyView->clickBlock = memberAction(this, &Home::clickGoToLuckBtn);
  page->addSubview(luckyView);
  // The model has to be set before refreshView, and myHeight is read only after that, for the
  // frame at the end.
  luckyView->drawModel = luckyDrawModel;
  luckyView->refreshView();
  if (luckyDrawModel && luckyDrawModel->status.text() == "0") {
    luckyView->setTagImg();
    // clickGoToLuckBtn reads this flag, so status "0" makes the entrance ignore taps. A null model
    // leaves it enabled here and is stopped by a test of its own there.
    luckyView->enabled = false;
  } else {
    luckyView->enabled = true;
  }
  luckyView->setBackgroundColor(ui::Color::white());
  // Places the entrance alone. The sections under it move when layoutFromUpcomingGrabs runs next.
  luckyView->setFrame({0, bottomOf(headerView), screenWidth(), luckyView->myHeight});
}

void KVRHomeViewController::layoutFromUpcomingGrabs() {
  const size_t n = nextReleaseSamples.size();
  setY(*nextReleaseSampleTableView, bottomOf(luckyView));
  // Two grabs give 2 x 215 + 44 = 474: the rows, the 34-point header and 10 points of grey ground.
  // With none the table collapses to 0, header included, and the coin bar moves up to the
  // entrance.
  setHeight(*nextReleaseSampleTableView, n == 0 ? 0 : n * kRowHeight + 44);
  setY(*yunCardTitleView, bottomOf(nextReleaseSampleTableView));
  layoutFromCoinGrid();
}

void KVRHomeViewController::layoutFromCoinGrid() {
  // Works from the coin bar's current frame, so a caller that moves the bar must do so before this
  // call.
  setY(*cloudCoinMallCollectionView, bottomOf(yunCardTitleView));
  setHeight(*cloudCoinMallCollectionView, gridHeight(yunCardData.size()));
  setY(*shopAreaHeaderView, bottomOf(cloudCoinMallCollectionView) + 10);
  layoutShopGrid();
}

void KVRHomeViewController::layoutShopGrid() {
  setY(*shopAreaCollectionView, bottomOf(shopAreaHeaderView));
  setHeight(*shopAreaCollectionView, gridHeight(shoppingGoods.size()));
  // All three layout methods end here, so the scrollable height follows whichever section changed.
  // Without it the page could not be scrolled down to goods that were added.
  if (auto page = bgScrollView.lock()) page->setContentSize({screenWidth(), bottomOf(shopAreaCollectionView)});
}

// Callers replace the goods first, because the count given to trim comes from
// numberOfItemsInSection, which reads those vectors. Going from 6 goods to 4 trims to 4.
void KVRHomeViewController::reloadGrid(ui::CollectionView& grid) {
  // Rules of items the grid no longer has go; the others stay, one per cell.
  (&grid == cloudCoinMallCollectionView.get() ? coinRules_ : shopRules_).trim(numberOfItemsInSection(grid, 0));
  grid.reloadData();
}

// ---- community

void KVRHomeViewController::dropdownMenuDidClick() {
  if (!homeRoutes().makeAreaList) return;
  auto menu = KVRDropDownMenu::menu();
  HomeRoutes::AreaList list = homeRoutes().makeAreaList(
      titleViewBtn ? titleViewBtn->titleForState(ui::kControlStateNormal).value_or("") : "", areaArrayModel);
  if (!list.screen) return;
  // The list gets 44 points a row, so three communities make it 132 high. The frame is set before
  // the menu takes the screen as its content.
  list.screen->view()->setFrame({0, 0, 280, 44.0 * list.rows});
  menu->setContentController(list.screen);
  if (titleViewBtn) menu->showFrom(*titleViewBtn);
}

void KVRHomeViewController::areaDidChange(const platform::Notification& notification) {
  const auto* chosen = notification.info<std::shared_ptr<AreaGroup>>(KVRAreaKey);
  if (!chosen || !*chosen) return;
  // An owning copy: the object stays alive while the list below drops its own reference.
  std::shared_ptr<AreaGroup> area = *chosen;
  platform::NotificationCenter::defaultCenter().post(kUpdateTabBarViewNotification,
                                                     std::string(area->isExistSaleCabinet.text() == "1" ? "1" : "0"));
  // The match is by pointer, not by id, so the chosen object has to be the one from this list, as
  // handed to makeAreaList. Choosing C in A, B, C gives C, A, B; an equal copy would be added
  // beside the old entry.
  areaArrayModel.erase(std::remove(areaArrayModel.begin(), areaArrayModel.end(), area), areaArrayModel.end());
  areaArrayModel.insert(areaArrayModel.begin(), area);
  currentAreaName = area->areaName.text();
  if (titleViewBtn) titleViewBtn->setTitle(currentAreaName);
  // Must be set before the refresh starts: pullDownRefresh copies it into the new requests, and
  // replies for the earlier community are recognised by the difference.
  currentAreaID = area->areaId.text();
  // While a refresh runs the header's beginRefreshing does nothing, so the
  // new community's requests go out directly.
  auto page = bgScrollView.lock();
  auto header = page ? ui::refreshHeaderOf(*page) : nullptr;
  if (header && !header->isRefreshing()) {
    header->beginRefreshing();
  } else {
    pullDownRefresh();
  }
  GlobalUtils::getInstance().setCurrAreaGroup(area);
}

void KVRHomeViewController::areaShouldReset() {
  areaArrayModel = storedAreas();
  // If the stored list is now empty the earlier id stays, and the refresh below goes out with it.
  if (!areaArrayModel.empty()) currentAreaID = areaArrayModel.front()->areaId.text();
  pullDownRefresh();
}

// ---- entries

void KVRHomeViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  // The route makers' results are passed in unchecked, so a null screen has to end here.
  if (!screen) return;
  // Must be set before the push, since the platform looks at it when the screen goes onto the
  // stack.
  screen->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

void KVRHomeViewController::homeHeaderViewGroupRobDidClick(KVRHomeHeaderView&) {
  auto screen = std::make_shared<GroupRobViewController>();
  // The community is taken at the moment of the tap; the opened screen is not told of later
  // changes from here.
  screen->areaId = currentAreaID;
  push(screen);
}

void KVRHomeViewController::homeHeaderViewLotteryAndSignDidClick(KVRHomeHeaderView&) {
  if (homeRoutes().makeSignIn) push(homeRoutes().makeSignIn());
}

void KVRHomeViewController::clickGoToLuckBtn() {
  // Nothing before the first lucky-draw reply, without a model, or for a
  // community without a draw.
  if (!luckyView || !luckyView->enabled || !luckyDrawModel || !luckyReplied_) return;
  if (!homeRoutes().makeLuckyPan) return;
  auto route = homeRoutes().makeLuckyPan();
  if (!route.screen || !route.face) return;
  // The ids are handed over before the push, so the screen has them before it appears.
  route.face->setActivityId(luckyDrawModel->activityId.text());
  route.face->setCabinetId(luckyDrawModel->cabinetId.text());
  route.face->setLuckyDrawId(luckyDrawModel->luckyDrawId.text());
  push(route.screen);
}

// The row's model goes to ActivityReminder::toggle with callbacks around it: two drive the
// indicator and the third reloads the table so that the row shows the new state. The stop callback
// captures nothing, so it does not depend on the page still being there.
void KVRHomeViewController::nextReleaseSampleCellRemindBtnDidClick(NextReleaseSampleCell& cell) {
  // The indicator runs on the page itself while the request is out.
  ActivityReminder::toggle(
      cell.willRobActModel,
      {.busyStart =
           guarded(bgScrollView, [](ui::ScrollView& page) { NuvrelIndicator::getInstance()->startAnimation(page); }),
       .busyStop = [] { NuvrelIndicator::getInstance()->stopAnimation(); },
       .redraw = guarded(this, [](Home& self) { self.nextReleaseSampleTableView->reloadData(); })});
}

void KVRHomeViewController::showYunCountDetail() {
  if (homeRoutes().makeYunCoin) push(homeRoutes().makeYunCoin());
}

void KVRHomeViewController::moreButtonClick() {
  if (homeRoutes().makeCoinZone) push(homeRoutes().makeCoinZone());
}

void KVRHomeViewController::showMoreShoppingButtonClick() {
  if (homeRoutes().makeMoreShopArea) push(homeRoutes().makeMoreShopArea());
}

// ---- the upcoming grabs' table

int KVRHomeViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(nextReleaseSamples.size());
}

std::shared_ptr<ui::TableViewCell> KVRHomeViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                ui::IndexPath path) {
  auto cell = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(tableView);
  // The table must get a cell for every row it asks about, so a plain one stands in when none can
  // be made.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  cell->delegate = weakFrom(this);
  // A row outside the list, possible when the list has changed since the table last counted, gets
  // a cell without a model being set and does not read past the end.
  if (path.row >= 0 && path.row < static_cast<int>(nextReleaseSamples.size()))
    cell->setWillRobActModel(nextReleaseSamples[static_cast<size_t>(path.row)]);
  return cell;
}

std::shared_ptr<ui::View> KVRHomeViewController::viewForHeaderInSection(ui::TableView&, int) {
  auto header = systemButton({.title = kNextReleaseTitle,
                              .titleColour = kGold,
                              .background = ui::Color::white(),
                              .frame = ui::Rect{0, 0, screenWidth(), kTableHeaderHeight}});
  // The button serves only as an icon with a title, so it must not react to touches.
  header->setUserInteractionEnabled(false);
  header->setImage(ui::Image::named("nextReleaseSampletime"));
  header->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  header->setContentEdgeInsets({10, 10, 0, 0});
  header->setTitleEdgeInsets({0, 3, 0, 0});
  return header;
}

void KVRHomeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int>(nextReleaseSamples.size())) return;
  auto screen = std::make_shared<ActivityDetailViewController>();
  screen->robType = 2;
  // The detail screen receives the list's own model object, which is why reloading the table in
  // viewWillAppear is enough to show a reminder changed there.
  screen->model = nextReleaseSamples[static_cast<size_t>(path.row)];
  push(screen);
}

// ---- goods grids

int KVRHomeViewController::numberOfItemsInSection(ui::CollectionView& view, int) {
  // While goodsGrid is still building a grid its member is not assigned yet, so a count asked for
  // at that point falls through to 0.
  if (&view == cloudCoinMallCollectionView.get()) return static_cast<int>(yunCardData.size());
  if (&view == shopAreaCollectionView.get()) return static_cast<int>(shoppingGoods.size());
  return 0;
}

std::shared_ptr<ui::CollectionViewCell> KVRHomeViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                      ui::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<HomeCollectionViewCell>(
      view.dequeueReusableCellWithReuseIdentifier(HomeCollectionViewCell::kReuseIdentifier, path));
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  // A negative row turns into a huge unsigned number, so the single comparison with the list's
  // size rejects it along with rows past the end.
  const size_t index = static_cast<size_t>(path.row);
  // The index is tested against the list of the grid that asks, since the two can differ in
  // length. On a miss the cell is returned without goods being set.
  if (&view == cloudCoinMallCollectionView.get() && index < yunCardData.size()) cell->setExSample(yunCardData[index]);
  if (&view == shopAreaCollectionView.get() && index < shoppingGoods.size()) cell->setShoppingGood(shoppingGoods[index]);
  cell->setBackgroundColor(ui::Color::white());
  (&view == cloudCoinMallCollectionView.get() ? coinRules_ : shopRules_).place(view, path, itemW);
  return cell;
}

void KVRHomeViewController::didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) {
  const size_t index = static_cast<size_t>(path.row);
  if (&view == cloudCoinMallCollectionView.get() && index < yunCardData.size()) {
    if (!homeRoutes().makeCoinGoodDetail) return;
    auto route = homeRoutes().makeCoinGoodDetail();
    // A route has to bring both the screen to push and the face that takes the data; with either
    // missing the tap does nothing.
    if (!route.screen || !route.face) return;
    route.face->setSample(yunCardData[index]);
    push(route.screen);
  } else if (&view == shopAreaCollectionView.get() && index < shoppingGoods.size()) {
    if (!homeRoutes().makeShoppingGoodDetail) return;
    auto route = homeRoutes().makeShoppingGoodDetail();
    if (!route.screen || !route.face) return;
    route.face->setShopGood(shoppingGoods[index]);
    // Both the goods and the page request are set before the push, so the screen is fully
    // configured when its view loads.
    route.face->setRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(shoppingGoods[index]->url.text())));
    push(route.screen);
  }
}

}  // namespace nuvrel
