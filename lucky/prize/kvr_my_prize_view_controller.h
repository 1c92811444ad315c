#pragma once
// "我的奖品": the member's prizes on three pages under a strip of their
// titles, to receive, completed and expired. While it lives the screen also
// offers the questionnaire of a questionnaire push.
#include "lucky/routes.h"
#include "platform/base/notification_center.h"
#include "platform/ui/controllers/paged_title_view_controller.h"

#include <memory>

namespace nuvrel {

class KVRMyPrizeViewController : public ui::PagedTitleViewController {
 public:
  static constexpr const char* kTitle = "我的奖品";
  static constexpr const char* kPrizesQuestionnaireNotification = "KVRPrizesQuestionnaireNotification";
  static constexpr const char* kBgPrizesQuestionnaireNotification = "KVRBgPrizesQuestionnaireNotification";

  KVRMyPrizeViewController();
  ~KVRMyPrizeViewController() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The three pages, once.
  void setUpAllViewController();
  // The base screen's bar look and the back button "返回".
  void loadNavView();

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
