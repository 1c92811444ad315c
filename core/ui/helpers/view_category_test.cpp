/*
 * Exercises the view extensions on views and labels built with known frames, fonts and texts. Most
 * tests need no window; the controller lookup shows a navigation stack in a screen fixture,
 * because it depends on a real responder chain. Expected sizes follow from the test metrics, in
 * which a wide character is as wide as the font size and a line is 1.25 times as high.
 */
#include "core/ui/helpers/view_category.h"

#include "testing/screen/screen_fixture.h"
#include "platform/ui/controllers/navigation_controller.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

TEST(ViewCategoryTest, FrameSettersKeepTheRestOfTheFrame) {
  struct Case {
    const char* name;
    std::function<void(ui::View&)> set;
    ui::Rect want;
  };
  // The starting frame has its centre at (50, 45). Moving the centre to x 100 puts the left edge
  // at 100 - 50 = 50, and moving it to y 25 puts the top at 25 - 25 = 0.
  const Case cases[] = {
      {"setX", [](ui::View& v) { setX(v, 10); }, {10, 20, 100, 50}},
      {"setY", [](ui::View& v) { setY(v, 7); }, {0, 7, 100, 50}},
      {"setWidth", [](ui::View& v) { setWidth(v, 30); }, {0, 20, 30, 50}},
      {"setHeight", [](ui::View& v) { setHeight(v, 4); }, {0, 20, 100, 4}},
      {"setCenterX", [](ui::View& v) { setCenterX(v, 100); }, {50, 20, 100, 50}},
      {"setCenterY", [](ui::View& v) { setCenterY(v, 25); }, {0, 0, 100, 50}},
      {"setSize", [](ui::View& v) { setSize(v, {8, 9}); }, {0, 20, 8, 9}},
      {"setOrigin", [](ui::View& v) { setOrigin(v, {3, 4}); }, {3, 4, 100, 50}},
  };
  for (auto& c : cases) {
    // A new view for each case, so that one setter's change does not carry into the next.
    ui::View v({0, 20, 100, 50});
    c.set(v);
    EXPECT_EQ(v.frame(), c.want) << c.name;
  }
  ui::View v({5, 6, 70, 80});
  EXPECT_EQ(x(v), 5);
  EXPECT_EQ(y(v), 6);
  EXPECT_EQ(width(v), 70);
  EXPECT_EQ(height(v), 80);
  // The centre is the origin plus half the size: 5 + 70 / 2 = 40, and 6 + 80 / 2 = 46 below.
  EXPECT_EQ(centerX(v), 40);
  EXPECT_EQ(centerY(v), 46);
  EXPECT_EQ(size(v), (ui::Size{70, 80}));
  EXPECT_EQ(origin(v), (ui::Point{5, 6}));
}

TEST(ViewCategoryTest, MakeRoundGivesViewsTenAndButtonsHalfTheirHeight) {
  struct Case {
    const char* name;
    std::shared_ptr<ui::View> view;
    double radius;
  };
  // The tall view is only 10 wide and still gets 10, which shows that the fixed radius ignores the
  // size; the button of the same size as the first view gets 44 / 2 = 22.
  const Case cases[] = {
      {"plain view", std::make_shared<ui::View>(ui::Rect{0, 0, 200, 44}), 10},
      {"tall plain view", std::make_shared<ui::View>(ui::Rect{0, 0, 10, 300}), 10},
      {"button", std::make_shared<ui::Button>(ui::Rect{0, 0, 200, 44}), 22},
  };
  for (auto& c : cases) {
    makeRound(*c.view);
    EXPECT_EQ(c.view->layer().cornerRadius, c.radius) << c.name;
    EXPECT_TRUE(c.view->clipsToBounds()) << c.name;
  }
  ui::Button b({0, 0, 80, 30});
  makeRoundWithRadius(b, 3.5);
  EXPECT_EQ(b.layer().cornerRadius, 3.5);
  EXPECT_TRUE(b.clipsToBounds());
}

TEST(ViewCategoryTest, ViewControllerIsTheFirstControllerUpTheChain) {
  sim::ScreenFixture fixture{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = fixture.harness();
  auto screen = std::make_shared<ui::ViewController>();
  // The navigation controller is a second controller further up the chain, so the lookup has to
  // stop at the nearest one.
  auto nav = std::make_shared<ui::NavigationController>(screen);
  h.show(nav);
  auto inner = std::make_shared<ui::View>();
  auto outer = std::make_shared<ui::View>();
  outer->addSubview(inner);
  screen->view()->addSubview(outer);
  EXPECT_EQ(viewController(*inner), screen);
  // The screen's own view starts from its next responder: the screen itself.
  EXPECT_EQ(viewController(*screen->view()), screen);
  // Without a superview or a controller the chain ends at once.
  ui::View loose;
  EXPECT_EQ(viewController(loose), nullptr);
}

TEST(ViewCategoryTest, LineSpacingAppliesToTheWholeTextAndSizesTheLabel) {
  ui::Label empty({0, 0, 100, 20});
  setLineSpacing(empty, 0);
  EXPECT_FALSE(empty.hasAttributedText());
  // The unchanged frame shows that the early return also skips sizeToFit.
  EXPECT_EQ(empty.frame(), (ui::Rect{0, 0, 100, 20}));

  ui::Label label({0, 0, 100, 20});
  // Line limit, font and text are set before the spacing, because setLineSpacing copies the text
  // and fits the size during the call. At 100 points wide ten characters fit a line, so twelve
  // need two.
  label.setNumberOfLines(0);
  label.setFont(ui::Font::system(10));
  label.setText("云币云币云币云币云币云币");  // 12 wide characters: 120 points
  setLineSpacing(label, 4);
  ASSERT_TRUE(label.hasAttributedText());
  const auto runs = label.attributedText().runs();
  ASSERT_EQ(runs.size(), 1u);
  // The range counts characters, 12, and not the bytes of the UTF-8 text.
  EXPECT_EQ(runs[0].range, (ui::TextRange{0, 12}));
  ASSERT_TRUE(runs[0].attributes.paragraphStyle);
  EXPECT_EQ(runs[0].attributes.paragraphStyle->lineSpacing, 4);
  EXPECT_EQ(runs[0].attributes.paragraphStyle->lineBreakMode, ui::LineBreakMode::TruncateTail);
  // Two lines of 12.5 points with 4 between them.
  EXPECT_EQ(label.frame().height(), 29);
  EXPECT_EQ(label.frame().width(), 100);

  // A spacing on an empty label still applies.
  ui::Label blank({0, 0, 100, 20});
  setLineSpacing(blank, 3);
  EXPECT_TRUE(blank.hasAttributedText());
}

TEST(ViewCategoryTest, AlignTopPadsWithOneLineBreakAndBlankPerFreeLine) {
  struct Case {
    const char* name;
    int lines;
    const char* text;
    const char* want;
  };
  // A line is 12.5 high here. Text filling both of two lines leaves 25 - 25 = 0 free, and a single
  // line leaves 12.5 - 12.5 = 0, so neither is padded; a limit of 0 returns before anything is
  // measured.
  const Case cases[] = {
      {"two lines, text fits one", 2, "云币", "云币\n "},
      {"three lines, text fits one", 3, "云币", "云币\n \n "},
      {"two lines, text fills both", 2, "云币云币云币云币云币云币", "云币云币云币云币云币云币"},
      {"no line limit", 0, "云币", "云币"},
      {"one line", 1, "云币", "云币"},
  };
  for (auto& c : cases) {
    ui::Label label({0, 0, 100, 60});
    label.setFont(ui::Font::system(10));
    label.setNumberOfLines(c.lines);
    label.setText(c.text);
    alignTop(label);
    EXPECT_EQ(label.text(), c.want) << c.name;
  }
}

TEST(ViewCategoryTest, SizeWithFontKeepsFractionsAndWraps) {
  EXPECT_EQ(sizeWithFont("abc", ui::Font::system(15), {300, 300}), (ui::Size{22.5, 18.75}));
  // Two characters of 10 fit into 25, and the width returned is that of the widest line, 20, not
  // the width allowed.
  EXPECT_EQ(sizeWithFont("云币云币", ui::Font::system(10), {25, 300}), (ui::Size{20, 25}));
}

}  // namespace
}  // namespace nuvrel
