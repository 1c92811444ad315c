/*
 * Thanks the member and lists the goods still to be evaluated, each row leading back to the
 * evaluation page. The controller owns the goods array; the view holds it weakly and looks it up
 * whenever the table asks, so a reply refills the same array and then reloads the table. A chosen
 * row goes from the table through selectBlock to the controller, which gives the order to the page
 * beneath and pops. Both ways out depend on the stack order, with the evaluation page directly
 * under this one.
 */
#include "coinmall/evaluation/evaluation_success_view_controller.h"

#include "coinmall/evaluation/evaluation_sample_view_controller.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/images/remote_image.h"
#include "services/coinmall/cloud_coin_service.h"

#include <mutex>

namespace nuvrel {
namespace {

constexpr double kEvaluationPicture = 96;

// Registers a builder that assembles the row in code under the cell's reuse identifier. The
// once_flag makes repeated calls harmless, so callers need not track whether it has run.
void registerEvaluationRowBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(EvaluationTableViewCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<EvaluationTableViewCell>();
      auto picture = std::make_shared<ui::ImageView>();
      picture->layer().borderWidth = 0.5;
      picture->layer().borderColor = kFrameGrey;
      auto name = std::make_shared<ui::Label>();
      name->setFont(theme::bodyFont());
      name->setTextColor(kTextDark);
      name->setNumberOfLines(2);
      cell->contentView()->addSubview(picture);
      cell->contentView()->addSubview(name);
      // The content view keeps picture and label alive; the cell's own pointers are weak and are
      // locked before each use.
      cell->goodsImageView = picture;
      cell->goodsNameLabel = name;
      return cell;
    });
  });
}

// The yellow band covers 180 of the 203 points, leaving a grey strip of 23 under it. The label
// spans 60 to 120 and so sits in the middle of the band.
std::shared_ptr<ui::View> evaluationThanksHeader(double width) {
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 203});
  header->setBackgroundColor(kPictureGrey);
  auto band = std::make_shared<ui::View>(ui::Rect{0, 0, width, 180});
  band->setBackgroundColor(kEvaluateYellow);
  auto thanks = std::make_shared<ui::Label>(ui::Rect{0, 60, width, 60});
  thanks->setText(EvaluationSuccessView::kThanks);
  thanks->setTextColor(ui::Color::white());
  thanks->setFont(ui::Font::boldSystem(18));
  thanks->setTextAlignment(ui::TextAlignment::Center);
  band->addSubview(thanks);
  header->addSubview(band);
  return header;
}

}  // namespace

EvaluationTableViewCell::EvaluationTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

// Reuses a cell if the table has one of this type and otherwise builds one. The result can be
// null, which is why cellForRowAtIndexPath() checks it before filling.
std::shared_ptr<EvaluationTableViewCell> EvaluationTableViewCell::cellWithTableView(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<EvaluationTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    registerEvaluationRowBuilder();
    cell = ui::Builder::loadFirst<EvaluationTableViewCell>(kReuseIdentifier);
  }
  if (cell) cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return cell;
}

void EvaluationTableViewCell::setEvaluableGoods(const EvaluableGoods& goods) {
  if (auto label = goodsNameLabel.lock()) label->setText(goods.sampleName.text());
  if (auto picture = goodsImageView.lock()) {
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(goods.imageUrl.text()),
                                                    ui::Image::named("placeholderImage.png"));
  }
}

void EvaluationTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  // Centres the picture vertically: a row 126 high would give a top of 15. The label shares this
  // top, so the name lines up with the picture's upper edge.
  const double top = (bounds().height() - kEvaluationPicture) / 2;
  if (auto picture = goodsImageView.lock()) picture->setFrame({20, top, kEvaluationPicture, kEvaluationPicture});
  // The label starts at 20 + 96 + 15 = 131 and stops 20 points before the right edge; a width of
  // 375 gives it 224.
  if (auto label = goodsNameLabel.lock()) label->setFrame({kEvaluationPicture + 35, top, w - kEvaluationPicture - 55, 44});
}

EvaluationSuccessView::EvaluationSuccessView(ui::Rect frame) : ui::View(frame) {}

// Passes this view as data source and delegate through sharedFrom(), so a shared_ptr must already
// hold it; the constructor would be too early.
void EvaluationSuccessView::build() {
  setBackgroundColor(kPictureGrey);
  tableView = std::make_shared<ui::TableView>(bounds(), ui::TableViewStyle::Plain);
  tableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView->setBackgroundColor(kPictureGrey);
  tableView->setTableHeaderView(evaluationThanksHeader(bounds().width()));
  tableView->setDataSource(sharedFrom(this));
  tableView->setDelegate(sharedFrom(this));
  addSubview(tableView);
}

void EvaluationSuccessView::reloadData() { tableView->reloadData(); }

// An array that is unset or already gone counts as empty, so the table can ask before the
// controller has attached one.
size_t EvaluationSuccessView::goodsCount() const {
  auto goods = evaluableGoodsArray.lock();
  return goods ? goods->size() : 0;
}

// Without goods there is no section at all, which also removes the section header with kMore. The
// thanks are the table's own header and stay.
int EvaluationSuccessView::numberOfSectionsInTableView(ui::TableView&) { return goodsCount() > 0 ? 1 : 0; }

int EvaluationSuccessView::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(goodsCount()); }

std::shared_ptr<ui::TableViewCell> EvaluationSuccessView::cellForRowAtIndexPath(ui::TableView& table,
                                                                                ui::IndexPath indexPath) {
  auto cell = EvaluationTableViewCell::cellWithTableView(table);
  auto goods = evaluableGoodsArray.lock();
  // The row is tested for being negative before the cast, because a negative int would turn into a
  // huge size_t. A row out of range returns the cell unfilled.
  if (cell && goods && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < goods->size()) {
    cell->setEvaluableGoods(*(*goods)[static_cast<size_t>(indexPath.row)]);
  }
  return cell;
}

double EvaluationSuccessView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
  return EvaluationTableViewCell::kRowHeight;
}

double EvaluationSuccessView::heightForHeaderInSection(ui::TableView&, int) { return 45; }

std::shared_ptr<ui::View> EvaluationSuccessView::viewForHeaderInSection(ui::TableView&, int) {
  const double w = bounds().width();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, w, 45});
  header->setBackgroundColor(ui::Color::white());
  auto label = std::make_shared<ui::Label>(ui::Rect{20, 10, w - 40, 25});
  label->setText(kMore);
  label->setFont(theme::headingFont());
  label->setTextColor(ui::Color::rgb(133, 133, 133));
  header->addSubview(label);
  // Starts 10 points in and runs to the right edge, on the last half point of the 45 point header.
  auto line = std::make_shared<ui::View>(ui::Rect{10, 44.5, w - 10, 0.5});
  line->setBackgroundColor(kBorderGrey);
  header->addSubview(line);
  return header;
}

void EvaluationSuccessView::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  auto goods = evaluableGoodsArray.lock();
  if (!goods || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= goods->size()) return;
  if (selectBlock) selectBlock((*goods)[static_cast<size_t>(indexPath.row)]);
}

EvaluationSuccessViewController::EvaluationSuccessViewController() { setTitle(kTitle); }

void EvaluationSuccessViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setBackView("返回");
  view()->setBackgroundColor(kPictureGrey);
  auto bounds = view()->bounds();
  successView = std::make_shared<EvaluationSuccessView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 64});
  successView->build();
  // Shares the array with the view before loading; the controller's pointer keeps it alive.
  successView->evaluableGoodsArray = evaluableGoodsArray;
  successView->selectBlock = memberAction(this, &EvaluationSuccessViewController::selectGoods);
  view()->addSubview(successView);
  // Comes last because the reply handler uses successView.
  loadEvaluableGoods();
}

void EvaluationSuccessViewController::loadEvaluableGoods() {
  // The status is not read: a refusal shows as an empty list.
  CloudCoinService::getEvaluableGoodsList(guarded(
      this, [](EvaluationSuccessViewController& self, const Reply<CloudCoinService::List<EvaluableGoods>>& reply) {
        *self.evaluableGoodsArray = reply.data.value_or(EvaluableGoodsArray{});
        self.successView->reloadData();
      }));
}

// With root, evaluation, success on the stack, index 3 - 2 = 1 is the evaluation page. If another
// type of page lies there, nothing is re-targeted, but this page is still popped.
void EvaluationSuccessViewController::selectGoods(const std::shared_ptr<EvaluableGoods>& goods) {
  auto* nav = navigationController();
  if (!nav || !goods) return;
  const auto& stack = nav->viewControllers();
  if (stack.size() >= 2) {
    if (auto page = std::dynamic_pointer_cast<EvaluationSampleViewController>(stack[stack.size() - 2])) {
      // Done before the pop, so the page already has its new order and empty fields when it comes
      // back into view.
      page->resetEvaluationInfo(goods->exOrderId.text());
    }
  }
  nav->popViewController(true);
}

// Skips the evaluation page, whose order is done: from root, evaluation, success it goes to index
// 3 - 3 = 0. With fewer than three pages the subtraction would wrap around, so a plain pop is
// used.
void EvaluationSuccessViewController::backAction() {
  auto* nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  if (stack.size() >= 3) {
    nav->popToViewController(stack[stack.size() - 3].get(), true);
  } else {
    nav->popViewController(true);
  }
}

}  // namespace nuvrel
