/*
 * Builds, fills and lays out one table row whose content depends on robType and on the weak model
 * that goes with it. A row comes from cellWithTableView, and awakeFromNib then adds the progress
 * bar and the countdown, which the outlets alone don't provide. The owner sets robType and the
 * model before refreshCell, which clears the old state, lets one state method show what it needs
 * and rebuilds the picture strip. Vertical positions come from constraint constants that
 * layoutSubviews reads, so shifting the count and bar means changing those constants and laying
 * out again. When the countdown reports back through timerLabel, the row changes to its tappable
 * look without another refresh.
 */
#include "home/older/home_act_table_view_cell.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "core/ui/helpers/ui_utils.h"
#include "core/ui/helpers/view_category.h"
#include "home/activity/activity_reminder.h"
#include "platform/kits/kits.h"
#include "platform/kits/local_notification_kit.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

#include <cstdio>
#include <mutex>

namespace nuvrel {
namespace {

constexpr double kActRowTitleX = 8;
constexpr double kActRowTitleTop = 10;
constexpr double kActRowLineHeight = 22;
constexpr double kActRowStripGap = 8;
constexpr double kActRowFooter = 72;  // count, bar, countdown and button under the strip
constexpr double kActRowCountdownTop = 44;
constexpr double kActRowRemainingTop = 6;
constexpr double kActRowProgressTop = 28;
constexpr double kActRowTitleFont = 15;



// "%@" of a format replaced by the value.
std::string fillIn(const std::string& format, const std::string& value) {
  std::string text = format;
  // Replaces the first placeholder and leaves a format without one unchanged. With the value 12,
  // "还剩%@份" becomes "还剩12份".
  if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// Runs on each dequeue miss, but the once flag lets the factory be registered a single time for
// the whole process.
void registerActRowBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(HomeActTableViewCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<HomeActTableViewCell>();
      auto title = std::make_shared<ui::Label>();
      title->setFont(ui::Font::system(kActRowTitleFont));
      title->setTextColor(kTextDark);
      auto strip = std::make_shared<ui::ScrollView>();
      auto remaining = std::make_shared<ui::Label>();
      remaining->setFont(theme::captionFont());
      remaining->setTextColor(kTextGrey);
      auto progress = std::make_shared<ui::View>();
      auto timeView = std::make_shared<ui::View>();
      auto timeLabel = std::make_shared<ui::Label>();
      timeLabel->setFont(theme::captionFont());
      timeLabel->setTextColor(kTextGrey);
      auto button = std::make_shared<ui::Button>();
      button->titleLabel()->setFont(theme::bodyFont());
      auto stamp = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 80, 80});
      auto line = std::make_shared<ui::View>();
      line->setBackgroundColor(kRuleGrey);
      // The cell's outlets are weak pointers, so it is the view tree that keeps these views alive
      // once the lambda's locals are gone. Order matters too: timeView follows timeLabel because
      // their frames overlap and the digits have to lie on top.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
               title, strip, remaining, progress, timeLabel, timeView, button, stamp, line})
        cell->contentView()->addSubview(view);
      cell->actTitleLabel = title;
      cell->imgViewScroll = strip;
      cell->remainingCountLabel = remaining;
      cell->progressView = progress;
      cell->leftTimeView = timeView;
      cell->leftTimeLabel = timeLabel;
      cell->commitBtn = button;
      cell->resultsTagView = stamp;
      cell->bottemLine = line;
      // Zero stands for "not set": layoutSubviews then falls back to the content width less 10.
      // awakeFromNib puts in the real width.
      cell->titleWidthConstraint = cell->constraint("titleWidth", 0);
      // These two constants are the unshifted positions. shiftDown raises them and recoveryCell
      // puts them back.
      cell->remainingCountTopConstraint = cell->constraint("remainingCountTop", kActRowRemainingTop);
      cell->progressTopConstraint = cell->constraint("progressTop", kActRowProgressTop);
      return cell;
    });
  });
}

struct ActButtonLook {
  const char* title;
  ui::Color titleColour;
  ui::Color background;
};

// Sets the title and the two colours and nothing else. Border, visibility and touch handling stay
// as they were, so each state method sets those itself.
void paintButton(ui::Button& button, const ActButtonLook& look) {
  button.setTitle(std::string(look.title));
  button.setTitleColor(look.titleColour);
  button.setBackgroundColor(look.background);
}

void setBorder(ui::Button& button, double width, ui::Color colour) {
  button.layer().borderWidth = width;
  button.layer().borderColor = colour;
}

}  // namespace

HomeActTableViewCell::HomeActTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<HomeActTableViewCell> HomeActTableViewCell::cellWithTableView(ui::TableView& tableView) {
  // The cast gives null both when no row is free and when the free row is of another type, and
  // both cases go on to build a new row.
  auto cell = std::dynamic_pointer_cast<HomeActTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (cell) return cell;
  // The factory has to be registered before loadNibNamed looks it up by the same identifier.
  registerActRowBuilder();
  auto views = ui::Builder::loadNibNamed(kReuseIdentifier);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<HomeActTableViewCell>(views.back());
}

// Needs the outlets to be connected already, since each step works on a locked outlet and skips
// one that is missing.
void HomeActTableViewCell::awakeFromNib() {
  if (auto stamp = resultsTagView.lock()) stamp->setTransform(ui::AffineTransform::rotation(kStampAngle));
  if (auto width = titleWidthConstraint.lock()) width->setConstant(screenWidth() - 10);
  setbasicStyle();
  // A drag anywhere on the row moves the strip; the strip itself takes no touches.
  if (auto strip = imgViewScroll.lock()) {
    strip->setUserInteractionEnabled(false);
    contentView()->addGestureRecognizer(strip->panGestureRecognizer());
  }
}

// Can run again on the same row: the bar and the countdown are taken out and replaced, not stacked
// on the old ones.
void HomeActTableViewCell::setbasicStyle() {
  if (auto strip = imgViewScroll.lock()) strip->showsHorizontalScrollIndicator = false;
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  if (auto button = commitBtn.lock()) {
    button->setBackgroundColor(ui::Color::rgb(253, 142, 58));
    button->setTitleColor(ui::Color::white());
    button->layer().cornerRadius = 5;
    button->setClipsToBounds(true);
    button->addTarget(this, memberAction(this, &HomeActTableViewCell::commitBtnClick), ui::kControlEventTouchUpInside);
  }
  if (auto host = progressView.lock()) {
    if (progressBar_) progressBar_->removeFromSuperview();
    // The host's bounds are just a starting size here. layoutSubviews frames the host and then
    // fits the bar to it.
    progressBar_ = std::make_shared<DuoProgressView>(host->bounds());
    progressBar_->setNoColor(ui::Color::white());
    progressBar_->setPrsColor(ui::Color::rgb(252, 198, 134));
    host->addSubview(progressBar_);
  }
  if (auto host = leftTimeView.lock()) {
    // A fresh driver: the old one stops with its view.
    if (countdown_) {
      countdown_->timer()->reset();
      countdown_->removeFromSuperview();
    }
    countdown_ = std::make_shared<CountdownDigitsView>(ui::Point{0, 0});
    // The row owns the countdown, so the link back to the row is weak; a strong one would form a
    // cycle and neither would be freed. timerLabel is reached through this link.
    countdown_->timer()->delegate = weakFrom(this);
    host->addSubview(countdown_);
  }
}

// Works from top to bottom, each block placed from the one above. With a one-line title the strip
// starts at 10 + 22 + 8 = 40, the footer at 140, and the row ends at 212; a second title line
// moves all of these down by 22.
void HomeActTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  double titleHeight = kActRowLineHeight;
  if (auto title = actTitleLabel.lock()) {
    // The line count set by setTitle decides the height. A count of 0 still reserves one line.
    titleHeight = kActRowLineHeight * std::max(1, title->numberOfLines());
    double width = w - 10;
    if (auto c = titleWidthConstraint.lock(); c && c->constant() > 0) width = c->constant();
    title->setFrame({kActRowTitleX, kActRowTitleTop, width - kActRowTitleX, titleHeight});
  }
  const double stripTop = kActRowTitleTop + titleHeight + kActRowStripGap;
  const double footTop = stripTop + kPicture;
  if (auto strip = imgViewScroll.lock()) strip->setFrame({0, stripTop, w, kPicture});
  // Reads the constraint constant anew in each pass, which is how shiftDown and recoveryCell move
  // the count and the bar. A missing constraint counts as 0.
  const double remainingTop = remainingCountTopConstraint.lock() ? remainingCountTopConstraint.lock()->constant() : 0;
  const double progressTop = progressTopConstraint.lock() ? progressTopConstraint.lock()->constant() : 0;
  if (auto label = remainingCountLabel.lock()) label->setFrame({10, footTop + remainingTop, 150, 18});
  if (auto host = progressView.lock()) {
    host->setFrame({10, footTop + progressTop, w - 140, 12});
    if (progressBar_) progressBar_->setFrame(host->bounds());
  }
  if (auto label = leftTimeLabel.lock()) label->setFrame({10, footTop + kActRowCountdownTop, w - 120, 22});
  if (auto host = leftTimeView.lock()) host->setFrame({104, footTop + kActRowCountdownTop, CountdownDigitsView::kWidth, 22});
  if (auto button = commitBtn.lock()) button->setFrame({w - 100, footTop + 20, 90, 32});
  // Sets the centre and not the frame, so the stamp keeps its 80 by 80 size and its tilt. With a
  // one-line title the centre is at y = 40 + 50 = 90.
  if (auto stamp = resultsTagView.lock()) stamp->setCenter({w - 60, stripTop + kPicture / 2});
  if (auto line = bottemLine.lock()) line->setFrame({0, footTop + kActRowFooter - 0.5, w, 0.5});
}

// Measures by doing a real layout at the given width and reading where the bottom line ends, so
// the row keeps that width afterwards. A line hidden by hiddenBottemLine still has its frame and
// gives the same height. The height is kept at 1 or more while measuring.
double HomeActTableViewCell::fittingHeight(double width) {
  ui::Rect f = frame();
  setFrame({f.x(), f.y(), width, std::max(1.0, f.height())});
  layoutIfNeeded();
  auto line = bottemLine.lock();
  return line ? line->frame().maxY() : ui::TableViewCell::fittingHeight(width);
}

void HomeActTableViewCell::refreshCell() {
  // Must come first: the state methods show what they need but don't hide what an earlier state
  // left behind.
  recoveryCell();
  if (robType == kRunning) setActIngCell();
  else if (robType == kGroup) setACtGroupCell();
  else if (robType == kUpcoming) setActWillCell();
  setimgToScrollView();
  // The new title may have a different number of lines, which moves everything under it.
  setNeedsLayout();
}

void HomeActTableViewCell::recoveryCell() {
  for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
           resultsTagView.lock(), remainingCountLabel.lock(), progressView.lock(), leftTimeLabel.lock(),
           leftTimeView.lock(), commitBtn.lock()}) {
    if (view) view->setHidden(true);
  }
  if (auto line = bottemLine.lock()) line->setHidden(false);
  // A reused row takes touches and has no border until its new state says otherwise.
  if (auto button = commitBtn.lock()) {
    button->setUserInteractionEnabled(true);
    setBorder(*button, 0, ui::Color::clear());
  }
  // Stops a countdown left from the row's previous use, which could otherwise end later and change
  // the button of the new state.
  if (countdown_) countdown_->timer()->pause();
  // The saved progress top doubles as the "is shifted" flag, so the unshifted constant must not be
  // 0. It is 28 as built.
  if (savedProgressTop_ != 0) {
    if (auto c = remainingCountTopConstraint.lock()) c->setConstant(savedRemainingTop_);
    if (auto c = progressTopConstraint.lock()) c->setConstant(savedProgressTop_);
    savedRemainingTop_ = 0;
    savedProgressTop_ = 0;
    setNeedsLayout();
  }
}

// Moves the count and the bar down into the space of the countdown line, so callers hide that line
// first. The tops go from 6 to 31 and from 28 to 53, and the bar, 12 high, still ends at 65, above
// the row's end at 72.
void HomeActTableViewCell::shiftDown() {
  auto remaining = remainingCountTopConstraint.lock();
  auto progress = progressTopConstraint.lock();
  if (!remaining || !progress) return;
  // Saves the tops on the first call alone. A second call adds 25 to the same saved values and
  // moves nothing further.
  if (savedProgressTop_ == 0) {
    savedRemainingTop_ = remaining->constant();
    savedProgressTop_ = progress->constant();
  }
  remaining->setConstant(savedRemainingTop_ + kShift);
  progress->setConstant(savedProgressTop_ + kShift);
  setNeedsLayout();
  // Lays out at once and not in the next pass, so that a call from inside an animation block has
  // its frame changes animated.
  layoutIfNeeded();
}

void HomeActTableViewCell::setTitle(const std::string& text) {
  auto title = actTitleLabel.lock();
  if (!title) return;
  // Measures the text without a height limit. Anything taller than one 22-point line gets two
  // lines, which is also the maximum, and layoutSubviews later takes its title height from this
  // choice.
  const double height = UIUtils::getTextViewHeigth(text, {screenWidth() - 10, ui::text::kUnlimited}, title->font());
  title->setNumberOfLines(height > kActRowLineHeight ? 2 : 1);
  title->setText(text);
  setLineSpacing(*title, 5);
  title->setFrame({kActRowTitleX, kActRowTitleTop, screenWidth() - 10 - kActRowTitleX,
                   kActRowLineHeight * title->numberOfLines()});
  alignTop(*title);
}

// Shows the five footer views of a running draw, then picks one of two looks by leftTime. If the
// model has expired, the footer stays hidden as recoveryCell left it.
void HomeActTableViewCell::setActIngCell() {
  auto model = ingModel.lock();
  if (!model) return;
  for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
           progressView.lock(), remainingCountLabel.lock(), leftTimeLabel.lock(), leftTimeView.lock(), commitBtn.lock()}) {
    if (view) view->setHidden(false);
  }
  if (auto label = remainingCountLabel.lock()) label->setText(fillIn("还剩%@份", model->leftTotal.text()));
  auto button = commitBtn.lock();
  // Both branches below keep this title; the countdown branch changes just the colours and the
  // touch handling.
  if (button) paintButton(*button, {"免费抽奖", ui::Color::white(), kActionOrange});
  // The text "-1" means there is nothing to count down: the button is live at once and the count
  // and bar take over the empty line. Any other value greys the button until timerLabel enables
  // it.
  if (model->leftTime.text() == "-1") {
    if (auto label = leftTimeLabel.lock()) label->setHidden(true);
    if (auto host = leftTimeView.lock()) host->setHidden(true);
    if (button) {
      button->setBackgroundColor(kActionOrange);
      button->setUserInteractionEnabled(true);
    }
    shiftDown();
  } else {
    if (auto label = leftTimeLabel.lock()) {
      label->setText("距离开始仅剩:");
      label->setHidden(false);
    }
    if (button) {
      setBorder(*button, 0, ui::Color::clear());
      button->setBackgroundColor(kGroundGrey);
      button->setTitleColor(ui::Color::rgb(202, 203, 204));
      button->setUserInteractionEnabled(false);
    }
    if (countdown_) {
      auto& timer = *countdown_->timer();
      // recoveryCell merely paused the timer, so it is reset before it gets a new time. The
      // model's value is divided by 1000: 90000 is set as 90.
      timer.reset();
      timer.setCountDownTime(static_cast<float>(model->leftTime.doubleValue()) / 1000.0f);
      timer.start();
    }
  }
  if (progressBar_) {
    const double total = model->total.doubleValue();
    // The bar shows the share that is left, not the share taken: 25 left of 100 gives 0.25. A
    // total of 0 would divide by zero and gives an empty bar instead.
    progressBar_->setProgress(total == 0 ? 0 : model->leftTotal.doubleValue() / total);
  }
  setTitle(model->name.text());
}

void HomeActTableViewCell::setActWillCell() {
  auto model = willModel.lock();
  if (!model) return;
  setTitle(model->name.text());
  // Both conditions must hold: the model's flag is not "0" and a notification for this activity is
  // scheduled on this device. With the flag set but no such notification, the button offers the
  // reminder again.
  const bool reminded = model->isRemind.text() != "0" && getLocalNotiExistStats(model->activityId.text());
  if (auto button = commitBtn.lock()) {
    const ui::Color colour = reminded ? kTextLight : kActionOrange;
    paintButton(*button, {reminded ? "取消提醒" : "提醒我抢", colour, ui::Color::white()});
    setBorder(*button, 0.5, colour);
    button->setHidden(false);
  }
  if (auto label = leftTimeLabel.lock()) {
    // The countdown's caption label is reused for the number of reminders; the digits beside it
    // stay hidden.
    label->setHidden(false);
    label->setText(fillIn("已经有%@人设置提醒", model->totalRemind.text()));
  }
}

// The status text picks the right-hand side: "0" a live join button, "1" a greyed one, "2" and "3"
// a result stamp. Any other status shows neither, just the title and the neighbour count.
void HomeActTableViewCell::setACtGroupCell() {
  auto model = groupModel.lock();
  if (!model) return;
  setTitle(model->togetherName.text());
  if (auto label = leftTimeLabel.lock()) {
    label->setHidden(false);
    label->setText(fillIn("已经有%@个邻居团结在一起", model->togetherTotal.text()));
  }
  const std::string status = model->togetherStatus.text();
  auto button = commitBtn.lock();
  auto stamp = resultsTagView.lock();
  if (button && (status == "0" || status == "1")) {
    button->setHidden(false);
    setBorder(*button, 0, ui::Color::clear());
    if (status == "0") {
      paintButton(*button, {"抢到小区", ui::Color::white(), kGrabOrange});
    } else {
      paintButton(*button, {"抢过了", kLineGrey, kGroundGrey});
      // Lasts until the next refreshCell, where recoveryCell turns touches on again.
      button->setUserInteractionEnabled(false);
    }
  }
  if (stamp && (status == "2" || status == "3")) {
    stamp->setHidden(false);
    stamp->setImage(ui::Image::named(status == "2" ? "抢赢啦" : "抢输啦"));
  }
}

void HomeActTableViewCell::setimgToScrollView() {
  auto scroll = imgViewScroll.lock();
  if (!scroll) return;
  if (strip_) strip_->removeFromSuperview();
  // The pictures live in a container of their own, so removing that one view clears the whole
  // strip of a reused row.
  strip_ = std::make_shared<ui::View>();
  platform::Json list;
  if (robType == kUpcoming) {
    if (auto model = willModel.lock()) list = model->sampleList;
  } else if (robType == kGroup) {
    // Unlike refreshCell, the last branch takes any remaining robType, not just kRunning, and
    // reads the running model. With no live model the list is not an array and the strip stays
    // empty.
    if (auto model = groupModel.lock()) list = model->sampleList;
  } else if (auto model = ingModel.lock()) {
    list = model->sampleList;
  }
  size_t count = 0;
  if (list.is_array()) {
    for (const auto& entry : list) {
      // The third picture, with count at 2, starts at 10 + 220 = 230 and ends at 330.
      auto picture = std::make_shared<ui::ImageView>(ui::Rect{10 + kPictureStep * count, 0, kPicture, kPicture});
      ui::RemoteImageLoader::shared().setImageWithURL(
          *picture, GlobalUtils::addBaseUrl(platform::Value::member(entry, "iconUrl").text()));
      strip_->addSubview(picture);
      ++count;
    }
  }
  strip_->setFrame({0, 0, kPictureStep * count + 10, kPicture});
  scroll->addSubview(strip_);
  // The width ends at the last picture's right edge, 330 for three pictures. The height is below
  // the strip's own 100, so it scrolls sideways and not vertically.
  scroll->setContentSize({kPictureStep * count, 80});
}

// Call this after refreshCell, because recoveryCell shows the line again.
void HomeActTableViewCell::hiddenBottemLine() {
  if (auto line = bottemLine.lock()) line->setHidden(true);
}

// Searches all scheduled notifications for one whose user info carries this id, comparing the ids
// as text.
bool HomeActTableViewCell::getLocalNotiExistStats(const std::string& activityId) {
  for (const auto& scheduled : platform::kits::Kits::localNotifications().scheduled()) {
    if (platform::Value::member(scheduled.userInfo, ActivityReminder::kActivityIdKey).text() == activityId) return true;
  }
  return false;
}

// Passes on the model that matches robType and does nothing for an unknown type. The models are
// weak, so the block gets null if the owner has already dropped the model.
void HomeActTableViewCell::commitBtnClick() {
  if (!onclickBtnBlock) return;
  std::shared_ptr<BaseModel> model;
  if (robType == kRunning) model = ingModel.lock();
  else if (robType == kUpcoming) model = willModel.lock();
  else if (robType == kGroup) model = groupModel.lock();
  else return;
  onclickBtnBlock(model);
}

// Hides the countdown line before the shift, since the bar is about to move into its place.
void HomeActTableViewCell::timerLabel(TickDownLabel&, double) {
  if (auto host = leftTimeView.lock()) host->setHidden(true);
  if (auto label = leftTimeLabel.lock()) label->setHidden(true);
  hideenTimeLable();
}

// Undoes the grey, untappable look that setActIngCell gave the button. The title was set there and
// stays.
void HomeActTableViewCell::hideenTimeLable() {
  if (auto button = commitBtn.lock()) {
    button->setBackgroundColor(kActionOrange);
    button->setUserInteractionEnabled(true);
    button->setTitleColor(ui::Color::white());
  }
  // shiftDown lays out within the block, so the count and bar slide over a quarter of a second
  // instead of jumping.
  ui::View::animateWithDuration(0.25, guarded(this, [](HomeActTableViewCell& self) { self.shiftDown(); }));
}

}  // namespace nuvrel
