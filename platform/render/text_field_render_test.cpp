/*
 * Builds small screens out of text fields, a text view and a few other controls, renders them at
 * two pixels per point and checks the pixels. The fixture prepares the process-wide state (main
 * loop, device profile, application, image folder) before each test and resets it afterwards. The
 * login screen tests share one layout, while the caret and text view tests build their own window.
 * In each test the window must be key and visible, and a field must be first responder, before the
 * render that looks for its caret. Rectangles are given in points and single pixels in canvas
 * pixels, so a pixel coordinate is twice the point.
 */
#include "platform/render/renderer.h"

#include "platform/base/main_loop.h"
#include "platform/store/device_profile.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/controllers/window.h"
#include "testing/platform/render_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::render {
namespace {

const ui::Color kFieldBlue = ui::Color::rgb(87, 130, 243);
const ui::Color kFieldGrey = ui::Color::rgb(183, 186, 191);
const ui::Color kFieldBar = ui::Color::rgb(247, 248, 249);
const ui::Color kGround = ui::Color::rgb(239, 239, 244);

class ScreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::main().reset(std::make_shared<ManualClock>());
    DeviceProfile::setCurrent(DeviceProfile::phone320x568());
    ui::Application::reset();
    ui::Image::setResourceFolder(NUVREL_ASSETS_DIR);
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    folder = std::filesystem::temp_directory_path() / ("screen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    window.reset();
    ui::Application::reset();
    // SetUp does not save the earlier profile, so tests that run later in this process start from
    // this fixed one.
    DeviceProfile::setCurrent(DeviceProfile::phone375x667());
    std::filesystem::remove_all(folder);
  }

  std::shared_ptr<ui::TextField> field(ui::Rect frame, const std::string& icon, const std::string& placeholder,
                                       ui::Color frameColor) {
    auto f = std::make_shared<ui::TextField>(frame);
    f->setBackgroundColor(ui::Color::white());
    f->layer().borderWidth = 1;
    f->layer().borderColor = frameColor;
    f->layer().cornerRadius = 4;
    f->placeholder = placeholder;
    f->font = ui::Font::system(15);
    auto image = std::make_shared<ui::ImageView>(ui::Image::named(icon));
    // The icon view's 40 points push the text right: in a field at x 20 the text starts at 60. The
    // tests' ink rectangles and caret position rely on this width.
    image->setFrame({0, 0, 40, 22});
    image->setContentMode(ui::ContentMode::Center);
    f->leftView = image;
    // The icon stays during editing too, so the text starts at the same x whether or not the field
    // is first responder.
    f->leftViewMode = ui::TextFieldViewMode::Always;
    return f;
  }

  // The login screen after "登录" was tapped with no number: the toast shows.
  void showLoginScreen() {
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->setBackgroundColor(kGround);
    auto bar = std::make_shared<ui::NavigationBar>();
    bar->setFrame({0, 20, 320, 44});
    bar->setBarTintColor(kFieldBar);
    ui::TextAttributes title;
    title.foregroundColor = ui::Color::rgb(80, 72, 75);
    bar->setTitleTextAttributes(title);
    item = std::make_shared<ui::NavigationItem>();
    item->setTitle("登录");
    bar->showItem(item, std::nullopt);
    window->addSubview(bar);
    phone = field({20, 94, 280, 44}, "phone", "请输入手机号", kFieldGrey);
    window->addSubview(phone);
    window->addSubview(field({20, 148, 280, 44}, "lock", "请输入密码", kFieldBlue));
    auto login = std::make_shared<ui::Button>(ui::Rect{20, 212, 280, 44});
    login->setTitle("登录");
    login->setTitleColor(ui::Color::white());
    login->setBackgroundColor(kFieldBlue);
    login->layer().cornerRadius = 6;
    window->addSubview(login);
    auto toast = std::make_shared<ui::View>(ui::Rect{90, 400, 140, 36});
    // Level 0 with alpha 0.8 is a translucent black, against which the white message shows.
    toast->setBackgroundColor(ui::Color::white(0, 0.8));
    toast->layer().cornerRadius = 5;
    auto message = std::make_shared<ui::Label>(ui::Rect{0, 0, 140, 36});
    message->setText("手机号不能为空!");
    message->setFont(ui::Font::system(14));
    message->setTextColor(ui::Color::white());
    message->setTextAlignment(ui::TextAlignment::Center);
    toast->addSubview(message);
    window->addSubview(toast);
    window->makeKeyAndVisible();
  }

  std::filesystem::path folder;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationItem> item;
  std::shared_ptr<ui::TextField> phone;
};

TEST_F(ScreenRenderTest, IdleFieldsShowTheirIconAndPlaceholder) {
  showLoginScreen();
  auto canvas = renderScreen(2);
  // Row 189 is y 94.5, inside the one-point border that starts at y 94; row 190 would already be
  // the white fill. Column 100 is x 50, clear of the rounded corner.
  EXPECT_TRUE(closeTo(canvas->pixel(100, 189), kFieldGrey));                     // the field's own frame
  EXPECT_GT(inkIn(*canvas, {62, 105, 90, 22}, ui::Color::white()), 200);  // placeholder text
  EXPECT_GT(inkIn(*canvas, {28, 105, 24, 22}, ui::Color::white()), 40);   // the phone icon at the left
  // This rectangle ends at x 290 and y 132, short of the field's edges at 300 and 138, so the
  // border is not counted as ink.
  EXPECT_EQ(inkIn(*canvas, {160, 100, 130, 32}, ui::Color::white()), 0);  // nothing after the placeholder
}

TEST_F(ScreenRenderTest, EditingFieldShowsItsTextAndCaret) {
  showLoginScreen();
  ASSERT_TRUE(phone->becomeFirstResponder());
  phone->setText("138 0013 8000");
  auto canvas = renderScreen(2);
  keepPicture(*canvas, "editing.png");
  // The caret stands right after the text, in the tint colour.
  const double textEnd = 20 + 40 + ui::text::width("138 0013 8000", ui::Font::system(15));
  int caret = 0;
  // Row 232 is y 116, the middle of the field (94 + 22). The nine columns allow for rounding
  // around the text's end; high blue with low red rules out both the white fill and black glyphs.
  for (int x = static_cast<int>(textEnd * 2) - 2; x <= static_cast<int>(textEnd * 2) + 6; ++x)
    if (canvas->pixel(x, 232).b > 0.7 && canvas->pixel(x, 232).r < 0.5) ++caret;
  EXPECT_GT(caret, 0);
  EXPECT_GT(inkIn(*canvas, {62, 105, textEnd - 62, 22}, ui::Color::white()), 150);
  phone->resignFirstResponder();
  // The same columns are counted again without focus, which proves that the blue found before was
  // the caret and not part of the text.
  auto after = renderScreen(2);
  int left = 0;
  for (int x = static_cast<int>(textEnd * 2) - 2; x <= static_cast<int>(textEnd * 2) + 6; ++x)
    if (after->pixel(x, 232).b > 0.7 && after->pixel(x, 232).r < 0.5) ++left;
  EXPECT_EQ(left, 0);
}

// The caret follows the text as the alignment lays it out: after the last
// character of a right-aligned amount, after a centred one, after a left one.
TEST_F(ScreenRenderTest, TheCaretStandsAfterTheTextForEveryAlignment) {
  const ui::Color tint = ui::Color::rgb(0, 122, 255);
  const ui::Font font = ui::Font::system(15);
  struct Case {
    ui::TextAlignment alignment;
    std::string text;
    double caretX;  // where the caret's left edge belongs, in window points
  };
  const ui::Rect frame{20, 100, 200, 40};
  const double caret = 2;
  // Right and centre alignment reserve the caret's 2 points: with the frame ending at 220, the
  // right-aligned caret starts at 218. A centred text 30 points wide would put it at 20 + (200 - 2
  // - 30) / 2 + 30 = 134. The empty text checks that a caret needs no characters and starts at the
  // frame's left edge.
  const Case cases[] = {
      {ui::TextAlignment::Right, "100", frame.maxX() - caret},
      {ui::TextAlignment::Center, "8.02",
       frame.x() + (frame.width() - caret - ui::text::width("8.02", font)) / 2 + ui::text::width("8.02", font)},
      {ui::TextAlignment::Left, "8.02", frame.x() + ui::text::width("8.02", font)},
      {ui::TextAlignment::Natural, "", frame.x()},
  };
  for (const Case& c : cases) {
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->setBackgroundColor(ui::Color::white());
    auto field = std::make_shared<ui::TextField>(frame);
    field->font = font;
    field->textAlignment = c.alignment;
    field->setTintColor(tint);
    field->setText(c.text);
    window->addSubview(field);
    window->makeKeyAndVisible();
    ASSERT_TRUE(field->becomeFirstResponder());
    auto canvas = renderScreen(2);
    // The columns of the caret's colour along the field's middle line.
    int first = -1, last = -1;
    for (int x = 0; x < canvas->pixelWidth(); ++x) {
      if (!closeTo(canvas->pixel(x, 240), tint, 0.1)) continue;
      if (first < 0) first = x;
      last = x;
    }
    // Without a match first stays -1, and the two distances below would mean nothing.
    ASSERT_GE(first, 0) << c.text;
    EXPECT_NEAR(first / 2.0, c.caretX, 0.6) << c.text;
    // The last column is inclusive, hence the + 1: columns 436 to 439 give 4 pixels, or 2 points.
    // The tolerance of 0.6 points lets an edge be off by one pixel.
    EXPECT_NEAR((last + 1 - first) / 2.0, caret, 0.6) << c.text;
    field->resignFirstResponder();
  }
}

}  // namespace
}  // namespace platform::render

namespace platform::render {
namespace {

// At about 16 points a character, thirty characters need some 480 points, so they take three lines
// in a box 200 wide. Starting at the top they end above y 180; centred in the box, which spans y
// 100 to 220, they would reach into the last rectangle and fail.
TEST_F(ScreenRenderTest, TextViewTextWrapsInsideItsInsetsFromTheTop) {
  window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
  window->setBackgroundColor(ui::Color::white());
  auto box = std::make_shared<ui::TextView>(ui::Rect{20, 100, 200, 120});
  box->setBackgroundColor(ui::Color::white());
  box->font = ui::Font::system(16);
  std::string text;
  for (int i = 0; i < 30; ++i) text += "路";
  box->setText(text);
  window->addSubview(box);
  window->makeKeyAndVisible();
  auto canvas = renderScreen(2);
  EXPECT_EQ(inkIn(*canvas, {20, 100, 200, 7}, ui::Color::white()), 0);      // the top inset
  EXPECT_GT(inkIn(*canvas, {25, 108, 190, 19}, ui::Color::white()), 100);   // the first line
  EXPECT_GT(inkIn(*canvas, {25, 128, 190, 19}, ui::Color::white()), 100);   // wrapped onto the second
  EXPECT_EQ(inkIn(*canvas, {20, 180, 200, 40}, ui::Color::white()), 0);     // not centred in the box
}

}  // namespace
}  // namespace platform::render
