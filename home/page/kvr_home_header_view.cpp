/*
 * Builds a strip of two tappable halves and passes their taps on to a weakly held delegate. load()
 * makes sure a construction closure is registered with the builder, asks the builder for the views
 * under that name and connects both buttons to the finished header. Geometry is settled in two
 * steps: entry() fixes the x position and size of the parts inside a button, and layoutSubviews()
 * later sets their y from the real bounds, finding them by tag. The owner supplies the frame, with
 * heightForScreen() for its height.
 */
#include "home/page/kvr_home_header_view.h"

#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/screen.h"

#include <mutex>

namespace nuvrel {
namespace {

// One entry: a coloured disc with a sign, the title and a line under it.
std::shared_ptr<ui::Button> entry(const char* title, const char* line, const char* sign, ui::Color colour) {
  auto button = std::make_shared<ui::Button>();
  button->setBackgroundColor(ui::Color::white());
  auto disc = std::make_shared<ui::Label>(ui::Rect{15, 0, 40, 40});
  disc->setText(sign);
  disc->setTextAlignment(ui::TextAlignment::Center);
  disc->setFont(ui::Font::boldSystem(18));
  disc->setTextColor(ui::Color::white());
  disc->setBackgroundColor(colour);
  // Half of the 40-point side, which turns the square label into a disc; the clipping below keeps
  // its background inside the rounded edge.
  disc->layer().cornerRadius = 20;
  disc->setClipsToBounds(true);
  // Tags 1, 2 and 3 are how layoutSubviews recognises the disc, the title and the line under it,
  // so the numbers must change in both places together.
  disc->setTag(1);
  auto name = std::make_shared<ui::Label>(ui::Rect{64, 0, 110, 20});
  name->setText(title);
  name->setFont(ui::Font::boldSystem(15));
  name->setTextColor(kTextDark);
  name->setTag(2);
  auto note = std::make_shared<ui::Label>(ui::Rect{64, 0, 110, 16});
  note->setText(line);
  note->setFont(theme::smallFont());
  note->setTextColor(kTextLight);
  note->setTag(3);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{disc, name, note}) {
    // The parts cover much of the button; with interaction off, a touch on them reaches the button
    // itself.
    view->setUserInteractionEnabled(false);
    button->addSubview(view);
  }
  return button;
}

void registerHeaderBuilder() {
  // load() may run many times, but the builder name is registered once per process, even with
  // concurrent first calls.
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(KVRHomeHeaderView::kBuilderName, [](ui::Responder*) {
      auto header = std::make_shared<KVRHomeHeaderView>();
      header->setBackgroundColor(kGroundGrey);
      header->groupRobButton = entry(KVRHomeHeaderView::kGroupRobTitle, "邻居一起抢好货", "团", kActionOrange);
      header->lotteryButton = entry(KVRHomeHeaderView::kLotteryTitle, "天天签到领云币", "签", kAccentBlue);
      header->addSubview(header->groupRobButton);
      header->addSubview(header->lotteryButton);
      return header;
    });
  });
}

}  // namespace

std::shared_ptr<KVRHomeHeaderView> KVRHomeHeaderView::load() {
  registerHeaderBuilder();
  auto views = ui::Builder::loadNibNamed(kBuilderName);
  if (views.empty()) return nullptr;
  // A view of another type under this name ends in a null result, the same as an empty list.
  auto header = std::dynamic_pointer_cast<KVRHomeHeaderView>(views.back());
  if (!header) return nullptr;
  header->groupRobButton->addTarget(header.get(), memberAction(header.get(), &KVRHomeHeaderView::groupRob),
                                    ui::kControlEventTouchUpInside);
  header->lotteryButton->addTarget(header.get(), memberAction(header.get(), &KVRHomeHeaderView::lotteryAndSign),
                                   ui::kControlEventTouchUpInside);
  return header;
}

double KVRHomeHeaderView::heightForScreen() {
  const ui::Size pixels = ui::Screen::mainScreen().pixelSize();
  if (pixels.width == 1242 && pixels.height == 2208) return 88;
  if (pixels.width == 750 && pixels.height == 1334) return 78;
  return 68;
}

void KVRHomeHeaderView::groupRob() {
  if (auto listener = delegate.lock()) listener->homeHeaderViewGroupRobDidClick(*this);
}

void KVRHomeHeaderView::lotteryAndSign() {
  if (auto listener = delegate.lock()) listener->homeHeaderViewLotteryAndSignDidClick(*this);
}

void KVRHomeHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Two white halves with a 1-point gap and 10 points of grey under them.
  const double w = bounds().width();
  // With bounds of 375 x 78, h is 68 and the halves are 187 wide, starting at 0 and 188. The
  // 40-point disc is centred at y 14, the title sits at 15 and the line at 37.
  const double h = bounds().height() - 10;
  groupRobButton->setFrame({0, 0, w / 2 - 0.5, h});
  lotteryButton->setFrame({w / 2 + 0.5, 0, w / 2 - 0.5, h});
  for (const auto& button : {groupRobButton, lotteryButton}) {
    const double top = (h - 40) / 2;
    for (const auto& part : button->subviews()) {
      ui::Rect frame = part->frame();
      if (part->tag() == 1) frame.origin.y = top;
      if (part->tag() == 2) frame.origin.y = top + 1;
      if (part->tag() == 3) frame.origin.y = top + 23;
      // Subviews with tag 0, which entry() did not add, keep their frames.
      if (part->tag() > 0) part->setFrame(frame);
    }
  }
}

}  // namespace nuvrel
