#pragma once
// The screens member screens open that live in folders above member (the
// lucky draw, the downstairs wallet, coin earning and the coin mall use
// member, so member can not include them). The shell fills these at start-up
// (shell/main_shell.cpp); screen tests fill the ones they use and clear them
// again. An empty route opens nothing.
//
// A new route: one member here, its use in the opener, and one registration
// in the shell.
#include "core/ui/controllers/screen_route.h"
#include "services/member/member_contact_info.h"

#include <functional>
#include <memory>

namespace nuvrel {

// What an opener sets on the delivery-contact editor before pushing it. The
// editor lives in the coin mall, which implements this face; the Me tab gets
// the editor through its route below.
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

struct MemberRoutes {
  // The screen and its editing face: two pointers to the one new object.
  struct ContactEditor {
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ContactEditorScreen> editor;
  };

  ScreenMaker makeMyPrize;          // the Me tab's "我的奖品" (lucky draw)
  ScreenMaker makeMyWallet;         // the head's wallet half (downstairs)
  ScreenMaker makeYunCoin;          // the head's coin half (coin earning)
  ScreenMaker makeExchangeHistory;  // "兑换记录" (coin mall)
  // The coin mall's delivery-contact editor, opened from "收货地址".
  std::function<ContactEditor()> makeContactEditor;
};

// The one set of routes, filled and read on the main thread.
MemberRoutes& memberRoutes();

}  // namespace nuvrel
