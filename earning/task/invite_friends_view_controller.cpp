/*
 * Builds the invitation screen, requests the invitation and opens the share view on a tap. The
 * stored invitationInfo links the steps: a successful reply fills it along with the code label,
 * and the button handler returns early while it is null. The outcome of a share comes back through
 * two blocks that show a notice.
 */
#include "earning/task/invite_friends_view_controller.h"

#include "core/session/global_utils.h"
#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/navigation_bar.h"
#include "core/ui/controllers/nuvrel_tab_bar.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "services/earning/score_service.h"

namespace nuvrel {

void InviteFriendsViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  initNavigationBar(*this);
  edgesForExtendedLayout = ui::kRectEdgeNone;
  const double w = screenWidth();
  view()->setBackgroundColor(colorWithHex(0xFFF1F3));
  auto poster = std::make_shared<ui::ImageView>(ui::Image::named("invite_poster"));
  // The poster's height is 0.62 of the width, about 257 points on a 414-point screen, and
  // everything below is placed from that edge.
  poster->setFrame({0, 0, w, w * 0.62});
  auto caption = std::make_shared<ui::Label>(ui::Rect{0, w * 0.62 + 24, w, 22});
  caption->setText("我的邀请码");
  caption->setFont(theme::headingFont());
  caption->setTextColor(kTextGrey);
  caption->setTextAlignment(ui::TextAlignment::Center);
  auto code = std::make_shared<ui::Label>(ui::Rect{0, w * 0.62 + 52, w, 40});
  code->setText("NV-CODE");
  code->setFont(ui::Font::boldSystem(30));
  code->setTextColor(colorWithHex(0xFF8199));
  code->setTextAlignment(ui::TextAlignment::Center);
  auto button = std::make_shared<ui::Button>(ui::Rect{40, w * 0.62 + 120, w - 80, 44});
  button->setTitle("邀请好友");
  button->setFont(theme::titleFont());
  button->setTitleColor(ui::Color::white());
  button->setBackgroundColor(colorWithHex(0xFF8199));
  button->setAccessibilityIdentifier("inviteFriendsButton");
  for (const auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{poster, caption, code, button})
    view()->addSubview(sub);
  invitationCodeLabel = code;
  inviteFriendsButton = button;

  // Clears the text set above, so the label stays blank until a code arrives, or for good if the
  // request fails.
  code->setText("");
  makeRound(*button);
  button->addTarget(this, memberAction(this, &InviteFriendsViewController::inviteFriendsButtonClicked),
                    ui::kControlEventTouchUpInside);
  ScoreService::getInvitationInfo(requests().indicated<std::shared_ptr<InvitationInfo>>(
      this, [](InviteFriendsViewController& self, const Reply<std::shared_ptr<InvitationInfo>>& reply) {
        if (!reply.isSuccessful()) {
          HudNotice::showError(reply.status.errorMsg);
          return;
        }
        // A success without data leaves invitationInfo null, so the share button keeps doing
        // nothing and no notice appears.
        if (!reply.data) return;
        self.invitationInfo = reply.data;
        if (auto label = self.invitationCodeLabel.lock()) label->setText(reply.data->invitationCode);
      }));
  shareManage = std::make_shared<ShareManage>();
  // The screen owns shareManage, so the link back is weak; a strong one would keep both alive
  // forever.
  shareManage->delegate = weakFrom(this);
  shareManage->successBlock = [] { HudNotice::showSuccess("分享成功"); };
  shareManage->failBlock = [] { HudNotice::showError("分享失败"); };
}

// Done on each appearance, not once at load, so the bar is hidden again when the screen comes
// back.
void InviteFriendsViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  hideTabBar(*this);
}

void InviteFriendsViewController::inviteFriendsButtonClicked() {
  if (!invitationInfo || !shareManage) return;
  const InvitationInfo& info = *invitationInfo;
  // Only the picture's address is completed with the base URL; the link is passed on as it came.
  shareManage->showShareView(info.shareUrl, info.shareTitle, GlobalUtils::addBaseUrl(info.sharePicUrl),
                             info.shareSummary);
}

}  // namespace nuvrel
