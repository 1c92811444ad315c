#pragma once
// The daily sign-in screen: the slot machine as the list's header and one
// row per consecutive-sign reward. Opened from the earn-coins tab with
// automatic sign-in, and from the home page without.
#include "core/ui/kit/screen_requests.h"
#include "earning/signin/consecutive_sign_cell.h"
#include "earning/signin/sign_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/earning/sign_in_models.h"

#include <memory>

namespace nuvrel {

class SignInViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "抽奖签到";

  std::shared_ptr<SignInInfo> signInInfo;
  std::shared_ptr<SignView> signView;
  std::shared_ptr<ui::TableView> tableView;
  // Set by the opener before the push: sign in as soon as it is possible.
  bool autoSignIn = false;

  void upateSignInInfo();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

  // The indicator over the screen while its request runs.
  ScreenRequests& requests() { return requests_; }

 private:
  ScreenRequests requests_{*this};

  // Lays out a row off screen to measure it; made once.
  std::shared_ptr<ConsecutiveSignCell> sizingCell_;
};

}  // namespace nuvrel
