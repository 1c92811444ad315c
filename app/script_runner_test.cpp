// The script runner reads and taps what a person would: texts where they
// show on the screen, words of a shown web page, and the control a finger
// on a text reaches.
#include "app/script_runner.h"

#include "platform/testing/harness.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_picker.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/web/web_view.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel::app {
namespace {

std::shared_ptr<ui::Label> addLabel(ui::View& parent, const std::string& text, ui::Rect frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  parent.addSubview(label);
  return label;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::WebView::setFetchesPages(true);
    screen = std::make_shared<ui::ViewController>();
    h.show(screen);
    ui::View& page = *screen->view();
    // A list that clips: one row in view, one scrolled away below it.
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 200});
    list->setClipsToBounds(true);
    list->setContentSize({375, 800});
    page.addSubview(list);
    addLabel(*list, "看得见", {10, 10, 200, 20});
    addLabel(*list, "滚走了", {10, 500, 200, 20});
    // Blanks around a text, as list rows often have them.
    addLabel(page, " 已有12人设置提醒 ", {10, 210, 200, 20});
    // A pay way: its title under a clear button of the same screen.
    addLabel(page, "支付宝支付", {10, 240, 200, 30});
    auto way = std::make_shared<ui::Button>(ui::Rect{0, 240, 375, 30});
    way->addTarget(this, [this](ui::Control&) { ++wayTaps; }, ui::kControlEventTouchUpInside);
    page.addSubview(way);
    // A row under an opaque bar laid over it.
    addLabel(page, "被挡住", {10, 620, 200, 20});
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 610, 375, 57});
    bar->setBackgroundColor(ui::Color::white());
    page.addSubview(bar);
    // A page of text.
    web = std::make_shared<ui::WebView>(ui::Rect{0, 300, 375, 200});
    page.addSubview(web);
    web->loadHTMLString("<h1>快递查询</h1><p>快递公司：中通快递</p><p>运单号：ZT7310339021</p>", "");
    h.advance(0.5);
  }
  void TearDown() override { ui::WebView::setFetchesPages(false); }

  // Runs `source` on a fast runner; the error when a step failed.
  std::string run(const std::string& source) {
    auto steps = parseScript(source);
    if (!steps) return "unreadable";
    ScriptRunner::Options options;
    options.fast = true;
    options.findTimeout = 1;
    ScriptRunner runner(options);
    std::string error;
    return runner.run(*steps, &error) ? "" : error;
  }

  ui::Harness h;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::WebView> web;
  int wayTaps = 0;
};

TEST_F(ScriptRunnerTest, AnExpectPassesOnlyForWhatAPersonSees) {
  struct Case {
    const char* text;
    bool shows;
  } cases[] = {
      {"看得见", true},
      {"已有12人设置提醒", true},  // the blanks around it are not read
      {"运单号：ZT7310339021", true},  // words of the page
      {"快递公司： 中通快递", true},  // blanks do not count on a page
      {"滚走了", false},             // scrolled out of its list
      {"被挡住", false},             // under the bar
      {"顺丰速运", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptRunner::showsText(c.text), c.shows) << c.text;
    const std::string error = run(std::string("wait 0.1\nexpect ") + c.text + "\n");
    if (c.shows) {
      EXPECT_EQ(error, "") << c.text;
    } else {
      EXPECT_EQ(error, std::string("line 2: expect \"") + c.text + "\": nothing shows it");
    }
  }
}

TEST_F(ScriptRunnerTest, ATapReachesAClearControlOverItsTextButNotWhatAnotherScreenLaysOverIt) {
  EXPECT_EQ(run("tap 支付宝支付\n"), "");
  EXPECT_EQ(wayTaps, 1);
  EXPECT_EQ(run("tap 滚走了\n"), "line 1: nothing shows \"滚走了\"");

  // A clear overlay of another screen takes the touches over the row.
  auto other = std::make_shared<ui::ViewController>();
  other->view()->setFrame({0, 230, 375, 50});
  h.window()->addSubview(other->view());
  EXPECT_TRUE(ScriptRunner::showsText("支付宝支付"));
  EXPECT_EQ(run("tap 支付宝支付\n"), "line 1: \"支付宝支付\" is covered");
  EXPECT_EQ(wayTaps, 1);
}

// Groups of rows under the letters "A" to "D", with an index of A to Z.
struct LetterGroups : ui::TableViewDataSource {
  int numberOfSectionsInTableView(ui::TableView&) override { return 4; }
  int numberOfRowsInSection(ui::TableView&, int) override { return 10; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->textLabel()->setText(std::string(1, char('A' + path.section)) + std::to_string(path.row));
    return cell;
  }
  std::vector<std::string> sectionIndexTitlesForTableView(ui::TableView&) override {
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    return letters;
  }
  int sectionForSectionIndexTitle(ui::TableView&, const std::string&, int index) override { return std::min(index, 3); }
};

TEST(ScriptStepsTest, IndexTapsALetterOfTheListsIndexAndPinchZooms) {
  ui::Harness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  auto table = std::make_shared<ui::TableView>(ui::Rect{0, 64, 375, 603});
  auto groups = std::make_shared<LetterGroups>();
  table->setDataSource(groups);
  screen->view()->addSubview(table);
  auto run = [](const std::string& source) {
    ScriptRunner::Options options;
    options.fast = true;
    options.findTimeout = 0.2;
    ScriptRunner runner(options);
    std::string error;
    return runner.run(*parseScript(source), &error) ? "" : error;
  };
  EXPECT_EQ(run("index C\nexpect C0\n"), "");
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).y());
  EXPECT_EQ(run("index A\n"), "");
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(run("index #\n"), "line 1: no list's index shows \"#\"");
  EXPECT_EQ(run("pinch 2\n"), "line 1: nothing in the middle of the screen takes a pinch");

  auto cropper = std::make_shared<ui::ImageCropperViewController>(ui::Image::sized({1280, 960}), ui::Rect{0, 100, 375, 375}, 3);
  screen->presentViewController(cropper, false);
  h.runPending();
  EXPECT_EQ(run("pinch 2\n"), "");
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 2);
  EXPECT_EQ(run("pinch 2\n"), "");
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 3);
  EXPECT_EQ(run("pinch 0.5\n"), "");
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 1.5);
}


// Records the links a reader follows.
class LinkRecorder : public ui::WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(ui::WebView&, const ui::URLRequest& request,
                                  ui::WebViewNavigationType type) override {
    if (type == ui::WebViewNavigationType::LinkClicked) followed.push_back(request.url);
    return false;
  }
  std::vector<std::string> followed;
};

TEST_F(ScriptRunnerTest, ATapOnWordsOfAPageFollowsTheirLink) {
  web->loadHTMLString("<p>店铺首页</p><p><a href=\"https://shop.example.test/back\">返回 应用</a></p>", "");
  h.advance(0.5);
  auto links = std::make_shared<LinkRecorder>();
  web->delegate = links;
  EXPECT_EQ(run("tap 返回应用\n"), "");
  EXPECT_EQ(links->followed, std::vector<std::string>{"https://shop.example.test/back"});
  EXPECT_EQ(run("tap 去购物车\n"), "line 1: nothing shows \"去购物车\"");
}

TEST_F(ScriptRunnerTest, TapViewFindsAViewByItsIdentifierPictureOrClass) {
  ui::Image::registerNamed("sign-in-picture", {40, 40});
  int taps = 0;
  auto count = [&taps](ui::Control&) { ++taps; };
  // An untitled button, a button showing a picture and a picture with a tap.
  auto untitled = std::make_shared<ui::Button>(ui::Rect{0, 520, 100, 40});
  untitled->setAccessibilityIdentifier("commitBtn");
  untitled->addTarget(this, count, ui::kControlEventTouchUpInside);
  auto pictured = std::make_shared<ui::Button>(ui::Rect{120, 520, 40, 40});
  pictured->setImage(ui::Image::named("sign-in-picture"));
  pictured->addTarget(this, count, ui::kControlEventTouchUpInside);
  auto picture = std::make_shared<ui::ImageView>(ui::Image::named("sign-in-picture"));
  picture->setFrame({200, 520, 40, 40});
  picture->setUserInteractionEnabled(true);
  picture->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&taps](ui::GestureRecognizer&) { ++taps; }));
  for (const auto& v : std::vector<std::shared_ptr<ui::View>>{untitled, pictured, picture}) screen->view()->addSubview(v);
  h.advance(0.1);

  EXPECT_EQ(run("tapview commitBtn\n"), "");
  EXPECT_EQ(taps, 1);
  // The front-most view of the picture first: the picture with its tap.
  EXPECT_EQ(run("tapview sign-in-picture\n"), "");
  EXPECT_EQ(taps, 2);
  picture->setHidden(true);
  EXPECT_EQ(run("tapview sign-in-picture\n"), "");
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(run("tapview WebView\n"), "");
  // Hidden, or under the bar: nothing a finger reaches.
  untitled->setHidden(true);
  EXPECT_EQ(run("tapview commitBtn\n"), "line 1: nothing named \"commitBtn\" shows where a finger reaches it");
  untitled->setHidden(false);
  untitled->setFrame({0, 615, 100, 40});
  screen->view()->insertSubview(untitled, 0);  // behind the bar
  EXPECT_EQ(run("tapview commitBtn\n"), "line 1: nothing named \"commitBtn\" shows where a finger reaches it");
  EXPECT_EQ(taps, 3);
  ui::Image::clearRegistered();
}

TEST_F(ScriptRunnerTest, ALongPressHoldsTheFingerOnTheTextLongEnough) {
  auto label = addLabel(*screen->view(), "复制链接", {10, 560, 200, 30});
  label->setUserInteractionEnabled(true);
  int pressed = 0;
  label->addGestureRecognizer(std::make_shared<ui::LongPressGestureRecognizer>([&pressed](ui::GestureRecognizer& g) {
    if (g.state() == ui::GestureState::Began) ++pressed;
  }));
  int tapped = 0;
  label->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&tapped](ui::GestureRecognizer&) { ++tapped; }));
  h.advance(0.1);
  EXPECT_EQ(run("tap 复制链接\n"), "");
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(run("longpress 复制链接\n"), "");
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(run("longpress 滚走了\n"), "line 1: nothing shows \"滚走了\"");
}

// Refuses to let its text shrink below `floor` characters.
class KeepsAPrefix : public ui::TextFieldDelegate {
 public:
  bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override {
    ++asked;
    return !(replacement.empty() && range.location < floor);
  }
  size_t floor = 0;
  int asked = 0;
};

TEST_F(ScriptRunnerTest, BlanksAndEmptyingGoThroughTheFieldsEdits) {
  auto field = std::make_shared<ui::TextField>(ui::Rect{10, 560, 200, 30});
  auto delegate = std::make_shared<KeepsAPrefix>();
  field->delegate = delegate;
  screen->view()->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_EQ(run("type 5号楼\nspace 2\ntype 301\n"), "");
  EXPECT_EQ(field->text(), "5号楼  301");
  EXPECT_EQ(delegate->asked, 8);  // one edit a character, blanks too
  EXPECT_EQ(run("clear\n"), "");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(delegate->asked, 16);  // deleted one at a time
  // A field that keeps part of its text stops the emptying there.
  EXPECT_EQ(run("type 锦绣花园\n"), "");
  delegate->floor = 2;
  EXPECT_EQ(run("clear\n"), "");
  EXPECT_EQ(field->text(), "锦绣");
  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_EQ(run("space 1\n"), "line 1: no text input is being edited");
  EXPECT_EQ(run("clear\n"), "line 1: no text input is being edited");
}

TEST_F(ScriptRunnerTest, ScrollToBringsATextWholeIntoViewOrSaysItCanNot) {
  EXPECT_FALSE(ScriptRunner::showsText("滚走了"));
  EXPECT_EQ(run("scrollto 滚走了\ntap 滚走了\n"), "");
  EXPECT_TRUE(ScriptRunner::showsText("滚走了"));
  // Back up the list.
  EXPECT_EQ(run("scrollto 看得见\n"), "");
  EXPECT_TRUE(ScriptRunner::showsText("看得见"));
  EXPECT_EQ(run("scrollto 顺丰速运\n"), "line 1: no scroll of the page shows \"顺丰速运\" whole");
}
}  // namespace
}  // namespace nuvrel::app
