#pragma once
// Screens of subsystems that sit beside or above the one opening them (the
// Me tab opens the prize, wallet, coin and coin-mall screens) are made by
// name through makers the app shell registers at start-up; test fixtures
// register them the same way. The opener includes no header of the folder
// the screen lives in.
#include "platform/ui/view_controller.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

using ScreenMaker = std::function<std::shared_ptr<ui::ViewController>()>;

// Registers (or replaces, or with an empty maker removes) the maker of the
// screen class `name`.
void setScreenMaker(const std::string& name, ScreenMaker maker);
// A new screen of the class `name`; nullptr when no maker is registered.
std::shared_ptr<ui::ViewController> makeScreen(const std::string& name);

}  // namespace nuvrel

namespace nuvrel::screen_names {

// The screens made by name, under their class names.
inline constexpr const char* kMyPrize = "KVRMyPrizeViewController";
inline constexpr const char* kMyWallet = "MyWalletViewController";
inline constexpr const char* kYunCoin = "YunCoinViewController";
inline constexpr const char* kExchangeHistory = "ExchangeHistoryController";
inline constexpr const char* kContactEditor = "CloudCoinEditAddsViewController";

}  // namespace nuvrel::screen_names
