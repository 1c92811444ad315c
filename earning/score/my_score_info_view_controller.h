#pragma once
// "积分": the member's total score and its two parts, activity and
// questionnaire (operation::coinTotal, once on load); the picture and the
// button on the card open the score entries.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <memory>

namespace nuvrel {

class MyScoreInfoViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "积分";
  static constexpr const char* kTotalCaption = "总积分（分）";
  static constexpr const char* kDetailTitle = "积分明细";
  static constexpr const char* kActivityCaption = "活动积分（分）";
  static constexpr const char* kQuestionnaireCaption = "调查表积分（分）";

  std::shared_ptr<ui::Label> totalScoreLabel;
  std::shared_ptr<ui::Label> activityScoreLabel;
  std::shared_ptr<ui::Label> questionnaireScoreLabel;
  std::shared_ptr<ui::ImageView> detailImageView;
  std::shared_ptr<ui::Button> detailButton;

  MyScoreInfoViewController();
  void viewDidLoad() override;

  void requestScore();
  void loadScore(const Reply<>& reply);
  void goToScoreDetail();
};

}  // namespace nuvrel
