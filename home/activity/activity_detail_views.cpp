/*
 * Builds the detail screen's scrolling head, its rows and the view that holds them over one
 * button. A refresh starts at the content view, which passes the activity, or else the group, to
 * the head, reloads the table and sets the button. The head works out its height from its texts,
 * so it is refreshed before the table is given it again. Both detail models are held weakly and
 * locked at each use. Rows may be reused, so a refresh has to overwrite what an earlier item left.
 * When the countdown ends, the head's callback changes the button and informs the screen.
 */
#include "home/activity/activity_detail_views.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"

#include <algorithm>
#include <mutex>

namespace nuvrel {
namespace {

const ui::Color kOrangeButton = ui::Color::rgb(250, 145, 55);
// The head's count, the rules' text and its frame.
const ui::Color kHeadNoteGrey = ui::Color::rgb(152, 153, 154);

// A row from the list's reusable rows by its name, else the builder's last view.
template <class Row>
std::shared_ptr<Row> dequeueRow(ui::TableView& tableView, const char* name,
                                std::function<std::shared_ptr<Row>()> build) {
  // A reused row still carries its former contents, so callers must fill it before showing it.
  if (auto row = std::dynamic_pointer_cast<Row>(tableView.dequeueReusableCellWithIdentifier(name))) return row;
  // The name is registered once, by the first row built; later calls load through the same
  // builder. The result is null when nothing was built or the view is of another type.
  if (!ui::Builder::has(name)) ui::Builder::registerView(name, [build](ui::Responder*) { return build(); });
  auto views = ui::Builder::loadNibNamed(name);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<Row>(views.back());
}

}  // namespace

// ---- head

std::shared_ptr<ActivityDeatilHeadView> ActivityDeatilHeadView::load() {
  // Registration happens once in the process, while each load builds a new head.
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(kBuilderName, [](ui::Responder*) {
      // The parts get only their sides and widths here; the y of the line under the title is 0
      // until layoutSubviews knows the title's height.
      const double w = screenWidth();
      auto head = std::make_shared<ActivityDeatilHeadView>();
      head->setBackgroundColor(ui::Color::white());
      head->headImgScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, w, w});
      head->headImgScrollView->showsHorizontalScrollIndicator = false;
      head->activityTitleLabel =
          systemLabel({.font = theme::headingFont(), .colour = kTextDark, .frame = ui::Rect{10, w + 8, w - 20, 20}});
      head->activityTitleLabel->setNumberOfLines(0);
      head->countSuperView = std::make_shared<ui::View>(ui::Rect{10, 0, 130, 22});
      head->countLabel =
          systemLabel({.font = theme::smallFont(), .colour = kHeadNoteGrey, .frame = ui::Rect{0, 0, 130, 22}});
      head->countLabel->setTextAlignment(ui::TextAlignment::Center);
      head->countSuperView->addSubview(head->countLabel);
      head->endTimeLable =
          systemLabel({.font = theme::smallFont(), .colour = kTextGrey, .frame = ui::Rect{w - 210, 0, 200, 22}});
      head->endTimeLable->setTextAlignment(ui::TextAlignment::Right);
      // On a narrow phone the time gives up a little size rather than
      // reach the copies' box.
      head->endTimeLable->setAdjustsFontSizeToFitWidth(true);
      head->endTimeLable->setMinimumScaleFactor(0.8);
      head->countDownLabel =
          systemLabel({.font = theme::smallFont(), .colour = kAlertRed, .frame = ui::Rect{w - 200, 0, 95, 22}});
      head->countDownLabel->setTextAlignment(ui::TextAlignment::Right);
      head->leftTimeView = std::make_shared<CountdownDigitsView>(ui::Point{w - 98, 0});
      head->textViewSuper = std::make_shared<ui::View>(ui::Rect{0, 0, w, 25});
      head->actRuleTextView = systemLabel(
          {.font = theme::captionFont(), .colour = ui::Color::black(), .frame = ui::Rect{10, 5, w - 20, 0}});
      head->actRuleTextView->setNumberOfLines(0);
      head->textViewSuper->addSubview(head->actRuleTextView);
      for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
               head->headImgScrollView, head->activityTitleLabel, head->countSuperView, head->endTimeLable,
               head->countDownLabel, head->leftTimeView, head->textViewSuper})
        head->addSubview(part);
      return head;
    });
  });
  return ui::Builder::loadFirst<ActivityDeatilHeadView>(kBuilderName);
}

void ActivityDeatilHeadView::awakeFromNib() {
  // A page is as wide as the strip, and so is each picture, so the scrolling stops on whole
  // pictures.
  headImgScrollView->setPagingEnabled(true);
  // The timer belongs to the digits view; the head becomes its weak listener, which is how
  // timerLabel is reached at the end.
  timerExample = leftTimeView->timer();
  timerExample->delegate = weakFrom(this);
  actRuleTextView->setUserInteractionEnabled(false);
  actRuleTextView->setTextColor(kHeadNoteGrey);
  countSuperView->layer().cornerRadius = 3;
  countSuperView->layer().borderWidth = 0.5;
  countSuperView->layer().borderColor = kHeadNoteGrey;
}

// Places the parts from titleHeight and ruleHeight, which refreshView works out, so it depends on
// a refresh having run.
void ActivityDeatilHeadView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = screenWidth();
  activityTitleLabel->setFrame({10, w + 8, w - 20, titleHeight});
  // With a width of 375 and a title 25 high the line is at 375 + 8 + 25 + 5 = 413.
  const double line = w + 8 + titleHeight + 5;
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{countSuperView, endTimeLable, countDownLabel}) {
    ui::Rect frame = part->frame();
    frame.origin.y = line;
    part->setFrame(frame);
  }
  // The time line keeps a gap after the copies' box.
  const double timeLeft = std::max(w - 210, countSuperView->frame().maxX() + 8);
  // The box ends at 140, so the text starts no further left than 148. At a width of 320 that beats
  // 110 and leaves 162; at 375 the start is 165 and the width 200.
  endTimeLable->setFrame({timeLeft, line, w - 10 - timeLeft, 22});
  leftTimeView->setFrame({w - 98, line + 1, CountdownDigitsView::kWidth, CountdownDigitsView::kHeight});
  textViewSuper->setFrame({0, line + 32, w, ruleHeight});
  // An activity has a ruleHeight of 0, which would give -10 without the clamp.
  actRuleTextView->setFrame({10, 5, w - 20, std::max(0.0, ruleHeight - 10)});
}

// Fills the head from the activity, else from the group, else as an empty one, and derives its
// height. All three branches set myHeight afresh before the title's height is added, so repeated
// refreshes do not make it grow.
void ActivityDeatilHeadView::refreshView() {
  const double w = screenWidth();
  std::string title;
  if (auto detail = detailModel.lock()) {
    ruleHeight = 0;
    actRuleTextView->setHidden(true);
    myHeight = w + 55;
    title = detail->name.text();
    countSuperView->setHidden(false);
    countLabel->setText("本期共发放" + detail->total.text() + "份");
    const std::string status = detail->status.text();
    // Each status that is handled sets all three time parts, since a refresh may follow another
    // status. One that is not 1, 3, 7 or 8 leaves them as they were.
    if (status == "1") {
      leftTimeView->setHidden(true);
      countDownLabel->setHidden(true);
      endTimeLable->setHidden(false);
      endTimeLable->setText("开始时间: " + detail->startTime.text());
    } else if (status == "3") {
      leftTimeView->setHidden(true);
      countDownLabel->setHidden(true);
      endTimeLable->setHidden(true);
    } else if (status == "8") {
      countDownLabel->setHidden(false);
      countDownLabel->setText("距离开始仅剩: ");
      leftTimeView->setHidden(false);
      endTimeLable->setHidden(true);
      // The detail gives milliseconds and the timer takes seconds: 65000 becomes 65. The time must
      // be set before the start.
      timerExample->setCountDownTime(detail->leftTime.doubleValue() / 1000);
      timerExample->start();
    } else if (status == "7") {
      leftTimeView->setHidden(true);
      countDownLabel->setHidden(true);
      endTimeLable->setHidden(false);
      endTimeLable->setText("结束时间: " + detail->endTime.text());
    }
    setScrollViewImg(detail->sampleList);
  } else if (auto group = groupDetailModel.lock()) {
    title = group->togetherName.text();
    countSuperView->setHidden(true);
    leftTimeView->setHidden(true);
    countDownLabel->setHidden(true);
    endTimeLable->setHidden(false);
    endTimeLable->setText("结束时间: " + group->endTime.text());
    actRuleTextView->setHidden(false);
    actRuleTextView->setText(group->remark.text());
    const double d = UIUtils::getTextViewHeigth(group->remark.text(), {w - 20, 100000}, actRuleTextView->font());
    // The text gets 25 points of room, which myHeight includes along with 50 for the lines above.
    // At 375 wide a remark 40 high gives a ruleHeight of 65 and a myHeight of 40 + 25 + 375 + 50 =
    // 490 before the title.
    ruleHeight = d + 25;
    myHeight = d + 25 + w + 50;
    setScrollViewImg(group->sampleList);
  } else {
    myHeight = w + 55;
  }
  activityTitleLabel->setText(title);
  setLineSpacing(*activityTitleLabel, 5);
  const double t = UIUtils::getTextViewHeigth(title, {w - 20, 100000}, activityTitleLabel->font());
  // Adds 5 points of line spacing for each 20 of measured height: 40 becomes 50.
  titleHeight = t + t / 20 * 5;
  myHeight += titleHeight;
  setFrame({0, 0, w, myHeight});
  setNeedsLayout();
}

void ActivityDeatilHeadView::setScrollViewImg(const platform::Json& samples) {
  const double w = screenWidth();
  // Goes over a copy, because removing a picture changes the list being walked.
  for (const auto& old : std::vector<std::shared_ptr<ui::View>>(headImgScrollView->subviews())) old->removeFromSuperview();
  // Each picture is put one width further right: three at a width of 375 sit at 0, 375 and 750,
  // and the content is 1125 wide. Without a list of samples the content width is 0.
  double x = 0;
  if (samples.is_array()) {
    for (const auto& sample : samples) {
      auto picture = std::make_shared<ui::ImageView>(ui::Rect{x, 0, w, w});
      ui::RemoteImageLoader::shared().setImageWithURL(
          *picture, GlobalUtils::addBaseUrl(platform::Value::member(sample, "iconUrl").text()));
      headImgScrollView->addSubview(picture);
      x += w;
    }
  }
  headImgScrollView->setContentSize({x, w});
}

// Runs when the countdown ends. The countdown's parts are hidden first, then the callback lets the
// content view change the button. endTimeLable stays hidden from status "8".
void ActivityDeatilHeadView::timerLabel(TickDownLabel&, double) {
  countDownLabel->setHidden(true);
  leftTimeView->setHidden(true);
  if (countDownBlock) countDownBlock();
}

// ---- rows

std::shared_ptr<ActivitySampleCell> ActivitySampleCell::dequeue(ui::TableView& tableView) {
  return dequeueRow<ActivitySampleCell>(tableView, kName, [] {
    const double w = screenWidth();
    auto row = std::make_shared<ActivitySampleCell>();
    row->sampleImgView = std::make_shared<ui::ImageView>(ui::Rect{10, 10, 80, 80});
    row->sampleTitleLabel =
        systemLabel({.font = theme::bodyFont(), .colour = kTextDark, .frame = ui::Rect{100, 15, w - 200, 20}});
    row->samplePriceLabel =
        systemLabel({.font = theme::detailFont(), .colour = kGrabOrange, .frame = ui::Rect{100, 55, 140, 30}});
    row->payBtn = std::make_shared<ui::Button>(ui::Rect{w - 90, 35, 80, 30});
    row->payBtn->setFont(theme::captionFont());
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{row->sampleImgView, row->sampleTitleLabel,
                                                                             row->samplePriceLabel, row->payBtn})
      row->contentView()->addSubview(part);
    return row;
  });
}

void ActivitySampleCell::awakeFromNib() {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setBackgroundColor(ui::Color::white());
  payBtn->setClipsToBounds(true);
  payBtn->layer().cornerRadius = 5;
  // The target is added here and not in refreshView, which runs each time the row is reused and
  // would add it again.
  payBtn->addTarget(this, memberAction(this, &ActivitySampleCell::clickBuy), ui::kControlEventTouchUpInside);
  payBtn->setTitleColor(kGrabOrange);
  payBtn->layer().borderColor = kGrabOrange;
}

// Splits at the first point: "12.50" gives "12" in size 20 and ".50" in the smaller font. Without
// a point the whole price is large, and "12." loses its bare point.
ui::AttributedString ActivitySampleCell::priceText(const std::string& price) {
  const size_t point = price.find('.');
  const std::string whole = price.substr(0, point);
  const std::string decimals = point == std::string::npos ? "" : price.substr(point + 1);
  ui::AttributedString text;
  text.append("￥", {.font = theme::detailFont()});
  text.append(whole, {.font = ui::Font::system(20)});
  if (!decimals.empty()) text.append("." + decimals, {.font = theme::detailFont()});
  return text;
}

void ActivitySampleCell::refreshView() {
  if (!dataModel) return;
  ui::RemoteImageLoader::shared().setImageWithURL(*sampleImgView, GlobalUtils::addBaseUrl(dataModel->iconUrl.text()));
  sampleTitleLabel->setText(dataModel->name.text());
  samplePriceLabel->setAttributedText(priceText(dataModel->price.text()));
  // The stock flag is tested first, so an item out of stock says so even with a goods id. Each
  // branch sets title, colours and border width, since the row may come from another item.
  if (dataModel->isHaveBuyUrl.text() == "0") {
    payBtn->setTitle(std::string("暂时缺货"));
    payBtn->setTitleColor(ui::Color::rgb(203, 204, 205));
    payBtn->setBackgroundColor(ui::Color::rgb(237, 239, 239));
    payBtn->layer().borderWidth = 0;
  } else if (dataModel->goodId.text().empty()) {
    payBtn->setTitle(std::string("前往购买"));
    payBtn->setTitleColor(kGrabOrange);
    payBtn->setBackgroundColor(ui::Color::clear());
    payBtn->layer().borderWidth = 1;
  } else {
    // A good of the operator's own: a tap opens nothing, so the button keeps
    // its resting look and promises nothing (a reused row drops its title).
    payBtn->setTitle(std::nullopt);
    payBtn->setTitleColor(kGrabOrange);
    payBtn->setBackgroundColor(std::nullopt);
    payBtn->layer().borderWidth = 0;
  }
}

void ActivitySampleCell::clickBuy() {
  if (!dataModel) return;
  const std::string url = dataModel->buyUrl.text();
  const std::string goodId = dataModel->goodId.text();
  // Passes on either value and leaves the choice to the screen, which opens a page only for an
  // address without a goods id. The stock flag plays no part.
  if ((!url.empty() || !goodId.empty()) && buyClickBlock) buyClickBlock(url, goodId);
}

std::shared_ptr<CurrankingTableCell> CurrankingTableCell::dequeue(ui::TableView& tableView) {
  return dequeueRow<CurrankingTableCell>(tableView, kName, [] {
    const double w = screenWidth();
    auto row = std::make_shared<CurrankingTableCell>();
    row->superBgView = std::make_shared<ui::View>(ui::Rect{10, 10, w - 20, 70});
    row->superBgView->setBackgroundColor(ui::Color::rgb(255, 246, 236));
    row->rankLabel =
        systemLabel({.font = ui::Font::system(18), .colour = kGrabOrange, .frame = ui::Rect{10, 10, w - 40, 26}});
    row->numberLabel =
        systemLabel({.font = theme::captionFont(), .colour = kTextGrey, .frame = ui::Rect{10, 40, w - 40, 20}});
    row->superBgView->addSubview(row->rankLabel);
    row->superBgView->addSubview(row->numberLabel);
    row->contentView()->addSubview(row->superBgView);
    return row;
  });
}

void CurrankingTableCell::awakeFromNib() {
  superBgView->layer().cornerRadius = 3;
  superBgView->setClipsToBounds(true);
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setBackgroundColor(ui::Color::white());
}

// Both texts must be set before this is called; they are put in as they are, so "12" reads
// "预约人数12人".
void CurrankingTableCell::refreshView() {
  rankLabel->setText("第" + count + "名");
  numberLabel->setText("预约人数" + numberCount + "人");
}

std::shared_ptr<RobRankingTableViewCell> RobRankingTableViewCell::dequeue(ui::TableView& tableView) {
  return dequeueRow<RobRankingTableViewCell>(tableView, kName, [] {
    const double w = screenWidth();
    auto row = std::make_shared<RobRankingTableViewCell>();
    row->rankImgView = std::make_shared<ui::ImageView>(ui::Rect{15, 13, 24, 24});
    row->nameLabel =
        systemLabel({.font = theme::detailFont(), .colour = kTextDark, .frame = ui::Rect{50, 15, 150, 20}});
    row->countLabel =
        systemLabel({.font = theme::captionFont(), .colour = kTextGrey, .frame = ui::Rect{w - 165, 15, 150, 20}});
    row->countLabel->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{row->rankImgView, row->nameLabel, row->countLabel})
      row->contentView()->addSubview(part);
    return row;
  });
}

void RobRankingTableViewCell::awakeFromNib() { selectionStyle = ui::TableViewCellSelectionStyle::None; }

void RobRankingTableViewCell::refreshView() {
  // The number only chooses the picture, the label's place and its colour; the label shows the
  // text as given.
  const int64_t r = platform::Value(rankStr).intValue();
  // Made on the first refresh and kept, so a reused row does not pile up labels.
  if (!rankNumberLabel) {
    rankNumberLabel = std::make_shared<ui::Label>();
    rankNumberLabel->setFont(theme::smallFont());
    rankNumberLabel->setTextAlignment(ui::TextAlignment::Center);
    rankImgView->addSubview(rankNumberLabel);
  }
  rankNumberLabel->setText(rankStr);
  // From place 4 on one picture serves: 4 and 9 both use "rank4", while 2 uses "rank2". The label
  // sits 2 points lower on the first three.
  if (r > 3) {
    rankImgView->setImage(ui::Image::named("rank4"));
    rankNumberLabel->setFrame({0, 2, 24, 15});
    rankNumberLabel->setTextColor(ui::Color::black());
  } else {
    rankImgView->setImage(ui::Image::named("rank" + std::to_string(r)));
    rankNumberLabel->setFrame({0, 4, 24, 15});
    rankNumberLabel->setTextColor(ui::Color::white());
  }
  nameLabel->setText(nameStr);
  countLabel->setText(countStr);
}

// ---- content view

ActivityDetailView::ActivityDetailView(ui::Rect frame) : ui::View(frame) {}

// Must run before any refresh, since it makes the table and the button. sharedFrom(this) needs a
// view that is already owned by a shared pointer, so the constructor cannot do this work.
void ActivityDetailView::loadContentView() {
  const ui::Size v = bounds().size;
  setBackgroundColor(kPageGrey);
  baseTabelView = std::make_shared<ui::TableView>(ui::Rect{0, 0, v.width, v.height - kButtonHeight});
  loadDetailView();
  baseTabelView->setTableHeaderView(headDetailView);
  baseTabelView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  baseTabelView->setDataSource(sharedFrom(this));
  baseTabelView->setDelegate(sharedFrom(this));
  baseTabelView->setTableFooterView(getFootView());
  baseTabelView->setBackgroundColor(kPageGrey);
  addSubview(baseTabelView);
  commitBtn = std::make_shared<ui::Button>(ui::Rect{0, v.height - kButtonHeight, screenWidth(), kButtonHeight});
  commitBtn->setBackgroundColor(kOrangeButton);
  commitBtn->setAccessibilityIdentifier("commitBtn");
  commitBtn->addTarget(this, memberAction(this, &ActivityDetailView::commitClick), ui::kControlEventTouchUpInside);
  addSubview(commitBtn);
}

void ActivityDetailView::loadDetailView() {
  // Keeps an existing head, so a refresh does not replace the one whose timer is running.
  if (!headDetailView) headDetailView = ActivityDeatilHeadView::load();
}

std::shared_ptr<ui::View> ActivityDetailView::getFootView() {
  auto foot = std::make_shared<ui::View>(ui::Rect{0, 0, screenWidth(), 20});
  foot->setBackgroundColor(ui::Color::clear());
  return foot;
}

void ActivityDetailView::setButton(const char* title, ui::Color titleColour, ui::Color background, bool taps) {
  commitBtn->setTitle(std::string(title));
  commitBtn->setTitleColor(titleColour);
  commitBtn->setBackgroundColor(background);
  commitBtn->setUserInteractionEnabled(taps);
}

void ActivityDetailView::refreshView() {
  loadDetailView();
  auto detail = detailModel.lock();
  auto group = groupDeatilModel.lock();
  if (detail) {
    headDetailView->detailModel = detail;
  } else {
    headDetailView->groupDetailModel = group;
  }
  // Set before the head's refresh, because that may start the countdown. At the end the button
  // turns first, then the screen is told, so its next tap opens the draw.
  headDetailView->countDownBlock = guarded(this, [](ActivityDetailView& self) {
    self.setButton("免费抽奖", ui::Color::white(), kGrabOrange, true);
    if (self.drawOpenedBlock) self.drawOpenedBlock();
  });
  headDetailView->refreshView();
  // The head's frame may have a new height, so the table is given it again to place the rows below
  // it.
  baseTabelView->setTableHeaderView(headDetailView);
  baseTabelView->reloadData();
  if (group && !detail) {
    const std::string status = group->togetherStatus.text();
    // Only "0" takes taps; after joining, "1" shows the button disabled. A status outside 0 to 3
    // leaves it as it was.
    if (status == "0") setButton("抢到小区", ui::Color::white(), kOrangeButton, true);
    if (status == "1") setButton("抢过了", ui::Color::black(), kGroundGrey, false);
    if (status == "2") setButton("抢赢了", ui::Color::black(), kGroundGrey, false);
    if (status == "3") setButton("抢输了", ui::Color::black(), kGroundGrey, false);
  } else if (detail) {
    // Status "8" is not handled here: the countdown's callback changes the button when the time is
    // up.
    const std::string status = detail->status.text();
    if (status == "1") {
      if (detail->isRemind.text() == "0") {
        setButton("提醒我抢", ui::Color::white(), kOrangeButton, true);
      } else {
        setButton("取消提醒", ui::Color::black(), kGroundGrey, true);
      }
    } else if (status == "7") {
      commitBtn->setHidden(true);
      baseTabelView->setFrame(bounds());
    }
  }
}

void ActivityDetailView::commitClick() {
  // The listener is held weakly, so a tap after the screen is gone does nothing.
  if (auto listener = delegate.lock()) listener->activityDetailViewBtnDidClick(*this);
}

void ActivityDetailView::clickBuy(const std::string& buyUrl, const std::string& goodId) {
  if (buyClickBlock) buyClickBlock(buyUrl, goodId);
}

int ActivityDetailView::numberOfRowsInSection(ui::TableView&, int) {
  // One more than the samples for the heading, so three samples make four rows. A list that is no
  // array counts as empty, and with no model there are no rows at all.
  if (auto detail = detailModel.lock()) return static_cast<int>(detail->sampleList.is_array() ? detail->sampleList.size() : 0) + 1;
  if (auto group = groupDeatilModel.lock()) return static_cast<int>(group->rankList.is_array() ? group->rankList.size() : 0) + 1;
  return 0;
}

double ActivityDetailView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path) {
  if (detailModel.lock()) return path.row == 0 ? 50 : 100;
  return path.row == 0 ? 90 : 50;
}

std::shared_ptr<ui::TableViewCell> ActivityDetailView::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) {
  const double w = screenWidth();
  if (auto detail = detailModel.lock()) {
    if (path.row == 0) {
      // The heading is built anew each time instead of going through dequeueRow.
      auto heading = std::make_shared<ui::TableViewCell>();
      heading->selectionStyle = ui::TableViewCellSelectionStyle::None;
      heading->setBackgroundColor(ui::Color::white());
      auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, w, 10});
      strip->setBackgroundColor(ui::Color::rgb(237, 238, 239));
      auto marker = std::make_shared<ui::View>(ui::Rect{10, 30, 5, 10});
      marker->setBackgroundColor(kGrabOrange);
      auto title = systemLabel(
          {.font = theme::bodyFont(), .colour = ui::Color::rgb(66, 65, 79), .frame = ui::Rect{20, 20, 100, 30}});
      title->setText("体验品");
      for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{strip, marker, title})
        heading->contentView()->addSubview(part);
      return heading;
    }
    auto row = ActivitySampleCell::dequeue(tableView);
    // Row 0 has returned above, so the subtraction does not fall below 0; row 1 is sample 0.
    const size_t index = static_cast<size_t>(path.row - 1);
    if (row && detail->sampleList.is_array() && index < detail->sampleList.size()) {
      row->dataModel = BaseModel::initWithDataDic<ActSampleModel>(detail->sampleList[index]);
      row->buyClickBlock = guarded(this, [](ActivityDetailView& self, const std::string& url, const std::string& id) {
        self.clickBuy(url, id);
      });
      row->refreshView();
    }
    return row ? row : std::make_shared<ui::TableViewCell>();
  }
  auto group = groupDeatilModel.lock();
  if (!group) return std::make_shared<ui::TableViewCell>();
  if (path.row == 0) {
    auto row = CurrankingTableCell::dequeue(tableView);
    if (!row) return std::make_shared<ui::TableViewCell>();
    row->count = group->nowOrder.text();
    row->numberCount = group->togetherTotal.text();
    row->refreshView();
    return row;
  }
  auto row = RobRankingTableViewCell::dequeue(tableView);
  const size_t index = static_cast<size_t>(path.row - 1);
  // A row past the ranking gets an empty cell, so no entry is read beyond the list.
  if (!row || !group->rankList.is_array() || index >= group->rankList.size()) return std::make_shared<ui::TableViewCell>();
  const platform::Json& entry = group->rankList[index];
  row->rankStr = platform::Value::member(entry, "order").text();
  row->nameStr = platform::Value::member(entry, "areaName").text();
  platform::Value duration = platform::Value::member(entry, "nowDuration");
  // A duration wins over the gap: with one the row reads like "历时3小时", without it the gap makes
  // "还差4人".
  row->countStr = GlobalUtils::notEmpty(duration) ? "历时" + duration.text()
                                                  : "还差" + platform::Value::member(entry, "nowGap").text() + "人";
  // The place is compared as text; the other case sets white again because a reused row may still
  // be grey.
  row->setBackgroundColor(row->rankStr == group->nowOrder.text() ? ui::Color::rgb(245, 245, 245) : ui::Color::white());
  row->refreshView();
  return row;
}

void ActivityDetailView::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) {
  tableView.deselectRowAtIndexPath(path, false);
  // The heading and the rows of a group lead nowhere.
  if (path.row < 1 || groupDeatilModel.lock()) return;
  auto detail = detailModel.lock();
  if (!detail || !detail->sampleList.is_array()) return;
  const size_t index = static_cast<size_t>(path.row - 1);
  if (index >= detail->sampleList.size()) return;
  if (toSampleDetail) toSampleDetail(platform::Value::member(detail->sampleList[index], "sampleId").text());
}

}  // namespace nuvrel
