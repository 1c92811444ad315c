#pragma once
// The invitation screen: the member's invitation code and a button that
// shares the invitation link. The invitation is loaded once, when the screen
// is made; the share button does nothing until it has arrived.
#include "core/ui/kit/screen_requests.h"
#include "core/ui/feedback/share_manage.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/earning/score_models.h"

#include <memory>

namespace nuvrel {

class InviteFriendsViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "邀请好友赚云币";

  std::shared_ptr<InvitationInfo> invitationInfo;
  std::shared_ptr<ShareManage> shareManage;
  std::weak_ptr<ui::Label> invitationCodeLabel;
  std::weak_ptr<ui::Button> inviteFriendsButton;

  void inviteFriendsButtonClicked();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The indicator over the screen while its request runs.
  ScreenRequests& requests() { return requests_; }

 private:
  ScreenRequests requests_{*this};
};

}  // namespace nuvrel
