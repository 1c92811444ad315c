/*
 * Shows one present as a table with a square picture on top, a pinned title and a single row
 * holding a web page, above an optional fixed row of items. The opener sets the present and the
 * delegate first; viewDidLoad then builds the item row before the table, because the table's
 * height depends on it. Item taps come back through didItemView, which shares by itself and hands
 * buying and the questionnaire to the delegate.
 */
#include "lucky/older/present_detail_view_controller.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {

namespace {
}  // namespace

void PresentDetailViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(kTitle);
  setBackView("返回");
  view()->setBackgroundColor(kPageGrey);
  // Must run before loadTableView, which reads isShowFuncView to decide how much height is left.
  loadFuncView();
  loadTableView();
}

void PresentDetailViewController::loadFuncView() {
  // With no present, or one without any item address, funcView stays null and the table takes the
  // whole height.
  isShowFuncView = myPresent && !presentItems(*myPresent).empty();
  if (!isShowFuncView) return;
  funcView = std::make_shared<ui::View>(
      ui::Rect{0, screenHeight() - 64 - kPresentItemRowHeight, screenWidth(), kPresentItemRowHeight});
  funcView->setBackgroundColor(ui::Color::white());
  fillPresentItems(*funcView, *myPresent, screenWidth(),
                   sharedFrom(this));
  view()->addSubview(funcView);
}

void PresentDetailViewController::loadTableView() {
  // Ends the table exactly where the item row begins: on a 568-point screen 568 - 64 - 60 = 444,
  // which is also funcView's top. Without items the table is 504 high.
  const double height = screenHeight() - 64 - (isShowFuncView ? kPresentItemRowHeight : 0);
  tableView = std::make_shared<ui::TableView>(ui::Rect{0, 0, screenWidth(), height});
  auto self = sharedFrom(this);
  tableView->setDataSource(self);
  tableView->setDelegate(self);
  tableView->setBackgroundColor(kPageGrey);
  view()->addSubview(tableView);
  // Needs tableView to exist, and sets the header before the reload.
  loadHeadView();
  tableView->reloadData();
}

void PresentDetailViewController::loadHeadView() {
  const double side = screenWidth();
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, side, side});
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  if (myPresent) ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(myPresent->imgUrl));
  tableView->setTableHeaderView(picture);
}

int PresentDetailViewController::numberOfRowsInSection(ui::TableView&, int) { return 1; }

std::shared_ptr<ui::TableViewCell> PresentDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier);
  // A reused cell still holds its web view, so it goes back untouched and the page is requested
  // only when a cell is created. This works because the table has just one row.
  if (cell) return cell;
  cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  // Keep equal to heightForRowAtIndexPath, so that the web view fills its row.
  const double height = screenHeight() - 64 - kSectionHeaderHeight;
  webView = std::make_shared<ui::WebView>(ui::Rect{10, 0, screenWidth() - 20, height});
  webView->scrollView()->showsVerticalScrollIndicator = false;
  webView->scrollView()->showsHorizontalScrollIndicator = false;
  if (myPresent) webView->loadRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(myPresent->prizeUrl)));
  cell->contentView()->addSubview(webView);
  return cell;
}

double PresentDetailViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
  return screenHeight() - 64 - kSectionHeaderHeight;
}

double PresentDetailViewController::heightForHeaderInSection(ui::TableView&, int) { return kSectionHeaderHeight; }

std::shared_ptr<ui::View> PresentDetailViewController::viewForHeaderInSection(ui::TableView&, int) {
  const double width = screenWidth();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kSectionHeaderHeight});
  header->setBackgroundColor(ui::Color::white());
  addViewLayer(*header, ui::Color::rgb(214, 214, 214), 0.5, 0);
  auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 10, kSectionHeaderHeight});
  bar->setBackgroundColor(kActionOrange);
  header->addSubview(bar);
  auto label = std::make_shared<ui::Label>(ui::Rect{20, 0, width - 20, kSectionHeaderHeight});
  label->setText(kIntroTitle);
  label->setTextAlignment(ui::TextAlignment::Left);
  header->addSubview(label);
  return header;
}

void PresentDetailViewController::didItemView(ItemView& item, int) {
  if (!myPresent) return;
  // Items are told apart by title, not by index, because an item's position depends on which
  // addresses the present has: with only a buy address, buying is item 0.
  const std::string title = item.title()->text();
  const Present& p = *myPresent;
  if (title == kPresentShareItem.title) {
    // Held in a member so that it outlives this call; the next share tap replaces it.
    shareManage = std::make_shared<ShareManage>();
    if (auto opener = std::dynamic_pointer_cast<ui::ViewController>(delegate.lock())) shareManage->delegate = opener;
    shareManage->showShareView(p.shareUrl, p.shareTitle, p.shareIconUrl, "");
    return;
  }
  // Checked only after the share branch, so sharing still works once the list is gone, while the
  // other two items then do nothing.
  auto target = delegate.lock();
  if (!target) return;
  if (title == kPresentBuyItem.title) {
    target->goShopBy(myPresent);
  } else if (title == kPresentQuestionItem.title) {
    target->goToQuestionView(p.questionnaireUrl, p.activityId);
  }
}

}  // namespace nuvrel
