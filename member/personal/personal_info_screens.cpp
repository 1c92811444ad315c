/*
 * Builds four screens that choose a gender or an age band, send it to the server and store it on
 * the device after success. At first run the gender screen passes its choice to the age screen,
 * which sends both in one request and then unwinds the two modals through a chain of completions.
 * The two editors each send a single field and pop themselves. All three saves share one path:
 * keptOnSuccess writes the settings first, then hands the reply to a block tied to the screen,
 * which shows the toast or leaves.
 */
#include "member/personal/personal_info_screens.h"

#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/personal/personal_info_helper.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "services/member/personal_info_service.h"

namespace nuvrel {
namespace {

// The steps' buttons: white titles on orange, or on grey while disabled.
ButtonStyle stepButton(const std::string& title, ui::Rect frame, bool enabled) {
  // enabled picks just the background colour here. Whether the button reacts to taps is set
  // separately with setEnabled, so a caller that passes false must also disable the button.
  return {.title = title,
          .font = theme::headingFont(),
          .titleColour = ui::Color::white(1, 1),
          .background = enabled ? kAccentOrange : kBorderGrey,
          .frame = frame};
}

// Colour and state change together, undoing both halves of the disabled look. Calling it again on
// later choices changes nothing.
void enableOrange(ui::Button& button) {
  button.setBackgroundColor(kAccentOrange);
  button.setEnabled(true);
}

LabelStyle heading(const std::string& text, double top) {
  return {.text = text,
          .font = ui::Font::system(18),
          .colour = kBarTitle,
          .alignment = ui::TextAlignment::Center,
          .frame = ui::Rect{0, top, screenWidth(), 26}};
}

// The device keeps a choice once the server has it, even when the member
// left before the reply; `shown` runs only while the screen lives.
ReplyBlock<> keptOnSuccess(std::function<void()> keep, ReplyBlock<> shown) {
  // keep runs before shown, so the settings already hold the new value when the screen reacts.
  // keep must capture plain values and not the screen, since it may run after the screen is gone.
  return [keep = std::move(keep), shown = std::move(shown)](const Reply<>& reply) {
    if (reply.isSuccessful()) keep();
    shown(reply);
  };
}

// A refused or lost save: the failure toast with the server's reason; the
// screen stays.
bool savedOrToasted(ui::ViewController& screen, const std::string& failure, const Reply<>& reply) {
  if (reply.isSuccessful()) return true;
  NuvrelToast::showFailedMessage(failure + reply.status.errorMsg, *screen.view());
  return false;
}

// An editor's saved choice: the toast over the stack (else the screen), then back.
void leaveSaved(BaseViewController& editor, const std::string& text) {
  // The pop takes the editor's own view away, so the toast is put on the navigation controller's
  // view, which stays. Without a navigation controller nothing is popped and the editor's view can
  // carry it.
  if (auto* nav = editor.navigationController()) {
    NuvrelToast::showSuccessfulMessage(text, *nav->view());
    nav->popViewController(true);
  } else {
    NuvrelToast::showSuccessfulMessage(text, *editor.view());
  }
}

// A chosen value is returned as it is. An empty choice gives nullopt when nothing was stored, but
// "" when an entry exists, so the field is then sent.
std::optional<std::string> chosenOrStored(const std::string& chosen, const std::optional<std::string>& stored) {
  if (chosen.empty() && !stored) return std::nullopt;  // never stored, none tapped: the field is left out
  return chosen;
}

}  // namespace

// ---- first run: gender

void SelectGenderViewController::viewDidLoad() {
  const double s = widthScale(), w = screenWidth(), h = screenHeight();
  view()->setBackgroundColor(ui::Color::white(1, 1));
  view()->addSubview(systemLabel(heading("请选择您的性别", 60 * s)));
  genderSelectorContainerView = std::make_shared<ui::View>();
  genderSelectorContainerView->setFrame({0, 110 * s, w, 200 * s});
  view()->addSubview(genderSelectorContainerView);
  genderSelector = GenderSelectorView::create(w, 200 * s);
  // The screen starts with no choice, matching the disabled next button; selectCompleteBlock
  // enables it later.
  genderSelector->selectedGender.clear();
  genderSelector->updateView();
  genderSelectorContainerView->addSubview(genderSelector);

  nextStepButtonHeightConstraint = 40 * s;
  nextStepButtonLeadingConstraint = 25 * s;
  nextStepButtonTrailingConstraint = 25 * s;
  // The frame is worked out from the screen's edges. With scale 1, width 400 and height 800, the
  // button is 400 - 25 - 25 = 350 wide and its top is at 800 - 60 - 40 = 700, leaving 60 below it.
  nextStepButton = systemButton(
      stepButton("下一步",
                 {nextStepButtonLeadingConstraint, h - 60 * s - nextStepButtonHeightConstraint,
                  w - nextStepButtonLeadingConstraint - nextStepButtonTrailingConstraint,
                  nextStepButtonHeightConstraint},
                 false));
  nextStepButton->setEnabled(false);
  makeRoundWithRadius(*nextStepButton, nextStepButtonHeightConstraint / 2);
  nextStepButton->addTarget(this, memberAction(this, &SelectGenderViewController::nextStepButtonClick),
                            ui::kControlEventTouchUpInside);
  view()->addSubview(nextStepButton);

  // The block borrows the button without owning it, so nextStepButton must not be replaced after
  // this point: the block would go on enabling the old one.
  auto* button = nextStepButton.get();
  genderSelector->selectCompleteBlock = [button] { enableOrange(*button); };
}

void SelectGenderViewController::nextStepButtonClick() {
  // Each tap makes a new age screen and copies the gender as it is now. A member who goes back and
  // picks another gender therefore sends the new one, and starts the age choice afresh.
  auto next = std::make_shared<SelectAgeSegmentViewController>();
  next->selectedGender = genderSelector ? genderSelector->selectedGender : "";
  next->completion = guarded(this, [](SelectGenderViewController& self) {
    // Copied out before the dismissal, so the callback does not depend on this screen still
    // existing when the dismissal ends.
    auto after = self.fillPersonalInfoCompletion;
    self.dismissViewController(true, [after] {
      if (after) after();
    });
  });
  presentViewController(next, true);
}

// ---- first run: age band

void SelectAgeSegmentViewController::viewDidLoad() {
  const double s = widthScale(), w = screenWidth(), h = screenHeight();
  view()->setBackgroundColor(ui::Color::white(1, 1));
  view()->addSubview(systemLabel(heading("请选择您的年龄段", 40 * s)));
  ageSegmentSelectorContainerViewHeightConstraint = 320 * s;
  ageSegmentSelectorContainerView = std::make_shared<ui::View>();
  ageSegmentSelectorContainerView->setFrame({0, 80 * s, w, ageSegmentSelectorContainerViewHeightConstraint});
  view()->addSubview(ageSegmentSelectorContainerView);
  ageSegmentSelector = AgeSegmentSelectorView::create(w, ageSegmentSelectorContainerViewHeightConstraint);
  ageSegmentSelector->selectedAgeSegment.clear();
  ageSegmentSelector->updateView();
  ageSegmentSelectorContainerView->addSubview(ageSegmentSelector);

  previousStepButtonWidthConstraint = 122 * s;
  previousStepButtonHeightConstraint = 40 * s;
  previousStepButtonLeadingConstraint = 25 * s;
  complegeButtonTrailingConstraint = 25 * s;
  const double top = h - 60 * s - previousStepButtonHeightConstraint;
  ButtonStyle previous = stepButton("上一步",
                                    {previousStepButtonLeadingConstraint, top, previousStepButtonWidthConstraint,
                                     previousStepButtonHeightConstraint},
                                    true);
  // This button keeps the shared font and frame but swaps the orange fill for white with a grey
  // title and border, so it looks secondary while staying enabled.
  previous.titleColour = kBorderGrey;
  previous.background = ui::Color::white(1, 1);
  previous.border = kBorderGrey;
  previousStepButton = systemButton(previous);
  // Both buttons share one width, and this one is placed from the right edge: with scale 1 and
  // width 400 its left is 400 - 25 - 122 = 253, while the previous button ends at 25 + 122 = 147.
  const double completeX = w - complegeButtonTrailingConstraint - previousStepButtonWidthConstraint;
  completeButton = systemButton(stepButton(
      "完成", {completeX, top, previousStepButtonWidthConstraint, previousStepButtonHeightConstraint}, false));
  completeButton->setEnabled(false);
  for (auto& button : {previousStepButton, completeButton}) {
    makeRoundWithRadius(*button, previousStepButtonHeightConstraint / 2);
    view()->addSubview(button);
  }
  previousStepButton->addTarget(this, memberAction(this, &SelectAgeSegmentViewController::previousStepButtonClick),
                                ui::kControlEventTouchUpInside);
  completeButton->addTarget(this, memberAction(this, &SelectAgeSegmentViewController::completeButtonClick),
                            ui::kControlEventTouchUpInside);

  auto* button = completeButton.get();
  ageSegmentSelector->selectCompleteBlock = [button] { enableOrange(*button); };
}

// Nothing is saved on the way back. The gender screen underneath still holds its selector and its
// choice.
void SelectAgeSegmentViewController::previousStepButtonClick() { dismissViewController(true); }

void SelectAgeSegmentViewController::completeButtonClick() {
  PersonalInfo info;
  // Gender and age are copied into locals because the request and the later write to the settings
  // must use the same values, even if the selection changes or the screen goes away meanwhile.
  const std::string gender = selectedGender;
  const std::string age = ageSegmentSelector ? ageSegmentSelector->selectedAgeSegment : "";
  info.sex = platform::Value(gender);
  info.age = platform::Value(age);
  // Kept on the device only once the server has the choice.
  auto keep = [gender, age] {
    PersonalInfoHelper::saveGender(gender);
    PersonalInfoHelper::saveAgeSegment(age);
  };
  auto shown = requests().indicated<platform::Json>(this, [](SelectAgeSegmentViewController& self,
                                                               const Reply<>& reply) {
    if (!savedOrToasted(self, "保存个人信息失败: ", reply)) return;
    auto completion = self.completion;
    // This screen goes without animation and the gender screen, dismissed by the completion, goes
    // with it, so the member sees one movement. The order matters: the completion waits until this
    // modal is gone before the one beneath is dismissed. On a refused save neither step runs and
    // the member can try again.
    self.dismissViewController(false, [completion] {
      if (completion) completion();
    });
  });
  PersonalInfoService::modifyPersonalInfo(info, keptOnSuccess(keep, shown));
}

// ---- editors

ModifyGenderViewController::ModifyGenderViewController() { hidesBottomBarWhenPushed = true; }

void ModifyGenderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const double s = widthScale(), w = screenWidth();
  setTitle("选择性别");
  setBackView("返回");
  view()->setBackgroundColor(ui::Color::white(1, 1));
  genderSelectorContainerView = std::make_shared<ui::View>();
  genderSelectorContainerView->setFrame({0, 30 * s, w, 200 * s});
  view()->addSubview(genderSelectorContainerView);
  genderSelector = GenderSelectorView::create(w, 200 * s);
  // The stored gender is preselected before updateView; with none stored the selector starts
  // empty.
  genderSelector->selectedGender = PersonalInfoHelper::readGender().value_or("");
  genderSelector->updateView();
  genderSelectorContainerView->addSubview(genderSelector);

  saveButtonHeightConstraint = 40 * s;
  saveButtonLeadingConstraint = 35 * s;
  saveButtonTrailingConstraint = 35 * s;
  // Enabled from the start, unlike the first-run buttons, so a save can arrive with nothing
  // tapped. chosenOrStored settles what is sent then.
  saveButton = systemButton(stepButton("保存",
                                       {saveButtonLeadingConstraint, 260 * s,
                                        w - saveButtonLeadingConstraint - saveButtonTrailingConstraint,
                                        saveButtonHeightConstraint},
                                       true));
  makeRoundWithRadius(*saveButton, saveButtonHeightConstraint / 2);
  saveButton->addTarget(this, memberAction(this, &ModifyGenderViewController::saveButtonClick),
                        ui::kControlEventTouchUpInside);
  view()->addSubview(saveButton);
}

void ModifyGenderViewController::saveButtonClick() {
  PersonalInfo info;
  auto sex = chosenOrStored(genderSelector->selectedGender, PersonalInfoHelper::readGender());
  // Only sex is set; the age band is left unset in this request, as the gender is in the age
  // editor's.
  if (sex) info.sex = platform::Value(*sex);
  auto shown = requests().indicated<platform::Json>(this, [](ModifyGenderViewController& self, const Reply<>& reply) {
    if (savedOrToasted(self, "保存性别失败: ", reply)) leaveSaved(self, "保存性别成功");
  });
  PersonalInfoService::modifyPersonalInfo(info, keptOnSuccess([sex] {
    // The check matters because saveGender with nullopt would remove the key instead of leaving it
    // alone.
    if (sex) PersonalInfoHelper::saveGender(sex);
  }, shown));
}

ModifyAgeSegmentViewController::ModifyAgeSegmentViewController() { hidesBottomBarWhenPushed = true; }

void ModifyAgeSegmentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const double s = widthScale(), w = screenWidth();
  setTitle("选择年龄段");
  setBackView("返回");
  view()->setBackgroundColor(ui::Color::white(1, 1));
  // The age selector needs more height than the gender one: at scale 1 it spans 10 to 330, and the
  // save button follows at 340.
  ageSegmentSelectorContainterViewHeightConstraint = 320 * s;
  ageSegmentSelectorContainerView = std::make_shared<ui::View>();
  ageSegmentSelectorContainerView->setFrame({0, 10 * s, w, ageSegmentSelectorContainterViewHeightConstraint});
  view()->addSubview(ageSegmentSelectorContainerView);
  ageSegmentSelector = AgeSegmentSelectorView::create(w, ageSegmentSelectorContainterViewHeightConstraint);
  ageSegmentSelector->selectedAgeSegment = PersonalInfoHelper::readAgeSegment().value_or("");
  ageSegmentSelector->updateView();
  ageSegmentSelectorContainerView->addSubview(ageSegmentSelector);

  saveButtonHeightConstraint = 40 * s;
  saveButtonLeadingConstraint = 35 * s;
  saveButtonTrailingConstraint = 35 * s;
  saveButton = systemButton(stepButton("保存",
                                       {saveButtonLeadingConstraint, 340 * s,
                                        w - saveButtonLeadingConstraint - saveButtonTrailingConstraint,
                                        saveButtonHeightConstraint},
                                       true));
  makeRoundWithRadius(*saveButton, saveButtonHeightConstraint / 2);
  saveButton->addTarget(this, memberAction(this, &ModifyAgeSegmentViewController::saveButtonClick),
                        ui::kControlEventTouchUpInside);
  view()->addSubview(saveButton);
}

void ModifyAgeSegmentViewController::saveButtonClick() {
  PersonalInfo info;
  // With "2" stored and nothing tapped, the preselected "2" is sent again. With nothing stored and
  // nothing tapped, age is nullopt and both the request field and the settings are left alone.
  auto age = chosenOrStored(ageSegmentSelector->selectedAgeSegment, PersonalInfoHelper::readAgeSegment());
  if (age) info.age = platform::Value(*age);
  auto shown = requests().indicated<platform::Json>(this, [](ModifyAgeSegmentViewController& self,
                                                               const Reply<>& reply) {
    if (savedOrToasted(self, "保存年龄段失败: ", reply)) leaveSaved(self, "保存年龄段成功");
  });
  PersonalInfoService::modifyPersonalInfo(info, keptOnSuccess([age] {
    if (age) PersonalInfoHelper::saveAgeSegment(age);
  }, shown));
}

}  // namespace nuvrel
