#pragma once
// PLACEHOLDER: the member's prizes, a titled screen that offers the
// questionnaire of a questionnaire push while it lives. It stands here so
// the Me tab can open it; the subsystem's own screen replaces this class,
// keeping its name and the questionnaire offer.
#include "core/ui/base_view_controller.h"
#include "lucky/routes.h"
#include "platform/base/notification_center.h"

#include <memory>

namespace nuvrel {

class KVRMyPrizeViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "我的奖品";
  static constexpr const char* kPrizesQuestionnaireNotification = "KVRPrizesQuestionnaireNotification";
  static constexpr const char* kBgPrizesQuestionnaireNotification = "KVRBgPrizesQuestionnaireNotification";

  KVRMyPrizeViewController();
  void viewDidLoad() override;

  // The push's "parameter" deciphered; only a push that names a
  // questionnaire shows the offer.
  void showQuestionDialog(const platform::Notification& notification);
  void questionButtonDidClick();
  void closeButtonDidClick();
  // The offer shown last (nullptr before any).
  const std::shared_ptr<QuestionnaireOffer>& questionDialog() const { return questionDialog_; }

 private:
  std::shared_ptr<QuestionnaireOffer> questionDialog_;
  platform::ObserverToken questionnaireObserver_;
  platform::ObserverToken bgQuestionnaireObserver_;
};

}  // namespace nuvrel
