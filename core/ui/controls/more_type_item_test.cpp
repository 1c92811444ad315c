/*
 * Checks the caption button's fixed styling and that its caption follows textTitle at layout.
 */
#include "core/ui/controls/more_type_item.h"

#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(MoreTypeItemTest, CaptionUnderTheImageFromTextTitleOnEachLayout) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  // Runs the same checks through both constructors; the default one is given no frame, yet the
  // caption frame must match because layout uses constants.
  for (auto item : {std::make_shared<MoreTypeItem>(ui::Rect{0, 0, 80, 90}), std::make_shared<MoreTypeItem>()}) {
    EXPECT_EQ(item->typeName()->font(), ui::Font::system(12));
    EXPECT_EQ(item->typeName()->textColor(), ui::Color::rgb(88, 89, 91));
    EXPECT_EQ(item->typeName()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(item->typeName()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(item->typeImg()->backgroundColor(), ui::Color::clear());
    item->textTitle = "美食";
    item->layoutIfNeeded();
    EXPECT_EQ(item->typeName()->frame(), (ui::Rect{0, 43, 80, 40}));
    EXPECT_EQ(item->typeName()->text(), "美食");
    EXPECT_EQ(item->typeImg()->frame(), ui::Rect{});
    item->textTitle = "丽人";
    // Layout is requested again because assigning textTitle is a plain field write that marks
    // nothing.
    item->setNeedsLayout();
    item->layoutIfNeeded();
    EXPECT_EQ(item->typeName()->text(), "丽人");
  }
}

}  // namespace
}  // namespace nuvrel
