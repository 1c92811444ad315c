/*
 * Lays out a scrolling form with a typed number and a picked company, and reports a query action
 * once both are present. A tap on the company box pushes a chooser, whose callback returns through
 * changeComTo and sets the stored company and the shown text together. The find button reads the
 * number from its field but the company from currentCompany, so the two must be kept in step.
 */
#include "lucky/older/find_ex_view_controller.h"

#include "core/net/api_utils.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "lucky/older/select_com_view_controller.h"
#include "platform/base/value.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace nuvrel {

namespace {

// A white, rounded, blue-edged box holding one text field.
std::shared_ptr<ui::View> findExBox(double y, const std::shared_ptr<ui::TextField>& field, const char* placeholder) {
  // On a 320-point screen the box is 260 by 40 and the field inside it 240 by 20, 10 in from each
  // edge.
  auto box = std::make_shared<ui::View>(ui::Rect{30, y, screenWidth() - 60, 40});
  box->setBackgroundColor(ui::Color::white());
  box->setClipsToBounds(true);
  addViewLayer(*box, kAccentBlue, 0.5, 5);
  field->setFrame({10, 10, box->bounds().width() - 20, box->bounds().height() - 20});
  field->placeholder = placeholder;
  field->font = theme::bodyFont();
  box->addSubview(field);
  return box;
}

}  // namespace

void FindExViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  initNavView();
  initMyContentView();
}

void FindExViewController::initNavView() {
  setTitle(kTitle);
  setBackView("返回");
  view()->setBackgroundColor(kPageGrey);
  endsEditingOnTouch = true;
}

void FindExViewController::initMyContentView() {
  const double width = screenWidth();
  const double height = screenHeight() - 64;
  scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, width, height});
  // One point taller than the view, so it can always be dragged.
  scrollView->setContentSize({width, height + 1});
  view()->addSubview(scrollView);

  numberField = std::make_shared<ui::TextField>();
  scrollView->addSubview(findExBox(60, numberField, kNumberPlaceholder));

  companyField = std::make_shared<ui::TextField>();
  // Without this delegate the field would accept typed text that currentCompany knows nothing of.
  companyField->delegate = sharedFrom(this);
  auto companyBox = findExBox(130, companyField, kCompanyPlaceholder);
  // The button takes the box's bounds, not its frame, because it is placed in the box's own
  // coordinates. Added after the field, it lies over it and receives the tap.
  companyButton = std::make_shared<ui::Button>(companyBox->bounds());
  companyButton->setBackgroundColor(ui::Color::clear());
  companyButton->addTarget(this, memberAction(this, &FindExViewController::selectCompany),
                           ui::kControlEventTouchUpInside);
  companyBox->addSubview(companyButton);
  scrollView->addSubview(companyBox);

  findButton = std::make_shared<ui::Button>(ui::Rect{30, 200, width - 60, 40});
  findButton->setTitle(std::string(kFindTitle));
  findButton->setTitleColor(ui::Color::white());
  findButton->setBackgroundColor(kAccentBlue);
  findButton->layer().cornerRadius = 5;
  findButton->addTarget(this, memberAction(this, &FindExViewController::findBtnClick), ui::kControlEventTouchUpInside);
  scrollView->addSubview(findButton);
}

bool FindExViewController::textFieldShouldBeginEditing(ui::TextField& textField) {
  return &textField != companyField.get();
}

void FindExViewController::selectCompany() {
  numberField->resignFirstResponder();
  auto chooser = std::make_shared<SelectComViewController>();
  chooser->onChangeTo = guarded(this, [](FindExViewController& self, const std::shared_ptr<ExCompanyModel>& company) {
    self.changeComTo(company);
  });
  chooser->oldModel = currentCompany;
  chooser->hidesBottomBarWhenPushed = true;
  // With no navigation controller the tap only takes the focus from the number field.
  if (auto* nav = navigationController()) nav->pushViewController(chooser, true);
}

void FindExViewController::changeComTo(const std::shared_ptr<ExCompanyModel>& company) {
  currentCompany = company;
  // A null company empties the text as well as the choice, so the next query asks for a company
  // again.
  companyField->setText(company ? company->companyName : std::string());
}

void FindExViewController::findBtnClick() {
  // The number is checked first: with both missing, only the number's prompt appears.
  if (!GlobalUtils::notEmpty(platform::Value(numberField->text()))) {
    makeToast(kNumberPlaceholder);
    return;
  }
  if (!currentCompany) {
    makeToast(kCompanyPlaceholder);
    return;
  }
  // Only the action code is passed on, neither the number nor the company.
  APIUtils::upLoadUserAction(kQueryAction);
}

}  // namespace nuvrel
