/*
 * Tests the view searches on a real window: the order of results, the pruning of hidden and faint
 * branches, and the choice of the outer view when a nested one shows the same text. The fixture
 * resets the shared main loop and application, then shows a window to which each test adds its own
 * views.
 */
#include "platform/ui/views/view_query.h"

#include "platform/base/main_loop.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

std::shared_ptr<Label> label(const std::string& text) {
  auto l = std::make_shared<Label>(Rect{0, 0, 100, 20});
  l->setText(text);
  return l;
}

class ViewQueryTest : public ::testing::Test {
 protected:
  // `window` is a member initialised before this body runs, so only its frame and its becoming key
  // follow the resets.
  ViewQueryTest() {
    platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
    Application::reset();
    window->setFrame({0, 0, 375, 667});
    window->makeKeyAndVisible();
  }
  ~ViewQueryTest() override { Application::reset(); }

  static bool showsA(const View& v) { return v.textContent() == "甲"; }

  std::shared_ptr<Window> window = std::make_shared<Window>();
};

TEST_F(ViewQueryTest, FindsFrontMostFirstAndLeavesWhatIsHiddenOutUnlessAsked) {
  auto back = label("甲");
  auto box = std::make_shared<View>(Rect{0, 0, 200, 200});
  auto inBox = label("甲");
  auto hiddenBox = std::make_shared<View>(Rect{0, 0, 200, 200});
  auto inHidden = label("甲");
  auto faintBox = std::make_shared<View>(Rect{0, 0, 200, 200});
  auto inFaint = label("甲");
  window->addSubview(back);
  window->addSubview(box);
  box->addSubview(inBox);
  window->addSubview(hiddenBox);
  hiddenBox->addSubview(inHidden);
  hiddenBox->setHidden(true);
  window->addSubview(faintBox);
  faintBox->addSubview(inFaint);
  faintBox->setAlpha(0.005);
  // Painted last, so it would lead the results if its text matched.
  window->addSubview(label("乙"));

  using Views = std::vector<std::shared_ptr<View>>;
  EXPECT_EQ(findViews(window, showsA), (Views{inBox, back}));
  // The matches are painted as back, inBox, inHidden, inFaint; the result is that order reversed.
  EXPECT_EQ(findViews(window, showsA, true), (Views{inFaint, inHidden, inBox, back}));
  EXPECT_TRUE(findViews(nullptr, showsA).empty());

  EXPECT_TRUE(isShown(*inBox));
  EXPECT_FALSE(isShown(*inHidden)) << "a hidden ancestor hides it";
  EXPECT_FALSE(isShown(*inFaint)) << "so does a nearly transparent one";
  EXPECT_FALSE(isShown(*label("甲"))) << "outside any window";
}

TEST_F(ViewQueryTest, AViewShowingItsTextThroughASubviewIsFoundNotTheSubview) {
  auto outer = label("甲");
  auto inner = label("甲");
  outer->addSubview(inner);
  auto other = label("甲");
  window->addSubview(outer);
  window->addSubview(other);

  using Views = std::vector<std::shared_ptr<View>>;
  EXPECT_EQ(findViewsShowing(window, showsA), (Views{other, outer}));
  // The plain search keeps `inner`, and puts it before `outer` because a subview is painted after
  // its superview.
  EXPECT_EQ(findViews(window, showsA), (Views{other, inner, outer}));
}

}  // namespace
}  // namespace ui
