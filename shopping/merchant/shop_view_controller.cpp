/*
 * Shows the merchant directory of one community, with a title bar for switching the community and
 * opening the search. refreshCommunity is the centre: it runs at each appearance and after a
 * community is picked, compares the shared current community with communtiyId, rebuilds the body
 * if they differ, and then renews the title bar and the drop-down list. The list counts as closed
 * while its frame lies above the view's top edge; opening, closing and the shade behind it go by
 * that position. Taps on merchants and on the search button push further controllers.
 */
#include "shopping/merchant/shop_view_controller.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "shopping/merchant/home_view_cell.h"
#include "shopping/merchant/shop_info_view_controller.h"
#include "shopping/merchant/shop_view_search_controller.h"
#include "shopping/merchant/type_cell.h"
#include "platform/base/main_loop.h"
#include "platform/store/device_profile.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/text/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace nuvrel {
namespace {

constexpr double kListSlide = 0.15;
constexpr double kShadeFade = 0.25;
constexpr double kShadeAlpha = 0.4;

}  // namespace

void ShopViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  // Without a default area the name and id keep their initial values until refreshCommunity finds
  // a current one.
  if (auto area = GlobalUtils::getInstance().getDefaultArea()) {
    communtiyName = area->areaName.text();
    communtiyId = area->areaId.intValue();
  }
  // A request for a call sheet arrives as a notification. A null sheet leaves nothing to present.
  callSheetObserver_ = platform::NotificationCenter::defaultCenter().observe(
      kShopCallSheetNotification, guarded(this, [](ShopViewController& self, const platform::Notification& note) {
        if (auto sheet = callSheetFor(note, *self.view())) self.presentViewController(sheet, true);
      }));
  buildBody();
}

void ShopViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Coming back to this screen starts with the shade gone; refreshCommunity below also puts a new,
  // closed list in place.
  if (backCtr) backCtr->setAlpha(0);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  refreshCommunity();
  // A non-zero index is a type to select on appearing. It is applied after refreshCommunity, which
  // may have replaced mHomeView, and then cleared so that the next appearance does not select it
  // again.
  if (index != 0) clickItenBtnIndex(index);
  index = 0;
}

void ShopViewController::clickItenBtnIndex(int item) {
  if (mHomeView) mHomeView->clickItemByTypeIndex(item);
}

void ShopViewController::refreshCommunity() {
  auto current = GlobalUtils::getInstance().getCurrAreaGroup();
  // Only another id rebuilds the body, so coming back from a detail in the same community keeps
  // the body as it was.
  if (current && current->areaId.intValue() != communtiyId) {
    communtiyName = current->areaName.text();
    communtiyId = current->areaId.intValue();
    buildBody();
  }
  buildTitleBar();
  buildCommunityList();
  // Despite its name this is true once the first pass is done; buildTitleBar colours the
  // navigation bar only while it is still false.
  isFirstLoad = true;
}

void ShopViewController::buildBody() {
  edgesForExtendedLayout = ui::kRectEdgeNone;
  const auto& device = platform::DeviceProfile::current();
  // Whole points only: a height of 667 gives 667 - 108 = 559.
  const ui::Rect frame{0, 0, std::floor(device.width), std::floor(device.height - 108)};
  if (vContentView) vContentView->removeFromSuperview();
  vContentView = std::make_shared<ui::View>(frame);
  mHomeView = HomeView::create(frame);
  mHomeView->delegate = sharedFrom(this);
  vContentView->addSubview(mHomeView);
  view()->addSubview(vContentView);
  // The shade and the list stay above the body.
  if (backCtr) view()->bringSubviewToFront(backCtr.get());
  if (sortTableView) view()->bringSubviewToFront(sortTableView.get());
}

// The communities one can switch to: the current one is left out by id and null entries are
// skipped. The arrow, the list and its rows all rest on this, so they agree on whether there is a
// choice.
std::vector<std::shared_ptr<AreaGroup>> ShopViewController::otherCommunities() const {
  std::vector<std::shared_ptr<AreaGroup>> others;
  for (const auto& area : GlobalUtils::getInstance().getAreaGroupArray())
    if (area && area->areaId.intValue() != communtiyId) others.push_back(area);
  return others;
}

void ShopViewController::buildTitleBar() {
  auto* navigation = navigationController();
  if (navigation && !isFirstLoad) {
    auto& bar = navigation->navigationBar();
    // From system version 7 on the bar's background has its own property; before that the tint
    // colour did that job.
    if (platform::DeviceProfile::current().systemMajorVersion() >= 7) {
      bar.setBarTintColor(kAccentBlue);
    } else {
      bar.setTintColor(kAccentBlue);
    }
    bar.setTranslucent(false);
  }
  navigationItem().setLeftBarButtonItems({});
  const double screenW = platform::DeviceProfile::current().width;
  auto titleView = std::make_shared<ui::View>(ui::Rect{0, 0, screenW, kTitleHeight});

  const ui::Font nameFont = ui::Font::boldSystem(16);
  // As wide as the name, up to a third of the screen: at 375 points a longer name is cut off at
  // 125 with an ellipsis.
  const double nameW = std::min(ui::text::width(communtiyName, nameFont), screenW / 3);
  communityNameBtn = systemButton({.title = communtiyName,
                                   .font = nameFont,
                                   .titleColour = ui::Color::white(),
                                   .frame = ui::Rect{0, 0, nameW, kTitleHeight}});
  communityNameBtn->setTintColor(ui::Color::white());
  communityNameBtn->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  communityNameBtn->addTarget(this, memberAction(this, &ShopViewController::dropDownClick),
                              ui::kControlEventTouchUpInside);
  titleView->addSubview(communityNameBtn);
  double right = nameW;

  // The arrow appears only if there is another community to choose. The reset drops the button of
  // the previous title view, so later code can test the pointer.
  arrowsButton.reset();
  if (!otherCommunities().empty()) {
    ui::ImagePtr open = ui::Image::named("open");
    // Stands in for the image's size if "open" cannot be loaded, so that the button still has an
    // area to tap.
    const ui::Size size = open ? open->size() : ui::Size{12, 7};
    arrowsButton = std::make_shared<ui::Button>(ui::Rect{nameW + 5, (kTitleHeight - size.height) / 2, size.width,
                                                         size.height});
    arrowsButton->setImage(open);
    arrowsButton->setImage(ui::Image::named("close"), ui::kControlStateSelected);
    arrowsButton->setTintColor(ui::Color::white());
    arrowsButton->addTarget(this, memberAction(this, &ShopViewController::dropDownClick),
                            ui::kControlEventTouchUpInside);
    titleView->addSubview(arrowsButton);
    right = arrowsButton->frame().maxX();
  }

  // The box takes what is left of the row: with a name of 60 and an arrow of 12, right is 77, x is
  // 92 and the width 375 - 92 - 20 = 263, ending 20 before the screen's edge.
  const double x = right + 15;
  const ui::Rect boxFrame{x, -5, screenW - x - 20, 30};
  auto box = std::make_shared<ui::TextField>(boxFrame);
  box->borderStyle = ui::TextBorderStyle::None;
  box->setBackgroundColor(ui::Color::white().withAlpha(0.5));
  box->textColor = ui::Color::white();
  box->font = theme::captionFont();
  box->layer().cornerRadius = 15;
  box->setClipsToBounds(true);
  box->setText(kSearchText);
  // The field is only drawn to look like a search box. The button with the same frame, added after
  // it, takes the tap.
  box->setUserInteractionEnabled(false);
  auto glass = std::make_shared<ui::ImageView>(ui::Image::named("search"));
  glass->setFrame({15, 7, glass->frame().width(), glass->frame().height()});
  box->addSubview(glass);
  titleView->addSubview(box);
  searchButton = std::make_shared<ui::Button>(boxFrame);
  searchButton->addTarget(this, memberAction(this, &ShopViewController::searchClick), ui::kControlEventTouchUpInside);
  titleView->addSubview(searchButton);

  navigationItem().setLeftBarButtonItems(
      {ui::BarButtonItem::fixedSpace(-5), ui::BarButtonItem::withCustomView(titleView)});
}

void ShopViewController::refresNav() {
  if (!communityNameBtn) return;
  // Caps the name at 80 points, not at the third of the screen buildTitleBar uses. Only the name
  // and the arrow are moved; the search box keeps its place.
  const double nameW = std::min(ui::text::width(communtiyName, ui::Font::boldSystem(16)), 80.0);
  ui::Rect frame = communityNameBtn->frame();
  frame.size.width = nameW;
  communityNameBtn->setFrame(frame);
  if (arrowsButton) {
    ui::Rect arrow = arrowsButton->frame();
    arrow.origin.x = nameW + 5;
    arrowsButton->setFrame(arrow);
  }
}

void ShopViewController::buildCommunityList() {
  if (sortTableView) {
    // The old table must not ask this controller for rows any more, because areasArr is about to
    // change.
    sortTableView->setDelegate(nullptr);
    sortTableView->setDataSource(nullptr);
    sortTableView->removeFromSuperview();
    // A row tap rebuilds the list from inside the old table's own call.
    retiredSortTableView_ = std::move(sortTableView);
  }
  // The move above left sortTableView null, so with no other community there is no list, which
  // dropDownClick checks for.
  areasArr = otherCommunities();
  if (areasArr.empty()) return;
  const double h = kCommunityRowHeight * static_cast<double>(areasArr.size());
  // Placed exactly its own height above the top edge, so it is out of sight; a negative y is what
  // marks it as closed.
  sortTableView = std::make_shared<ui::TableView>(ui::Rect{0, -h, view()->bounds().size.width, h});
  sortTableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  sortTableView->separatorInset = {0, 0, 0, 0};
  sortTableView->rowHeight = kCommunityRowHeight;
  auto self = sharedFrom(this);
  sortTableView->setDataSource(self);
  sortTableView->setDelegate(self);
  // The shade is made once and outlives the lists. It goes to the front before the new list is
  // added, which gives the order body, shade, list.
  if (!backCtr) {
    backCtr = std::make_shared<ui::Control>(view()->bounds());
    backCtr->setAlpha(0);
    backCtr->addTarget(this, memberAction(this, &ShopViewController::backCtrClick), ui::kControlEventTouchUpInside);
    view()->addSubview(backCtr);
  } else {
    view()->bringSubviewToFront(backCtr.get());
  }
  view()->addSubview(sortTableView);
}

void ShopViewController::slideList(ui::View& list, bool open) {
  // Open means y = 0, closed means minus the list's height, the same place buildCommunityList
  // starts it from.
  const double y = open ? 0 : -list.frame().height();
  ui::View::animateWithDuration(kListSlide, guarded(&list, [y](ui::View& held) {
                                  ui::Rect frame = held.frame();
                                  frame.origin.y = y;
                                  held.setFrame(frame);
                                }));
}

void ShopViewController::fadeShade(bool show) {
  if (!backCtr) return;
  // The colour is set only for showing, so the shade stays black while it fades out.
  if (show) backCtr->setBackgroundColor(ui::Color::black());
  ui::View::animateWithDuration(
      kShadeFade, guarded(backCtr, [show](ui::Control& shade) { shade.setAlpha(show ? kShadeAlpha : 0); }));
}

void ShopViewController::dropDownClick() {
  if (communityNameBtn) communityNameBtn->setSelected(!communityNameBtn->isSelected());
  if (arrowsButton) arrowsButton->setSelected(!arrowsButton->isSelected());
  areasArr = otherCommunities();
  if (areasArr.empty() || !sortTableView) return;
  // The direction comes from where the list is, not from the buttons' selected state: above the
  // edge means this tap opens it.
  const bool open = sortTableView->frame().minY() < 0;
  // Remembered so that a tap on the shade closes this very list, even though sortTableView may be
  // replaced in the meantime.
  weakView = sortTableView;
  slideList(*sortTableView, open);
  fadeShade(open);
}

void ShopViewController::backCtrClick() {
  // The arrow lies in the title bar and so is not reached by closeList, which goes through the
  // subviews of view() only.
  if (arrowsButton) arrowsButton->setSelected(!arrowsButton->isSelected());
  // The list opened last, while it lives.
  guarded(weakView, [this](ui::View& list) { closeList(list); })();
}

void ShopViewController::closeList(ui::View& list) {
  // Nothing to do for a list that is already up or a shade that is not showing, so a repeated call
  // starts no second animation.
  if (list.frame().minY() < 0 || !backCtr || backCtr->alpha() <= 0) return;
  slideList(list, false);
  for (const auto& sub : view()->subviews())
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) button->setSelected(false);
  fadeShade(false);
}

int ShopViewController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(areasArr.size()); }

std::shared_ptr<ui::TableViewCell> ShopViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             ui::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<TypeCell>(tableView.dequeueReusableCellWithIdentifier(TypeCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<TypeCell>(ui::TableViewCellStyle::Subtitle, TypeCell::kReuseIdentifier);
  cell->titleLable->setFont(theme::bodyFont());
  cell->titleLable->setTextColor(kAccentBlue);
  const size_t row = static_cast<size_t>(indexPath.row);
  // A row beyond the current array gets an empty text and no out-of-range access.
  cell->titleLable->setText(row < areasArr.size() ? areasArr[row]->areaName.text() : std::string());
  return cell;
}

double ShopViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kCommunityRowHeight; }

void ShopViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
  // The row is deselected a little later on the table that was tapped. By then refreshCommunity
  // has replaced it as sortTableView, which is why the table itself is bound here.
  deselectTimer_ = platform::MainLoop::main().after(
      0.1, guarded(&tableView, [indexPath](ui::TableView& held) { held.deselectRowAtIndexPath(indexPath, true); }));
  const size_t row = static_cast<size_t>(indexPath.row);
  if (row >= areasArr.size()) return;
  // Has to come before refreshCommunity, which reads the choice back. The list leaves out the
  // current community, so the id differs and the body is rebuilt.
  GlobalUtils::getInstance().setCurrAreaGroup(areasArr[row]);
  refreshCommunity();
  // The list was built again, closed; only the shade is left to go.
  fadeShade(false);
}

void ShopViewController::searchClick() {
  auto search = std::make_shared<ShopViewSearchController>();
  // The image is fetched before the push, while this screen is still the one on show, and serves
  // the search as its background.
  search->setSearchbgImg(getScrollImage());
  search->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(search, false);
}

void ShopViewController::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath indexPath, CustomTableView& view) {
  // The clamp keeps a negative row from turning into a huge size_t; -1 is read as row 0. A missing
  // entry or an empty pointer ends the tap without effect.
  const auto* shop = view.dataAt<std::shared_ptr<Shop>>(static_cast<size_t>(std::max(indexPath.row, 0)));
  if (!shop || !*shop) return;
  auto detail = std::make_shared<ShopInfoViewController>();
  // The detail holds the merchant weakly and reads its id when its view loads, so the list's data
  // has to keep the record alive until then.
  detail->setShopInfo(*shop);
  detail->hidesBottomBarWhenPushed = true;
  if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}

}  // namespace nuvrel
