#pragma once
// The first-run gender and age chooser (two modal screens) and the two
// editors pushed from the personal-information list.
//
// The first-run choice stays on the screens until the server accepted it:
// only a successful save writes it to the device, so a choice lost before
// "完成" (the app killed, the save refused) is asked again next time.
#include "core/ui/controllers/base_view_controller.h"
#include "core/ui/kit/screen_requests.h"
#include "member/personal/selector_views.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>

namespace nuvrel {

class SelectGenderViewController : public ui::ViewController {
 public:
  void viewDidLoad() override;
  void nextStepButtonClick();

  std::shared_ptr<ui::View> genderSelectorContainerView;
  std::shared_ptr<ui::Button> nextStepButton;
  std::shared_ptr<GenderSelectorView> genderSelector;
  double nextStepButtonHeightConstraint = 0, nextStepButtonLeadingConstraint = 0,
         nextStepButtonTrailingConstraint = 0;
  std::function<void()> fillPersonalInfoCompletion;
};

class SelectAgeSegmentViewController : public ui::ViewController {
 public:
  void viewDidLoad() override;
  void previousStepButtonClick();
  void completeButtonClick();

  std::shared_ptr<ui::View> ageSegmentSelectorContainerView;
  std::shared_ptr<ui::Button> previousStepButton, completeButton;
  double ageSegmentSelectorContainerViewHeightConstraint = 0, previousStepButtonWidthConstraint = 0,
         previousStepButtonHeightConstraint = 0, previousStepButtonLeadingConstraint = 0,
         complegeButtonTrailingConstraint = 0;
  std::shared_ptr<AgeSegmentSelectorView> ageSegmentSelector;
  // The gender chosen on the previous step (sent with the band).
  std::string selectedGender;
  std::function<void()> completion;

  // The indicator and the guard of the save.
  ScreenRequests& requests() { return requests_; }

 private:
  ScreenRequests requests_{*this};
};

class ModifyGenderViewController : public BaseViewController {
 public:
  ModifyGenderViewController();
  void viewDidLoad() override;
  void saveButtonClick();

  std::shared_ptr<ui::View> genderSelectorContainerView;
  std::shared_ptr<ui::Button> saveButton;
  std::shared_ptr<GenderSelectorView> genderSelector;
  double saveButtonHeightConstraint = 0, saveButtonLeadingConstraint = 0, saveButtonTrailingConstraint = 0;
};

class ModifyAgeSegmentViewController : public BaseViewController {
 public:
  ModifyAgeSegmentViewController();
  void viewDidLoad() override;
  void saveButtonClick();

  std::shared_ptr<ui::View> ageSegmentSelectorContainerView;
  std::shared_ptr<ui::Button> saveButton;
  std::shared_ptr<AgeSegmentSelectorView> ageSegmentSelector;
  double saveButtonHeightConstraint = 0, saveButtonLeadingConstraint = 0, saveButtonTrailingConstraint = 0,
         ageSegmentSelectorContainterViewHeightConstraint = 0;
};

}  // namespace nuvrel
