#pragma once
// What an opener sets on the delivery-contact editor before pushing it. The
// editor lives in the coin mall, above the member screens, so the Me tab
// gets it through its route (member/routes.h) and reaches it through this.
#include "member/service/member_contact_info.h"

#include <functional>
#include <memory>

namespace nuvrel {

class ContactEditorScreen {
 public:
  // Who opened the editor: 0 postage payment, 1 good detail, 2 the Me tab.
  enum Source { kFromPostage = 0, kFromGoodDetail = 1, kFromMeTab = 2 };
  using SaveCompleteBlock = std::function<void(std::shared_ptr<MemberContactInfo> saved)>;

  virtual ~ContactEditorScreen() = default;
  virtual void setSourceViewController(int source) = 0;
  // Runs once after a successful save with the contact the server stored.
  virtual void setSaveCompleteBlock(SaveCompleteBlock block) = 0;
  // The contact to edit; without one the editor loads the member's own.
  virtual void setContactInfo(std::shared_ptr<MemberContactInfo> contact) = 0;
};

}  // namespace nuvrel
