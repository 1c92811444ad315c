/*
 * Fills the result pop-up for one draw and passes the member's answer back to the screen. Creation
 * builds an empty framed panel; refreshView then reads the result's kind and adds the matching
 * layout. The buttons and the countdown end in one of two click methods, which share a flag so
 * that only the first answer counts. The result and the two blocks must be set before they are
 * needed, and refreshView adds views without removing old ones, so a view serves a single result.
 */
#include "lucky/draw/lucky_result_pop_view.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

namespace nuvrel {

namespace {

const ui::Color kPopFrame = ui::Color::rgb(246, 232, 198);
const ui::Color kPopPanel = ui::Color::rgb(254, 252, 234);
const ui::Color kPopPrizeTitle = ui::Color::rgb(250, 61, 92);
const ui::Color kPopNote = ui::Color::rgb(220, 110, 30);
const ui::Color kPopPlain = ui::Color::rgb(189, 115, 18);
// Also the outline and title colour of the exchange button, which has the panel's colour as its
// fill.
const ui::Color kPopFilled = ui::Color::rgb(237, 99, 84);

// Puts the value in place of the first "%@" only: "兑换成%@云币" with "50" gives "兑换成50云币". A format
// without the mark comes back unchanged, and a "%@" inside the value is not replaced again.
std::string popFormat(const char* format, const std::string& value) {
  std::string text = format;
  if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

// The content is built only once a shared_ptr owns the view, so loadContentView never runs on a
// half-constructed object.
std::shared_ptr<LuckyResultPopView> LuckyResultPopView::create(ui::Rect frame) {
  std::shared_ptr<LuckyResultPopView> view(new LuckyResultPopView(frame));
  view->loadContentView();
  return view;
}

// The frame starts 40 points down to leave room for pictures that rise above it, and the panel
// lies 5 points inside it, so the frame's colour shows as a border. Clipping must stay off: the
// picture for kind 2 begins 50 points above the panel, at 40 + 5 - 50 = -5 in this view.
void LuckyResultPopView::loadContentView() {
  frameView_ = std::make_shared<ui::View>(ui::Rect{0, 40, bounds().width(), 240});
  frameView_->setBackgroundColor(kPopFrame);
  frameView_->layer().cornerRadius = 15;
  frameView_->setClipsToBounds(false);
  addSubview(frameView_);
  contentView = std::make_shared<ui::View>(
      ui::Rect{5, 5, frameView_->bounds().width() - 10, frameView_->bounds().height() - 10});
  contentView->setBackgroundColor(kPopPanel);
  contentView->layer().cornerRadius = 5;
  frameView_->addSubview(contentView);
}

// The layout is chosen by the status as text. The lock holds the model for the whole call, as the
// layouts get it by reference. A model that is already gone gives an empty kind, which ends in the
// plain tap-to-close button.
void LuckyResultPopView::refreshView() {
  auto model = resultModel.lock();
  const std::string kind = model ? model->status.text() : std::string();
  if (kind == "1") return showNoHaveYunCard();
  if (kind == "2") return showNoLuckyView();
  if (kind == "3") return winningYunCard(*model);
  if (kind == "4") return winningOtherLuckyView(*model);
  if (kind == "5" || kind == "6") return winningBestLuckyView(*model);
  // No layout for this kind: a tap anywhere on it commits, so the screen can
  // close it.
  auto anywhere = std::make_shared<ui::Button>(bounds());
  anywhere->addTarget(this, memberAction(this, &LuckyResultPopView::commitClick), ui::kControlEventTouchUpInside);
  addSubview(anywhere);
}

// Stacks downwards from the picture's bottom edge: picture 20 to 110, note 115 to 155, button 175
// to 215, inside a panel 230 high. Changing one height moves all that follows.
void LuckyResultPopView::showNoHaveYunCard() {
  const double cw = contentView->bounds().width();
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named("LuckyLackYunCard"));
  picture->setFrame({(cw - 90) / 2, 20, 90, 90});
  auto note = systemLabel({.text = "您的云币不足，无法抽奖哦", .font = ui::Font::system(18), .colour = kPopNote,
                           .alignment = ui::TextAlignment::Center, .lines = 1,
                           .frame = ui::Rect{(cw - 250) / 2, picture->frame().maxY() + 5, 250, 40}});
  auto button = std::make_shared<ui::Button>(ui::Rect{(cw - 180) / 2, note->frame().maxY() + 20, 180, 40});
  button->setTitle("查看如何获得云币");
  button->setTitleColor(ui::Color::white());
  // The 10-point insets keep the image's corners unstretched at the button's size. Without the
  // image the button has no background but still works.
  if (auto bg = ui::Image::named("luckyPopCommitBg")) button->setBackgroundImage(bg->resizable({10, 10, 10, 10}));
  button->addTarget(this, memberAction(this, &LuckyResultPopView::commitClick), ui::kControlEventTouchUpInside);
  for (const std::shared_ptr<ui::View>& v : {std::shared_ptr<ui::View>(picture), std::shared_ptr<ui::View>(note),
                                             std::shared_ptr<ui::View>(button)})
    contentView->addSubview(v);
}

// The picture hangs over the panel's top edge, from -50 to 70, so the text starts at 85 and the
// button ends at 195, within the 230 points of the panel.
void LuckyResultPopView::showNoLuckyView() {
  const double cw = contentView->bounds().width();
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named("NoLuckyImg"));
  picture->setFrame({(cw - 120) / 2, -50, 120, 120});
  auto text = systemLabel({.text = "很遗憾，没有中奖", .font = ui::Font::system(18), .colour = kPopPlain,
                           .alignment = ui::TextAlignment::Center, .lines = 1,
                           .frame = ui::Rect{(cw - 250) / 2, picture->frame().maxY() + 15, 250, 40}});
  auto button = systemButton({.title = "换个姿势，再来一次", .titleColour = ui::Color::white(), .background = kPopFilled,
                              .cornerRadius = 20,
                              .frame = ui::Rect{(cw - 200) / 2, text->frame().maxY() + 30, 200, 40}});
  button->addTarget(this, memberAction(this, &LuckyResultPopView::commitClick), ui::kControlEventTouchUpInside);
  contentView->addSubview(picture);
  contentView->addSubview(text);
  contentView->addSubview(button);
}

void LuckyResultPopView::winningYunCard(const LuckyResultModel& model) {
  const double cw = contentView->bounds().width();
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named("云币"));
  // The image view starts at its image's own size, which is kept, so the text and the button are
  // placed by that height and not by a fixed one.
  const ui::Size size = picture->frame().size;
  picture->setFrame({(cw - size.width) / 2, 25, size.width, size.height});
  auto text = systemLabel({.text = popFormat("恭喜您，获得%@个云币", model.changeScore.text()), .font = ui::Font::system(18),
                           .colour = kPopPlain, .alignment = ui::TextAlignment::Center, .lines = 1,
                           .frame = ui::Rect{0, picture->frame().maxY() + 20, bounds().width(), 20}});
  auto button = systemButton({.title = "好的", .titleColour = ui::Color::white(), .background = kPopFilled,
                              .cornerRadius = 20,
                              .frame = ui::Rect{(cw - 120) / 2, text->frame().maxY() + 25, 120, 40}});
  button->addTarget(this, memberAction(this, &LuckyResultPopView::commitClick), ui::kControlEventTouchUpInside);
  contentView->addSubview(picture);
  contentView->addSubview(text);
  contentView->addSubview(button);
}

// The only layout with two answers, and the only one that answers by itself when time runs out. It
// needs more height than the standard panel, so it resizes the frame, this view and the panel
// before placing the buttons.
void LuckyResultPopView::winningOtherLuckyView(const LuckyResultModel& model) {
  const double cw = contentView->bounds().width();
  const double w = bounds().width();
  auto title = systemLabel({.text = popFormat("恭喜您,抽到%@!", model.prizeName.text()), .font = ui::Font::boldSystem(18),
                            .colour = kPopPrizeTitle, .alignment = ui::TextAlignment::Center, .lines = 1,
                            .frame = ui::Rect{0, 10, w, 30}});
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named("luckGiftboxImg"));
  picture->setFrame({(cw - 70) / 2, title->frame().maxY() + 5, 70, 70});
  const double noteY = picture->frame().maxY() + 5;
  auto note = systemLabel({.font = theme::captionFont(), .colour = kPopNote, .alignment = ui::TextAlignment::Center,
                           .lines = 2, .frame = ui::Rect{(cw - 200) / 2, noteY, 200, 40}});
  // Read before the resize and put back after it, so the pop-up grows evenly up and down and stays
  // where the screen put it.
  const ui::Point centre = center();
  // With a password the tip takes 120 to 160 in the panel, the exchange button 175 to 215 and the
  // countdown 230 to 270.
  if (GlobalUtils::notEmpty(model.openPwd)) {
    note->setText(popFormat("安全提醒：%@!", model.safetyTips.text()));
    frameView_->setFrame({0, 40, w, 300});
    setBounds({0, 0, w, 380});
  } else {
    // The empty note keeps its position but has no height, so the buttons, placed from its bottom
    // edge, move up 40 points: exchange 135 to 175, countdown 190 to 230.
    note->setFrame({(cw - 200) / 2, noteY, 0, 0});
    frameView_->setFrame({0, 40, w, 280});
    setBounds({0, 0, w, 360});
  }
  setCenter(centre);
  // The panel was sized from the frame's first height, so it has to be measured again after the
  // frame has grown.
  contentView->setFrame({5, 5, frameView_->bounds().width() - 10, frameView_->bounds().height() - 10});

  auto exchange = std::make_shared<ui::Button>(ui::Rect{(cw - 180) / 2, note->frame().maxY() + 15, 180, 40});
  exchange->setTitle(popFormat("兑换成%@云币", model.exchangeScore.text()));
  exchange->setTitleColor(kPopFilled);
  exchange->setBackgroundColor(kPopPanel);
  exchange->layer().borderWidth = 1;
  exchange->layer().borderColor = kPopFilled;
  exchange->layer().cornerRadius = 20;
  exchange->addTarget(this, memberAction(this, &LuckyResultPopView::exchangeCommitClick),
                      ui::kControlEventTouchUpInside);

  auto countdown = std::make_shared<ui::CountdownButton>(ui::Rect{(cw - 180) / 2, exchange->frame().maxY() + 15, 180, 40});
  countdown->ending = ui::CountdownButton::Ending::BelowZero;
  countdown->setTitle("查看奖品（20s) ");
  countdown->setTitleColor(ui::Color::white());
  countdown->setBackgroundColor(kPopFilled);
  countdown->layer().cornerRadius = 20;
  countdown->setClipsToBounds(true);
  countdown->didChange([](ui::CountdownButton&, int second) { return "查看奖品（" + std::to_string(second) + "）"; });
  // A tap and the end of the countdown both commit. If the exchange was chosen first, the shared
  // flag makes either of them do nothing.
  countdown->addToucheHandler(guarded(this, [](LuckyResultPopView& self, ui::CountdownButton&, int) { self.commitClick(); }));
  // isNotCommit is looked at when the countdown finishes, not here, so stopJkButton can still
  // prevent the commit later. Returning the current title leaves the button's text as it was.
  countdown->didFinished([commit = guarded(this, [](LuckyResultPopView& self) {
                            if (!self.isNotCommit) self.commitClick();
                          })](ui::CountdownButton& button, int) {
    commit();
    return button.currentTitle();
  });
  for (const std::shared_ptr<ui::View>& v : {std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(picture),
                                             std::shared_ptr<ui::View>(note), std::shared_ptr<ui::View>(exchange),
                                             std::shared_ptr<ui::View>(countdown)})
    contentView->addSubview(v);
  // Started last, when its handlers are set and it is in the panel.
  countdown->startWithSecond(kCountdownSeconds);
}

void LuckyResultPopView::winningBestLuckyView(const LuckyResultModel& model) {
  const double cw = contentView->bounds().width();
  const double w = bounds().width();
  auto top = std::make_shared<ui::ImageView>(ui::Image::named("luckyBestTopimg"));
  const ui::Size natural = top->frame().size;
  // Scales the banner to the width less 20 and keeps its proportions: at a width of 300, an image
  // of 560 by 200 becomes 280 by 100. An image without width gives height 0 and avoids dividing by
  // zero.
  const double topHeight = natural.width > 0 ? (w - 20) * natural.height / natural.width : 0;
  top->setFrame({10, 0, w - 20, topHeight});
  auto title = systemLabel({.text = popFormat("恭喜您,抽到%@!", model.prizeName.text()), .font = ui::Font::boldSystem(18),
                            .colour = kPopPrizeTitle, .alignment = ui::TextAlignment::Center, .lines = 1,
                            .frame = ui::Rect{0, 30, w, 30}});
  // A long prize name shrinks to fit its one line, down to half of the 18 points.
  title->setAdjustsFontSizeToFitWidth(true);
  title->setMinimumScaleFactor(0.5);
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named("luckGiftboxImg"));
  picture->setFrame({(cw - 70) / 2, title->frame().maxY() + 5, 70, 70});
  // Kinds 5 and 6 differ here only in the note and the button's title. Both commit the same way,
  // and the screen decides which page opens.
  const bool courier = model.status.text() == "6";
  auto note = systemLabel({.text = courier ? "本期的幸运大奖将以快递的方式为您发放，请仔细填写资料" : "本期的幸运大奖需到指定地点领取",
                           .font = theme::captionFont(), .colour = kPopNote, .alignment = ui::TextAlignment::Center,
                           .lines = 2, .frame = ui::Rect{(cw - 200) / 2, picture->frame().maxY() + 5, 200, 40}});
  auto button = systemButton({.title = courier ? "去填写资料" : "马上领取", .titleColour = ui::Color::white(),
                              .background = kPopFilled, .cornerRadius = 20,
                              .frame = ui::Rect{(cw - 180) / 2, note->frame().maxY() + 5, 180, 40}});
  button->addTarget(this, memberAction(this, &LuckyResultPopView::commitClick), ui::kControlEventTouchUpInside);
  contentView->addSubview(title);
  contentView->addSubview(picture);
  contentView->addSubview(note);
  contentView->addSubview(button);
  // Added to this view and not to the panel, after the frame, so the banner lies over the panel's
  // top edge and can start above it.
  addSubview(top);
}

// The flag is set before the block runs, so an answer that arrives while the block is still
// closing the pop-up is dropped. It is set even when the block is empty, and nothing here clears
// it, so the blocks must be in place before the first tap.
void LuckyResultPopView::runOnce(const std::function<void()>& block) {
  if (answered_) return;
  answered_ = true;
  if (block) block();
}

void LuckyResultPopView::commitClick() { runOnce(commitClickBlock); }

void LuckyResultPopView::exchangeCommitClick() { runOnce(exchageClickBlock); }

// Ends the countdown without an answer. The flag goes up before stop so that a finish caused by
// stopping can't commit. Only direct children of the panel are searched, so the countdown must
// stay one; layouts without a countdown are left untouched.
void LuckyResultPopView::stopJkButton() {
  for (const auto& sub : contentView->subviews()) {
    if (auto countdown = std::dynamic_pointer_cast<ui::CountdownButton>(sub)) {
      isNotCommit = true;
      countdown->stop();
    }
  }
}

}  // namespace nuvrel
