/*
 * Fetches the member's wallet, coin total and extension from the server and turns the replies into
 * model objects or values. The three reads share one path: take the member id from the session,
 * post it, let acceptedData filter the reply, convert what is left and call back. The extension
 * read also writes to the session before its callback runs.
 */
#include "member/me/me_ctl_server.h"

#include "core/net/api_address.h"
#include "core/net/data_service.h"
#include "core/session/global_utils.h"

#include <optional>
#include <string>

namespace nuvrel {
namespace {

// The member id as text, or nothing when nobody is logged in.
std::optional<std::string> loggedInMemberId() {
  auto member = GlobalUtils::getInstance().getMember();
  if (!member) return std::nullopt;
  return member->memberId.text();
}

// "data" of a reply whose "status" reads as the whole number 1; else nothing.
std::optional<platform::Json> acceptedData(const std::optional<platform::Json>& reply) {
  // An empty optional means the reply was refused. An accepted reply without "data" gives a
  // default Json inside the optional instead, so callers can tell the two apart.
  if (!reply || !reply->is_object()) return std::nullopt;
  if (platform::Value::member(*reply, "status").intValue() != 1) return std::nullopt;
  auto it = reply->find("data");
  return it != reply->end() ? *it : platform::Json();
}

}  // namespace

void MeCtlServer::getMyWallInfo(WalletBlock completeBlock) {
  auto memberId = loggedInMemberId();
  if (!memberId) {
    // With nobody logged in no request is sent, and the callback runs before this method returns.
    if (completeBlock) completeBlock(nullptr);
    return;
  }
  DataService::requestWithURL(ApiAddress::secureArea("money"), "800", {{"memberId", *memberId}}, "POST",
                              [completeBlock](std::optional<platform::Json> reply) {
                                auto data = acceptedData(reply);
                                std::shared_ptr<ZRWalletMoney> money;
                                // Accepted data that is not an object leaves money null, so the
                                // callback sees the same as for a refused reply.
                                if (data && data->is_object()) money = BaseModel::initWithDataDic<ZRWalletMoney>(*data);
                                if (completeBlock) completeBlock(money);
                              });
}

void MeCtlServer::getMyYunCardInfo(CoinBlock completeBlock) {
  auto memberId = loggedInMemberId();
  if (!memberId) {
    if (completeBlock) completeBlock({});
    return;
  }
  DataService::requestWithURL(ApiAddress::secureArea("score"), "904", {{"memberId", *memberId}}, "POST",
                              [completeBlock](std::optional<platform::Json> reply) {
                                auto data = acceptedData(reply);
                                // Stays a default Value when the reply is refused.
                                platform::Value total;
                                if (data) total = platform::Value::member(*data, "totalScore");
                                if (completeBlock) completeBlock(total);
                              });
}

void MeCtlServer::getMyMemberExt(MemberExtBlock completeBlock) {
  auto memberId = loggedInMemberId();
  if (!memberId) {
    if (completeBlock) completeBlock(nullptr);
    return;
  }
  DataService::requestWithURL(
      ApiAddress::area("my"), "201", {{"memberId", *memberId}}, "POST",
      [completeBlock](std::optional<platform::Json> reply) {
        auto data = acceptedData(reply);
        if (!data) {
          if (completeBlock) completeBlock(nullptr);
          return;
        }
        auto fresh = BaseModel::initWithDataDic<MemberExt>(*data);
        auto& session = GlobalUtils::getInstance();
        auto stored = session.getMemberExt();
        // The session may hold no extension yet; a new one then starts with just the two fields
        // copied below.
        if (!stored) stored = std::make_shared<MemberExt>();
        stored->headImage = fresh->headImage;
        stored->nickName = fresh->nickName;
        // Saved before the callback, so a callback that reads the session finds the new name and
        // picture.
        session.saveMemberExt(stored);
        if (completeBlock) completeBlock(fresh);
      },
      true);
}

}  // namespace nuvrel
