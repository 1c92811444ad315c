/*
 * Checks that the layer helpers store the expected border, radius, clipping and mask on views that
 * no window holds.
 */
#include "core/ui/view_helpers.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(ViewHelpersTest, BorderedRoundedViewsAndCornerMasks) {
  const ui::Color line = ui::Color::rgb(221, 221, 221);
  ui::View plain({0, 0, 100, 40});
  // The short overload supplies width 1 and radius 6 by itself.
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
  // Corner bits are combined with a bitwise or; the two bottom corners stay square.
  addBound(top, ui::kCornerTopLeft | ui::kCornerTopRight, {8, 8});
  EXPECT_EQ(top.layer().mask, (ui::CornerMask{ui::kCornerTopLeft | ui::kCornerTopRight, {8, 8}}));
}

}  // namespace
}  // namespace nuvrel
