/*
 * Drives the first-run chooser and the two editors through a simulated app and checks what was
 * sent to the server, what the device stores and which screens remain. World logs in a member,
 * shows a plain home screen and counts completions; EditorWorld swaps that screen for a navigation
 * stack. A test puts stored values and server answers in place first, then calls fill or push,
 * taps, and lets queued work finish before it looks. Toast texts are looked for after runPending
 * alone, before time moves on.
 */
#include "member/personal/personal_info_helper.h"
#include "member/personal/personal_info_screens.h"
#include "member/personal/person_info_view_controller.h"

#include "core/session/global_utils.h"
#include "platform/render/renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "sim/handlers.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>


namespace nuvrel {
namespace {

using platform::Json;

class HomeStandIn : public ui::ViewController {};

// Login must come before a save or read of the stored values, because their keys are built from
// the current member's id, 7 here. Build one World per case: the table below relies on nothing
// stored carrying over from the row before.
struct World {
  sim::ScreenFixture f;
  std::shared_ptr<HomeStandIn> home = std::make_shared<HomeStandIn>();
  int completions = 0;

  World() {
    f.loginDemoMember();
    f.harness().show(home);
    f.harness().runPending();
  }
  ui::Harness& h() { return f.harness(); }
  // The completion block captures this World, so the World must outlive a request still under way.
  // While the chooser waits for the user, completions stays 0, which lets a test tell a flow that
  // is still asking from one that has finished.
  void fill() {
    PersonalInfoHelper::fillPersonalInfo(home, [this] { ++completions; });
    settle();
  }
  // Runs queued work, then advances time by 1 so that timed steps can finish too. Call it after a
  // tap or an answer, before reading screen state.
  void settle() {
    h().runPending();
    h().advance(1);
  }
  void serverSays(Json data) { f.override(operation::personalInfo, sim::Answer::ok(std::move(data))); }
};

TEST(PersonalInfoHelperTest, FirstRunDecision) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::optional<Json> serverData;  // nothing: no reply at all
    size_t asks;
    bool chooser;
    int completions;
    std::optional<std::string> gender, age;  // stored afterwards
  };
  // Two columns need care. completions is 0 both when a gender is already stored, as nothing is
  // asked, and when the chooser opens, as the user has yet to answer. The age stored afterwards is
  // std::nullopt when the reply has no age, but empty text when the reply holds an empty one, as
  // in the third row.
  const Case cases[] = {
      {"stored gender", "1", Json{{"sex", "2"}}, 0, false, 0, "1", std::nullopt},
      {"201 failed", std::nullopt, std::nullopt, 1, false, 1, std::nullopt, std::nullopt},
      {"empty stored gender asks again", "", Json{{"sex", "2"}, {"age", ""}}, 1, false, 1, "2", ""},
      {"server sex 2", std::nullopt, Json{{"sex", "2"}, {"age", "3"}}, 1, false, 1, "2", "3"},
      {"server sex 5 counts", std::nullopt, Json{{"sex", "5"}}, 1, false, 1, "5", std::nullopt},
      {"server sex 7 keeps the band", std::nullopt, Json{{"sex", "7"}, {"age", "2"}}, 1, true, 0, std::nullopt, "2"},
      {"server sex 0", std::nullopt, Json{{"sex", "0"}}, 1, true, 0, std::nullopt, std::nullopt},
      {"server sex empty", std::nullopt, Json{{"sex", ""}}, 1, true, 0, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    if (c.stored) PersonalInfoHelper::saveGender(c.stored);
    if (c.serverData) {
      w.serverSays(*c.serverData);
    } else {
      // A raw 502 gives a reply that can't be used: the flow completes once, opens no chooser and
      // stores nothing.
      w.f.override(operation::personalInfo, sim::Answer::raw(502, "Bad Gateway"));
    }
    w.fill();
    EXPECT_EQ(w.f.calls(operation::personalInfo).size(), c.asks);
    // The home screen itself counts as one entry in the chain, so 2 means the chooser is on top
    // and 1 means it is not shown.
    EXPECT_EQ(w.h().modalChain().size(), c.chooser ? 2u : 1u);
    if (c.chooser) {
      EXPECT_EQ(w.h().modalChain().back(), "SelectGenderViewController");
    }
    EXPECT_EQ(w.completions, c.completions);
    EXPECT_EQ(PersonalInfoHelper::readGender(), c.gender);
    EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), c.age);
  }
}

// A gender outside 1 to 5 still leaves the server's band on the device, and
// the personal-information list shows it.
TEST(PersonalInfoHelperTest, InvalidGenderStillShowsTheBandInTheList) {
  World w;
  w.serverSays(Json{{"sex", "9"}, {"age", "4"}});
  w.fill();
  EXPECT_EQ(w.h().modalChain().back(), "SelectGenderViewController");
  w.home->dismissViewController(false);
  w.settle();
  auto nav = std::make_shared<ui::NavigationController>(std::make_shared<PersonInfoViewController>());
  w.home->presentViewController(nav, false);
  w.settle();
  // Code 4 is the 40 to 49 band, so this text proves that the value saved beside the rejected
  // gender 9 reached the list.
  EXPECT_TRUE(w.h().findText("40~49岁"));
  EXPECT_TRUE(w.h().findText("年龄段"));
}

TEST(PersonalInfoHelperTest, KeysArePerMemberAndNeedAMember) {
  World w;
  EXPECT_EQ(PersonalInfoHelper::getGenderKey(), "7-gender");
  EXPECT_EQ(PersonalInfoHelper::getAgeSegmentKey(), "7-ageSegment");
  PersonalInfoHelper::saveGender("2");
  // Changing the member switches the keys at once: 7-gender still holds 2, but reads now look for
  // 8-gender and find nothing.
  auto other = std::make_shared<Member>();
  other->memberId = platform::Value(int64_t{8});
  GlobalUtils::getInstance().saveMember(other);
  EXPECT_EQ(PersonalInfoHelper::readGender(), std::nullopt);
  PersonalInfoHelper::saveGender("1");
  EXPECT_EQ(platform::SettingsStore::standard().text("8-gender"), "1");
  EXPECT_EQ(platform::SettingsStore::standard().text("7-gender"), "2");
  // Saving nothing removes the key rather than storing an empty value.
  PersonalInfoHelper::saveGender(std::nullopt);
  EXPECT_FALSE(platform::SettingsStore::standard().contains("8-gender"));

  // With no member there is no key, so both saves must write nothing. The loop searches the whole
  // store for keys that a missing id could have produced, such as one holding the word null.
  GlobalUtils::getInstance().saveMember(nullptr);
  EXPECT_EQ(PersonalInfoHelper::getGenderKey(), std::nullopt);
  PersonalInfoHelper::saveGender("1");
  PersonalInfoHelper::saveAgeSegment("1");
  for (const auto& key : platform::SettingsStore::standard().keys()) {
    EXPECT_EQ(key.find("null"), std::string::npos) << key;
    EXPECT_NE(key, "-gender");
  }
}

// Shows the chooser (server has no valid sex and no band, so the device holds
// neither) and returns the gender screen.
std::shared_ptr<SelectGenderViewController> openChooser(World& w) {
  w.serverSays(Json{{"sex", ""}});
  w.fill();
  // The cast gives null if another screen, or none, was presented. EXPECT does not stop the test,
  // so callers assert the result again before using it.
  auto screen = std::dynamic_pointer_cast<SelectGenderViewController>(w.home->presentedViewController());
  EXPECT_TRUE(screen);
  return screen;
}

// The gender screen presents the age screen on top of itself, so the chain is home, gender, age
// until the save succeeds. Only then are both codes stored, both screens closed and the completion
// run, once.
TEST(SelectGenderTest, ChainSendsBothClosesBothThenCompletes) {
  World w;
  auto gender = openChooser(w);
  ASSERT_TRUE(gender);
  EXPECT_FALSE(gender->nextStepButton->isEnabled());
  EXPECT_EQ(gender->genderSelector->selectedGender, "");
  ASSERT_TRUE(w.h().tap(gender->genderSelector->femaleImageView));
  w.settle();
  EXPECT_EQ(gender->genderSelector->selectedGender, "2");
  EXPECT_TRUE(gender->nextStepButton->isEnabled());
  // Not on the device until the server has it.
  EXPECT_EQ(PersonalInfoHelper::readGender(), std::nullopt);

  ASSERT_TRUE(w.h().tap(gender->nextStepButton));
  w.settle();
  auto age = std::dynamic_pointer_cast<SelectAgeSegmentViewController>(gender->presentedViewController());
  ASSERT_TRUE(age);
  EXPECT_FALSE(age->completeButton->isEnabled());
  ASSERT_TRUE(w.h().tap("30~39岁"));
  w.settle();
  EXPECT_EQ(age->ageSegmentSelector->selectedAgeSegment, "3");
  EXPECT_TRUE(age->completeButton->isEnabled());
  EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), std::nullopt);

  ASSERT_TRUE(w.h().tap(age->completeButton));
  w.settle();
  auto sent = w.f.calls(operation::modifyPersonalInfo);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("sex"), "2");
  EXPECT_EQ(sent[0].param("age"), "3");
  EXPECT_EQ(w.h().modalChain(), (std::vector<std::string>{"HomeStandIn"}));
  EXPECT_EQ(w.completions, 1);
  EXPECT_EQ(PersonalInfoHelper::readGender(), "2");
  EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), "3");

  // The next appearance asks nothing.
  w.fill();
  // The count is still 1, the request openChooser caused: the stored gender 2 ends the second fill
  // before it asks.
  EXPECT_EQ(w.f.calls(operation::personalInfo).size(), 1u);
}

TEST(SelectGenderTest, RefusedSaveToastsStoresNothingAndStays) {
  World w;
  auto gender = openChooser(w);
  ASSERT_TRUE(gender);
  w.h().tap(gender->genderSelector->maleImageView);
  w.settle();
  w.h().tap(gender->nextStepButton);
  w.settle();
  auto age = std::dynamic_pointer_cast<SelectAgeSegmentViewController>(gender->presentedViewController());
  ASSERT_TRUE(age);
  w.h().tap("50岁以上");
  w.settle();
  // The refusal is set just before the send. Male and the oldest band are chosen by now, so codes
  // 1 and 5 would turn up in storage if the screens saved before the answer.
  w.f.override(operation::modifyPersonalInfo, sim::Answer::refuse("服务器维护中"));
  w.h().tap(age->completeButton);
  w.h().runPending();
  EXPECT_TRUE(w.h().findText("保存个人信息失败: 服务器维护中"));
  w.settle();
  EXPECT_EQ(w.h().modalChain().back(), "SelectAgeSegmentViewController");
  EXPECT_EQ(w.completions, 0);
  EXPECT_EQ(PersonalInfoHelper::readGender(), std::nullopt);
  EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), std::nullopt);

  // Back to the gender step once the toast is gone, the choice still drawn.
  w.h().advance(3);
  w.h().tap(age->previousStepButton);
  w.settle();
  EXPECT_EQ(w.h().modalChain().back(), "SelectGenderViewController");
  EXPECT_EQ(gender->genderSelector->selectedGender, "1");
}

TEST(SelectorViewTest, UpdateViewDrawsOnlyTheChoice) {
  World w;
  auto gender = GenderSelectorView::create(375, 230);
  gender->selectedGender = "2";
  gender->updateView();
  EXPECT_EQ(gender->femaleImageView->image(), gender->selectedFemaleImage);
  EXPECT_EQ(gender->maleImageView->image(), gender->normalMaleImage);
  EXPECT_EQ(gender->womanLabel->textColor(), gender->selectedFemaleColor);
  EXPECT_EQ(gender->manLabel->textColor(), gender->normalColor);
  gender->imageViewTapped(gender->manLabel.get());  // not a picture: no choice
  EXPECT_EQ(gender->selectedGender, "");
  EXPECT_EQ(gender->femaleImageView->image(), gender->normalFemaleImage);

  auto age = AgeSegmentSelectorView::create(375, 375);
  age->selectedAgeSegment = "9";
  age->updateView();
  for (auto& [code, button] : age->ageSegmentToButton) EXPECT_EQ(button->titleColorForState(ui::kControlStateNormal), std::optional<ui::Color>(age->normalColor)) << code;
  age->buttonClick(age->over50AgeButton.get());
  EXPECT_EQ(age->selectedAgeSegment, "5");
  EXPECT_EQ(age->over50AgeButton->titleColorForState(ui::kControlStateNormal), std::optional<ui::Color>(age->selectedColor));
  EXPECT_EQ(age->under19AgeButton->titleColorForState(ui::kControlStateNormal), std::optional<ui::Color>(age->normalColor));
}

// The World constructor runs first, so the member is logged in before the navigation stack
// replaces home on screen. home still exists but is no longer shown.
struct EditorWorld : World {
  std::shared_ptr<ui::NavigationController> nav;
  EditorWorld() {
    nav = std::make_shared<ui::NavigationController>(std::make_shared<HomeStandIn>());
    h().show(nav);
    settle();
  }
  // Editors pick up the stored value as they open, so save it before pushing: the 1 saved in the
  // next test comes back as the selected gender.
  template <class Screen>
  std::shared_ptr<Screen> push() {
    auto screen = std::make_shared<Screen>();
    nav->pushViewController(screen, false);
    settle();
    return screen;
  }
};

TEST(ModifyPersonalInfoTest, GenderEditorSendsOnlySexAndStoresOnSuccess) {
  EditorWorld w;
  PersonalInfoHelper::saveGender("1");
  PersonalInfoHelper::saveAgeSegment("2");
  auto editor = w.push<ModifyGenderViewController>();
  EXPECT_EQ(editor->genderSelector->selectedGender, "1");
  w.h().tap(editor->genderSelector->femaleImageView);
  w.settle();
  EXPECT_EQ(PersonalInfoHelper::readGender(), "1");  // a tap alone saves nothing
  w.h().tap(editor->saveButton);
  w.h().runPending();
  EXPECT_TRUE(w.h().findText("保存性别成功"));
  w.settle();
  auto sent = w.f.calls(operation::modifyPersonalInfo);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("sex"), "2");
  // The editor leaves age unset, so modifyPersonalInfo leaves it out, and the band 2 on the device
  // is not disturbed.
  EXPECT_FALSE(sent[0].params.contains("age"));
  EXPECT_EQ(PersonalInfoHelper::readGender(), "2");
  EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), "2");
  EXPECT_EQ(ui::Harness::navigationStack(*w.nav), (std::vector<std::string>{"HomeStandIn"}));
}

TEST(ModifyPersonalInfoTest, AgeEditorFailureKeepsStoredValue) {
  EditorWorld w;
  PersonalInfoHelper::saveAgeSegment("2");
  auto editor = w.push<ModifyAgeSegmentViewController>();
  EXPECT_EQ(editor->ageSegmentSelector->selectedAgeSegment, "2");
  w.h().tap("40~49岁");
  w.settle();
  w.f.override(operation::modifyPersonalInfo, sim::Answer::refuse("稍后再试"));
  w.h().tap(editor->saveButton);
  w.h().runPending();
  EXPECT_TRUE(w.h().findText("保存年龄段失败: 稍后再试"));
  w.settle();
  EXPECT_EQ(w.f.calls(operation::modifyPersonalInfo).back().param("age"), "4");
  EXPECT_FALSE(w.f.calls(operation::modifyPersonalInfo).back().params.contains("sex"));
  EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), "2");
  EXPECT_EQ(ui::Harness::navigationStack(*w.nav).back(), "ModifyAgeSegmentViewController");

  w.f.override(operation::modifyPersonalInfo, sim::Answer::ok());
  // Time is advanced by 3 to let the failure toast go. The editor kept its choice of 4, so the
  // second save needs no new tap on a band.
  w.h().advance(3);
  w.h().tap(editor->saveButton);
  w.h().runPending();
  EXPECT_TRUE(w.h().findText("保存年龄段成功"));
  w.settle();
  EXPECT_EQ(PersonalInfoHelper::readAgeSegment(), "4");
}

TEST(ModifyPersonalInfoTest, NeverStoredAndUntappedSendsNoSex) {
  EditorWorld w;
  auto editor = w.push<ModifyGenderViewController>();
  w.h().tap(editor->saveButton);
  w.settle();
  ASSERT_EQ(w.f.calls(operation::modifyPersonalInfo).size(), 1u);
  EXPECT_FALSE(w.f.calls(operation::modifyPersonalInfo)[0].params.contains("sex"));
  // The request is still sent, with the default parameters, which carry the member's id.
  EXPECT_EQ(w.f.calls(operation::modifyPersonalInfo)[0].param("memberId"), "7");
}

TEST(SelectGenderTest, RenderChooser) {
  World w;
  auto gender = openChooser(w);
  ASSERT_TRUE(gender);
  w.h().tap(gender->genderSelector->maleImageView);
  w.settle();
  EXPECT_TRUE(w.f.shot("select_gender.png", 2));
  for (const char* text : {"男", "MALE", "女", "FEMALE"}) EXPECT_TRUE(w.f.shows(text)) << text;
  EXPECT_EQ(gender->genderSelector->maleImageView->image(), gender->genderSelector->selectedMaleImage);
}

}  // namespace
}  // namespace nuvrel
