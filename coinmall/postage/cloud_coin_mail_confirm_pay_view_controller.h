#pragma once
// PLACEHOLDER: the postage payment of a real coin-mall good, a titled screen
// holding the contact and the good it was opened with. The coin mall's own
// screen replaces this class, keeping its name. Its back already skips a
// contact editor standing beneath it, as the editor's good-detail road needs.
#include "coinmall/service/ex_sample_detail.h"
#include "core/ui/base_view_controller.h"
#include "member/service/member_contact_info.h"

#include <memory>

namespace nuvrel {

class CloudCoinMailConfirmPayViewController : public BaseViewController {
 public:
  static constexpr const char* kTitle = "支付邮费";
  CloudCoinMailConfirmPayViewController();
  void viewDidLoad() override;
  // Back to the screen under the contact editor when one stands beneath.
  void backAction() override;

  std::shared_ptr<MemberContactInfo> contactInfo;
  std::shared_ptr<ExSampleDetail> sampleDetail;
};

}  // namespace nuvrel
