/*
 * Renders small view trees and checks the result by reading single pixels with closeTo for flat
 * colours and by counting ink with inkIn for texts and icons. Canvas::pixel takes pixels while
 * inkIn takes points, so at scale 2 the first needs doubled coordinates and the second does not.
 * The RendererTest fixture sets up the application, device profile, resource folder and scratch
 * folder that its tests share, and clears up after each. The animation tests put a manual clock
 * into the main loop and move it by hand, so each picture belongs to an exact moment. The image
 * file and encoding tests at the end use a temporary home instead of the fixture.
 */
#include "platform/render/renderer.h"

#include "testing/platform/render_test_support.h"
#include "platform/base/main_loop.h"
#include "platform/ui/views/animation.h"
#include "platform/store/app_folders.h"
#include "platform/store/device_profile.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/images/image_codec.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

namespace platform::render {
namespace {

// The screens are built from these colours and checked against them, so a changed value stays
// consistent on both sides.
const ui::Color kBlue = ui::Color::rgb(87, 130, 243);
const ui::Color kGrey = ui::Color::rgb(183, 186, 191);
const ui::Color kBar = ui::Color::rgb(247, 248, 249);

// Gives each test a fresh application on a 320 x 568 phone. The device profile and the images
// registered by name are process-wide, which is why TearDown sets them again.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceProfile::setCurrent(DeviceProfile::phone320x568());
    ui::Application::reset();
    ui::Image::setResourceFolder(NUVREL_ASSETS_DIR);
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    ui::Application::reset();
    // Sets a fixed profile rather than the one found in SetUp, so whatever runs next starts on the
    // 375 x 667 phone.
    DeviceProfile::setCurrent(DeviceProfile::phone375x667());
    ui::Image::clearRegistered();
    std::filesystem::remove_all(folder);
  }

  // Builds one input row from plain views. The fixed offsets inside it decide where the login test
  // looks for the frame and the icon.
  std::shared_ptr<ui::View> fieldRow(ui::Rect frame, const std::string& icon, const std::string& placeholder,
                                     ui::Color frameColor) {
    auto row = std::make_shared<ui::View>(frame);
    row->setBackgroundColor(ui::Color::white());
    row->layer().borderWidth = 1;
    row->layer().borderColor = frameColor;
    row->layer().cornerRadius = 4;
    auto image = std::make_shared<ui::ImageView>(ui::Image::named(icon));
    // 22 points high in a row of 44 leaves 11 above and below. In the first row, at (20, 94), the
    // icon comes to (30, 105) in the window.
    image->setFrame({10, 11, 22, 22});
    row->addSubview(image);
    // The text starts at 42, 10 points after the icon's end at 32, and the 52 taken from the width
    // leave 10 free on the right: 42 to 270 in a row of 280.
    auto hint = std::make_shared<ui::Label>(ui::Rect{42, 0, frame.width() - 52, frame.height()});
    hint->setText(placeholder);
    hint->setFont(ui::Font::system(15));
    hint->setTextColor(ui::Color::rgb(199, 199, 205));
    row->addSubview(hint);
    return row;
  }

  // The login screen as the member sees it after tapping "登录" with no number.
  std::shared_ptr<ui::Window> loginScreen() {
    // The frames below are the source of the coordinates in the tests that use this window; moving
    // one means working out those pixels again.
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->setBackgroundColor(ui::Color::rgb(239, 239, 244));
    auto bar = std::make_shared<ui::NavigationBar>();
    // Starts at y 20, below the status bar's strip.
    bar->setFrame({0, 20, 320, 44});
    bar->setBarTintColor(kBar);
    ui::TextAttributes title;
    title.foregroundColor = ui::Color::rgb(80, 72, 75);
    bar->setTitleTextAttributes(title);
    // Held by the fixture and not by a local, so the item outlives this function whatever the bar
    // itself keeps.
    item = std::make_shared<ui::NavigationItem>();
    item->setTitle("登录");
    bar->showItem(item, std::nullopt);
    window->addSubview(bar);
    window->addSubview(fieldRow({20, 94, 280, 44}, "phone", "请输入手机号", kGrey));
    window->addSubview(fieldRow({20, 148, 280, 44}, "lock", "请输入密码", kBlue));
    auto login = std::make_shared<ui::Button>(ui::Rect{20, 212, 280, 44});
    login->setTitle("登录");
    login->setTitleColor(ui::Color::white());
    login->setBackgroundColor(kBlue);
    login->layer().cornerRadius = 6;
    login->layer().borderWidth = 1;
    login->layer().borderColor = kBlue;
    window->addSubview(login);
    auto toast = std::make_shared<ui::View>(ui::Rect{90, 400, 140, 36});
    // Black at 0.8 over the ground of 239 leaves about 48, or 0.19, close to the 0.2 grey that the
    // login test compares with.
    toast->setBackgroundColor(ui::Color::white(0, 0.8));
    toast->layer().cornerRadius = 5;
    auto message = std::make_shared<ui::Label>(ui::Rect{0, 0, 140, 36});
    message->setText("手机号不能为空!");
    message->setFont(ui::Font::system(14));
    message->setTextColor(ui::Color::white());
    message->setTextAlignment(ui::TextAlignment::Center);
    toast->addSubview(message);
    window->addSubview(toast);
    return window;
  }

  std::filesystem::path folder;
  std::shared_ptr<ui::NavigationItem> item;
};

TEST_F(RendererTest, LoginScreenRendersToAPngWithItsColoursAndText) {
  auto window = loginScreen();
  const auto path = (folder / "login.png").string();
  // Goes through renderView, which paints the window without making it visible; the second half
  // goes through the application's window list.
  ASSERT_TRUE(writePng(*window, path, 2));
  int w = 0, h = 0;
  ASSERT_TRUE(ui::readImagePixelSize(path, w, h));
  // 320 x 568 points at scale 2.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 1136);
  keepPicture(path, "login.png");

  // The same through the application's windows, as the harness and the app take it.
  window->makeKeyAndVisible();
  auto canvas = renderScreen(2);
  // The canvas owns its pixels, so the windows can go before the checks.
  ui::Application::reset();
  // Not blank: many colours, and each part in its own colour.
  std::set<uint32_t> colours;
  // Every third pixel in each direction is enough to find the variety. Each colour is packed into
  // one number, so the set counts different colours.
  for (int y = 0; y < canvas->pixelHeight(); y += 3)
    for (int x = 0; x < canvas->pixelWidth(); x += 3) {
      ui::Color c = canvas->pixel(x, y);
      colours.insert(static_cast<uint32_t>(c.red8()) << 16 | c.green8() << 8 | c.blue8());
    }
  EXPECT_GT(colours.size(), 20u);
  // Pixel (20, 60) is point (10, 30), inside the bar, which spans y 20 to 64.
  EXPECT_TRUE(closeTo(canvas->pixel(20, 60), kBar));                 // bar, left of its title
  EXPECT_TRUE(closeTo(canvas->pixel(60, 440), kBlue));               // the button
  // The row starts at y 94 and its 1 point border covers pixel rows 188 and 189, so this reads the
  // border itself.
  EXPECT_TRUE(closeTo(canvas->pixel(100, 189), kGrey));               // the grey frame of the phone row
  // The second row starts at 148, which puts its top border on pixel rows 296 and 297.
  EXPECT_TRUE(closeTo(canvas->pixel(100, 297), kBlue));               // the blue frame of the password row
  // Only half a point into the button from its corner at (20, 212); a radius of 6 leaves the
  // window's ground showing there.
  EXPECT_TRUE(closeTo(canvas->pixel(41, 425), ui::Color::rgb(239, 239, 244)));  // the button's rounded corner
  EXPECT_TRUE(closeTo(canvas->pixel(184, 806), ui::Color::white(0.2, 1), 0.06));  // the toast over the grey ground
  // Ink of the texts: bar title, button title and toast message, each centred.
  EXPECT_GT(inkIn(*canvas, {142, 30, 36, 24}, kBar), 150);
  // Points 142 to 178 lie around 160, the middle of the screen, so a title pushed to one side
  // would leave too little ink here.
  EXPECT_GT(inkIn(*canvas, {142, 222, 36, 24}, kBlue), 150);
  EXPECT_GT(inkIn(*canvas, {100, 408, 120, 20}, ui::Color::white(0.2, 1)), 300);
  // The strip lies near the toast's left edge at 90. Text aligned left would put ink in it; the
  // centred message leaves it empty.
  EXPECT_EQ(inkIn(*canvas, {95, 403, 8, 30}, ui::Color::white(0.2, 1)), 0);
  // The named icons were found and drawn.
  EXPECT_GT(inkIn(*canvas, {30, 105, 22, 22}, ui::Color::white()), 40);
}

TEST_F(RendererTest, AlertsShowOverTheWindowWithTheirTexts) {
  auto window = loginScreen();
  window->makeKeyAndVisible();
  // Taken first as the measure for the backdrop. The pixel compared below is point (10, 500), on
  // the plain ground below the login button.
  const auto before = renderScreen(2);
  auto alert = ui::AlertView::create("提示", "确定退出登录吗？", {}, std::string("取消"), {"确定"});
  alert->show();
  ASSERT_TRUE(alert->isVisible());
  const auto after = renderScreen(2);
  // The backdrop dims the screen around the box; the box carries the title and the buttons.
  EXPECT_LT(after->pixel(20, 1000).r, before->pixel(20, 1000).r - 0.1);
  // The box's place in window points. It is doubled for pixel() and used as it is for inkIn.
  const ui::Rect box = alert->panel()->box()->convertRect(alert->panel()->box()->bounds(), nullptr);
  // The box's own colour, read 3 points inside its left edge at half height, serves as the
  // background for the ink counts.
  const ui::Color boxColour = after->pixel(static_cast<int>(box.x() * 2 + 6), static_cast<int>(box.midY() * 2));
  EXPECT_GT(inkIn(*after, {box.x() + 8, box.y() + 4, box.width() - 16, 30}, boxColour), 100);
  // The lowest 44 points of the box, where the buttons stand.
  EXPECT_GT(inkIn(*after, {box.x(), box.maxY() - 44, box.width(), 44}, boxColour), 100);
  keepPicture(*after, "alert.png");
  // The alert is dismissed and the remaining ones forgotten, so that none carries over into the
  // next test.
  alert->dismissWithClickedButtonIndex(0, false);
  ui::IndexedAlert::forgetAll();
}

TEST_F(RendererTest, ImagesWithoutPixelsBecomeLabelledBoxes) {
  // Registers a name and a size only; there are no pixels behind it.
  ui::Image::registerNamed("adBanner", {100, 40});
  std::ofstream(folder / "gone.png") << "not a png";
  auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 120, 110});
  root->setBackgroundColor(ui::Color::white());
  auto banner = std::make_shared<ui::ImageView>(ui::Image::named("adBanner"));
  banner->setFrame({10, 10, 100, 40});
  root->addSubview(banner);
  auto sized = std::make_shared<ui::ImageView>(ui::Image::sized({40, 40}, 2, "headImage"));
  sized->setFrame({10, 60, 40, 40});
  root->addSubview(sized);
  auto canvas = renderView(*root, 2);
  const ui::Color box = ui::Color::rgb(236, 238, 241);
  // Pixel (40, 24) is point (20, 12), just inside the banner that starts at (10, 10), on the box's
  // plain fill.
  EXPECT_TRUE(closeTo(canvas->pixel(40, 24), box, 0.05));
  // The area lies 2 points inside the banner on each side.
  EXPECT_GT(inkIn(*canvas, {12, 12, 96, 36}, box), 100);  // frame, cross and the name
  // Point (15, 62), just inside the second image at (10, 60): an image made with a size alone gets
  // the same box as a registered name.
  EXPECT_TRUE(closeTo(canvas->pixel(30, 124), box, 0.05));
  EXPECT_TRUE(closeTo(canvas->pixel(4, 4), ui::Color::white()));
  ASSERT_TRUE(writePng(*root, (folder / "missing.png").string(), 2));
  keepPicture(folder / "missing.png", "missing.png");
}

TEST_F(RendererTest, TransformsAlphaClippingAndHiddenViews) {
  auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
  root->setBackgroundColor(ui::Color::white());
  auto clipper = std::make_shared<ui::View>(ui::Rect{0, 0, 50, 50});
  clipper->setClipsToBounds(true);
  // Reaches from 25 to 125 in both directions, but its parent clips at 50, so only the square from
  // 25 to 50 may show.
  auto big = std::make_shared<ui::View>(ui::Rect{25, 25, 100, 100});
  big->setBackgroundColor(ui::Color::red());
  clipper->addSubview(big);
  root->addSubview(clipper);
  auto faded = std::make_shared<ui::View>(ui::Rect{60, 0, 40, 40});
  faded->setBackgroundColor(ui::Color::black());
  // Nothing but a background, so this view is faded by the single fill and not by a group; black
  // at 0.5 over white gives the middle grey checked below.
  faded->setAlpha(0.5);
  root->addSubview(faded);
  auto turned = std::make_shared<ui::View>(ui::Rect{60, 60, 20, 40});
  turned->setBackgroundColor(ui::Color::blue());
  // The centre is (70, 80). After a quarter turn the view covers x 50 to 90 and y 70 to 90 instead
  // of x 60 to 80 and y 60 to 100.
  turned->setTransform(ui::AffineTransform::rotation(ui::kPi / 2));  // now 40 wide, 20 high about its centre
  root->addSubview(turned);
  auto hidden = std::make_shared<ui::View>(ui::Rect{0, 60, 40, 40});
  hidden->setBackgroundColor(ui::Color::green());
  hidden->setHidden(true);
  root->addSubview(hidden);

  auto canvas = renderView(*root, 1);
  EXPECT_TRUE(closeTo(canvas->pixel(40, 40), ui::Color::red()));
  // The larger red view covers this point, so only the parent's clip can keep it white.
  EXPECT_TRUE(closeTo(canvas->pixel(55, 30), ui::Color::white()));  // red clipped at 50
  EXPECT_TRUE(closeTo(canvas->pixel(80, 20), ui::Color::white(0.5, 1)));
  EXPECT_TRUE(closeTo(canvas->pixel(52, 80), ui::Color::blue()));    // turned: reaches x 50..90
  EXPECT_TRUE(closeTo(canvas->pixel(70, 65), ui::Color::white()));   // and only y 70..90
  EXPECT_TRUE(closeTo(canvas->pixel(20, 80), ui::Color::white()));   // hidden draws nothing
}

// A turn on the layer shows at its value for the clock's now while it runs,
// and at its end while it fills forwards; the model's transform stays as it was.
TEST_F(RendererTest, LayerTurnsShowAtTheirValueOnTheClock) {
  // With a manual clock, time moves only through advance(), so the pictures do not depend on how
  // fast the test runs.
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
  root->setBackgroundColor(ui::Color::white());
  auto bar = std::make_shared<ui::View>(ui::Rect{60, 60, 20, 40});
  bar->setBackgroundColor(ui::Color::blue());
  root->addSubview(bar);
  auto turn = [&](double from, double to) {
    auto a = std::make_shared<ui::BasicAnimation>("transform.rotation.z");
    a->fromValue = from;
    a->toValue = to;
    a->duration = 1;
    // Together with the forward fill this keeps the turn at its end value: it lasts 1 second, yet
    // still shows after the clock has moved by 2.
    a->removedOnCompletion = false;
    a->fillMode = ui::Animation::FillMode::Forwards;
    bar->layer().addAnimation(a, "");
  };
  // Two points tell the positions apart: (70, 65) is covered only while the bar stands, (52, 80)
  // only while it lies. Each check asks for one covered and the other free, so a missing bar fails
  // both.
  auto upright = [&] {
    auto canvas = renderView(*root, 1);
    return closeTo(canvas->pixel(70, 65), ui::Color::blue()) && closeTo(canvas->pixel(52, 80), ui::Color::white());
  };
  auto across = [&] {
    auto canvas = renderView(*root, 1);
    return closeTo(canvas->pixel(52, 80), ui::Color::blue()) && closeTo(canvas->pixel(70, 65), ui::Color::white());
  };
  turn(0, ui::kPi / 2);
  // No time has passed, so the turn shows its start value of 0.
  EXPECT_TRUE(upright());
  platform::MainLoop::main().advance(2);
  EXPECT_TRUE(across());
  // The turn exists in the picture only; the view's own transform is untouched.
  EXPECT_TRUE(bar->transform().isIdentity());
  turn(ui::kPi / 2, ui::kPi);  // the later turn shows
  platform::MainLoop::main().advance(2);
  // Half a turn makes the bar stand again. Had the first turn still been showing at its quarter,
  // the bar would lie across.
  EXPECT_TRUE(upright());
  // With no turn on the layer the model's own transform counts again, and a quarter turn there
  // gives the same picture as the animation did.
  bar->layer().removeAllAnimations();
  bar->setTransform(ui::AffineTransform::rotation(ui::kPi / 2));
  EXPECT_TRUE(across());
}

// A scroll view whose offset is being animated draws the offset of the clock's
// now, not the end the model already holds.
TEST_F(RendererTest, AnimatedScrollOffsetsDrawTheirValueOnTheClock) {
  platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>());
  auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 100, 100});
  window->setBackgroundColor(ui::Color::white());
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 100, 100});
  scroll->setContentSize({100, 400});
  window->addSubview(scroll);
  // Bands of 100 points: red from 0, blue from 100, red from 200, blue from 300.
  for (int i = 0; i < 4; ++i) {
    auto band = std::make_shared<ui::View>(ui::Rect{0, 100.0 * i, 100, 100});
    band->setBackgroundColor(i % 2 ? ui::Color::blue() : ui::Color::red());
    scroll->addSubview(band);
  }
  ui::View::beginAnimations("scroll");
  ui::View::setAnimationDuration(3);
  // A linear curve makes the offset simple to work out: 300 points in 3 seconds are 100 a second.
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  scroll->setContentOffset({0, 300});
  ui::View::commitAnimations();
  // Renders afresh each time. The middle shows the content at the offset plus 50, always the
  // middle of a band at whole seconds.
  auto middle = [&] { return renderView(*window, 1)->pixel(50, 50); };
  // At the start the middle is at 50, in red. The model already holds 300, which would show 350,
  // in blue.
  EXPECT_TRUE(closeTo(middle(), ui::Color::red()));
  platform::MainLoop::main().advance(1);
  // After 1 second the middle is at 150, in the blue band; a second later it is at 250, in the red
  // one.
  EXPECT_TRUE(closeTo(middle(), ui::Color::blue()));
  platform::MainLoop::main().advance(1);
  EXPECT_TRUE(closeTo(middle(), ui::Color::red()));
  platform::MainLoop::main().advance(2);
  // At 4 seconds the animation is over and the middle rests at 350, in blue.
  EXPECT_TRUE(closeTo(middle(), ui::Color::blue()));
}

TEST_F(RendererTest, CornerMasksRoundOnlyTheirCornersAndClipTheContent) {
  auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 60, 60});
  root->setBackgroundColor(ui::Color::white());
  auto card = std::make_shared<ui::View>(ui::Rect{10, 10, 40, 40});
  card->setBackgroundColor(ui::Color::blue());
  // Rounds the top left and bottom right corners by 12 points; the other two stay square.
  card->layer().mask = ui::CornerMask{ui::kCornerTopLeft | ui::kCornerBottomRight, {12, 12}};
  auto inner = std::make_shared<ui::View>(ui::Rect{0, 0, 40, 40});
  inner->setBackgroundColor(ui::Color::red());  // square, but the mask clips it too
  // Both children cover the whole card, so the colour that shows tells which was painted last. By
  // order of adding it would be green.
  inner->layer().zPosition = 1;
  card->addSubview(inner);
  auto under = std::make_shared<ui::View>(ui::Rect{0, 0, 40, 40});
  under->setBackgroundColor(ui::Color::green());  // added later, but below by z-position
  card->addSubview(under);
  root->addSubview(card);
  auto canvas = renderView(*root, 1);
  struct Case {
    int x, y;
    ui::Color want;
  };
  // The first two points lie in the rounded corners and show the root's white, although the red
  // child is square. The next two lie in the square corners and stay red, and the last is the
  // middle.
  for (const Case& c : std::vector<Case>{{11, 11, ui::Color::white()},
                                         {48, 48, ui::Color::white()},
                                         {48, 11, ui::Color::red()},
                                         {11, 48, ui::Color::red()},
                                         {30, 30, ui::Color::red()}})
    EXPECT_TRUE(closeTo(canvas->pixel(c.x, c.y), c.want)) << c.x << "," << c.y;
}

// A list scrolled under a navigation bar: the bar's colour fills the status
// bar's strip above it, so the rows never show there; a bar lower down
// paints only itself.
TEST_F(RendererTest, TheBarColourFillsTheStatusBarStripOverScrolledContent) {
  auto page = std::make_shared<ui::ViewController>();
  auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 320, 568});
  list->setBackgroundColor(ui::Color::white());
  auto rows = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 2000});
  rows->setBackgroundColor(ui::Color::red());
  list->addSubview(rows);
  list->setContentSize({320, 2000});
  list->setContentInset({64, 0, 0, 0});
  // Puts the middle of the tall red view behind the bar and the strip above it, so a strip that
  // was not filled would show red.
  list->setContentOffset({0, 300});
  page->setView(list);
  auto nav = std::make_shared<ui::NavigationController>(page);
  nav->navigationBar().setBarTintColor(kBlue);
  auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  window->layoutIfNeeded();
  // The bar itself starts at 20; what is blue above that comes from its colour reaching up.
  ASSERT_EQ(nav->navigationBar().convertPoint({0, 0}, nullptr).y, 20);
  auto canvas = renderScreen(1);
  // The first three lie in the status bar's strip, the last two in the bar.
  for (int y : {1, 10, 19, 30, 60})
    EXPECT_TRUE(closeTo(canvas->pixel(160, y), kBlue)) << "y " << y;
  EXPECT_TRUE(closeTo(canvas->pixel(160, 100), ui::Color::red()));

  // The same bar standing lower in its window leaves what is above it alone.
  auto screen = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
  screen->setBackgroundColor(ui::Color::white());
  auto bar = std::make_shared<ui::NavigationBar>();
  bar->setFrame({0, 100, 320, 44});
  bar->setBarTintColor(kBlue);
  screen->addSubview(bar);
  screen->makeKeyAndVisible();
  // Away from the status bar the colour's area is the bar's own, so nothing above it may be
  // painted.
  EXPECT_EQ(bar->backgroundRect(), bar->bounds());
  // Given only this window, so the one from the first half, still visible in the application,
  // stays out of the picture.
  auto lower = renderWindows({screen}, 1);
  EXPECT_TRUE(closeTo(lower->pixel(160, 90), ui::Color::white()));
  EXPECT_TRUE(closeTo(lower->pixel(160, 110), kBlue));
}

TEST_F(RendererTest, APatternBackgroundRepeatsItsImageOverTheColour) {
  // A 10 x 10 tile: red in its top-left quarter, clear elsewhere.
  ui::GraphicsContext drawing({10, 10});
  drawing.setFillColor(ui::Color::red());
  drawing.fillRect({0, 0, 5, 5});
  // 25 is no multiple of 10, so the last tile in each direction is cut in half.
  auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 25, 25});
  view->setBackgroundColor(ui::Color::white());
  view->setBackgroundPattern(ui::Image::drawn({10, 10}, 2, drawing.takeCommands()));
  auto canvas = renderView(*view, 1);
  // The points at 2, 12 and 22 fall 2 into the first, second and third tile, in its red quarter. 7
  // and 17 fall 7 into a tile, in the clear part, where the white background has to show through.
  const struct {
    int x, y;
    ui::Color want;
  } cases[] = {{2, 2, ui::Color::red()},    {12, 2, ui::Color::red()},  {22, 22, ui::Color::red()},
               {7, 7, ui::Color::white()},  {17, 2, ui::Color::white()}};
  for (const auto& c : cases) EXPECT_TRUE(closeTo(canvas->pixel(c.x, c.y), c.want)) << c.x << "," << c.y;
}

TEST_F(RendererTest, ButtonImagesFollowTheButtonState) {
  // A white square image on a black button: held darkens it, disabled pales it.
  ui::GraphicsContext drawing({20, 20});
  drawing.setFillColor(ui::Color::rgb(200, 200, 200));
  drawing.fillRect({0, 0, 20, 20});
  auto image = ui::Image::drawn({20, 20}, 2, drawing.takeCommands());
  // Twice the image's size, so the middle of the button lies in the image and black surrounds it.
  auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 40, 40});
  button->setBackgroundColor(ui::Color::black());
  button->setImage(image);
  // Renders the button again on each call, so each state set below is seen; red alone is enough
  // for a grey.
  auto centre = [&] { return renderView(*button, 1)->pixel(20, 20).r; };
  const double normal = centre();
  EXPECT_NEAR(normal, 200 / 255.0, 0.02);
  button->setHighlighted(true);
  // The wash of black at 0.3 takes 200 to 140, or from 0.78 to 0.55.
  EXPECT_LT(centre(), normal - 0.1);
  // Still held, but the button no longer asks for the change, so the image keeps its colour.
  button->adjustsImageWhenHighlighted = false;
  EXPECT_NEAR(centre(), normal, 0.02);
  button->setHighlighted(false);
  button->setEnabled(false);
  // White at 0.45 lifts 200 to about 225, or 0.88.
  EXPECT_GT(centre(), normal + 0.05);
}

TEST_F(RendererTest, SwitchesShowTheirStateAndTint) {
  auto control = std::make_shared<ui::Switch>(ui::Rect{0, 0, 51, 31});
  control->setBackgroundColor(ui::Color::black());
  // Track between the thumb and the far end, the thumb's centre, a corner.
  auto look = [&] {
    // The thumb spans 2 to 29 when off and 22 to 49 when on. So 15 and 35 are near its middle, and
    // 42 and 8 lie on the free part of the track.
    auto canvas = renderView(*control, 1);
    return std::make_tuple(canvas->pixel(control->isOn() ? 8 : 42, 15), canvas->pixel(control->isOn() ? 35 : 15, 15),
                           canvas->pixel(0, 0));
  };
  auto [offTrack, offThumb, corner] = look();
  EXPECT_TRUE(closeTo(offTrack, ui::Color::white()));
  EXPECT_TRUE(closeTo(offThumb, ui::Color::white()));
  // The track's ends are round, so the corner still shows the black background.
  EXPECT_TRUE(closeTo(corner, ui::Color::black()));
  control->setOn(true);
  auto [onTrack, onThumb, onCorner] = look();
  EXPECT_TRUE(closeTo(onTrack, ui::Color::rgb(76, 217, 100)));
  EXPECT_TRUE(closeTo(onThumb, ui::Color::white()));
  control->onTintColor = ui::Color::rgb(87, 130, 243);
  // The switch's own tint replaces the default green.
  EXPECT_TRUE(closeTo(std::get<0>(look()), ui::Color::rgb(87, 130, 243)));
}

// Decoded picture files are shared between canvases (each frame is a new
// canvas); a file rewritten under the same name paints its new picture.
TEST(ImageFileCacheTest, ARewrittenFileIsDecodedAgain) {
  // Gives the test a home folder of its own, so the picture is not written into the user's caches.
  platform::TempHome home;
  const std::filesystem::path file = platform::AppFolders::caches() / "picture.png";
  std::filesystem::create_directories(file.parent_path());
  auto writeFilled = [&file](ui::Color colour) {
    ui::GraphicsContext ctx({30, 20});
    ctx.setFillColor(colour);
    ctx.fillRect({0, 0, 30, 20});
    // Goes through encodeImage to get a real PNG file, 60 x 40 pixels for 30 x 20 points at scale
    // 2.
    auto bytes = encodeImage(ui::Image::drawn({30, 20}, 2, ctx.takeCommands()), ui::ImageFileType::Png);
    ASSERT_TRUE(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *bytes;
  };
  auto paintedMiddle = [&file] {
    // A new canvas and a new image each time, so a decoded picture can be reused only through
    // something shared between canvases.
    Canvas canvas({30, 20}, 1);
    canvas.drawImage(ui::Image::withContentsOfFile(file.string()), {0, 0, 30, 20});
    return canvas.pixel(15, 10);
  };
  writeFilled(ui::Color::red());
  EXPECT_TRUE(closeTo(paintedMiddle(), ui::Color::red(), 0.08));
  EXPECT_TRUE(closeTo(paintedMiddle(), ui::Color::red(), 0.08));  // from the shared copy
  // The rewrite can fall within the same tick of the file clock, and both pictures have the same
  // dimensions. Setting the time 2 seconds ahead of the old one makes the change certain to show.
  const auto before = std::filesystem::last_write_time(file);
  writeFilled(ui::Color::blue());
  std::filesystem::last_write_time(file, before + std::chrono::seconds(2));
  EXPECT_TRUE(closeTo(paintedMiddle(), ui::Color::blue(), 0.08));
  std::filesystem::remove(file);
  EXPECT_FALSE(closeTo(paintedMiddle(), ui::Color::blue(), 0.08));  // gone: not painted from memory
}

TEST(ImageEncodingTest, EncodesImagesAsJpegAndPngThatDecodeToTheSamePicture) {
  platform::TempHome home;
  ui::GraphicsContext ctx({30, 20});
  ctx.setFillColor(ui::Color::red());
  ctx.fillRect({0, 0, 30, 20});
  auto red = ui::Image::drawn({30, 20}, 2, ctx.takeCommands());
  // The quality of 0.2 reaches only the JPEG, as 20 of 100; the colour check below has a wider
  // tolerance because JPEG does not keep colours exactly.
  for (auto type : {ui::ImageFileType::Jpeg, ui::ImageFileType::Png}) {
    SCOPED_TRACE(type == ui::ImageFileType::Jpeg ? "jpeg" : "png");
    auto bytes = encodeImage(red, type, 0.2);
    ASSERT_TRUE(bytes);
    // Read back at the scale it was drawn at, so that the size in points can be compared with the
    // original's.
    auto back = ui::imageWithData(*bytes, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (ui::Size{30, 20}));  // 60 x 40 pixels at scale 2
    Canvas canvas({30, 20}, 1);
    canvas.drawImage(back, {0, 0, 30, 20});
    EXPECT_TRUE(closeTo(canvas.pixel(15, 10), ui::Color::red(), 0.08));
  }
  // A picture without pixels still encodes (as its placeholder box), at its own size.
  auto sized = encodeImage(ui::Image::sized({64, 64}, 1, "head")->cropped({0, 0, 32, 32}), ui::ImageFileType::Jpeg, 0.2);
  ASSERT_TRUE(sized);
  // At scale 1 points and pixels are the same, so the cropped part gives 32 x 32 and not the 64 x
  // 64 it was cut from.
  EXPECT_EQ(ui::imageWithData(*sized)->size(), (ui::Size{32, 32}));
}

}  // namespace
}  // namespace platform::render
