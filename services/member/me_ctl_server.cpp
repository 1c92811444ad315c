/*
 * Reads the wallet balance, the coin total and the member extension of the logged-in member. Each
 * method first asks DataService for the member id, sends it as the one parameter, and maps the
 * reply inside the callback. Only the extension touches shared state: a good reply is also written
 * into the session.
 */
#include "services/member/me_ctl_server.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"

#include <optional>
#include <string>

namespace nuvrel {

void MeCtlServer::getMyWallInfo(WalletBlock completeBlock) {
  auto memberId = DataService::currentMemberId();
  if (!memberId) {
    // This empty Reply arrives before the method returns, so the caller must have its own state
    // ready before calling.
    if (completeBlock) completeBlock({});
    return;
  }
  DataService::call(operation::walletBalance, {{"memberId", *memberId}}, [completeBlock](const Reply<>& reply) {
    std::shared_ptr<ZRWalletMoney> money;
    // The pointer stays null unless the status passes and "data" is an object; the Reply still
    // carries the status.
    if (reply.isSuccessful() && reply.data.is_object()) money = BaseModel::initWithDataDic<ZRWalletMoney>(reply.data);
    if (completeBlock) completeBlock(reply.with(std::move(money)));
  });
}

void MeCtlServer::getMyYunCardInfo(CoinBlock completeBlock) {
  auto memberId = DataService::currentMemberId();
  if (!memberId) {
    if (completeBlock) completeBlock({});
    return;
  }
  DataService::call(operation::coinTotal, {{"memberId", *memberId}}, [completeBlock](const Reply<>& reply) {
    platform::Value total;
    if (reply.isSuccessful()) total = platform::Value::member(reply.data, "totalScore");
    if (completeBlock) completeBlock(reply.with(std::move(total)));
  });
}

void MeCtlServer::getMyMemberExt(MemberExtBlock completeBlock) {
  auto memberId = DataService::currentMemberId();
  if (!memberId) {
    if (completeBlock) completeBlock({});
    return;
  }
  // The Me tab keeps the extension's reply for when the exchange fails.
  DataService::call(
      operation::personalInfo, {{"memberId", *memberId}},
      [completeBlock](const Reply<>& reply) {
        // Leaves before the session is touched, so a refusal keeps the stored extension.
        if (!reply.isSuccessful()) {
          if (completeBlock) completeBlock(reply.with(std::shared_ptr<MemberExt>()));
          return;
        }
        auto fresh = BaseModel::initWithDataDic<MemberExt>(reply.data);
        auto& session = GlobalUtils::getInstance();
        auto stored = session.getMemberExt();
        // With no extension stored yet, a blank one takes the two fields, so the save below has an
        // object to keep.
        if (!stored) stored = std::make_shared<MemberExt>();
        stored->headImage = fresh->headImage;
        stored->nickName = fresh->nickName;
        session.saveMemberExt(stored);
        if (completeBlock) completeBlock(reply.with(fresh));
      },
      true);
}

}  // namespace nuvrel
