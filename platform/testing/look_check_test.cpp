#include "platform/testing/look_check.h"

#include "platform/testing/harness.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace ui {
namespace {

// A screen on a navigation stack whose view test cases fill.
class PlainScreen : public ViewController {
 public:
  void viewDidLoad() override { view()->setBackgroundColor(Color::white()); }
};

class LookCheckTest : public ::testing::Test {
 protected:
  LookCheckTest() {
    screen = std::make_shared<PlainScreen>();
    nav = std::make_shared<NavigationController>(screen);
    h.show(nav);
    h.advance(0.1);
  }
  ~LookCheckTest() override { Image::clearRegistered(); }

  std::shared_ptr<Label> label(Rect frame, const std::string& text) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::system(14));
    screen->view()->addSubview(l);
    return l;
  }
  std::vector<LookFinding> look() {
    EXPECT_TRUE(h.snapshot((h.home() / "look.png").string(), 1));
    return h.lookFindings();
  }
  static bool has(const std::vector<LookFinding>& found, LookFinding::Kind kind, const std::string& subject) {
    return std::any_of(found.begin(), found.end(),
                       [&](const LookFinding& f) { return f.kind == kind && f.subject == subject; });
  }

  Harness h;
  std::shared_ptr<PlainScreen> screen;
  std::shared_ptr<NavigationController> nav;
};

// Labels that cut their text are found; those that truncate, shrink or fit are not.
TEST_F(LookCheckTest, FindsLabelsThatCutTheirText) {
  struct Case {
    const char* text;
    Rect frame;
    std::function<void(Label&)> setUp;
    bool cut;
  };
  const Case cases[] = {
      {"剪掉的文字过长", {10, 100, 60, 20}, [](Label& l) { l.setLineBreakMode(LineBreakMode::Clip); }, true},
      {"末尾省略的文字过长", {10, 130, 60, 20}, [](Label&) {}, false},
      {"缩小字号的文字过长", {10, 160, 60, 20},
       [](Label& l) {
         l.setAdjustsFontSizeToFitWidth(true);
         l.setMinimumScaleFactor(0.5);
       },
       false},
      {"容得下", {10, 190, 100, 20}, [](Label&) {}, false},
      {"矮框里的字", {10, 220, 100, 10}, [](Label&) {}, true},
      {"两行放不下的很长很长很长的一段说明文字", {10, 240, 100, 20},
       [](Label& l) {
         l.setNumberOfLines(0);
         l.setLineBreakMode(LineBreakMode::WordWrap);
       },
       true},
      {"两行放得下的说明文字", {10, 270, 100, 40},
       [](Label& l) {
         l.setNumberOfLines(0);
         l.setLineBreakMode(LineBreakMode::WordWrap);
       },
       false},
  };
  for (const Case& c : cases) c.setUp(*label(c.frame, c.text));
  // A button whose title stands taller than the button.
  auto button = std::make_shared<Button>(Rect{10, 320, 120, 12});
  button->setTitle("扁按钮");
  button->titleLabel()->setFont(Font::system(17));
  screen->view()->addSubview(button);
  // Hidden or scrolled-out text is not on the screen.
  label({400, 100, 30, 20}, "屏幕外面的文字")->setLineBreakMode(LineBreakMode::Clip);
  auto hidden = label({10, 400, 30, 20}, "藏起来的文字");
  hidden->setLineBreakMode(LineBreakMode::Clip);
  hidden->setHidden(true);

  const auto found = look();
  for (const Case& c : cases) EXPECT_EQ(has(found, LookFinding::Kind::CutText, c.text), c.cut) << c.text;
  EXPECT_TRUE(has(found, LookFinding::Kind::CutText, "扁按钮"));
  EXPECT_FALSE(has(found, LookFinding::Kind::CutText, "屏幕外面的文字"));
  EXPECT_FALSE(has(found, LookFinding::Kind::CutText, "藏起来的文字"));
  // A finding says where it is, with the screen, the frame and the measure.
  auto clipped = std::find_if(found.begin(), found.end(), [](const LookFinding& f) { return f.subject == "剪掉的文字过长"; });
  ASSERT_NE(clipped, found.end());
  EXPECT_EQ(clipped->where, "PlainScreen: View > Label");
  EXPECT_EQ(clipped->frame, (Rect{10, 100, 60, 20}));
  EXPECT_EQ(clipped->windowFrame, (Rect{10, 100, 60, 20}));
  EXPECT_NE(describe(*clipped).find("needs 98 x 18 in 60 x 20"), std::string::npos) << describe(*clipped);
}

TEST_F(LookCheckTest, AMegabyteTextIsReadOnlyAsFarAsTheLabelCanShowIt) {
  // A refusal of some megabytes in a label of three lines: the check reads
  // a line past those and names the text as far as a report shows it.
  std::string refusal;
  while (refusal.size() < 5'800'000) refusal += "服务器拒绝了这次请求。";
  auto l = label({10, 100, 200, 54}, refusal);
  l->setNumberOfLines(0);
  l->setLineBreakMode(LineBreakMode::WordWrap);  // lines left out without "…": cut
  const auto start = std::chrono::steady_clock::now();
  const auto found = checkScreenLook();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  auto cut = std::find_if(found.begin(), found.end(), [](const LookFinding& f) { return f.kind == LookFinding::Kind::CutText; });
  ASSERT_NE(cut, found.end());
  EXPECT_LE(cut->subject.size(), 250u);
  EXPECT_EQ(cut->subject.rfind("服务器拒绝了这次请求。", 0), 0u);
  EXPECT_EQ(cut->subject.substr(cut->subject.size() - 3), "…");
  EXPECT_LT(describe(*cut).size(), 1000u);
}

TEST_F(LookCheckTest, FindsPicturesThatResolveToNothing) {
  // A name no picture answers, one registered without pixels, and a real one.
  auto missing = std::make_shared<ImageView>(Image::named("no-such-picture"));
  missing->setFrame({10, 100, 40, 40});
  screen->view()->addSubview(missing);
  Image::registerNamed("pixel-less", {40, 40});
  auto empty = std::make_shared<ImageView>(Image::named("pixel-less"));
  empty->setFrame({60, 100, 40, 40});
  screen->view()->addSubview(empty);
  const std::string folder = Image::resourceFolder();
  Image::setResourceFolder(NUVREL_ASSETS_DIR);
  auto real = std::make_shared<ImageView>(Image::named("back"));
  Image::setResourceFolder(folder);
  ASSERT_TRUE(real->image());
  real->setFrame({110, 100, 12, 22});
  screen->view()->addSubview(real);

  const auto found = look();
  EXPECT_TRUE(has(found, LookFinding::Kind::MissingPicture, "no-such-picture"));
  EXPECT_TRUE(has(found, LookFinding::Kind::MissingPicture, "pixel-less"));
  EXPECT_FALSE(has(found, LookFinding::Kind::MissingPicture, "back"));
  // A missed name is reported once, by the check after it was asked for.
  EXPECT_FALSE(has(look(), LookFinding::Kind::MissingPicture, "no-such-picture"));
}

TEST_F(LookCheckTest, FindsViewsInTheStatusBarStripOverABar) {
  // The screen's view reaches under the bar; a row of it in the strip is
  // covered there by the bar's colour.
  ASSERT_EQ(screen->view()->frame().y(), 0);
  label({0, 4, 200, 14}, "栏下的行");
  // A badge laid over the bar's strip, under a dimming of the whole window.
  auto badge = std::make_shared<Label>(Rect{300, 2, 60, 16});
  badge->setText("盖住");
  badge->setFont(Font::system(12));
  h.window()->addSubview(badge);
  auto dim = std::make_shared<View>(h.window()->bounds());
  dim->setBackgroundColor(Color::white(0, 0.4));
  h.window()->addSubview(dim);
  auto strip = [](const std::vector<LookFinding>& found) {
    std::vector<std::string> subjects;
    for (const auto& f : found)
      if (f.kind == LookFinding::Kind::StatusBarStrip) subjects.push_back(f.subject);
    return subjects;
  };
  EXPECT_EQ(strip(look()), std::vector<std::string>{"盖住"});
  // Over the dimming it starts a layer of its own, with no bar under it.
  h.window()->bringSubviewToFront(badge.get());
  EXPECT_TRUE(strip(look()).empty());
  // A bar that lets the strip through shows the screen and its row there.
  badge->removeFromSuperview();
  dim->removeFromSuperview();
  nav->navigationBar().setBackgroundColor(Color::clear());
  EXPECT_EQ(strip(look()), (std::vector<std::string>{"", "栏下的行"}));
}

TEST_F(LookCheckTest, FindsWhatABarCoversAtTheEndOfItsList) {
  // A list down to the screen's foot, a bar over its last 50 points, and
  // rows every 40 points: the last row and its button end under the bar.
  const double height = screen->view()->bounds().height();
  auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, height});
  screen->view()->addSubview(list);
  for (int i = 0; i < 30; ++i) {
    auto row = std::make_shared<Label>(Rect{10, 40.0 * i, 200, 30});
    row->setText("第" + std::to_string(i) + "行");
    list->addSubview(row);
  }
  auto buy = std::make_shared<Button>(Rect{220, 40 * 29, 80, 30});
  buy->setTitle("购买");
  list->addSubview(buy);
  list->setContentSize({320, 40 * 30});
  // A pull-up footer stands past the content's end: a pull reveals it.
  auto footer = std::make_shared<Label>(Rect{0, 40 * 30, 320, 30});
  footer->setText("上拉加载更多");
  list->addSubview(footer);
  auto bar = std::make_shared<View>(Rect{-5, height - 50, 330, 50});
  bar->setBackgroundColor(Color::white());
  screen->view()->addSubview(bar);
  auto under = [&] {
    std::vector<std::string> subjects;
    for (const auto& f : look())
      if (f.kind == LookFinding::Kind::UnderBar) subjects.push_back(f.subject);
    return subjects;
  };
  // Mid-list the rows under the bar are still to come.
  EXPECT_TRUE(under().empty());
  list->setContentOffset(list->maximumContentOffset());
  EXPECT_EQ(under(), (std::vector<std::string>{"第29行", "购买"}));
  // An inset as tall as the bar ends the list above it.
  list->setContentInset({0, 0, 50, 0});
  list->setContentOffset(list->maximumContentOffset());
  EXPECT_TRUE(under().empty());
  // A see-through bar covers nothing; neither does one that hides the whole
  // list (a drop-down tucked behind it).
  list->setContentInset({});
  list->setContentOffset(list->maximumContentOffset());
  bar->setBackgroundColor(Color::white(1, 0.5));
  EXPECT_TRUE(under().empty());
  bar->setBackgroundColor(Color::white());
  bar->setFrame({-5, -5, 330, height + 10});
  EXPECT_TRUE(under().empty());
}

}  // namespace
}  // namespace ui
