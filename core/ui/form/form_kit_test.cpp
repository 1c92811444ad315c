#include "core/ui/form/captcha_loader.h"
#include "core/ui/form/framed_field.h"
#include "core/ui/form/length_limiter.h"
#include "core/ui/form/sms_countdown.h"
#include "core/ui/form/sms_request.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/view_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

TEST(FramedFieldTest, EachStateShowsItsBorderAndReadsBack) {
  ui::View background;
  FramedField::mark(background, FieldState::Neutral);
  EXPECT_EQ(background.layer().borderColor, ui::Color::rgb(183, 186, 191));
  EXPECT_EQ(background.layer().borderWidth, 1);
  EXPECT_EQ(background.layer().cornerRadius, 6);
  EXPECT_EQ(FramedField::stateOf(background), FieldState::Neutral);
  FramedField::mark(background, true);
  EXPECT_EQ(background.layer().borderColor, ui::Color::rgb(87, 130, 243));
  EXPECT_EQ(FramedField::stateOf(background), FieldState::Acceptable);
  FramedField::mark(background, false);
  EXPECT_EQ(background.layer().borderColor, ui::Color::red());
  EXPECT_EQ(FramedField::stateOf(background), FieldState::NotAcceptable);
  // A screen whose load colour is the lighter grey.
  FramedField::mark(background, FieldState::Neutral, FramedField::lightGrey());
  EXPECT_EQ(background.layer().borderColor, ui::Color::rgb(216, 216, 216));
  EXPECT_EQ(FramedField::stateOf(background), std::nullopt);
  EXPECT_EQ(FramedField::stateOf(background, FramedField::lightGrey()), FieldState::Neutral);
}

TEST(LengthLimiterTest, RefuseBeyondStopsGrowthButNeverADeletion) {
  struct Case {
    const char* text;
    ui::TextRange range;
    const char* replacement;
    bool allowed;
  };
  const Case cases[] = {
      {"1380013800", {10, 0}, "0", true},         // the 11th digit
      {"13800138000", {11, 0}, "1", false},       // a 12th
      {"13800138000", {10, 1}, "", true},         // deleting at the limit
      {"13800138000", {0, 11}, "", true},         // clearing it
      {"13800138000", {3, 1}, "9", true},         // replacing one digit keeps 11
      {"", {0, 0}, "138001380001234", false},     // a paste that would overflow
      {"138", {20, 0}, "1", true},                // a range past the end is clipped
  };
  for (const Case& c : cases) {
    ui::TextField field;
    field.setText(c.text);
    EXPECT_EQ(LengthLimiter::refuseBeyond(field, c.range, c.replacement, 11), c.allowed)
        << c.text << " + " << c.replacement;
    EXPECT_EQ(field.text(), c.text);
  }
}

TEST(LengthLimiterTest, CutBeyondKeepsWhatFitsAndRefusesTheEdit) {
  ui::TextField field;
  field.setText("138 0013 800");
  EXPECT_TRUE(LengthLimiter::cutBeyond(field, {12, 0}, "0", 13));
  EXPECT_EQ(field.text(), "138 0013 800");  // accepted edits are left to the field

  field.setText("");
  EXPECT_FALSE(LengthLimiter::cutBeyond(field, {0, 0}, "138 0013 8000 99", 13));
  EXPECT_EQ(field.text(), "138 0013 8000");

  // Inserting in the middle cuts the would-be text, not the old one.
  field.setText("12345");
  EXPECT_FALSE(LengthLimiter::cutBeyond(field, {2, 0}, "ab", 6));
  EXPECT_EQ(field.text(), "12ab34");

  // Never half a surrogate pair: the emoji takes two units.
  field.setText("12345");
  EXPECT_FALSE(LengthLimiter::cutBeyond(field, {5, 0}, "\xF0\x9F\x98\x80", 6));
  EXPECT_EQ(field.text(), "12345");

  field.setText("123456");
  EXPECT_TRUE(LengthLimiter::cutBeyond(field, {5, 1}, "", 6));
}

TEST(LengthLimiterTest, ThroughTypingAndPastingOnAField) {
  sim::ScreenFixture f;
  struct Limiter : ui::TextFieldDelegate {
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& text) override {
      return LengthLimiter::refuseBeyond(field, range, text, 8);
    }
  };
  auto limiter = std::make_shared<Limiter>();
  auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 40});
  field->delegate = limiter;
  auto controller = std::make_shared<ui::ViewController>();
  controller->view()->addSubview(field);
  f.harness().show(controller);
  EXPECT_EQ(f.harness().typeText(*field, "ABCDEFGHIJ"), 8);
  EXPECT_EQ(field->text(), "ABCDEFGH");
  EXPECT_TRUE(field->deleteBackward());
  EXPECT_EQ(field->text(), "ABCDEFG");
}

class SmsCountdownTest : public sim::ScreenTest {
 protected:
  std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>(ui::Rect{0, 0, 100, 40});
};

TEST_F(SmsCountdownTest, CountsFrom59To01OnTheClockThenShowsTheFinishTitle) {
  button->setTitle("获取验证码");
  SmsCountdown countdown(SmsCountdown::registrationStyle());
  countdown.start(button);
  EXPECT_EQ(button->currentTitle(), "59秒后重发");
  EXPECT_FALSE(button->isUserInteractionEnabled());
  EXPECT_EQ(button->currentTitleColor(), ui::Color::rgb(204, 204, 204));
  EXPECT_EQ(countdown.secondsLeft(), 59);

  std::vector<std::string> titles{button->currentTitle()};
  for (int i = 0; i < 59; ++i) {
    f.harness().advance(1);
    titles.push_back(button->currentTitle());
  }
  EXPECT_EQ(titles[1], "58秒后重发");
  EXPECT_EQ(titles[50], "09秒后重发");
  EXPECT_EQ(titles[58], "01秒后重发");
  EXPECT_EQ(titles[59], "重新发送验证码");
  for (int i = 0; i < 59; ++i) EXPECT_EQ(titles[i], SmsCountdown::countingTitle(59 - i));
  EXPECT_TRUE(button->isUserInteractionEnabled());
  EXPECT_EQ(button->currentTitleColor(), ui::Color::rgb(255, 146, 43));
  EXPECT_FALSE(countdown.isCounting());

  f.harness().advance(5);
  EXPECT_EQ(button->currentTitle(), "重新发送验证码");
}

TEST_F(SmsCountdownTest, ResendStyleKeepsTheColourAndEndsOnItsOwnTitle) {
  button->setTitleColor(ui::Color::white());
  SmsCountdown countdown;
  countdown.start(button);
  f.harness().advance(58.5);
  EXPECT_EQ(button->currentTitle(), "01秒后重发");
  EXPECT_FALSE(button->isUserInteractionEnabled());
  f.harness().advance(0.5);
  EXPECT_EQ(button->currentTitle(), "重新发送");
  EXPECT_TRUE(button->isUserInteractionEnabled());
  EXPECT_EQ(button->currentTitleColor(), ui::Color::white());

  // A second start counts the full time again.
  countdown.start(button);
  f.harness().advance(30);
  EXPECT_EQ(button->currentTitle(), "29秒后重发");
}

TEST_F(SmsCountdownTest, StopsWithItsOwnerAndOutlivesItsButton) {
  {
    SmsCountdown countdown;
    countdown.start(button);
    f.harness().advance(3);
  }
  f.harness().advance(60);
  EXPECT_EQ(button->currentTitle(), "56秒后重发");  // frozen where its owner went

  SmsCountdown countdown;
  std::weak_ptr<ui::Button> weak = button;
  countdown.start(button);
  button.reset();
  EXPECT_TRUE(weak.expired());  // the countdown does not keep the button
  f.harness().advance(60);      // and runs out silently
  EXPECT_FALSE(countdown.isCounting());
}

class CaptchaLoaderTest : public sim::ScreenTest {
 protected:
  void SetUp() override {
    picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 80, 30});
    refreshButton = std::make_shared<ui::Button>(ui::Rect{0, 0, 60, 30});
  }

  std::shared_ptr<ui::ImageView> picture;
  std::shared_ptr<ui::Button> refreshButton;
};

TEST_F(CaptchaLoaderTest, FirstRequestCarriesNoIdLaterOnesTheHeldOne) {
  for (auto road : {CaptchaLoader::Road::Plain, CaptchaLoader::Road::DefaultParams}) {
    CaptchaLoader loader({road, CaptchaLoader::Pause::Disable});
    loader.attach(picture, refreshButton);
    const size_t before = f.calls(operation::captchaImage).size();
    ASSERT_TRUE(loader.refresh());
    f.harness().runPending();
    ASSERT_TRUE(loader.captchaId());
    const std::string first = *loader.captchaId();
    f.harness().advance(CaptchaLoader::kRefreshPause);
    ASSERT_TRUE(loader.refresh());
    f.harness().runPending();

    auto calls = f.calls(operation::captchaImage);
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls[before].path, "/nuvrel/manage/msg");
    EXPECT_FALSE(calls[before].params.contains("captchaId"));
    EXPECT_EQ(calls[before + 1].param("captchaId"), first);
    EXPECT_NE(*loader.captchaId(), first);
    EXPECT_EQ(loader.imgUrl(), "/upload/captcha/" + *loader.captchaId() + ".png");
    // The picture is asked for behind the API base.
    auto requested = f.harness().imageFetcher().requested();
    ASSERT_FALSE(requested.empty());
    EXPECT_EQ(requested.back(), GlobalUtils::addBaseUrl(*loader.imgUrl()));
  }
}

TEST_F(CaptchaLoaderTest, PlainRoadSendsOnlyTheIdEvenWhenLoggedIn) {
  f.loginDemoMember();
  CaptchaLoader plain({CaptchaLoader::Road::Plain, CaptchaLoader::Pause::Disable});
  plain.refresh();
  CaptchaLoader service({CaptchaLoader::Road::DefaultParams, CaptchaLoader::Pause::Disable});
  service.refresh();
  f.harness().runPending();
  auto calls = f.calls(operation::captchaImage);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].params, Json::object());
  EXPECT_EQ(calls[1].params, (Json{{"memberId", "7"}}));
}

TEST_F(CaptchaLoaderTest, DisablePauseLetsOneRequestThroughPerPause) {
  CaptchaLoader loader;
  loader.attach(picture, refreshButton);
  EXPECT_TRUE(loader.refresh());
  EXPECT_FALSE(refreshButton->isEnabled());
  EXPECT_DOUBLE_EQ(refreshButton->alpha(), 0.4);
  f.harness().advance(1.0);
  EXPECT_FALSE(loader.refresh());
  f.harness().runPending();
  EXPECT_EQ(f.calls(operation::captchaImage).size(), 1u);
  f.harness().advance(0.5);
  EXPECT_TRUE(refreshButton->isEnabled());
  EXPECT_DOUBLE_EQ(refreshButton->alpha(), 1.0);
  EXPECT_TRUE(loader.refresh());
  f.harness().runPending();
  EXPECT_EQ(f.calls(operation::captchaImage).size(), 2u);
}

TEST_F(CaptchaLoaderTest, DimOnlyPauseStillSends) {
  CaptchaLoader loader({CaptchaLoader::Road::Plain, CaptchaLoader::Pause::DimOnly});
  loader.attach(picture, refreshButton);
  EXPECT_TRUE(loader.refresh());
  EXPECT_TRUE(refreshButton->isEnabled());
  EXPECT_DOUBLE_EQ(refreshButton->alpha(), 0.4);
  EXPECT_TRUE(loader.refresh());
  f.harness().advance(1.5);
  EXPECT_DOUBLE_EQ(refreshButton->alpha(), 1.0);
  EXPECT_EQ(f.calls(operation::captchaImage).size(), 2u);
}

TEST(CaptchaLoaderRoadTest, AFailedReplyKeepsOrDropsTheCaptchaByRoad) {
  struct Case {
    CaptchaLoader::Road road;
    sim::Answer answer;
    bool keeps;
  };
  const Case cases[] = {
      {CaptchaLoader::Road::Plain, sim::Answer::refuse("忙"), true},
      {CaptchaLoader::Road::Plain, sim::Answer::none(), true},
      {CaptchaLoader::Road::Plain, sim::Answer::ok(), true},
      {CaptchaLoader::Road::DefaultParams, sim::Answer::refuse("忙"), false},
      {CaptchaLoader::Road::DefaultParams, sim::Answer::none(), false},
  };
  for (const Case& c : cases) {
    sim::ScreenFixture g;
    auto image = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 80, 30});
    CaptchaLoader loader({c.road, CaptchaLoader::Pause::Disable});
    loader.attach(image, nullptr);
    int changes = 0;
    loader.onChange = [&] { ++changes; };
    loader.refresh();
    g.harness().runPending();
    ASSERT_TRUE(loader.captchaId());
    const std::string held = *loader.captchaId();
    image->setImage(ui::Image::named("register_licent_check"));  // any picture on show
    ASSERT_TRUE(image->image());

    g.override(operation::captchaImage, c.answer);
    g.harness().advance(CaptchaLoader::kRefreshPause);
    loader.refresh();
    g.harness().advance(11);  // past the exchange's timeout
    if (c.keeps) {
      EXPECT_EQ(loader.captchaId(), held);
      EXPECT_TRUE(image->image());
      EXPECT_EQ(changes, 1);
    } else {
      EXPECT_EQ(loader.captchaId(), std::nullopt);
      EXPECT_EQ(loader.imgUrl(), std::nullopt);
      EXPECT_FALSE(image->image());
      EXPECT_EQ(changes, 2);
    }
  }
}

TEST_F(CaptchaLoaderTest, AReplyAfterTheLoaderIsGoneDoesNothing) {
  auto loader = std::make_unique<CaptchaLoader>();
  loader->attach(picture, refreshButton);
  loader->refresh();
  loader.reset();
  f.harness().advance(2);
  EXPECT_EQ(f.calls(operation::captchaImage).size(), 1u);
  EXPECT_FALSE(picture->image());
}

TEST(SmsRequestVerdictTest, SentOnlyWhenTheServerAcceptedAndChecked) {
  using platform::Json;
  struct Case {
    std::optional<Json> reply;
    bool sent, answered;
    std::string message;
  };
  const Case cases[] = {
      {std::nullopt, false, false, ""},
      {Json::array(), false, false, ""},
      {Json{{"status", "0"}, {"errorMsg", "手机号已注册"}}, false, true, "手机号已注册"},
      {Json{{"status", 1}, {"data", {{"checkResult", "0"}, {"errorMsg", "图片验证码错误"}}}}, false, true, "图片验证码错误"},
      {Json{{"status", 1}}, false, true, ""},
      {Json{{"status", "1"}, {"data", {{"checkResult", 1}}}}, true, true, ""},
  };
  for (const auto& c : cases) {
    const auto verdict = SmsRequestVerdict::of(DataService::replyOf(operation::sendSmsCode, c.reply));
    EXPECT_EQ(verdict.sent, c.sent);
    EXPECT_EQ(verdict.answered, c.answered);
    EXPECT_EQ(verdict.message, c.message);
  }
}

}  // namespace
}  // namespace nuvrel
