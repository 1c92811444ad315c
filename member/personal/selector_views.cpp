/*
 * Builds and draws the two choosers, with one selected code in each as the record of the choice.
 * create places the controls and wires the taps; a tap sets the code, updateView repaints
 * everything from it, and selectCompleteBlock then tells the owner. To show a stored value, set
 * the code and call updateView: this path does not run the block. create does not paint, so call
 * updateView once after it even with no choice.
 */
#include "member/personal/selector_views.h"

#include "core/ui/helpers/color_category.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/gesture.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

// ---- gender

GenderSelectorView::GenderSelectorView()
    : normalMaleImage(ui::Image::named("男头像-n")),
      normalFemaleImage(ui::Image::named("女头像-n")),
      selectedMaleImage(ui::Image::named("男头像")),
      selectedFemaleImage(ui::Image::named("女头像")),
      normalColor(kBorderGrey),
      selectedMaleColor(colorWithHex(0x0088FF)),
      selectedFemaleColor(kAccentOrange) {}

std::shared_ptr<GenderSelectorView> GenderSelectorView::create(double width, double height) {
  auto view = std::make_shared<GenderSelectorView>();
  view->setFrame({0, 0, width, height});
  // Positions and picture sizes are multiplied by widthScale; the label heights are not. At scale
  // 1 and width 375 the pictures start at 35 and 240 (375 - 35 - 100), both 30 from the top and
  // 100 wide.
  const double s = widthScale();
  view->maleImageViewLeadingConstraint = 35 * s;
  view->femaleImageViewTrailingConstraint = 35 * s;
  const double side = 100 * s;
  const double top = 30 * s;
  view->maleImageView = std::make_shared<ui::ImageView>();
  view->maleImageView->setFrame({view->maleImageViewLeadingConstraint, top, side, side});
  view->femaleImageView = std::make_shared<ui::ImageView>();
  view->femaleImageView->setFrame({width - view->femaleImageViewTrailingConstraint - side, top, side, side});
  for (auto* picture : {&view->maleImageView, &view->femaleImageView}) {
    (*picture)->setUserInteractionEnabled(true);
    (*picture)->layer().cornerRadius = side / 2;  // a round head even where the artwork is missing
    // The tap closure belongs to the picture's own recognizer, so it holds the picture as a raw
    // pointer; a shared one would form a cycle and keep the picture alive.
    ui::View* raw = picture->get();
    (*picture)->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        guarded(view, [raw](GenderSelectorView& self, ui::GestureRecognizer&) { self.imageViewTapped(raw); })));
    view->addSubview(*picture);
  }
  // Each caption takes its picture's x and width, so centred text sits under the middle of it. At
  // scale 1 the first line starts at 140 and the second at 162.
  const double maleX = view->maleImageView->frame().origin.x;
  const double femaleX = view->femaleImageView->frame().origin.x;
  const auto centred = ui::TextAlignment::Center;
  view->manLabel = systemLabel({.text = "男",
                                .font = theme::headingFont(),
                                .alignment = centred,
                                .frame = ui::Rect{maleX, top + side + 10 * s, side, 22}});
  view->maleLabel = systemLabel({.text = "MALE",
                                 .font = ui::Font::system(11),
                                 .alignment = centred,
                                 .frame = ui::Rect{maleX, top + side + 10 * s + 22, side, 16}});
  view->womanLabel = systemLabel({.text = "女",
                                  .font = theme::headingFont(),
                                  .alignment = centred,
                                  .frame = ui::Rect{femaleX, top + side + 10 * s, side, 22}});
  view->femaleLabel = systemLabel({.text = "FEMALE",
                                   .font = ui::Font::system(11),
                                   .alignment = centred,
                                   .frame = ui::Rect{femaleX, top + side + 10 * s + 22, side, 16}});
  for (auto& label : {view->manLabel, view->maleLabel, view->womanLabel, view->femaleLabel}) view->addSubview(label);
  return view;
}

// Resets both halves to the normal look first, then paints the chosen one, so no trace of an
// earlier choice is left. A code other than 1 or 2 leaves both normal.
void GenderSelectorView::updateView() {
  if (!maleImageView) return;
  maleImageView->setImage(normalMaleImage);
  femaleImageView->setImage(normalFemaleImage);
  maleImageView->setBackgroundColor(kGroundGrey);
  femaleImageView->setBackgroundColor(kGroundGrey);
  for (auto& label : {manLabel, womanLabel, maleLabel, femaleLabel}) label->setTextColor(normalColor);
  if (selectedGender == "1") {
    maleImageView->setImage(selectedMaleImage);
    maleImageView->setBackgroundColor(selectedMaleColor);
    manLabel->setTextColor(selectedMaleColor);
    maleLabel->setTextColor(selectedMaleColor);
  } else if (selectedGender == "2") {
    femaleImageView->setImage(selectedFemaleImage);
    femaleImageView->setBackgroundColor(selectedFemaleColor);
    womanLabel->setTextColor(selectedFemaleColor);
    femaleLabel->setTextColor(selectedFemaleColor);
  }
}

// Compares addresses, so a choice is made only when view is one of the two pictures; anything
// else, null included, clears it. The block runs after the repaint and for a cleared choice too,
// so its owner must read selectedGender.
void GenderSelectorView::imageViewTapped(ui::View* view) {
  if (view && view == maleImageView.get()) {
    selectedGender = "1";
  } else if (view && view == femaleImageView.get()) {
    selectedGender = "2";
  } else {
    selectedGender.clear();
  }
  updateView();
  if (selectCompleteBlock) selectCompleteBlock();
}

// ---- age band

AgeSegmentSelectorView::AgeSegmentSelectorView()
    : normalImage(ui::Image::named("年龄")),
      selectedImage(ui::Image::named("年龄选中")),
      normalColor(kBorderGrey),
      selectedColor(kAccentOrange) {}

std::shared_ptr<AgeSegmentSelectorView> AgeSegmentSelectorView::create(double width, double height) {
  auto view = std::make_shared<AgeSegmentSelectorView>();
  view->setFrame({0, 0, width, height});
  const double s = widthScale();
  view->under19AgeButtonHeightConstraint = 40 * s;
  view->under19AgeButtonLeadingConstraint = 35 * s;
  view->under19AgeButtonTrailingConstraint = 35 * s;
  const double h = view->under19AgeButtonHeightConstraint;
  const double x = view->under19AgeButtonLeadingConstraint;
  const double w = width - x - view->under19AgeButtonTrailingConstraint;
  const double gap = 16 * s;
  // Centres five buttons and four gaps in the height: at scale 1 and height 375 they take 264, so
  // the first starts at 55.5 and the others follow every 56.
  const double top = (height - 5 * h - 4 * gap) / 2;
  // titles and buttons share one order, and the code is the position plus 1: index 2 is the 30 to
  // 39 band, code 3. Reordering the arrays would change which code a band stands for.
  const char* titles[] = {"19岁以下", "20~29岁", "30~39岁", "40~49岁", "50岁以上"};
  std::shared_ptr<ui::Button>* buttons[] = {&view->under19AgeButton, &view->from20To29AgeButton,
                                            &view->from30To39AgeButton, &view->from40To49AgeButton,
                                            &view->over50AgeButton};
  for (int i = 0; i < 5; ++i) {
    auto button =
        systemButton({.title = titles[i], .font = theme::bodyFont(), .frame = ui::Rect{x, top + i * (h + gap), w, h}});
    button->addTarget(view.get(), guarded(view, [](AgeSegmentSelectorView& self, ui::Control& sender) {
      self.buttonClick(&sender);
    }), ui::kControlEventTouchUpInside);
    view->addSubview(button);
    *buttons[i] = button;
    view->ageSegmentToButton[std::to_string(i + 1)] = button;
  }
  return view;
}

void AgeSegmentSelectorView::updateView() {
  for (auto& child : subviews()) {
    if (auto* button = dynamic_cast<ui::Button*>(child.get())) {
      button->setBackgroundImage(normalImage);
      button->setTitleColor(normalColor);
    }
  }
  // An empty or unknown code ends here, with the buttons already back to normal.
  auto found = ageSegmentToButton.find(selectedAgeSegment);
  if (selectedAgeSegment.empty() || found == ageSegmentToButton.end()) return;
  found->second->setBackgroundImage(selectedImage);
  found->second->setTitleColor(selectedColor);
}

// The choice is cleared before the search, so a sender outside the map leaves it empty and not at
// the old band.
void AgeSegmentSelectorView::buttonClick(ui::Control* sender) {
  selectedAgeSegment.clear();
  for (const auto& [code, button] : ageSegmentToButton) {
    if (sender == button.get()) selectedAgeSegment = code;
  }
  updateView();
  if (selectCompleteBlock) selectCompleteBlock();
}

}  // namespace nuvrel
