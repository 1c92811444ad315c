#pragma once
// The screens' shared look: the colours several screens use, the type
// sizes, and the navigation-bar looks as values. A colour or size that one
// screen alone uses stays a literal in that screen.
//
// How to use:
//   label->setTextColor(kTextDark);
//   label->setFont(theme::captionFont());
//   BarLook barLook() const override { return BarLook::nearWhite(); }  // a base screen's own bar
//   BarLook::standard().applyTo(*this);                               // a screen outside the base, on appearing
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/controllers/view_controller.h"

#include <optional>

namespace nuvrel {

// ---- colours

// The blue of selected and accepted things (links, frames, filled buttons).
inline const ui::Color kAccentBlue = ui::Color::rgb(87, 130, 243);
// The orange of prices, highlighted counts and the active buttons.
inline const ui::Color kAccentOrange = ui::Color::rgb(255, 146, 43);
// The orange of the grab and draw buttons.
inline const ui::Color kActionOrange = ui::Color::rgb(253, 145, 58);
// The deep orange of the selected tab and its siblings.
inline const ui::Color kDeepOrange = ui::Color::rgb(243, 112, 33);
// The green of the wallet's balance figures.
inline const ui::Color kBalanceGreen = ui::Color::rgb(155, 198, 53);
// The soft red of the older lists' prices and big figures.
inline const ui::Color kSoftRed = ui::Color::rgb(247, 123, 112);
// The soft pink of the big score figures and the used codes.
inline const ui::Color kSoftPink = ui::Color::rgb(239, 154, 154);
// The orange of the grab and free-draw buttons and of the prize prices.
inline const ui::Color kGrabOrange = ui::Color::rgb(252, 147, 58);
// The red of countdowns and their captions.
inline const ui::Color kAlertRed = ui::Color::rgb(230, 30, 65);
// The blue of the pay service's marks (its way icon, the stand-in's pay sheet).
inline const ui::Color kPayWayBlue = ui::Color::rgb(0, 160, 233);
// The coral of the buy buttons beside prizes, and their cream title.
inline const ui::Color kBuyCoral = ui::Color::rgb(254, 135, 103);
inline const ui::Color kBuyCream = ui::Color::rgb(255, 252, 221);
// The rose red behind the draw grid and under its cells, and their cream.
inline const ui::Color kRoseRed = ui::Color::rgb(233, 62, 96);
inline const ui::Color kGridCream = ui::Color::rgb(255, 250, 235);
// The green of the delivery-mode tag.
inline const ui::Color kTagGreen = ui::Color::rgb(37, 174, 95);
// The yellow of the evaluation steps: its send item, its thanks band and the
// orders' receipt and evaluation buttons.
inline const ui::Color kEvaluateYellow = ui::Color::rgb(250, 193, 59);

// Text greys, darkest first.
inline const ui::Color kInk = ui::Color::rgb(5, 5, 5);              // the coin mall's record texts
inline const ui::Color kTextDark = ui::Color::rgb(51, 51, 51);      // titles and body text
inline const ui::Color kBarTitle = ui::Color::rgb(80, 72, 75);      // the standard bar's title and dark labels
inline const ui::Color kBackGrey = ui::Color::rgb(80, 74, 77);     // the back button's title
inline const ui::Color kRowTitle = ui::Color::rgb(86, 89, 89);      // menu titles and message rows
inline const ui::Color kListTitle = ui::Color::rgb(88, 89, 91);     // the member lists' row titles
inline const ui::Color kTextGrey = ui::Color::rgb(102, 102, 102);   // secondary text
inline const ui::Color kTabTitle = ui::Color::rgb(128, 128, 128);   // the tab items' titles
inline const ui::Color kTextLight = ui::Color::rgb(153, 153, 153);  // captions, hints, dates
inline const ui::Color kHintGrey = ui::Color::rgb(183, 186, 191);   // placeholders and neutral frames
inline const ui::Color kNoteGrey = ui::Color::rgb(152, 153, 155);   // notes and prompts beside form fields
inline const ui::Color kMutedGrey = ui::Color::rgb(170, 170, 170);  // muted titles (a dialog's close, past entries)
inline const ui::Color kDateGrey = ui::Color::rgb(163, 163, 163);   // dates and times in record and message rows

// Line and ground greys, darkest first.
inline const ui::Color kBorderGrey = ui::Color::rgb(204, 204, 204);   // picture and check borders, "off" buttons
inline const ui::Color kLineGrey = ui::Color::rgb(216, 216, 216);     // hairlines and framed boxes
inline const ui::Color kFrameGrey = ui::Color::rgb(221, 221, 221);    // button frames
inline const ui::Color kRuleGrey = ui::Color::rgb(230, 230, 230);     // rules under list rows
inline const ui::Color kGroundGrey = ui::Color::rgb(238, 238, 238);   // the home lists' ground
inline const ui::Color kFormGrey = ui::Color::rgb(239, 239, 244);     // the login and registration forms
inline const ui::Color kPictureGrey = ui::Color::rgb(240, 240, 240);  // picture borders in goods rows
// The light grey behind the grouped rows of the member screens.
inline const ui::Color kPageGrey = ui::Color::rgb(242, 242, 242);
// The standard bar's tint, and grounds drawn to match the bar.
inline const ui::Color kBarGrey = ui::Color::rgb(247, 248, 249);
// The hairlines between comment rows and the ground of a picture not yet come.
inline const ui::Color kHairlineGrey = ui::Color::rgb(235, 235, 235);
// The off-white ground of the bars above and below a topic's comments.
inline const ui::Color kBarGround = ui::Color::rgb(250, 250, 250);
// The rule under section heads and title bars.
inline const ui::Color kSeparatorGrey = ui::Color::rgb(215, 215, 215);
// The lines between the rows of the delivery and address forms.
inline const ui::Color kDividerGrey = ui::Color::rgb(224, 224, 224);
// The near-white of the tab bar and of the lower strips of rows.
inline const ui::Color kStripGrey = ui::Color::rgb(248, 248, 248);

// ---- type

namespace theme {

inline ui::Font titleFont() { return ui::Font::system(17); }    // bar titles, big buttons
inline ui::Font headingFont() { return ui::Font::system(16); }  // section heads, dialog text
inline ui::Font bodyFont() { return ui::Font::system(15); }     // row titles, buttons
inline ui::Font detailFont() { return ui::Font::system(14); }   // row details, toasts
inline ui::Font captionFont() { return ui::Font::system(13); }  // captions
inline ui::Font smallFont() { return ui::Font::system(12); }    // dates, small print

}  // namespace theme

// ---- the navigation bar

// A navigation bar's look as a value: status bar, bar tint, translucency,
// title colour and whether the screen's layout runs under an opaque bar.
// A base screen declares its look (BaseViewController::barLook) and the
// base applies it on every appearance.
struct BarLook {
  ui::StatusBarStyle statusBar = ui::StatusBarStyle::Default;
  std::optional<ui::Color> tint{};
  bool translucent = false;
  ui::Color title = ui::Color::black();
  bool layoutUnderOpaqueBars = true;

  // The base screens' bar: tint RGB(247,248,249), opaque, title RGB(80,72,75).
  static BarLook standard() { return {.tint = ui::Color::rgb(247, 248, 249), .title = kBarTitle}; }
  // The bar of the screens outside the base: tint RGB(253,254,255), opaque,
  // black titles.
  static BarLook nearWhite() { return {.tint = ui::Color::rgb(253, 254, 255), .title = ui::Color::black()}; }

  // Sets the status bar (animated), the screen's layout under opaque bars
  // and, when the screen stands in a navigation stack, its bar.
  void applyTo(ui::ViewController& screen) const;
};

}  // namespace nuvrel
