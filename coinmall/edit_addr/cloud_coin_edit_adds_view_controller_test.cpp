/*
 * Drives the contact editor through a simulated screen and server, from typing to the request and
 * the screen that follows. The fixture logs in a demo member and pushes the editor over a plain
 * opener; saved contacts that come back are collected in callbacks. Time moves only through
 * h().advance(), so a reply or an animation needs an advance before its result is checked. The
 * pixel sums assume a screen 667 points high.
 */
#include "coinmall/edit_addr/cloud_coin_edit_adds_view_controller.h"

#include "coinmall/postage/cloud_coin_mail_confirm_pay_view_controller.h"
#include "core/store/settings_keys.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "platform/base/utf.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

using platform::Json;
namespace utf = platform::utf;

// Counts pieces, not bytes: each piece may be a character of several bytes. Zero or less gives an
// empty string.
std::string repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// Builds a record for the opener to hand over; empty strings give a form with empty inputs but
// without a load from the server.
std::shared_ptr<MemberContactInfo> contact(const char* name, const char* phone, const char* address) {
  auto c = std::make_shared<MemberContactInfo>();
  c->contactName = name;
  c->contactPhone = phone;
  c->contactAddress = address;
  return c;
}

class ContactEditorTest : public sim::ScreenTest {
 protected:
  ContactEditorTest() {
    f.loginDemoMember();
    // Starts with the flag on, so a test can tell a save that clears it from one that leaves it
    // alone.
    platform::SettingsStore::standard().setBool(settings_keys::kShowNoAddrInfoDot, true);
  }

  // The editor pushed over a plain opener, as the openers do.
  std::shared_ptr<CloudCoinEditAddsViewController> open(int source,
                                                        std::shared_ptr<MemberContactInfo> given = nullptr) {
    // Can be called twice in one test: it replaces the opener, the navigation and the editor,
    // while callbacks keeps what it has collected.
    opener = std::make_shared<BaseViewController>();
    nav = std::make_shared<BaseNavigationController>(opener);
    h().show(nav);
    editor = std::make_shared<CloudCoinEditAddsViewController>();
    editor->setSourceViewController(source);
    // A null contact makes the editor load one from the server. It has to be set before the push,
    // as viewDidLoad() decides by it.
    editor->setContactInfo(given);
    editor->setSaveCompleteBlock([this](std::shared_ptr<MemberContactInfo> saved) { callbacks.push_back(saved); });
    editor->hidesBottomBarWhenPushed = true;
    nav->pushViewController(editor, false);
    // Gives a contact request time to be answered, so that the form is built before the test
    // touches its inputs.
    h().advance(1);
    return editor;
  }
  CloudCoinEditAddrView& form() { return *editor->editView; }
  ui::TextField& name() { return *form().nameField(); }
  ui::TextField& phone() { return *form().phoneField(); }
  ui::TextView& address() { return *form().addressView(); }
  // Sets the texts directly instead of typing them, then recomputes the button itself.
  void fill(const std::string& n, const std::string& p, const std::string& a) {
    name().setText(n);
    phone().setText(p);
    address().setText(a);
    form().updateSaveButton();
  }
  // The button counts as enabled only when both flags are on. Each call also checks that the title
  // colour agrees, so callers get the colour test for free.
  bool saveEnabled() {
    auto& button = *form().saveButton();
    bool touchable = button.isEnabled() && button.isUserInteractionEnabled();
    EXPECT_EQ(button.currentTitleColor(), touchable ? CloudCoinEditAddrView::saveEnabledColor()
                                                     : CloudCoinEditAddrView::saveDisabledColor());
    return touchable;
  }

  std::shared_ptr<BaseViewController> opener;
  std::shared_ptr<BaseNavigationController> nav;
  std::shared_ptr<CloudCoinEditAddsViewController> editor;
  std::vector<std::shared_ptr<MemberContactInfo>> callbacks;
};

// Starts from an empty form, then tries each field empty in turn. Three single spaces count as
// filled, which fixes that the texts are not trimmed.
TEST_F(ContactEditorTest, SaveIsTouchableOnlyWithThreeNonEmptyFields) {
  open(2, contact("", "", ""));
  EXPECT_EQ(editor->title(), "编辑收货地址");
  EXPECT_FALSE(saveEnabled());
  struct Case {
    const char* name;
    const char* phone;
    const char* address;
    bool enabled;
  } cases[] = {
      {"林", "139", "路", true},   {"", "139", "路", false}, {"林", "", "路", false},
      {"林", "139", "", false},    {" ", " ", " ", true},    // no other check than non-empty
  };
  for (const Case& c : cases) {
    fill(c.name, c.phone, c.address);
    EXPECT_EQ(saveEnabled(), c.enabled) << c.name << "|" << c.phone << "|" << c.address;
  }
  // Typing recomputes it too: clearing the name by hand greys the button.
  fill("林", "139", "路");
  ASSERT_TRUE(h().tap(form().nameField()));
  // The name is one character long, so a single deletion empties it. This goes through the editing
  // events, unlike fill().
  name().deleteBackward();
  EXPECT_FALSE(saveEnabled());
  // A tap on the disabled button is not taken, and no save request may have gone out.
  EXPECT_FALSE(h().tap("保存"));
  EXPECT_TRUE(f.calls(operation::saveContactInfo).empty());
}

// Fixes the effect of testing the length before the edit. Of 20 typed characters 16 go in: the
// sixteenth is let in at length 15, the next is refused at 16.
TEST_F(ContactEditorTest, NameStopsAt16CharactersButTakesAPasteIntoAShorterName) {
  open(2, contact("", "", ""));
  ASSERT_TRUE(h().tap(form().nameField()));
  EXPECT_EQ(h().typeText(name(), repeat("林", 20)), 16);
  EXPECT_EQ(utf::utf16Length(name().text()), 16u);
  EXPECT_TRUE(name().deleteBackward());
  EXPECT_EQ(utf::utf16Length(name().text()), 15u);

  name().setText(repeat("a", 10));
  // The name has 10 characters before the paste, so all 10 more go in and it ends at 20. From
  // there even a single pasted "c" is refused.
  EXPECT_TRUE(h().paste(name(), repeat("b", 10)));
  EXPECT_EQ(name().text(), repeat("a", 10) + repeat("b", 10));
  EXPECT_FALSE(h().paste(name(), "c"));
}

TEST_F(ContactEditorTest, AddressKeeps200UnitsOfAPasteAndTheBoxGrows) {
  open(2, contact("林", "13900001111", ""));
  auto placeholder = h().findTag(CloudCoinEditAddrView::kAddressPlaceholderTag);
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(ui::Harness::text(*placeholder), "填写您的收货地址");
  // The height and line position are taken before the paste, as the later checks compare the grown
  // box with them.
  const double oneLine = address().frame().height();
  const double lineY = h().findTag(CloudCoinEditAddrView::kAddressLineTag)->frame().y();

  ASSERT_TRUE(h().tap(form().addressView()));
  // 300 characters of one UTF-16 unit each: the first 200 stay and the rest is dropped.
  h().paste(address(), repeat("路", 300));
  EXPECT_EQ(address().text(), repeat("路", 200));
  EXPECT_EQ(ui::Harness::text(*placeholder), "");
  EXPECT_GT(address().frame().height(), oneLine * 3);
  // The lines, band and button moved down with the box; the content follows.
  const double boxBottom = address().frame().maxY();
  EXPECT_EQ(h().findTag(CloudCoinEditAddrView::kAddressLineTag)->frame().y(), boxBottom + 11);
  EXPECT_GT(boxBottom + 11, lineY);
  // 75 is the 11 points from the box to the first line plus the 64 between the two lines.
  EXPECT_EQ(h().findTag(CloudCoinEditAddrView::kClosingLineTag)->frame().y(), boxBottom + 75);
  // The content ends 10 points under the button, but is never less than 604, one point more than
  // the visible 603.
  EXPECT_EQ(form().scrollView()->contentSize().height,
            std::max(form().saveButton()->frame().maxY() + 10, 667.0 - 64 + 1));
  // Full: nothing more goes in, deleting still works.
  EXPECT_EQ(h().typeText(address(), "x"), 0);
  EXPECT_TRUE(address().deleteBackward());
  EXPECT_EQ(utf::utf16Length(address().text()), 199u);
}

// The limit counts UTF-16 units, but a cut has to fall between whole characters. With 199 units
// used, a two-unit emoji does not fit and the text stays at 199 rather than taking half of it.
TEST_F(ContactEditorTest, AddressCutsNeverSplitACharacter) {
  open(2, contact("林", "13900001111", ""));
  ASSERT_TRUE(h().tap(form().addressView()));
  struct Case {
    std::string before;
    std::string pasted;
    std::string after;
  } cases[] = {
      // ASCII: a plain prefix.
      {repeat("a", 195), "0123456789", repeat("a", 195) + "01234"},
      // One unit left and a two-unit emoji next: it stays out.
      {repeat("a", 199), "😀b", repeat("a", 199)},
      {repeat("a", 197), "路😀b", repeat("a", 197) + "路😀"},
      // A letter with its combining mark goes in whole or not at all.
      {repeat("a", 198), "e\u0301e\u0301", repeat("a", 198) + "e\u0301"},
      {repeat("a", 199), "e\u0301", repeat("a", 199)},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh text just under the limit, so earlier pastes do not matter.
    address().setText(c.before);
    h().paste(address(), c.pasted);
    EXPECT_EQ(address().text(), c.after) << c.pasted;
    EXPECT_LE(utf::utf16Length(address().text()), 200u);
  }
}

// Text still being composed is not held to the limit. 198 characters plus the three committed ones
// make 201, so the last is cut and 200 remain.
TEST_F(ContactEditorTest, ACompositionMayRunPastTheLimitAndIsCutWhenCommitted) {
  open(2, contact("林", "13900001111", ""));
  ASSERT_TRUE(h().tap(form().addressView()));
  address().setText(repeat("路", 198));
  EXPECT_TRUE(h().compose(address(), "zhongguoren", "中国人"));
  EXPECT_EQ(address().text(), repeat("路", 198) + "中国");

  // At the limit a composition can not start.
  address().setText(repeat("路", 200));
  // With no unit free the composition is refused at its start, and the address stays as it was.
  EXPECT_FALSE(h().compose(address(), "ren", "人"));
  EXPECT_EQ(address().text(), repeat("路", 200));
}

TEST_F(ContactEditorTest, SavingFromTheMeTabToastsClearsTheFlagAndCallsBackOnce) {
  // Source 2 is the Me tab. The contact is given but empty, so the values in the request can only
  // come from fill().
  open(2, contact("", "", ""));
  fill("林小姐", "13900001111", "锦绣路1号");
  ASSERT_TRUE(h().tap("保存"));
  // Half a second lets the reply arrive while the toast is still up for the check below.
  h().advance(0.5);
  ASSERT_EQ(f.calls(operation::saveContactInfo).size(), 1u);
  const Json params = f.calls(operation::saveContactInfo)[0].params;
  EXPECT_EQ(params["memberId"], "7");
  EXPECT_EQ(params["contactName"], "林小姐");
  EXPECT_EQ(params["contactPhone"], "13900001111");
  EXPECT_EQ(params["contactAddress"], "锦绣路1号");
  EXPECT_TRUE(h().findText("保存成功"));
  EXPECT_FALSE(platform::SettingsStore::standard().boolValue(settings_keys::kShowNoAddrInfoDot));
  EXPECT_EQ(h().posted("update_MeItemRedBot").size(), 1u);
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_EQ(callbacks[0]->contactAddress.text(), "锦绣路1号");
  // The editor now holds the saved contact in place of the one it was opened with.
  EXPECT_EQ(editor->contactInfo->contactAddress.text(), "锦绣路1号");
  // Waits well past the reply to show that no second callback follows.
  h().advance(5);
  EXPECT_EQ(callbacks.size(), 1u);
}

// The form edits its own copy, so a refusal must leave the opener's record untouched, the screen
// open, the typed values in place and the flag still on.
TEST_F(ContactEditorTest, ARefusedSaveKeepsTheOpenersContactAndTheTypedValues) {
  f.override(operation::saveContactInfo, sim::Answer::refuse("请输入正确的手机号码"));
  auto given = contact("林小姐", "13900001111", "锦绣路1号");
  open(0, given);
  fill("王先生", "123", "新地址");
  ASSERT_TRUE(h().tap("保存"));
  h().advance(0.5);
  EXPECT_TRUE(h().findText("请输入正确的手机号码"));
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(nav->topViewController(), editor);
  EXPECT_EQ(given->contactName.text(), "林小姐");
  EXPECT_EQ(given->contactPhone.text(), "13900001111");
  EXPECT_EQ(given->contactAddress.text(), "锦绣路1号");
  EXPECT_EQ(name().text(), "王先生");
  EXPECT_EQ(address().text(), "新地址");
  EXPECT_TRUE(platform::SettingsStore::standard().boolValue(settings_keys::kShowNoAddrInfoDot));

  // A second try that the server takes goes back through the callback.
  f.override(operation::saveContactInfo, sim::Answer::ok());
  h().advance(2.5);  // the toast has gone
  // Nothing is filled in again: the second request sends the values that the form kept.
  ASSERT_TRUE(h().tap("保存"));
  h().advance(0.5);
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_EQ(callbacks[0]->contactName.text(), "王先生");
  // The callback gets a new record, and the opener's own object still holds the old name.
  EXPECT_NE(callbacks[0], given);
  EXPECT_EQ(given->contactName.text(), "林小姐");
}

// Covers both ends of the load. First the server's contact fills the form and enables the button;
// then a request that gets no answer leaves the form unbuilt.
TEST_F(ContactEditorTest, WithoutAContactTheServersIsLoadedOrTheFormStaysUnbuilt) {
  f.server().withState([](sim::State& state) {
    (*sim::findMember(state, "7"))["contact"] = {
        {"contactName", "林小姐"}, {"contactPhone", "13900001111"}, {"contactAddress", "锦绣路1号"}};
  });
  open(0);
  EXPECT_EQ(f.calls(operation::contactInfo).size(), 1u);
  EXPECT_EQ(name().text(), "林小姐");
  EXPECT_EQ(phone().text(), "13900001111");
  EXPECT_EQ(address().text(), "锦绣路1号");
  EXPECT_TRUE(saveEnabled());

  f.override(operation::contactInfo, sim::Answer::none());
  open(0);
  // Long enough for the unanswered request to be given up, which brings the network message.
  h().advance(10.5);
  EXPECT_TRUE(h().findText("网络异常，请稍后再试")) << h().dump();
  EXPECT_FALSE(form().isLaidOut());
  // The form object exists, but it was never laid out or added to the screen.
  EXPECT_FALSE(form().superview());
}

TEST_F(ContactEditorTest, FromAGoodTheSavedContactGoesOnToThePostagePaymentWhoseBackSkipsTheEditor) {
  auto detail = std::make_shared<ExSampleDetail>();
  open(1, contact("林小姐", "13900001111", "锦绣路1号"));
  // Setting the detail after the push still works, because it is read only when the save has
  // succeeded.
  editor->setSampleDetail(detail);
  fill("林小姐", "13900001111", "锦绣路2号");
  ASSERT_TRUE(h().tap("保存"));
  h().advance(1);
  auto pay = std::dynamic_pointer_cast<CloudCoinMailConfirmPayViewController>(nav->topViewController());
  ASSERT_TRUE(pay);
  EXPECT_TRUE(pay->hidesBottomBarWhenPushed);
  EXPECT_EQ(pay->sampleDetail, detail);
  ASSERT_TRUE(pay->contactInfo);
  EXPECT_EQ(pay->contactInfo->contactAddress.text(), "锦绣路2号");
  // The opener, the editor and the payment screen. The editor stays in the stack, so going back
  // from the payment has to pass over it.
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  pay->backAction();
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), opener);
}

// Nothing is edited here, yet the question must still come. "取消" keeps the editor on top, "确定"
// returns to the opener, and neither sends a save.
TEST_F(ContactEditorTest, BackAsksBeforeLeaving) {
  open(2, contact("林小姐", "13900001111", "锦绣路1号"));
  editor->backAction();
  h().advance(1);
  auto alert = h().alertText();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->first, "");
  EXPECT_EQ(alert->second, "你确定放弃编辑收货地址？");
  ASSERT_TRUE(h().pickAlertAction("取消"));
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), editor);
  editor->backAction();
  h().advance(1);
  ASSERT_TRUE(h().pickAlertAction("确定"));
  h().advance(1);
  EXPECT_EQ(nav->topViewController(), opener);
  EXPECT_TRUE(f.calls(operation::saveContactInfo).empty());
}

// With an empty address the box is far enough from the keyboard, so the form stays at 0 when
// editing starts. Only the long paste makes it move.
TEST_F(ContactEditorTest, ATallAddressBoxMovesTheFormAboveTheKeyboardWhileEditing) {
  open(2, contact("林", "13900001111", ""));
  ASSERT_TRUE(h().tap(form().addressView()));
  EXPECT_EQ(form().frame().y(), 0);
  h().paste(address(), repeat("路", 200));
  const double boxBottom = address().frame().maxY();
  // Makes sure the box has passed 343, the lowest bottom that needs no move; otherwise the next
  // check would not be testing a shift.
  ASSERT_GT(boxBottom, 667 - 64 - 260);
  EXPECT_EQ(form().frame().y(), 667 - 320 - boxBottom);
  // Ending the edit, not shortening the text, is what brings the form back to its place.
  ui::endEditing(form(), true);
  EXPECT_EQ(form().frame().y(), 0);
}

}  // namespace
}  // namespace nuvrel
