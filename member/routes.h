#pragma once
// The screens member screens open that live in folders above member (the
// lucky draw, the downstairs wallet, coin earning and the coin mall use
// member, so member can not include them). The shell fills these at start-up
// (shell/main_shell.cpp); screen tests fill the ones they use and clear them
// again. An empty route opens nothing.
//
// A new route: one member here, its use in the opener, and one registration
// in the shell.
#include "core/ui/screen_route.h"
#include "member/me/contact_editor_screen.h"

#include <functional>
#include <memory>

namespace nuvrel {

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
