/*
 * Checks the border and mask helpers, the picture of the key window, and the label and button
 * makers. The first and last tests read properties straight back from views that are never shown.
 * The picture test needs a fixture with a shown screen, since getScrollImage takes the device's
 * size and the key window from process-wide state, and it compares rendered pixels.
 */
#include "core/ui/helpers/view_helpers.h"

#include "platform/render/renderer.h"
#include "testing/screen/screen_fixture.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(ViewHelpersTest, BorderedRoundedViewsAndCornerMasks) {
  const ui::Color line = ui::Color::rgb(221, 221, 221);
  ui::View plain({0, 0, 100, 40});
  // The short overload fills in width 1 and radius 6; the second view passes its own values to
  // tell the two overloads apart.
  addViewLayer(plain, line);
  EXPECT_EQ(plain.layer().borderColor, line);
  EXPECT_EQ(plain.layer().borderWidth, 1);
  EXPECT_EQ(plain.layer().cornerRadius, 6);
  EXPECT_TRUE(plain.clipsToBounds());

  ui::View custom({0, 0, 100, 40});
  addViewLayer(custom, ui::Color::red(), 2, 20);
  EXPECT_EQ(custom.layer().borderColor, ui::Color::red());
  EXPECT_EQ(custom.layer().borderWidth, 2);
  EXPECT_EQ(custom.layer().cornerRadius, 20);
  EXPECT_TRUE(custom.clipsToBounds());

  ui::View top({0, 0, 100, 40});
  // Corners are combined as bits, and the mask has to keep both bits and the radii unchanged.
  addBound(top, ui::kCornerTopLeft | ui::kCornerTopRight, {8, 8});
  EXPECT_EQ(top.layer().mask, (ui::CornerMask{ui::kCornerTopLeft | ui::kCornerTopRight, {8, 8}}));
}

TEST(ViewHelpersTest, ScrollImageIsTheWholeKeyWindowAtScaleOne) {
  // The profile fixes the screen at 414 by 736 points, which is the size the picture must have.
  sim::ScreenFixture fixture{platform::DeviceProfile::phone414x736(), sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<ui::ViewController>();
  // The screen has to be shown first: without a key window the picture would be plain black.
  h.show(screen);
  screen->view()->setBackgroundColor(ui::Color::white());
  auto band = std::make_shared<ui::View>(ui::Rect{0, 0, 414, 100});
  band->setBackgroundColor(ui::Color::rgb(243, 112, 33));
  screen->view()->addSubview(band);

  auto image = getScrollImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (ui::Size{414, 736}));
  EXPECT_EQ(image->scale(), 1);
  // Painted back, it shows what the window showed.
  ui::ImageView shown({0, 0, 414, 736});
  shown.setImage(image);
  // Rendered at scale 1, so pixel positions equal points: y 50 lies in the band, which ends at
  // 100, and y 400 lies in the white below it.
  auto canvas = platform::render::renderView(shown, 1);
  EXPECT_EQ(canvas->pixel(200, 50), ui::Color::rgb(243, 112, 33));
  EXPECT_EQ(canvas->pixel(200, 400), ui::Color::white());
}

TEST(ViewHelpersTest, TheMakersSetWhatTheStyleNamesAndLeaveTheRest) {
  auto plain = systemLabel(LabelStyle{});
  // Compared with a label made directly by the toolkit, so the test holds whatever the toolkit's
  // defaults are.
  ui::Label reference;
  EXPECT_EQ(plain->font(), reference.font());
  EXPECT_EQ(plain->textColor(), reference.textColor());
  EXPECT_EQ(plain->textAlignment(), reference.textAlignment());
  EXPECT_EQ(plain->numberOfLines(), reference.numberOfLines());

  // Line count 0 is the telling value here: it must reach the label and not be taken for a part
  // left out.
  auto caption = systemLabel({.text = "说明",
                              .font = theme::captionFont(),
                              .colour = kTextLight,
                              .alignment = ui::TextAlignment::Center,
                              .lines = 0,
                              .frame = ui::Rect{1, 2, 30, 40},
                              .identifier = "caption"});
  EXPECT_EQ(caption->text(), "说明");
  // Font and colours are compared with literal values, so a change to the theme's constants shows
  // up here as well.
  EXPECT_EQ(caption->font(), ui::Font::system(13));
  EXPECT_EQ(caption->textColor(), ui::Color::rgb(153, 153, 153));
  EXPECT_EQ(caption->textAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(caption->numberOfLines(), 0);
  EXPECT_EQ(caption->frame(), (ui::Rect{1, 2, 30, 40}));
  EXPECT_EQ(caption->accessibilityIdentifier(), "caption");

  auto save = systemButton({.title = "保存", .background = kActionOrange, .cornerRadius = 5, .border = kFrameGrey});
  EXPECT_EQ(save->currentTitle(), "保存");
  EXPECT_EQ(save->backgroundColor(), ui::Color::rgb(253, 145, 58));
  EXPECT_EQ(save->layer().cornerRadius, 5);
  EXPECT_TRUE(save->clipsToBounds());
  EXPECT_EQ(save->layer().borderColor, ui::Color::rgb(221, 221, 221));
  // No width was named, so this is the style's default, applied because a border colour was given.
  EXPECT_EQ(save->layer().borderWidth, 1);
  auto bare = systemButton(ButtonStyle{});
  EXPECT_FALSE(bare->clipsToBounds());
  // The empty style also carries a border width of 1, but without a colour it must not reach the
  // layer.
  EXPECT_EQ(bare->layer().borderWidth, 0);
}

}  // namespace
}  // namespace nuvrel
