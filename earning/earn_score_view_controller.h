#pragma once
// The earn-coins tab: three task cards (the daily sign-in, questionnaires,
// invitations), each with what it pays and a button to it. The tasks are
// loaded again every time the tab comes on screen.
#include "core/ui/kit/screen_requests.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controllers/view_controller.h"
#include "services/earning/score_models.h"

#include <memory>

namespace nuvrel {

class EarnScoreViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "赚云币";
  static constexpr const char* kSignedTitle = "今日已签";
  static constexpr const char* kSignInTitle = "立即签到";

  EarnScoreViewController();

  std::shared_ptr<ScoreTaskInfo> scoreTaskInfo;

  std::weak_ptr<ui::Label> signInTitleLabel;
  std::weak_ptr<ui::Label> signInSummaryLabel;
  std::weak_ptr<ui::Label> continuousSignInDaysLabel;
  std::weak_ptr<ui::Button> signInButton;
  std::weak_ptr<ui::ImageView> signedImageView;
  std::weak_ptr<ui::ImageView> signInImageView;
  std::weak_ptr<ui::Button> fillQuestionnaireButton;
  std::weak_ptr<ui::Button> inviteFriendButton;
  std::weak_ptr<ui::Label> questionnaireScoreLabel;
  std::weak_ptr<ui::Label> unfilledQuestionnairesLabel;
  std::weak_ptr<ui::Label> inviteScoreLabel;
  std::weak_ptr<ui::Label> invitedFriendsLabel;
  std::shared_ptr<ui::LayoutConstraint> signInImageViewWidthConstraint;
  std::shared_ptr<ui::LayoutConstraint> signInImageViewHeightConstraint;
  std::shared_ptr<ui::LayoutConstraint> continuesSignInDaysLabelTopConstraint;

  void updateScoreTaskInfo();
  void signInButtonClicked();
  void fillQuestionnaireButtonClicked();
  void inviteFriendsButtonClicked();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The indicator over the screen while its request runs.
  ScreenRequests& requests() { return requests_; }

 private:
  ScreenRequests requests_{*this};

  void showTasks(const ScoreTaskInfo& info);
};

}  // namespace nuvrel
