/*
 * Shows one trial sample as two pages stacked in a container that the user cannot scroll; its
 * offset changes through movePage. viewDidLoad builds the container and sends the request,
 * loadData turns a good reply into detailModel, and loadDataView then builds both pages and the
 * share bar. Until then upperPage, webView and lowerTitleBar are null, so the page moves may run
 * only after a successful load. sampleId and calculateActivityId must be set before the view
 * loads, because requestData reads them from there.
 */
#include "home/sample/sample_deatil_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/ui/lists/drag_up_detail_header.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/lists/load_good_web_food_view.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/refresh.h"

namespace nuvrel {
namespace {

const ui::Color kShareBlue = ui::Color::rgb(165, 188, 236);

std::string shareField(const platform::Json& share, const char* key) { return platform::Value::member(share, key).text(); }

}  // namespace

SampleDeatilController::SampleDeatilController() { setTitle(kTitle); }

void SampleDeatilController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const double w = screenWidth();
  const double h = screenHeight();
  // The height stops where the share bar of loadDataView begins: on a 667-point screen the
  // container is 559 tall and the bar spans 559 to 603.
  container = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, h - 64 - 44});
  container->setBackgroundColor(ui::Color::white());
  container->setPagingEnabled(true);
  container->setScrollEnabled(false);
  view()->addSubview(container);
  setTitle(kTitle);
  setBackView("返回");
  requestData();
}

void SampleDeatilController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void SampleDeatilController::requestData() {
  platform::Json params = DataService::createDefaultParams();
  params["sampleId"] = sampleId;
  auto area = GlobalUtils::getInstance().getCurrAreaGroup();
  // Without a current community the key is still sent, with empty text, whereas "activityId" is
  // left out altogether when empty.
  params["areaId"] = area ? area->areaId.text() : "";
  if (!calculateActivityId.empty()) params["activityId"] = calculateActivityId;
  DataService::call(operation::sampleDetail, params,
                    requests().indicated<platform::Json>(this, [](SampleDeatilController& self, const Reply<>& reply) {
    // No reply and a refusal are told apart here: the first shows a fixed text, the second goes on
    // to loadData, which shows the server's own message.
    if (!reply.answered) {
      self.makeToast(kNoNetwork);
      return;
    }
    self.loadData(reply);
  }));
}

void SampleDeatilController::loadData(const Reply<>& reply) {
  // A refusal returns before detailModel or any view is touched, so a first load leaves the page
  // blank under the toast.
  if (!reply.isSuccessful()) {
    makeToast(reply.status.errorMsg);
    return;
  }
  const platform::Json& data = reply.data;
  // Data that is no object, such as null, is replaced by an empty object, so the mapping has an
  // object to read and the page is still laid out.
  detailModel = BaseModel::initWithDataDic<SampleDetailModel>(data.is_object() ? data : platform::Json::object());
  // The order of the list is kept, because the view puts picture i on page i of its pager.
  if (data.is_object() && data.contains("picUrlList") && data["picUrlList"].is_array()) {
    for (const auto& url : data["picUrlList"]) detailModel->picUrls.push_back(platform::Value(url).text());
  }
  // A reply without "share" leaves shareUrl empty, which is what shareSampleClick tests.
  if (data.is_object() && data.contains("share")) {
    const platform::Json& share = data["share"];
    detailModel->shareTitle = shareField(share, "shareTitle");
    detailModel->sharePicUrl = shareField(share, "sharePicUrl");
    detailModel->shareIconUrl = shareField(share, "shareIconUrl");
    detailModel->shareUrl = shareField(share, "shareUrl");
    detailModel->shareSummary = shareField(share, "shareSummary");
  }
  // Comes last because the view reads picUrls once, while it lays itself out; pictures added later
  // would not appear.
  loadDataView();
}

// Stacks the pages in container coordinates: the upper page from 0 to b, the title bar for 50
// points below it, then the web view. With h = 667 and a 500-point sample, b is 559, the bar spans
// 559 to 609 and the web view is 509 tall, so at offset b the two fill the 559-point container
// exactly.
void SampleDeatilController::loadDataView() {
  const double w = screenWidth();
  const double h = screenHeight();
  sampleView = std::make_shared<SampleDetailView>();
  // The view holds the model weakly and detailModel keeps it alive. Its loadDataView has to run
  // before viewHeight is read, since the height is 0 until then.
  sampleView->setSampleDetail(detailModel);
  sampleView->loadDataView();
  sampleView->setFrame({0, 0, w, sampleView->viewHeight});
  // Its content is exactly its size: drags go to the page under it.
  sampleView->setScrollEnabled(false);
  // A short sample is stretched to the visible height so that the lower page does not show beneath
  // it: at h = 667, a height of 500 gives 559, while 700 stays 700.
  const double b = std::max(sampleView->viewHeight, h - 108);
  pageHeight = b;

  upperPage = std::make_shared<ui::TableView>(ui::Rect{0, 0, w, b});
  upperPage->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  upperPage->setDataSource(sharedFrom(this));
  upperPage->setDelegate(sharedFrom(this));
  upperPage->setContentSize({w, sampleView->viewHeight});
  // The table is b tall but only h - 108 of it is visible, so the inset adds the hidden part, plus
  // 60 points. At h = 667, b = 700 gives 141 + 60 = 201, and b = 559 gives just 60.
  upperPage->setContentInset({0, 0, b - (h - 108) + 60, 0});
  upperPage->addSubview(sampleView);
  container->addSubview(upperPage);

  lowerTitleBar = std::make_shared<ui::View>(ui::Rect{0, b, w, 50});
  lowerTitleBar->setBackgroundColor(ui::Color::white());
  lowerTitleBar->setAlpha(0);
  auto mark = std::make_shared<ui::View>(ui::Rect{15, 15, 5, 20});
  mark->setBackgroundColor(kShareBlue);
  auto caption = std::make_shared<ui::Label>(ui::Rect{30, 0, w - 30, 50});
  caption->setText("详情描述");
  auto line = std::make_shared<ui::View>(ui::Rect{0, 49.5, w, 0.5});
  line->setBackgroundColor(kSeparatorGrey);
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{mark, caption, line}) lowerTitleBar->addSubview(part);
  container->addSubview(lowerTitleBar);

  webView = std::make_shared<ui::WebView>(ui::Rect{0, b + 50, w, h - 64 - 44 - 50});
  webView->setBackgroundColor(ui::Color::white());
  container->addSubview(webView);
  container->setContentSize({w, b + 50 + h - 108});

  // The refresh views serve as page switches here: the footer's pull moves down, the header's pull
  // moves up, and movePage ends their refreshing state.
  ui::setRefreshFooter(*upperPage, LoadGoodWebFoodView::footerWithRefreshingBlock(
                                       guarded(this, [](SampleDeatilController& s) { s.showLowerPage(); })));
  auto header = DragUpDetailHeader::headerWithRefreshingBlock(guarded(this, [](SampleDeatilController& s) {
    s.showUpperPage();
  }));
  // Hidden at first like the title bar, as the upper page is showing; movePage fades both in and
  // out.
  header->setAlpha(0);
  ui::setRefreshHeader(*webView->scrollView(), header);

  // The bar is added to the screen's view and not to the container, so it stays in place while the
  // pages move.
  auto bar = std::make_shared<ui::View>(ui::Rect{0, h - 108, w, 44});
  auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, w, 44});
  button->setBackgroundColor(kShareBlue);
  button->setTitle(std::string(kShareTitle));
  button->setTitleColor(ui::Color::white());
  button->addTarget(this, memberAction(this, &SampleDeatilController::shareSampleClick), ui::kControlEventTouchUpInside);
  bar->addSubview(button);
  view()->addSubview(bar);
}

// The single row is an empty cell as tall as sampleView. It gives the table its scroll length,
// while the sample itself is a subview of the table; the clear colours keep the cell from covering
// it.
std::shared_ptr<ui::TableViewCell> SampleDeatilController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  ui::IndexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("tableCell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "tableCell");
  cell->contentView()->setBackgroundColor(ui::Color::clear());
  cell->setBackgroundColor(ui::Color::clear());
  return cell;
}

void SampleDeatilController::showLowerPage() { movePage(true); }

void SampleDeatilController::showUpperPage() { movePage(false); }

// The first block moves the offset and fades the lower page's parts against the footer; the second
// runs after the animation. With a pageHeight of 559, moving down takes the offset from 0 to 559,
// the web view, title bar and header to alpha 1, and the footer to 0.
void SampleDeatilController::movePage(bool lower) {
  ui::View::animateWithDuration(
      kPageMove,
      guarded(this,
              [lower](SampleDeatilController& self) {
                const double shown = lower ? 1 : 0;
                self.container->setContentOffset({0, lower ? self.pageHeight : 0});
                self.webView->setAlpha(shown);
                self.lowerTitleBar->setAlpha(shown);
                if (auto header = ui::refreshHeaderOf(*self.webView->scrollView())) header->setAlpha(shown);
                if (auto footer = ui::refreshFooterOf(*self.upperPage)) footer->setAlpha(1 - shown);
              }),
      guarded(this, [lower](SampleDeatilController& self, bool) {
        // Each direction ends the refreshing of the pull view that starts it, which would
        // otherwise stay in its refreshing state. The web page is requested only after the move
        // down, not during the animation.
        if (!lower) {
          if (auto header = ui::refreshHeaderOf(*self.webView->scrollView())) header->endRefreshing();
          return;
        }
        if (auto footer = ui::refreshFooterOf(*self.upperPage)) footer->endRefreshing();
        self.loadWebView();
      }));
}

void SampleDeatilController::loadWebView() {
  // The flag is set at the first call that has a web view and a model, even if the address turns
  // out empty, so later moves down leave the web view as it is.
  if (!webView || webLoaded || !detailModel) return;
  webLoaded = true;
  // The base alone is no page: an empty address loads nothing.
  const std::string address = detailModel->prizeUrl.text();
  if (address.empty()) return;
  webView->scalesPageToFit = true;
  webView->loadRequest(ui::URLRequest::requestWithURL(GlobalUtils::addBaseUrl(address)));
}

void SampleDeatilController::shareSampleClick() {
  // Covers both a sample that has not loaded and one that came without a share address.
  if (!detailModel || detailModel->shareUrl.empty()) {
    makeToast(kNoShare);
    return;
  }
  // Each tap makes a new manager; the member keeps it alive after this method returns, and it gets
  // only a weak pointer back to the screen.
  share = std::make_shared<ShareManage>();
  share->delegate = weakFrom(this);
  share->successBlock = [] { HudNotice::showSuccess("分享成功"); };
  share->failBlock = [] { HudNotice::showError("分享失败"); };
  share->showShareView(detailModel->shareUrl, detailModel->shareTitle, GlobalUtils::addBaseUrl(detailModel->sharePicUrl),
                       detailModel->shareSummary);
}

}  // namespace nuvrel
