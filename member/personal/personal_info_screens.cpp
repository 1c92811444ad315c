#include "member/personal/personal_info_screens.h"

#include "core/ui/color_category.h"
#include "core/ui/kit/weak_self.h"
#include "core/ui/nuvrel_indicator.h"
#include "core/ui/nuvrel_toast.h"
#include "core/ui/view_category.h"
#include "core/ui/view_helpers.h"
#include "member/personal/personal_info_helper.h"
#include "member/personal/personal_info_service.h"
#include "platform/ui/font.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace nuvrel {
namespace {


const ui::Color kOrange = colorWithHex(0xFF922B);
const ui::Color kGrey = colorWithHex(0xCCCCCC);

std::shared_ptr<ui::Button> makeStepButton(const std::string& title, ui::Rect frame, bool enabled) {
  auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
  button->setFrame(frame);
  button->setTitle(title);
  button->setFont(ui::Font::system(16));
  button->setTitleColor(ui::Color::white(1, 1));
  button->setBackgroundColor(enabled ? kOrange : kGrey);
  button->setEnabled(enabled);
  return button;
}

void enableOrange(ui::Button& button) {
  button.setBackgroundColor(kOrange);
  button.setEnabled(true);
}

std::shared_ptr<ui::Label> makeHeading(const std::string& text, double top) {
  auto label = std::make_shared<ui::Label>();
  label->setText(text);
  label->setFont(ui::Font::system(18));
  label->setTextColor(ui::Color::rgb(80, 72, 75));
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setFrame({0, top, screenWidth(), 26});
  return label;
}

template <class Screen>
void onTap(ui::Button& button, Screen* screen, void (Screen::*action)()) {
  button.addTarget(screen, [screen, action](ui::Control&) { (screen->*action)(); }, ui::kControlEventTouchUpInside);
}

std::optional<std::string> chosenOrStored(const std::string& chosen, const std::optional<std::string>& stored) {
  if (chosen.empty() && !stored) return std::nullopt;  // never stored, none tapped: the field is left out
  return chosen;
}

}  // namespace

// ---- first run: gender

void SelectGenderViewController::viewDidLoad() {
  const double s = widthScale(), w = screenWidth(), h = screenHeight();
  view()->setBackgroundColor(ui::Color::white(1, 1));
  view()->addSubview(makeHeading("请选择您的性别", 60 * s));
  genderSelectorContainerView = std::make_shared<ui::View>();
  genderSelectorContainerView->setFrame({0, 110 * s, w, 200 * s});
  view()->addSubview(genderSelectorContainerView);
  genderSelector = GenderSelectorView::create(w, 200 * s);
  genderSelector->selectedGender.clear();
  genderSelector->updateView();
  genderSelectorContainerView->addSubview(genderSelector);

  nextStepButtonHeightConstraint = 40 * s;
  nextStepButtonLeadingConstraint = 25 * s;
  nextStepButtonTrailingConstraint = 25 * s;
  nextStepButton = makeStepButton("下一步",
                              {nextStepButtonLeadingConstraint, h - 60 * s - nextStepButtonHeightConstraint,
                               w - nextStepButtonLeadingConstraint - nextStepButtonTrailingConstraint,
                               nextStepButtonHeightConstraint},
                              false);
  makeRoundWithRadius(*nextStepButton, nextStepButtonHeightConstraint / 2);
  onTap(*nextStepButton, this, &SelectGenderViewController::nextStepButtonClick);
  view()->addSubview(nextStepButton);

  auto* button = nextStepButton.get();
  genderSelector->selectCompleteBlock = [button] { enableOrange(*button); };
}

void SelectGenderViewController::nextStepButtonClick() {
  auto next = std::make_shared<SelectAgeSegmentViewController>();
  next->selectedGender = genderSelector ? genderSelector->selectedGender : "";
  auto weakSelf = weakFrom(this);
  next->completion = [weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    auto after = self->fillPersonalInfoCompletion;
    self->dismissViewController(true, [after] {
      if (after) after();
    });
  };
  presentViewController(next, true);
}

// ---- first run: age band

void SelectAgeSegmentViewController::viewDidLoad() {
  const double s = widthScale(), w = screenWidth(), h = screenHeight();
  view()->setBackgroundColor(ui::Color::white(1, 1));
  view()->addSubview(makeHeading("请选择您的年龄段", 40 * s));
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
  previousStepButton = makeStepButton("上一步",
                                  {previousStepButtonLeadingConstraint, top, previousStepButtonWidthConstraint,
                                   previousStepButtonHeightConstraint},
                                  true);
  previousStepButton->setBackgroundColor(ui::Color::white(1, 1));
  previousStepButton->setTitleColor(kGrey);
  previousStepButton->layer().borderWidth = 1;
  previousStepButton->layer().borderColor = kGrey;
  const double completeX = w - complegeButtonTrailingConstraint - previousStepButtonWidthConstraint;
  completeButton = makeStepButton(
      "完成", {completeX, top, previousStepButtonWidthConstraint, previousStepButtonHeightConstraint}, false);
  for (auto& button : {previousStepButton, completeButton}) {
    makeRoundWithRadius(*button, previousStepButtonHeightConstraint / 2);
    view()->addSubview(button);
  }
  onTap(*previousStepButton, this, &SelectAgeSegmentViewController::previousStepButtonClick);
  onTap(*completeButton, this, &SelectAgeSegmentViewController::completeButtonClick);

  auto* button = completeButton.get();
  ageSegmentSelector->selectCompleteBlock = [button] { enableOrange(*button); };
}

void SelectAgeSegmentViewController::previousStepButtonClick() { dismissViewController(true); }

void SelectAgeSegmentViewController::completeButtonClick() {
  NuvrelIndicator::getInstance()->startAnimation(*view());
  PersonalInfo info;
  const std::string gender = selectedGender;
  const std::string age = ageSegmentSelector ? ageSegmentSelector->selectedAgeSegment : "";
  info.sex = platform::Value(gender);
  info.age = platform::Value(age);
  auto weakSelf = weakFrom(this);
  PersonalInfoService::modifyPersonalInfo(info, [weakSelf, gender, age](const Reply<>& reply) {
    NuvrelIndicator::getInstance()->stopAnimation();
    auto self = weakSelf.lock();
    if (reply.status.isFailed()) {
      if (self) NuvrelToast::showFailedMessage("保存个人信息失败: " + reply.status.errorMsg, *self->view());
      return;
    }
    // Kept on the device only now that the server has the choice.
    PersonalInfoHelper::saveGender(gender);
    PersonalInfoHelper::saveAgeSegment(age);
    if (!self) return;
    auto completion = self->completion;
    self->dismissViewController(false, [completion] {
      if (completion) completion();
    });
  });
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
  genderSelector->selectedGender = PersonalInfoHelper::readGender().value_or("");
  genderSelector->updateView();
  genderSelectorContainerView->addSubview(genderSelector);

  saveButtonHeightConstraint = 40 * s;
  saveButtonLeadingConstraint = 35 * s;
  saveButtonTrailingConstraint = 35 * s;
  saveButton = makeStepButton("保存",
                          {saveButtonLeadingConstraint, 260 * s,
                           w - saveButtonLeadingConstraint - saveButtonTrailingConstraint, saveButtonHeightConstraint},
                          true);
  makeRoundWithRadius(*saveButton, saveButtonHeightConstraint / 2);
  onTap(*saveButton, this, &ModifyGenderViewController::saveButtonClick);
  view()->addSubview(saveButton);
}

void ModifyGenderViewController::saveButtonClick() {
  showHUD();
  PersonalInfo info;
  auto sex = chosenOrStored(genderSelector->selectedGender, PersonalInfoHelper::readGender());
  if (sex) info.sex = platform::Value(*sex);
  auto weakSelf = weakFrom(this);
  PersonalInfoService::modifyPersonalInfo(info, [weakSelf, sex](const Reply<>& reply) {
    auto self = weakSelf.lock();
    if (!self) {
      NuvrelIndicator::getInstance()->stopAnimation();
      if (!reply.status.isFailed() && sex) PersonalInfoHelper::saveGender(sex);
      return;
    }
    self->hideHUD();
    if (reply.status.isFailed()) {
      NuvrelToast::showFailedMessage("保存性别失败: " + reply.status.errorMsg, *self->view());
      return;
    }
    if (sex) PersonalInfoHelper::saveGender(sex);
    if (auto* nav = self->navigationController()) {
      NuvrelToast::showSuccessfulMessage("保存性别成功", *nav->view());
      nav->popViewController(true);
    } else {
      NuvrelToast::showSuccessfulMessage("保存性别成功", *self->view());
    }
  });
}

ModifyAgeSegmentViewController::ModifyAgeSegmentViewController() { hidesBottomBarWhenPushed = true; }

void ModifyAgeSegmentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const double s = widthScale(), w = screenWidth();
  setTitle("选择年龄段");
  setBackView("返回");
  view()->setBackgroundColor(ui::Color::white(1, 1));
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
  saveButton = makeStepButton("保存",
                          {saveButtonLeadingConstraint, 340 * s,
                           w - saveButtonLeadingConstraint - saveButtonTrailingConstraint, saveButtonHeightConstraint},
                          true);
  makeRoundWithRadius(*saveButton, saveButtonHeightConstraint / 2);
  onTap(*saveButton, this, &ModifyAgeSegmentViewController::saveButtonClick);
  view()->addSubview(saveButton);
}

void ModifyAgeSegmentViewController::saveButtonClick() {
  showHUD();
  PersonalInfo info;
  auto age = chosenOrStored(ageSegmentSelector->selectedAgeSegment, PersonalInfoHelper::readAgeSegment());
  if (age) info.age = platform::Value(*age);
  auto weakSelf = weakFrom(this);
  PersonalInfoService::modifyPersonalInfo(info, [weakSelf, age](const Reply<>& reply) {
    auto self = weakSelf.lock();
    if (!self) {
      NuvrelIndicator::getInstance()->stopAnimation();
      if (!reply.status.isFailed() && age) PersonalInfoHelper::saveAgeSegment(age);
      return;
    }
    self->hideHUD();
    if (reply.status.isFailed()) {
      NuvrelToast::showFailedMessage("保存年龄段失败: " + reply.status.errorMsg, *self->view());
      return;
    }
    if (age) PersonalInfoHelper::saveAgeSegment(age);
    if (auto* nav = self->navigationController()) {
      NuvrelToast::showSuccessfulMessage("保存年龄段成功", *nav->view());
      nav->popViewController(true);
    } else {
      NuvrelToast::showSuccessfulMessage("保存年龄段成功", *self->view());
    }
  });
}

}  // namespace nuvrel
