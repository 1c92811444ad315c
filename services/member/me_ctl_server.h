#pragma once
// The Me tab's three reads: the wallet balance (money area, HTTPS), the coin
// total (score area, HTTPS) and the member extension (my area, with the reply
// cache). Stateless. Each calls its callback exactly once on the main loop
// with a Reply whose data is set only when the status is 1; without a member
// logged in the Reply is unanswered and nothing is sent.
#include "core/model/member_ext.h"
#include "core/model/zr_wallet_money.h"
#include "core/net/reply.h"
#include "platform/base/value.h"

#include <functional>
#include <memory>

namespace nuvrel {

class MeCtlServer {
 public:
  using WalletBlock = ReplyBlock<std::shared_ptr<ZRWalletMoney>>;
  // "totalScore" of "data" as sent; nothing when none came.
  using CoinBlock = ReplyBlock<platform::Value>;
  using MemberExtBlock = ReplyBlock<std::shared_ptr<MemberExt>>;

  static void getMyWallInfo(WalletBlock completeBlock);
  static void getMyYunCardInfo(CoinBlock completeBlock);
  // On success the session's member extension takes the reply's nickname and
  // head image (its other fields stay) and is stored back; the callback gets
  // the new extension, not the session's object.
  static void getMyMemberExt(MemberExtBlock completeBlock);
};

}  // namespace nuvrel
