/*
 * Runs the delivery form against simulated answers and checks what it shows, what it sends and
 * when it closes. Most tests open a fresh form through the fixture, after replacing the answers
 * they care about, because the form asks for the contact as soon as it loads. They then type,
 * paste or tap and advance the harness's time by hand, so toasts, late replies and the delayed pop
 * are checked at chosen moments. The keyboard test builds its own fixture, as it needs a small
 * screen.
 */
#include "lucky/prize/lucky_logistics_view_controller.h"

#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;

// Logs the demo member in before each test. `form` holds the form opened last, and a test that
// calls open() again goes on with the new one.
class DeliveryFormTest : public sim::ScreenTest {
 protected:
  DeliveryFormTest() { f.loginDemoMember(); }

  // `set` runs before the push, so the prize or draw is in place by the time the form loads.
  std::shared_ptr<LuckyLogisticsViewController> open(std::function<void(LuckyLogisticsViewController&)> set = {}) {
    form = std::make_shared<LuckyLogisticsViewController>();
    if (set) set(*form);
    return push(form, 1);
  }
  // Sets the texts from code, which raises no change event: limits, placeholder and box size are
  // not brought up to date by it.
  void fill(const std::string& name, const std::string& phone, const std::string& address) {
    form->nameField->setText(name);
    form->phoneField->setText(phone);
    form->textView->setText(address);
  }
  // Counts the delivery requests sent since the test began, not since the last open().
  size_t deliverySaves() { return f.calls(operation::saveDeliveryInfo).size(); }

  std::shared_ptr<LuckyLogisticsViewController> form;
};

TEST_F(DeliveryFormTest, TheSavedContactFillsTheFormAndSizesTheAddressBox) {
  open();
  EXPECT_EQ(form->title(), "填写快递信息");
  EXPECT_EQ(form->nameField->text(), "林小姐");
  EXPECT_EQ(form->phoneField->text(), "13800138000");
  EXPECT_EQ(form->textView->text(), "上海市浦东新区锦绣路1号3号楼1201室");
  // A prefilled address must clear the placeholder, which would otherwise show through the text
  // view's clear background.
  EXPECT_EQ(form->placeholderField->displayedText(), "");
  EXPECT_EQ(form->textView->frame().height(), form->textView->fittingHeight());
  EXPECT_EQ(form->addressLine->frame().y(), form->textView->frame().maxY() + 5);
  EXPECT_EQ(form->bottomLine->frame().y(), form->addressLine->frame().maxY() + 44);
  EXPECT_TRUE(f.shot("lucky-delivery-form.png"));
}

// The first column of `band` (window points) in which the screen shows ink.
double firstInk(const platform::render::Canvas& screen, ui::Rect band) {
  // The band comes in points and the canvas is read in pixels: at scale 2, a band from x = 85
  // starts at pixel column 170, and a hit in column 171 is returned as 85.5.
  const double scale = screen.scale();
  // Columns are the outer loop, so the leftmost dark pixel wins whatever its row.
  for (int x = int(band.x() * scale); x < int(band.maxX() * scale); ++x)
    for (int y = int(band.y() * scale); y < int(band.maxY() * scale); ++y) {
      const ui::Color c = screen.pixel(x, y);
      // Ink is a mostly opaque pixel darker than middle grey: white sums to 3 and is passed over,
      // black sums to 0 and counts.
      if (c.a > 0.5 && c.r + c.g + c.b < 1.5) return x / scale;
    }
  // No ink in the band; the caller's check that the name's column is above 0 catches this.
  return -1;
}

TEST_F(DeliveryFormTest, TheAddressBoxFitsItsTextAndItsTextStartsWithTheOthers) {
  // The three texts begin with the same character, so their first inked columns can be compared
  // without differences between glyphs.
  f.override(operation::contactInfo,
             sim::Answer::ok(Json{{"contactName", "上海"}, {"contactPhone", "上海"}, {"contactAddress", "上海某路1号"}}));
  open();
  // One line: the box is no taller than its text needs.
  const double fit = form->textView->fittingHeight();
  // 44 is the height the box is built with, so a smaller one shows that the prefill resized it.
  EXPECT_LT(fit, 44);
  EXPECT_EQ(form->textView->frame().height(), fit);
  EXPECT_EQ(form->addressLine->frame().y(), form->textView->frame().maxY() + 5);
  EXPECT_EQ(form->bottomLine->frame().y(), form->addressLine->frame().maxY() + 44);
  // Two lines after typing: it grows to fit them.
  form->textView->becomeFirstResponder();
  f.harness().typeText(*form->textView, std::string(60, 'x'));
  form->textView->resignFirstResponder();
  EXPECT_GT(form->textView->frame().height(), fit);
  EXPECT_EQ(form->textView->frame().height(), form->textView->fittingHeight());
  // Back to the short address with the shared first character. The delegate method is called by
  // hand because setText() raises no change event.
  form->textView->setText("上海某路1号");
  form->textViewDidChange(*form->textView);

  // The three texts start in one column.
  const auto screen = platform::render::renderScreen(2);
  const double name = firstInk(*screen, ui::Harness::frameInWindow(*form->nameField));
  const double phone = firstInk(*screen, ui::Harness::frameInWindow(*form->phoneField));
  const double address = firstInk(*screen, ui::Harness::frameInWindow(*form->textView));
  ASSERT_GT(name, 0);
  EXPECT_EQ(phone, name);
  // Half a point is one pixel at the scale of 2 used for this picture.
  EXPECT_NEAR(address, name, 0.5);
}

// A failed prefill must not block the form: the member can still type the three texts and send
// them.
TEST_F(DeliveryFormTest, APrefillRefusedOrUnansweredToastsAndLeavesTheFieldsEmpty) {
  struct Case {
    const char* name;
    sim::Answer answer;
    // Seconds to let pass before the toast is looked for; the unanswered request needs 10, the
    // refused one none.
    double wait;
    const char* toast;
  };
  const Case cases[] = {
      {"refused", sim::Answer::refuse("会员不存在"), 0, "会员不存在"},
      {"unanswered", sim::Answer::none(), 10, "网络异常，请稍后再试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.override(operation::contactInfo, c.answer);
    open();
    f.harness().advance(c.wait);
    EXPECT_TRUE(f.shows(c.toast));
    EXPECT_EQ(form->nameField->text(), "");
    EXPECT_EQ(form->phoneField->text(), "");
    EXPECT_EQ(form->textView->text(), "");
    // The failed reply returns before addressChanged(), so this is still the placeholder set when
    // the views were built.
    EXPECT_EQ(form->placeholderField->displayedText(), LuckyLogisticsViewController::kAddressPlaceholder);
    // The member types them and saves once the toast is gone.
    f.harness().advance(2.5);
    form->nameField->becomeFirstResponder();
    f.harness().typeText(*form->nameField, "林");
    form->phoneField->becomeFirstResponder();
    f.harness().typeText(*form->phoneField, "021");
    form->textView->becomeFirstResponder();
    f.harness().typeText(*form->textView, "某路1号");
    form->textView->resignFirstResponder();
    // Typing, unlike setText(), raises the change event that clears the placeholder.
    EXPECT_EQ(form->placeholderField->displayedText(), "");
    // Both cases share one fixture and its record of calls, so the check is for one more request
    // than before.
    const size_t before = deliverySaves();
    f.harness().tap("保存");
    f.harness().advance(1);
    ASSERT_EQ(deliverySaves(), before + 1);
    EXPECT_EQ(f.calls(operation::saveDeliveryInfo).back().param("address"), "某路1号");
    f.harness().advance(3);
  }
}

// On a screen 480 high the form moves once the address box ends below 480 - 64 - 260 = 156. The
// box starts at 148, so even one line of text is enough.
TEST(DeliveryFormKeyboardTest, OnASmallPhoneTheFormRisesWhileTheAddressIsEditedAndComesBack) {
  sim::ScreenFixture f(platform::DeviceProfile::phone320x480());
  f.loginDemoMember();
  f.showStack(std::make_shared<ui::ViewController>());
  auto form = std::make_shared<LuckyLogisticsViewController>();
  f.stack()->pushViewController(form, false);
  f.harness().advance(1);
  const double H = 480;
  // The name takes the keyboard: nothing moves.
  form->nameField->becomeFirstResponder();
  // The name field has no part in the shift: the form moves from the text view's events alone.
  EXPECT_EQ(form->contentView->frame().y(), 0);
  // The address does: its bottom must clear the keyboard.
  form->textView->becomeFirstResponder();
  double bottom = form->textView->frame().maxY();
  ASSERT_LT(H - 64 - bottom - 260, 0);
  // Puts the bottom of the box at 480 - 320 = 160, however tall the box is; a bottom of 180 gives
  // a shift of -20.
  EXPECT_EQ(form->contentView->frame().y(), H - bottom - 320);
  // A longer address pushes it further up.
  f.harness().typeText(*form->textView, std::string(80, 'x'));
  // Each change resizes the box and then works out the shift again, so the form follows while the
  // text grows.
  EXPECT_GT(form->textView->frame().maxY(), bottom);
  bottom = form->textView->frame().maxY();
  EXPECT_EQ(form->contentView->frame().y(), H - bottom - 320);
  EXPECT_EQ(form->contentView->frame().width(), 320);
  // Editing ends: the form is back at the top.
  form->textView->resignFirstResponder();
  EXPECT_EQ(form->contentView->frame().y(), 0);
  // The view comes back to the top, but the box keeps the height its text needs.
  EXPECT_EQ(form->textView->frame().maxY(), bottom);
}

TEST_F(DeliveryFormTest, ChecksStopAtTheFirstEmptyTextAndBlanksPass) {
  // An answer without any contact text: the prefill succeeds, yet the three inputs are empty.
  f.override(operation::contactInfo, sim::Answer::ok(Json::object()));
  open();
  EXPECT_EQ(form->placeholderField->displayedText(), LuckyLogisticsViewController::kAddressPlaceholder);
  f.harness().tap("保存");
  EXPECT_TRUE(f.shows("请输入姓名"));
  // The phone is empty as well, but the checks stop at the name and show one toast.
  EXPECT_FALSE(f.shows("请输入电话"));
  EXPECT_EQ(deliverySaves(), 0u);
  f.harness().advance(3);
  // Two blanks count as a name, so the checks get as far as the empty address.
  fill("  ", "8888", "");
  f.harness().tap("保存");
  EXPECT_TRUE(f.shows("请输入地址"));
  f.harness().advance(3);
  fill("  ", "8888", "某路1号");
  f.harness().tap("保存");
  f.harness().advance(1);
  ASSERT_EQ(deliverySaves(), 1u);
  // The blanks are sent as typed, not trimmed.
  EXPECT_EQ(f.calls(operation::saveDeliveryInfo)[0].param("ownName"), "  ");
}

// Calls deliveryParams() directly, so nothing is saved here. Between them the cases cover both
// sources of the ids and the keys left out for an empty id.
TEST_F(DeliveryFormTest, TheDeliveryKeysComeFromThePrizeOrTheDraw) {
  struct Case {
    const char* name;
    std::function<void(LuckyLogisticsViewController&)> set;
    Json params;
  };
  const Case cases[] = {
      {"a detail without draw id",
       [](LuckyLogisticsViewController& s) {
         s.myPrize = std::make_shared<PrizeDetail>();
         s.myPrize->prizeId = "1002";
         s.myPrize->sampleId = "88";
       },
       {{"memberId", "7"}, {"sampleId", "88"}, {"ownName", "林"}, {"phone", "1"}, {"address", "A"}}},
      {"a detail without prize id",
       [](LuckyLogisticsViewController& s) {
         // Without a prize id the detail's sample id is dropped although it is set, while the draw
         // id still goes out.
         s.myPrize = std::make_shared<PrizeDetail>();
         s.myPrize->sampleId = "88";
         s.myPrize->luckyDrawId = "31";
       },
       {{"memberId", "7"}, {"luckyDrawId", "31"}, {"ownName", "林"}, {"phone", "1"}, {"address", "A"}}},
      {"a draw with an empty draw id",
       [](LuckyLogisticsViewController& s) {
         // luckyDrawId stays empty, so its key must be absent and not present with an empty value.
         s.luckyModel = BaseModel::initWithDataDic<LuckyResultModel>({{"sampleId", "2005"}});
       },
       {{"memberId", "7"}, {"sampleId", "2005"}, {"ownName", "林"}, {"phone", "1"}, {"address", "A"}}},
      {"a draw",
       [](LuckyLogisticsViewController& s) {
         s.luckyModel = BaseModel::initWithDataDic<LuckyResultModel>({{"sampleId", "2005"}});
         s.luckyDrawId = "31";
       },
       {{"memberId", "7"}, {"sampleId", "2005"}, {"luckyDrawId", "31"}, {"ownName", "林"}, {"phone", "1"},
        {"address", "A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.set);
    // Comparing the serialised text makes a surplus key fail as surely as a missing or wrong one.
    EXPECT_EQ(form->deliveryParams("林", "1", "A").dump(), c.params.dump());
  }
}

TEST_F(DeliveryFormTest, TheAddressTakesTwoHundredCharactersAndTheNameSixteen) {
  open();
  form->textView->becomeFirstResponder();
  // Leaves room for 20 of the 200 characters, so the paste of 50 has to be cut.
  form->textView->setText(std::string(180, 'a'));
  f.harness().paste(*form->textView, std::string(50, 'b'));  // refused as one edit, cut to the room left
  EXPECT_EQ(form->textView->text(), std::string(180, 'a') + std::string(20, 'b'));
  // At the limit there is no room left to cut to, so the typed character is refused whole.
  EXPECT_EQ(f.harness().typeText(*form->textView, "c"), 0);
  EXPECT_EQ(form->textView->text().size(), 200u);
  // Deleting must still work at the limit, or a full address could not be corrected.
  EXPECT_TRUE(form->textView->deleteBackward());
  EXPECT_EQ(form->textView->text().size(), 199u);

  form->nameField->becomeFirstResponder();
  // Exactly sixteen characters: the next one is refused, and a deletion leaves fifteen.
  form->nameField->setText("一二三四五六七八九十一二三四五六");
  EXPECT_EQ(f.harness().typeText(*form->nameField, "七"), 0);
  EXPECT_TRUE(form->nameField->deleteBackward());
  EXPECT_EQ(form->nameField->text(), "一二三四五六七八九十一二三四五");
}

// Saves twice from one form, refused first and then accepted, so it also shows that a refusal
// leaves the form ready for another press.
TEST_F(DeliveryFormTest, OnlyAnAcceptedDeliverySaveClosesTheFormAndTellsTheLists) {
  int blockRuns = 0;
  open([&](LuckyLogisticsViewController& s) {
    s.myPrize = std::make_shared<PrizeDetail>();
    s.myPrize->prizeId = "1002";
    s.myPrize->sampleId = "88";
    s.myPrize->luckyDrawId = "31";
    s.savePrizeBlock = [&](const std::shared_ptr<PrizeDetail>&) { ++blockRuns; };
  });
  // The delivery save refused, the contact saved: no pop, no notice.
  f.override(operation::saveDeliveryInfo, sim::Answer::refuse("奖品已过期").after(0.5));
  f.override(operation::saveContactInfo, sim::Answer::ok());
  f.harness().tap("保存");
  f.harness().advance(0.2);
  EXPECT_FALSE(form->view()->isUserInteractionEnabled());  // until both replies are in
  f.harness().advance(0.5);
  EXPECT_TRUE(form->view()->isUserInteractionEnabled());
  EXPECT_TRUE(f.shows("奖品已过期"));
  EXPECT_FALSE(f.shows(LuckyLogisticsViewController::kSaved));
  // Well past the 1.5 s after which an accepted save would have closed the form.
  f.harness().advance(3);
  EXPECT_EQ(f.stackNames().back(), "LuckyLogisticsViewController");
  EXPECT_TRUE(f.harness().posted(KVRPrizesDidChangeNotification).empty());

  // Both accepted: one "保存成功", one notice, one pop 1.5 s later.
  f.override(operation::saveDeliveryInfo, sim::Answer::ok());
  f.harness().tap("保存");
  f.harness().advance(0.1);
  EXPECT_EQ(f.harness().findAllText(LuckyLogisticsViewController::kSaved).size(), 1u);
  EXPECT_EQ(f.harness().posted(KVRPrizesDidChangeNotification).size(), 1u);
  EXPECT_EQ(blockRuns, 1);
  // 0.1 + 1.3 = 1.4 s after the press, just short of the pop; the further second below passes it.
  f.harness().advance(1.3);
  EXPECT_EQ(f.stackNames().back(), "LuckyLogisticsViewController");
  f.harness().advance(1);
  EXPECT_EQ(f.stackNames().size(), 1u);
  // Counted again after the pop, to show that closing the form posts no second notice.
  EXPECT_EQ(f.harness().posted(KVRPrizesDidChangeNotification).size(), 1u);
}

// Whichever reply comes last takes the indicator away, and only then does
// the accepted form close.
TEST_F(DeliveryFormTest, TheIndicatorWaitsForTheContactWhenTheDeliveryAnswersFirst) {
  open([&](LuckyLogisticsViewController& s) {
    s.myPrize = std::make_shared<PrizeDetail>();
    s.myPrize->prizeId = "1002";
  });
  f.override(operation::saveDeliveryInfo, sim::Answer::ok());
  f.override(operation::saveContactInfo, sim::Answer::ok().after(0.5));
  f.harness().tap("保存");
  f.harness().advance(0.2);
  EXPECT_FALSE(form->view()->isUserInteractionEnabled());
  // The delivery is already accepted here, but its success is not told until the contact's reply
  // arrives at 0.5 s.
  EXPECT_FALSE(f.shows(LuckyLogisticsViewController::kSaved));
  f.harness().advance(0.5);
  EXPECT_TRUE(form->view()->isUserInteractionEnabled());
  EXPECT_TRUE(f.shows(LuckyLogisticsViewController::kSaved));
  EXPECT_EQ(f.harness().posted(KVRPrizesDidChangeNotification).size(), 1u);
}

// Replaces no answers, so the simulated server's own state decides: the first save finds a prize
// waiting for its data, and the second, for the same draw, finds none.
TEST_F(DeliveryFormTest, TheStandInTakesTheDeliveryOfAPrizeThatWaitsForIt) {
  open([](LuckyLogisticsViewController& s) {
    s.luckyModel = BaseModel::initWithDataDic<LuckyResultModel>({{"sampleId", "88"}});
    s.luckyDrawId = "31";
  });
  f.harness().tap("保存");
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows(LuckyLogisticsViewController::kSaved));
  // Taken after the save, so the copy holds its effect; the name looked for below is the one
  // prefilled from the member's contact.
  const Json prizes = f.server().stateCopy()["prizes"]["7"]["1"];
  bool moved = false;
  for (const Json& p : prizes)
    if (p["prizeId"] == "1002") moved = p["status"] == "8" && p["ownName"] == "林小姐";
  EXPECT_TRUE(moved);
  // Lets the first form's pop after 1.5 s pass before the second form is opened.
  f.harness().advance(3);
  open([](LuckyLogisticsViewController& s) {
    s.luckyModel = BaseModel::initWithDataDic<LuckyResultModel>({{"sampleId", "88"}});
    s.luckyDrawId = "31";
  });
  f.harness().tap("保存");
  f.harness().advance(0.5);
  EXPECT_TRUE(f.shows("没有待填写资料的奖品"));
}

}  // namespace
}  // namespace nuvrel
