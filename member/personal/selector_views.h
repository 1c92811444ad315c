/*
 * Declares two views that work alike: each keeps its choice as a text code, draws it on request
 * and reports a tap through one callback. Use create to get a usable view, as the constructors
 * just load pictures and colours and leave the controls null.
 */
#pragma once
// The two choosers shared by the first-run screens and the editors: two
// pictures for the gender, five buttons for the age band.
#include "platform/ui/controls/button.h"
#include "platform/ui/views/color.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace nuvrel {

class GenderSelectorView : public ui::View {
 public:
  // Laid out for a container of `width` x `height`.
  static std::shared_ptr<GenderSelectorView> create(double width, double height);
  GenderSelectorView();

  void updateView();
  void imageViewTapped(ui::View* view);

  std::shared_ptr<ui::ImageView> maleImageView, femaleImageView;
  std::shared_ptr<ui::Label> manLabel, womanLabel, maleLabel, femaleLabel;
  ui::ImagePtr normalMaleImage, normalFemaleImage, selectedMaleImage, selectedFemaleImage;
  ui::Color normalColor, selectedMaleColor, selectedFemaleColor;
  double maleImageViewLeadingConstraint = 0, femaleImageViewTrailingConstraint = 0;
  // 1 for the male picture, 2 for the female one; empty, or anything else, draws neither as
  // chosen. Setting it changes nothing on screen until updateView runs.
  std::string selectedGender;
  std::function<void()> selectCompleteBlock;
};

class AgeSegmentSelectorView : public ui::View {
 public:
  static std::shared_ptr<AgeSegmentSelectorView> create(double width, double height);
  AgeSegmentSelectorView();

  void updateView();
  void buttonClick(ui::Control* sender);

  std::shared_ptr<ui::Button> under19AgeButton, from20To29AgeButton, from30To39AgeButton, from40To49AgeButton,
      over50AgeButton;
  ui::ImagePtr normalImage, selectedImage;
  ui::Color normalColor, selectedColor;
  double under19AgeButtonHeightConstraint = 0, under19AgeButtonLeadingConstraint = 0,
         under19AgeButtonTrailingConstraint = 0;
  // Keys 1 to 5, from the youngest band up. create fills it, and it serves both to find the button
  // for a code and the code for a button.
  std::map<std::string, std::shared_ptr<ui::Button>> ageSegmentToButton;
  std::string selectedAgeSegment;
  std::function<void()> selectCompleteBlock;
};

}  // namespace nuvrel
