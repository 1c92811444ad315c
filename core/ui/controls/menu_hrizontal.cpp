/*
 * Builds a row of buttons from JSON items and keeps one of them selected, underlined and scrolled
 * into place. A tap or clickButtonAtIndex goes to menuButtonClicked, which calls
 * changeButtonStateAtIndex, and that in turn calls moveScrolViewWithIndex; the delegate is told
 * last. A button's tag, its place in mButtonArray and its place in mItemInfoArray are the same
 * number, and the code relies on it. Nothing is selected after construction.
 */
#include "core/ui/controls/menu_hrizontal.h"

#include "core/ui/helpers/theme.h"
#include "platform/base/value.h"
#include "platform/store/device_profile.h"
#include "platform/ui/images/image.h"

namespace nuvrel {

namespace {
const ui::Color kSelectedColor = ui::Color::rgb(242, 113, 32);
constexpr double kUnderlineHeight = 3;
// Items whose right edge is below this stay with the row at its start.
constexpr double kStartZone = 300;
// How far left of the screen's right edge a scrolled-to item ends.
constexpr double kEndMargin = 180;

ui::ImagePtr imageFor(const platform::Json& item, const char* key) {
  const std::string name = platform::Value::member(item, key).text();
  return name.empty() ? nullptr : ui::Image::named(name);
}
}  // namespace

MenuHrizontal::MenuHrizontal(ui::Rect frame, const platform::Json& buttonItems) : ui::View(frame) {
  mButtonArray.clear();
  mItemInfoArray.clear();
  const double h = frame.height();
  mScrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, frame.width(), h});
  mScrollView->showsHorizontalScrollIndicator = false;

  double x = 0;
  int i = 0;
  // Anything but an array gives an empty row of content width 0; the grey line is still added.
  if (buttonItems.is_array()) {
    for (const auto& item : buttonItems) {
      // Text widths are converted too, so "72.5" gives 72.5; the cast rounds each width to single
      // precision before it is added up.
      const double titleWidth = static_cast<float>(platform::Value::member(item, "titleWidth").doubleValue());
      auto button = std::make_shared<ui::Button>(ui::Rect{x, 0, titleWidth, h});
      button->setBackgroundImage(imageFor(item, "normalKey"), ui::kControlStateNormal);
      button->setBackgroundImage(imageFor(item, "helightKey"), ui::kControlStateSelected);
      const platform::Value title = platform::Value::member(item, "titleKey");
      if (title.hasValue()) button->setTitle(title.text(), ui::kControlStateNormal);
      button->setFont(ui::Font::system(14));
      button->setTitleColor(kRowTitle, ui::kControlStateNormal);
      button->setTitleColor(kSelectedColor, ui::kControlStateSelected);
      // menuButtonClicked reads this tag back as the index.
      button->setTag(i);
      button->addTarget(
          this, [this](ui::Control& sender) { menuButtonClicked(static_cast<ui::Button&>(sender)); },
          ui::kControlEventTouchUpInside);
      mScrollView->addSubview(button);
      mButtonArray.push_back(button);
      x += titleWidth;
      // An item that is not an object is replaced by an empty one, so that "totalWidth" can be
      // written and both arrays stay equally long.
      platform::Json info = item.is_object() ? item : platform::Json::object();
      // x has already moved past this button, so widths of 80, 72.5 and 60 record right edges of
      // 80, 152.5 and 212.5.
      info["totalWidth"] = x;
      mItemInfoArray.push_back(std::move(info));
      ++i;
    }
  }
  mScrollView->setContentSize({x, h});
  addSubview(mScrollView);

  auto line = std::make_shared<ui::View>(ui::Rect{0, mScrollView->frame().height(), frame.width(), 1});
  line->setBackgroundColor(kLineGrey);
  addSubview(line);
  mTotalWidth = static_cast<float>(x);
}

void MenuHrizontal::changeButtonStateAtIndex(int index) {
  // A bad index returns before anything is cleared, so the present selection stays.
  if (index < 0 || index >= static_cast<int>(mButtonArray.size())) return;
  for (auto& button : mButtonArray) button->setSelected(false);
  // The old underline is a child of the button chosen before, so it has to be taken off there or
  // it would remain beside the new one.
  if (bottomView) bottomView->removeFromSuperview();
  auto& chosen = mButtonArray[static_cast<size_t>(index)];
  chosen->setSelected(true);
  const ui::Rect f = chosen->frame();
  // In the button's own coordinates: a height of 40 puts the underline at y 37.
  bottomView = std::make_shared<ui::View>(ui::Rect{0, f.height() - kUnderlineHeight, f.width(), kUnderlineHeight});
  bottomView->setBackgroundColor(kSelectedColor);
  chosen->addSubview(bottomView);
  moveScrolViewWithIndex(index);
}

void MenuHrizontal::clickButtonAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(mButtonArray.size())) return;
  menuButtonClicked(*mButtonArray[static_cast<size_t>(index)]);
}

void MenuHrizontal::menuButtonClicked(ui::Button& sender) {
  const int index = sender.tag();
  // The state changes first, so a delegate that looks at the menu sees the new selection.
  changeButtonStateAtIndex(index);
  if (auto d = delegate.lock()) d->didMenuHrizontalClickedButtonAtIndex(index);
}

void MenuHrizontal::moveScrolViewWithIndex(int index) {
  if (index < 0 || index >= static_cast<int>(mItemInfoArray.size())) return;
  const double screenWidth = platform::DeviceProfile::current().width;
  // A row that fits the screen is left at its present offset, not sent back to 0.
  if (mTotalWidth <= screenWidth) return;
  const double right = platform::Value::member(mItemInfoArray[static_cast<size_t>(index)], "totalWidth").doubleValue();
  const double contentWidth = mScrollView->contentSize().width;
  double offset = 0;
  // With a screen of 375 and ten items of 100, a right edge of 200 scrolls to 0. A right edge of
  // 800 scrolls to 800 - 180 = 620, because 980 is short of 1000. A right edge of 900 reaches past
  // the end and scrolls to 1000 - 375 = 625.
  if (right < kStartZone) {
    offset = 0;
  } else if (right + kEndMargin >= contentWidth) {
    offset = contentWidth - screenWidth;
  } else {
    offset = right - kEndMargin;
  }
  mScrollView->setContentOffset({offset, mScrollView->contentOffset().y}, true);
}

}  // namespace nuvrel
