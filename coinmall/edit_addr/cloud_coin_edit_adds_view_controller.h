#pragma once
// "编辑收货地址": the member's delivery contact (name, phone, address), saved
// through the member service, then on to wherever the opener asked: the
// postage payment (from a good's detail), back to the postage payment's
// callback, or the Me tab's callback.
//
// The form edits a copy of the opener's contact. Only a contact the server
// accepted goes back (through the callback, or on to the postage payment),
// so a refused or abandoned edit never leaves the opener holding an address
// the server does not have.
#include "coinmall/edit_addr/cloud_coin_edit_addr_view.h"
#include "core/ui/feedback/alert_tool.h"
#include "core/ui/controllers/base_view_controller.h"
#include "member/routes.h"
#include "services/coinmall/ex_sample_detail.h"
#include "services/member/member_contact_info.h"

#include <memory>

namespace nuvrel {

class CloudCoinEditAddsViewController : public BaseViewController, public ContactEditorScreen {
 public:
  static constexpr const char* kTitle = "编辑收货地址";
  static constexpr const char* kLeaveQuestion = "你确定放弃编辑收货地址？";
  static constexpr const char* kSaved = "保存成功";
  static constexpr const char* kUpdateMeItemRedBot = "update_MeItemRedBot";

  CloudCoinEditAddsViewController();

  void viewDidLoad() override;
  // Asks before leaving without saving.
  void backAction() override;

  // ---- set by the opener before the push
  void setSourceViewController(int source) override { SourceViewController = source; }
  void setSaveCompleteBlock(SaveCompleteBlock block) override { saveCompleteBlock = std::move(block); }
  void setContactInfo(std::shared_ptr<MemberContactInfo> contact) override { contactInfo = std::move(contact); }
  void setSampleDetail(std::shared_ptr<ExSampleDetail> detail) { sampleDetail = std::move(detail); }

  int SourceViewController = 0;
  // The opener's contact until a save succeeds, then the saved one. The
  // form never writes into it.
  std::shared_ptr<MemberContactInfo> contactInfo;
  std::shared_ptr<ExSampleDetail> sampleDetail;
  SaveCompleteBlock saveCompleteBlock;

  std::shared_ptr<CloudCoinEditAddrView> editView;
  MyAlertTool alertTool;

  // Sends the form's record (a copy) to the server.
  void saveContact(std::shared_ptr<MemberContactInfo> edited);

 private:
  void loadContact();
  void showForm(const std::shared_ptr<MemberContactInfo>& contact);
  void saved(std::shared_ptr<MemberContactInfo> contact);
};

}  // namespace nuvrel
