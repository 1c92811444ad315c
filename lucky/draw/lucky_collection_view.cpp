/*
 * Lays out a three by three grid with the draw button in the middle and runs the light round the
 * eight cells about it. Cells are filled from panModel, held weakly, so its owner must keep the
 * page alive; without it the slots show as empty. A tap on the middle cell only calls
 * getluckyResultBlock; the run begins when startLuckyAnimation is given a ring place. Each step
 * then moves curIndex, lengthens startSpeed when due and schedules the next through the single
 * stepTimer_, until enddingLuckyAnimation meets the target and finishBlock is called.
 */
#include "lucky/draw/lucky_collection_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

namespace nuvrel {

namespace {

// The cells' own layout: a cream face inset by a rim that the light shows
// through, and a strip along the bottom.
constexpr double kGridCellRim = 4;

// A cell 100 points square gets a face of 92 at (4, 4). The light is the cell's own background
// colour, so it is seen only in that 4 point rim.
ui::Rect gridFaceFrame(ui::Rect bounds) {
  return {kGridCellRim, kGridCellRim, bounds.width() - 2 * kGridCellRim, bounds.height() - 2 * kGridCellRim};
}

std::shared_ptr<ui::View> gridCellFace(ui::Color color) {
  auto face = std::make_shared<ui::View>();
  face->setBackgroundColor(color);
  return face;
}

void roundGridView(ui::View& view) {
  view.layer().cornerRadius = 10;
  view.setClipsToBounds(true);
}

template <class Cell>
std::shared_ptr<ui::CollectionViewCell> loadGridCell() {
  // Loading goes by nib name even where the list knows the cell by another name: the prize cell is
  // registered for reuse under kReuseIdentifier.
  return ui::Builder::loadFirst<Cell>(Cell::kNibName);
}

void registerLuckyGridBuilders() {
  // The three builders are registered together, so finding the first means all are there and a
  // second grid adds nothing.
  if (ui::Builder::has(LuckyCommitBtnCell::kNibName)) return;
  ui::Builder::registerView(LuckyCommitBtnCell::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<LuckyCommitBtnCell>();
    cell->bottomView = gridCellFace(ui::Color::rgb(200, 40, 60));
    cell->bgView = gridCellFace(ui::Color::rgb(255, 214, 110));
    cell->luckyCommitImg = std::make_shared<ui::ImageView>();
    cell->spendBgView = std::make_shared<ui::View>();
    cell->spendBgView->setBackgroundColor(ui::Color::white());
    auto spend = std::make_shared<ui::Label>();
    spend->setTextAlignment(ui::TextAlignment::Center);
    cell->spendBgView->addSubview(spend);
    // The cell refers to the label weakly; it is the subview list of spendBgView that keeps it
    // alive once this builder returns.
    cell->spendLabel = spend;
    // Order is depth: the red bottomView lies behind the yellow face, which layoutSubviews makes 4
    // points shorter so that a red edge shows below it.
    for (const auto& v : {cell->bottomView, cell->bgView, std::shared_ptr<ui::View>(cell->luckyCommitImg), cell->spendBgView})
      cell->contentView()->addSubview(v);
    // A named value that updateViewByModel changes and layoutSubviews adds to the picture's
    // centre; both look it up by this name.
    cell->constraint("titleCenterYConstraint", -15);
    return cell;
  });
  ui::Builder::registerView(LuckyCollectCellCollectionViewCell::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<LuckyCollectCellCollectionViewCell>();
    cell->bgView = gridCellFace(kGridCream);
    cell->bottomView = gridCellFace(kRoseRed);
    cell->infoImageView = std::make_shared<ui::ImageView>();
    cell->infoImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto name = std::make_shared<ui::Label>();
    name->setFont(theme::smallFont());
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setAdjustsFontSizeToFitWidth(true);
    name->setMinimumScaleFactor(0.6);
    cell->tagLable = name;
    cell->blackView = gridCellFace(ui::Color::black());
    // blackView goes in last so that it dims the picture, the strip and the name together.
    for (const auto& v : {cell->bgView, std::shared_ptr<ui::View>(cell->infoImageView), cell->bottomView,
                          std::shared_ptr<ui::View>(name), cell->blackView})
      cell->contentView()->addSubview(v);
    return cell;
  });
  ui::Builder::registerView(LuckyNoSampleCollectionCell::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto cell = std::make_shared<LuckyNoSampleCollectionCell>();
    cell->bgView = gridCellFace(kGridCream);
    cell->bottomView = gridCellFace(ui::Color::rgb(190, 170, 150));
    // Only a picture: the page gives an empty slot no words of its own.
    auto picture = std::make_shared<ui::ImageView>(ui::Image::named("NoLuckyImg"));
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The class has no member for the picture, so layoutSubviews finds it by this tag.
    picture->setTag(1);
    for (const auto& v : {cell->bgView, cell->bottomView, std::shared_ptr<ui::View>(picture)})
      cell->contentView()->addSubview(v);
    return cell;
  });
}

}  // namespace

// ---- Draw button

void LuckyCommitBtnCell::awakeFromNib() {
  // The views used here are the ones the builder stored in the cell, so they must be set before
  // this runs.
  roundGridView(*bottomView);
  roundGridView(*bgView);
  spendBgView->layer().borderWidth = 1;
  spendBgView->layer().borderColor = ui::Color::red();
  luckyCommitImg->setContentMode(ui::ContentMode::ScaleAspectFit);
  if (auto label = spendLabel.lock()) label->setFont(theme::smallFont());
}

void LuckyCommitBtnCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect b = bounds();
  bottomView->setFrame(gridFaceFrame(b));
  bgView->setFrame({kGridCellRim, kGridCellRim, b.width() - 2 * kGridCellRim, b.height() - 2 * kGridCellRim - 4});
  const double side = b.width() * 0.7;
  // The constant shifts the picture's centre from the cell's middle. In a cell of 100 with -15,
  // the picture is 70 wide, centred at 35, and spans 0 to 70; the price pill below runs from 72 to
  // 90.
  const double centreY = b.height() / 2 + constraint("titleCenterYConstraint")->constant();
  luckyCommitImg->setFrame({(b.width() - side) / 2, centreY - side / 2, side, side});
  spendBgView->setFrame({(b.width() - 72) / 2, b.height() - 28, 72, 18});
  spendBgView->layer().cornerRadius = 9;
  if (auto label = spendLabel.lock()) label->setFrame(spendBgView->bounds());
}

// Sets picture, price pill and title height for a state. consumeNum must be assigned before the
// call, because the text is made here: "10" reads "云币 -10".
void LuckyCommitBtnCell::updateViewByModel(int state) {
  luckyModel = state;
  // Cells are smaller on short screens, 86 points at a width of 320. The picture is then 60.2
  // high, and a lift of 15 would put its top 2.1 points above the cell; a lift of 10 leaves it 2.9
  // inside.
  const double c = screenHeight() <= 568 ? -10 : -15;
  if (auto label = spendLabel.lock()) {
    label->setText("云币 -" + consumeNum);
    label->setTextColor(ui::Color::rgb(253, 77, 100));
  }
  auto centre = constraint("titleCenterYConstraint");
  if (state == 0 || state == 1) {
    // State 2 hides the pill, so the other states have to show it again when the same cell changes
    // back.
    spendBgView->setHidden(false);
    luckyCommitImg->setImage(ui::Image::named(state == 0 ? "LuckyStartBtnbg" : "LuckyIngBtnBg"));
    centre->setConstant(c);
  } else if (state == 2) {
    // With the pill hidden, the picture returns to the middle of the cell.
    centre->setConstant(0);
    luckyCommitImg->setImage(ui::Image::named("LuckyNoChancebtnBg"));
    spendBgView->setHidden(true);
  }
  // The new constant takes effect only in layoutSubviews, so a layout has to be asked for.
  setNeedsLayout();
}

// ---- Prize slot

void LuckyCollectCellCollectionViewCell::awakeFromNib() {
  for (ui::View* v : {bgView.get(), bottomView.get(), static_cast<ui::View*>(infoImageView.get()), blackView.get()})
    roundGridView(*v);
}

void LuckyCollectCellCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect face = gridFaceFrame(bounds());
  bgView->setFrame(face);
  blackView->setFrame(face);
  const double strip = 22;
  bottomView->setFrame({face.x(), face.maxY() - strip, face.width(), strip});
  if (auto name = tagLable.lock()) name->setFrame(bottomView->frame().insetBy(4, 0));
  // The picture is a square fitted above the strip with 6 points of air. A cell of 100 has a face
  // of 92, so the side is min(92, 70) - 12 = 58; it spans 10 to 68 and the strip starts at 74.
  const double side = std::min(face.width(), face.height() - strip) - 12;
  infoImageView->setFrame({face.x() + (face.width() - side) / 2, face.y() + 6, side, side});
}

// Sets every look that depends on the entry in both directions, because a reused cell still
// carries the previous slot's colours and shade.
void LuckyCollectCellCollectionViewCell::setSampleDic(const platform::Json& dic) {
  sampleDic = dic;
  const bool bright = platform::Value::member(dic, "existPrize").text() == "1";
  if (auto name = tagLable.lock()) {
    // Sample id -1 marks a coin prize, which gets the fixed word for coins in place of the entry's
    // name.
    const bool coins = platform::Value::member(dic, "sampleId").text() == "-1";
    name->setText(coins ? "云币" : platform::Value::member(dic, "name").text());
    name->setTextColor(bright ? ui::Color::rgb(250, 255, 235) : ui::Color::rgb(175, 36, 57));
  }
  ui::RemoteImageLoader::shared().setImageWithURL(
      *infoImageView, GlobalUtils::addBaseUrl(platform::Value::member(dic, "iconUrl").text()),
      ui::Image::named("defaultpic"));
  // A prize whose existPrize is not "1" stays visible under a half-clear black cover, and its name
  // turns dark red.
  blackView->setAlpha(bright ? 0 : 0.5);
}

// ---- Empty slot

void LuckyNoSampleCollectionCell::awakeFromNib() {
  roundGridView(*bgView);
  roundGridView(*bottomView);
}

void LuckyNoSampleCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect face = gridFaceFrame(bounds());
  bgView->setFrame(face);
  bottomView->setFrame({face.x(), face.maxY() - 22, face.width(), 22});
  if (auto picture = contentView()->viewWithTag(1)) {
    // Where a prize slot shows its picture.
    const double side = std::min(face.width(), face.height() - 22) - 12;
    picture->setFrame({face.x() + (face.width() - side) / 2, face.y() + 6, side, side});
  }
}

// ---- Grid

std::shared_ptr<LuckyCollectionView> LuckyCollectionView::create(ui::Rect frame) {
  std::shared_ptr<LuckyCollectionView> view(new LuckyCollectionView(frame));
  // Loading waits until the shared pointer exists, because it takes a shared pointer to the view
  // itself, which the constructor could not supply.
  view->loadLuckyCollectView();
  return view;
}

void LuckyCollectionView::loadLuckyCollectView() {
  registerLuckyGridBuilders();
  const double W = screenWidth();
  // The board is sized from the screen's width, not from the frame passed in; only the foot view
  // below takes its width from the frame.
  auto frameView = std::make_shared<ui::View>(ui::Rect{10, 10, W - 20, W - 20});
  frameView->setBackgroundColor(ui::Color::white());
  frameView->layer().cornerRadius = 15;
  frameView->setClipsToBounds(true);
  addSubview(frameView);
  const double h = frameView->frame().height();
  auto board = std::make_shared<ui::View>(ui::Rect{5, 5, h - 10, h - 10});
  board->setBackgroundColor(ui::Color::rgb(69, 53, 51));
  board->layer().cornerRadius = 15;
  board->setClipsToBounds(true);
  frameView->addSubview(board);

  const double S = board->frame().width();
  // Three cells and two gaps of 1 must fit between the insets. A screen of 375 gives a board of
  // 345, cells of 104.33 and insets of 14.5: 313 + 2 + 29 = 344, one point to spare, so the third
  // cell doesn't wrap.
  const double item = (S - 32) / 3;
  const double inset = (S - (item + 1) * 3) / 2;
  ui::CollectionViewFlowLayout layout;
  layout.itemSize = {item, item};
  layout.sectionInset = {inset, inset, inset, inset};
  layout.minimumInteritemSpacing = 1;
  layout.minimumLineSpacing = 1;
  luckyCollectionView = std::make_shared<ui::CollectionView>(ui::Rect{0, 0, S, S}, layout);
  luckyCollectionView->setScrollEnabled(false);
  luckyCollectionView->setBackgroundColor(ui::Color::clear());
  auto self = sharedFrom(this);
  luckyCollectionView->dataSource = self;
  luckyCollectionView->collectionDelegate = self;
  luckyCollectionView->registerCellBuilder(LuckyCollectCellCollectionViewCell::kReuseIdentifier,
                                           loadGridCell<LuckyCollectCellCollectionViewCell>);
  luckyCollectionView->registerCellBuilder(LuckyNoSampleCollectionCell::kNibName,
                                           loadGridCell<LuckyNoSampleCollectionCell>);
  luckyCollectionView->registerCellBuilder(LuckyCommitBtnCell::kNibName, loadGridCell<LuckyCommitBtnCell>);
  board->addSubview(luckyCollectionView);

  footView = LuckyPanBottomView::create({5, frameView->frame().maxY(), bounds().width() - 10, 15});
  addSubview(footView);
}

// A page that is gone, or whose list is no array, counts as having no slots; callers rely on this
// before they touch the page.
int LuckyCollectionView::slotCount() const {
  auto page = panModel.lock();
  return page && page->luckyTurntableList.is_array() ? int(page->luckyTurntableList.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> LuckyCollectionView::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                    ui::IndexPath path) {
  auto page = panModel.lock();
  std::shared_ptr<ui::CollectionViewCell> cell;
  // Item 4 is the middle of the nine. Its state comes from the page: 2 when leftDrawTime reads
  // "0", otherwise 0.
  if (path.row == 4) {
    auto button = std::dynamic_pointer_cast<LuckyCommitBtnCell>(
        view.dequeueReusableCellWithReuseIdentifier(LuckyCommitBtnCell::kNibName, path));
    button->consumeNum = page ? page->consumeNum.text() : std::string();
    button->updateViewByModel(page && page->leftDrawTime.text() == "0" ? 2 : 0);
    cell = button;
  } else {
    // Items after the middle move down one to index the eight-entry table. Item 5 reads entry 4,
    // slot 3; addrIndex puts ring place 3 on item 5 too, so a ring place and its slot share a
    // number. Changing one table without the other would stop the light on the wrong prize.
    const int slot = dataIndex[size_t(path.row < 4 ? path.row : path.row - 1)];
    // A page short of slots shows its missing places as empty ones.
    const bool present = slot < slotCount();
    // present implies a live page, since slotCount is 0 without one, so the page is dereferenced
    // only here.
    const platform::Json dic = present ? page->luckyTurntableList[size_t(slot)] : platform::Json();
    // A sample id of "0" marks a slot the page itself leaves empty.
    if (!present || platform::Value::member(dic, "sampleId").text() == "0") {
      cell = view.dequeueReusableCellWithReuseIdentifier(LuckyNoSampleCollectionCell::kNibName, path);
    } else {
      auto prize = std::dynamic_pointer_cast<LuckyCollectCellCollectionViewCell>(
          view.dequeueReusableCellWithReuseIdentifier(LuckyCollectCellCollectionViewCell::kReuseIdentifier, path));
      prize->setSampleDic(dic);
      cell = prize;
    }
  }
  roundGridView(*cell);
  return cell;
}

void LuckyCollectionView::didSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath path) {
  if (path.row != 4) return;
  auto button = commitCell();
  // State 2 swallows the tap. If no button cell can be had, the tap still goes through.
  if (button && button->luckyModel == 2) return;
  if (getluckyResultBlock) getluckyResultBlock();
}

std::shared_ptr<ui::CollectionViewCell> LuckyCollectionView::cellAtRingPlace(int place) const {
  // The double remainder brings negative places onto the ring as well: -1 becomes 7, item 3, and
  // 11 becomes 3, item 5.
  const int item = addrIndex[size_t(((place % 8) + 8) % 8)];
  return luckyCollectionView->cellForItemAtIndexPath({0, item});
}

std::shared_ptr<LuckyCommitBtnCell> LuckyCollectionView::commitCell() const {
  return std::dynamic_pointer_cast<LuckyCommitBtnCell>(luckyCollectionView->cellForItemAtIndexPath({0, 4}));
}

void LuckyCollectionView::light(int place, bool on) {
  if (auto cell = cellAtRingPlace(place)) cell->setBackgroundColor(on ? kLightColor : ui::Color::clear());
}

// Puts out only the place behind curIndex, so it must run before the new place is lit. At 0 there
// is nothing behind. A finished run leaves curIndex at 1, so the last winner stays lit until the
// next run's light has passed over it.
void LuckyCollectionView::resetList() {
  if (curIndex != 0) light(curIndex - 1, false);
}

void LuckyCollectionView::luckyCommitbtnSetStartingModel() {
  if (auto button = commitCell()) button->updateViewByModel(1);
}

void LuckyCollectionView::luckyCommitbtnSetDefaultModel() {
  auto page = panModel.lock();
  if (auto button = commitCell()) button->updateViewByModel(page && page->leftDrawTime.text() == "0" ? 2 : 0);
}

void LuckyCollectionView::startLuckyAnimation(int target) {
  // A result beyond the ring, or on a place the page has no slot for, stops
  // on the first place, so a run always ends.
  if (target < 0 || target > 7 || target >= slotCount()) target = 0;
  // The first step happens at once inside the call; later ones come from the timer with the target
  // already corrected.
  resetList();
  luckyCommitbtnSetStartingModel();
  light(curIndex, true);
  const int counter = curIndex;
  curIndex = counter + 1;
  // Steps with counter 0 to 23, three rounds from a fresh grid, wait 80 ms each. From 24 on each
  // wait grows by 20 ms, so counter 39 waits 400 ms.
  if (counter > 23) startSpeed += runnSpeed;
  // curIndex is already advanced here, so after counter 39 the next step, at 40, belongs to
  // enddingLuckyAnimation.
  const bool ending = curIndex >= 40;
  stepTimer_ = platform::after(startSpeed / 1000.0, guarded(this, [target, ending](LuckyCollectionView& self) {
    if (ending) self.enddingLuckyAnimation(target);
    else self.startLuckyAnimation(target);
  }));
}

// Goes on from ring place 0 until it reaches the target. For target 3 it lights 40, 41, 42 and 43,
// and 43 % 8 = 3 ends the run. The target must lie within 0 to 7, which startLuckyAnimation sees
// to; no other value would match and the steps would go on.
void LuckyCollectionView::enddingLuckyAnimation(int target) {
  resetList();
  light(curIndex, true);
  startSpeed += runnSpeed;
  if (curIndex % 8 == target) {
    // The increment at the end of the method turns this 0 into 1, where the next run starts. The
    // speed returns to 80 for it too.
    curIndex = 0;
    startSpeed = 80;
    // The won cell stays lit for 0.35 s before the finish is reported.
    stepTimer_ = platform::after(0.35, memberAction(this, &LuckyCollectionView::luckyAnimationFinishAction));
  } else {
    stepTimer_ = platform::after(startSpeed / 1000.0, guarded(this, [target](LuckyCollectionView& self) {
      self.enddingLuckyAnimation(target);
    }));
  }
  ++curIndex;
}

void LuckyCollectionView::luckyAnimationFinishAction() {
  // The button is restored before finishBlock runs, and from the page as it is now, so a draw that
  // used the last chance shows state 2.
  luckyCommitbtnSetDefaultModel();
  if (finishBlock) finishBlock();
}

}  // namespace nuvrel
