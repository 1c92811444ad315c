#pragma once
// The Me tab's three reads: the wallet balance ("800", money area, HTTPS),
// the coin total ("904", score area, HTTPS) and the member extension ("201",
// my area, with the reply cache). Stateless. Each calls its callback exactly
// once on the main loop: with the result on a reply whose "status" is 1,
// else with nothing (no member logged in, no reply, any other status).
#include "core/model/member_ext.h"
#include "core/model/zr_wallet_money.h"
#include "platform/base/value.h"

#include <functional>
#include <memory>

namespace nuvrel {

class MeCtlServer {
 public:
  using WalletBlock = std::function<void(std::shared_ptr<ZRWalletMoney>)>;
  // "totalScore" of "data" as sent; nothing when none came.
  using CoinBlock = std::function<void(platform::Value totalScore)>;
  using MemberExtBlock = std::function<void(std::shared_ptr<MemberExt>)>;

  static void getMyWallInfo(WalletBlock completeBlock);
  static void getMyYunCardInfo(CoinBlock completeBlock);
  // On success the session's member extension takes the reply's nickname and
  // head image (its other fields stay) and is stored back; the callback gets
  // the new extension, not the session's object.
  static void getMyMemberExt(MemberExtBlock completeBlock);
};

}  // namespace nuvrel
