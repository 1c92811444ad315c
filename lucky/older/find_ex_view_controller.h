#pragma once
// "快递查询": a waybill number and an express company chosen on
// SelectComViewController. "查询" checks both and reports the member action
// "652"; the screen shows no tracking result. Nothing in the app opens it.
#include "core/ui/controllers/base_view_controller.h"
#include "lucky/older/express_company.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_input.h"

#include <memory>

namespace nuvrel {

class FindExViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr const char* kTitle = "快递查询";
  static constexpr const char* kNumberPlaceholder = "请输入快递单号";
  static constexpr const char* kCompanyPlaceholder = "请选择快递公司";
  static constexpr const char* kFindTitle = "查询";
  static constexpr const char* kQueryAction = "652";

  std::shared_ptr<ui::ScrollView> scrollView;
  std::shared_ptr<ui::TextField> numberField;
  std::shared_ptr<ui::TextField> companyField;
  std::shared_ptr<ui::Button> companyButton;
  std::shared_ptr<ui::Button> findButton;
  // The company chosen, none at first.
  std::shared_ptr<ExCompanyModel> currentCompany;

  void viewDidLoad() override;
  void initNavView();
  void initMyContentView();
  void selectCompany();
  void changeComTo(const std::shared_ptr<ExCompanyModel>& company);
  void findBtnClick();

  // The company field never edits: a tap on its box opens the chooser.
  bool textFieldShouldBeginEditing(ui::TextField& textField) override;
};

}  // namespace nuvrel
