/*
 * Shows past activities as a list of rows, each with a name, an end time, a sideways strip of
 * sample pictures and a stamp, and opens the detail screen when a row is tapped. The screen builds
 * its table and then sends one request; a successful reply replaces the models in rows, switches
 * the empty-state view on or off and reloads the table. The table then asks the screen for cells,
 * and each cell takes its model from rows and redraws itself from it. Rows and table have to
 * change together, because row count, heights, cells and taps are all answered from rows.
 */
#include "home/activity/activity_history_list_controller_view.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "home/activity/activity_detail_view_controller.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/refresh.h"
#include "platform/ui/images/remote_image.h"

#include <mutex>

namespace nuvrel {

// ---- row

namespace {

// The row's stamp: a grey ring around "往期". The row's status does not
// choose it, so it tells of a past activity and claims no outcome.
ui::ImagePtr historyStamp() {
  // Drawn on the first call and then shared by the image views of all rows, so the drawing cost is
  // paid once.
  static const ui::ImagePtr stamp = [] {
    constexpr double side = 80;
    ui::ImageContext context({side, side}, false, 2);
    auto& g = context.context();
    g.setStrokeColor(kMutedGrey);
    g.setLineWidth(3);
    // A stroke is centred on its path: inset 4.5 with width 3 covers 3 to 6 points from the edge.
    // The inner ring, inset 9.6 with width 1.2, covers 9 to 10.2, which leaves a 3-point gap.
    // Changing a width means changing its inset too.
    g.stroke(ui::BezierPath::oval({4.5, 4.5, side - 9, side - 9}));
    g.setLineWidth(1.2);
    g.stroke(ui::BezierPath::oval({9.6, 9.6, side - 19.2, side - 19.2}));
    g.drawText("往期", ui::Rect{0, side / 2 - 13, side, 26}, ui::Font::boldSystem(20), kMutedGrey, ui::TextAlignment::Center);
    return context.image();
  }();
  return stamp;
}

}  // namespace

// Tries the table's reuse queue first and builds a row through the registered builder only when
// the queue yields none of this type. The builder has to fill in all four subviews, since
// awakeFromNib and refreshView use them without a null check.
std::shared_ptr<ActHistoryTableViewCell> ActHistoryTableViewCell::dequeue(ui::TableView& tableView) {
  if (auto row = std::dynamic_pointer_cast<ActHistoryTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kName)))
    return row;
  // The registration happens once per process, while the registered function runs for each row
  // built, so the screen width is read anew each time.
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(kName, [](ui::Responder*) {
      const double w = screenWidth();
      auto row = std::make_shared<ActHistoryTableViewCell>();
      row->setBackgroundColor(ui::Color::white());
      // The texts end at w - 100, five points short of the stamp's frame at w - 95.
      row->titleLabel = std::make_shared<ui::Label>(ui::Rect{10, 12, w - 110, 22});
      row->titleLabel->setFont(ui::Font::boldSystem(15));
      row->titleLabel->setTextColor(kTextDark);
      row->endTimeLabel = std::make_shared<ui::Label>(ui::Rect{10, 38, w - 110, 18});
      row->endTimeLabel->setFont(theme::smallFont());
      row->endTimeLabel->setTextColor(kTextLight);
      row->imgScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 70, w, 110});
      row->statsImgView = std::make_shared<ui::ImageView>(historyStamp());
      row->statsImgView->setFrame({w - 95, 5, 80, 80});
      for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{row->titleLabel, row->endTimeLabel,
                                                                               row->imgScrollView, row->statsImgView})
        row->contentView()->addSubview(part);
      return row;
    });
  });
  return ui::Builder::loadFirst<ActHistoryTableViewCell>(kName);
}

void ActHistoryTableViewCell::awakeFromNib() {
  statsImgView->setTransform(ui::AffineTransform::rotation(kStampAngle));
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  // A drag anywhere on the row scrolls the strip; a tap selects the row.
  imgScrollView->setUserInteractionEnabled(false);
  contentView()->addGestureRecognizer(imgScrollView->panGestureRecognizer());
}

// Works on a reused row as well: when the model is gone, both texts are blanked and the strip is
// emptied, so nothing of the previous activity stays visible.
void ActHistoryTableViewCell::refreshView() {
  auto model = historyModel.lock();
  endTimeLabel->setText(model ? model->endTime.text() : "");
  titleLabel->setText(model ? model->name.text() : "");
  setimgToScrollView();
}

void ActHistoryTableViewCell::setimgToScrollView() {
  // Loops over a copy, because removing a view changes the list of subviews being walked.
  for (const auto& old : std::vector<std::shared_ptr<ui::View>>(imgScrollView->subviews())) old->removeFromSuperview();
  auto container = std::make_shared<ui::View>();
  // Holds the right edge of the last picture. Three samples sit at x = 10, 120 and 230, and right
  // ends at 330, which becomes the content width; no samples give 0.
  double right = 0;
  auto model = historyModel.lock();
  if (model && model->sampleList.is_array()) {
    for (const auto& sample : model->sampleList) {
      auto picture = std::make_shared<ui::ImageView>(ui::Rect{right + 10, 0, 100, 100});
      ui::RemoteImageLoader::shared().setImageWithURL(
          *picture, GlobalUtils::addBaseUrl(platform::Value::member(sample, "iconUrl").text()));
      container->addSubview(picture);
      right += 110;
    }
  }
  container->setFrame({0, 0, right, 100});
  imgScrollView->addSubview(container);
  // The content height stays below the strip's own 110, so the strip scrolls sideways only.
  imgScrollView->setContentSize({right, 80});
}

// ---- screen

void ActivityHistoryListControllerView::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("返回");
  setTitle(kTitle);
  const double w = screenWidth();
  const double h = screenHeight();
  listView = std::make_shared<BaseTableView>(view()->bounds());
  auto table = listView->myTableView();
  // The same h - 64 sizes the empty-state view and the height given for an empty list; change all
  // three together.
  table->setFrame({0, 0, w, h - 64});
  table->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table->setBackgroundColor(kPageGrey);
  ui::setRefreshFooter(*table, nullptr);  // one reply holds the whole history
  listView->rowCount = [this] { return rows.size(); };
  listView->dataSource = sharedFrom(this);
  listView->delegate = sharedFrom(this);
  view()->addSubview(listView);
  // Comes last because the reply handler uses listView.
  requestData();
}

void ActivityHistoryListControllerView::requestData(DoneBlock done) {
  platform::Json params = DataService::createDefaultParams();
  params["areaId"] = areaId;
  using Screen = ActivityHistoryListControllerView;
  DataService::call(operation::activityHistory, params,
                    requests().indicated<platform::Json>(this, [done](Screen& self, const Reply<>& reply) {
                      // Runs before the outcome is checked, so the caller hears of a failed reply
                      // too; the header's spinner is likewise stopped in both cases.
                      if (done) done();
                      if (auto header = self.listView->header(); header && header->isRefreshing())
                        header->endRefreshing();
                      // A failure leaves the rows already on screen untouched. The server's own
                      // message is shown if it answered, otherwise the general network text.
                      if (!reply.isSuccessful()) {
                        self.makeToast(reply.answered ? reply.status.errorMsg : kNetworkBusy);
                        return;
                      }
                      // Cleared only after success, and replaced rather than appended to, so a
                      // refresh cannot duplicate rows. Data that is not an array leaves the list
                      // empty and brings up the empty state.
                      self.rows.clear();
                      if (reply.data.is_array()) {
                        for (const auto& entry : reply.data)
                          self.rows.push_back(BaseModel::initWithDataDic<ActHistoryModel>(entry));
                      }
                      if (self.rows.empty()) {
                        self.loadNoDataView();
                      } else if (self.noDataView) {
                        // The pointer doubles as the "is shown" flag, so it has to be reset with
                        // the removal; otherwise loadNoDataView would return early the next time.
                        self.noDataView->removeFromSuperview();
                        self.noDataView = nullptr;
                      }
                      self.listView->myTableView()->reloadData();
                    }));
}

void ActivityHistoryListControllerView::loadNoDataView() {
  if (noDataView) return;  // shown once
  const double w = screenWidth();
  const double h = screenHeight();
  noDataView = std::make_shared<ui::View>(ui::Rect{0, 0, w, h - 64});
  noDataView->setBackgroundColor(kPageGrey);
  // Touches go through to the list, so a pull still refreshes.
  noDataView->setUserInteractionEnabled(false);
  auto image = std::make_shared<ui::ImageView>(ui::Image::named("empty"));
  // Takes the picture's natural size first, as the centring needs its width: 100 wide on a
  // 375-point screen gives x = 137.5.
  image->sizeToFit();
  ui::Rect frame = image->frame();
  frame.origin = {(w - frame.width()) / 2, h * 0.25};
  image->setFrame(frame);
  auto label = std::make_shared<ui::Label>(ui::Rect{0, frame.maxY() + 5, w, 30});
  label->setText(kEmptyText);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setTextColor(ui::Color::rgb(186, 186, 186));
  label->setFont(ui::Font::system(20));
  noDataView->addSubview(image);
  noDataView->addSubview(label);
  view()->addSubview(noDataView);
}

std::shared_ptr<ui::TableViewCell> ActivityHistoryListControllerView::cellForRowInTableView(ui::TableView& tableView,
                                                                                           ui::IndexPath path,
                                                                                           BaseTableView&) {
  auto cell = ActHistoryTableViewCell::dequeue(tableView);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (path.row >= 0 && path.row < static_cast<int>(rows.size()))
    cell->setHistoryModel(rows[static_cast<size_t>(path.row)]);
  // Has to follow setHistoryModel, since it draws from the model the cell holds at that moment.
  cell->refreshView();
  return cell;
}

float ActivityHistoryListControllerView::heightForRowAthIndexPath(ui::TableView&, ui::IndexPath, BaseTableView&) {
  return rows.empty() ? static_cast<float>(screenHeight() - 64) : static_cast<float>(kRowHeight);
}

void ActivityHistoryListControllerView::didSelectedRowAthIndexPath(ui::TableView&, ui::IndexPath path, BaseTableView&) {
  // A tap outside the current rows is ignored, which keeps the index below valid.
  if (path.row < 0 || path.row >= static_cast<int>(rows.size())) return;
  auto detail = std::make_shared<ActivityDetailViewController>();
  detail->hidesBottomBarWhenPushed = true;
  detail->robType = 4;
  detail->activityId = rows[static_cast<size_t>(path.row)]->activityId.text();
  // The detail's fields are filled in before the push, so they are in place when it appears.
  // Without a navigation controller the tap does nothing.
  if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}

}  // namespace nuvrel
