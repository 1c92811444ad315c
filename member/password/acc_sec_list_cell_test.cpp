/*
 * Checks the row's hairlines and its layout with tables of cases, each on a freshly built cell.
 * Line visibility is folded into one comparable value, so a case states all three lines at once. A
 * screen fixture is alive before a cell is made, since the cell's constructor reads the main
 * screen's width.
 */
#include "member/password/acc_sec_list_cell.h"

#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

struct Lines {
  bool top, inset, full;
  bool operator==(const Lines&) const = default;
};

Lines linesOf(const AccSecListCell& cell) {
  return {!cell.topLine()->isHidden(), !cell.insetBottomLine()->isHidden(), !cell.fullBottomLine()->isHidden()};
}

TEST(AccSecListCellTest, PlaceChoosesTheLinesAndOtherPlacesKeepThem) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  struct Case {
    bool fullBefore;  // the state before, through showFullLine
    long index;
    Lines after;
  };
  // The first three start from the opposite bottom line, so a call that did nothing would fail.
  // The last three use places without a rule and must end as they began; place 2 is tried from
  // both starting states, so a fixed default would fail one of them.
  const Case cases[] = {
      {true, 1, {true, true, false}},   {false, 3, {false, false, true}},
      {false, 4, {true, false, true}},  {true, 2, {false, false, true}},
      {false, 2, {true, true, false}},  {false, 0, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    AccSecListCell cell(ui::TableViewCellStyle::Default, "acc");
    cell.showFullLine(c.fullBefore);
    cell.setSiteIndex(c.index);
    EXPECT_EQ(cell.siteIndex(), c.index);
    EXPECT_EQ(linesOf(cell), c.after);
  }
}

TEST(AccSecListCellTest, LayoutAndArrowOfTheScreensDensity) {
  struct Case {
    platform::DeviceProfile profile;
    double width;
    const char* arrowFile;
  };
  const Case cases[] = {
      {platform::DeviceProfile::phone375x667(), 375, "rightArrows@2x.png"},
      {platform::DeviceProfile::phone414x736(), 414, "rightArrows@3x.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrowFile);
    // Rebuilt per case so that the cell measures this profile's width.
    sim::ScreenFixture fixture{c.profile, sim::ScreenBackend::FakeTransport};
    AccSecListCell cell(ui::TableViewCellStyle::Default, "acc");
    EXPECT_EQ(cell.selectionStyle, ui::TableViewCellSelectionStyle::None);
    EXPECT_EQ(cell.frame().height(), 60);
    EXPECT_EQ(cell.titleLabel->frame(), (ui::Rect{30, 21, 200, 20}));
    EXPECT_EQ(cell.titleLabel->textColor(), ui::Color::rgb(88, 89, 91));
    // Fatal on failure, since the next check reads the picture's name.
    ASSERT_TRUE(cell.arrowImageView->image());
    EXPECT_NE(cell.arrowImageView->image()->name().find(c.arrowFile), std::string::npos)
        << cell.arrowImageView->image()->name();
    const ui::Rect arrow = cell.arrowImageView->frame();
    EXPECT_GT(arrow.width(), 0);
    EXPECT_DOUBLE_EQ(arrow.maxX(), c.width - 20);
    // Half of the 60-point height, whatever the picture's size.
    EXPECT_DOUBLE_EQ(arrow.midY(), 30);
    EXPECT_EQ(cell.insetBottomLine()->frame(), (ui::Rect{30, 59.5, c.width - 30, 0.5}));
    EXPECT_EQ(cell.fullBottomLine()->frame(), (ui::Rect{0, 59.5, c.width, 0.5}));
    EXPECT_EQ(cell.topLine()->backgroundColor(), ui::Color::rgb(216, 216, 216));
  }
}

}  // namespace
}  // namespace nuvrel
