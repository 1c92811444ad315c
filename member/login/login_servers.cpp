/*
 * Sends member logins and community loads through DataService and writes the accepted results into
 * the settings, the credential store and the GlobalUtils session. Manual and silent logins share
 * one request helper, and a flag decides whether the session's extension and communities survive.
 * An accepted login also stores the date, which the silent path later compares with today before
 * it sends anything. The community load needs a member id in the session, so it has to follow an
 * accepted login.
 */
#include "member/login/login_servers.h"

#include "core/model/area_group.h"
#include "core/model/member.h"
#include "core/model/member_ext.h"
#include "core/model/member_info.h"
#include "core/model/response_status.h"
#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/store/credential_store.h"
#include "platform/store/device_profile.h"
#include "platform/store/settings_store.h"

#include <optional>

namespace nuvrel {
namespace {

using platform::Json;
using platform::Value;

// What an accepted login keeps, in the order the readers of these values
// expect: credentials and the online flag first, then the coins, the session,
// the date, and only then the announcement.
void acceptLogin(const std::string& phone, const std::string& password, const Json& data, bool keepSession) {
  auto& settings = platform::SettingsStore::standard();
  settings.setText(settings_keys::kUserName, phone);
  platform::CredentialStore::standard().setItem(settings_keys::kPassWordItem, password);
  settings.setBool(settings_keys::kIsOnline, true);
  settings.synchronize();

  // A reply whose data is not an object gives an empty Value here and so takes the removal branch,
  // which keeps an earlier member's coins from outliving this login.
  Value changeScore = data.is_object() ? Value::member(data, "changeScore") : Value();
  if (changeScore.hasValue()) {
    settings.setText(settings_keys::kChangeScore, changeScore.text());
  } else {
    settings.remove(settings_keys::kChangeScore);
  }
  settings.synchronize();

  auto& session = GlobalUtils::getInstance();
  // Read as an integer whatever form the reply uses, so "7" becomes 7. Data that is not an object
  // gives 0.
  const int64_t memberId = data.is_object() ? Value::member(data, "memberId").intValue() : 0;
  auto member = std::make_shared<Member>();
  member->memberId = Value(memberId);
  member->memberPhone = data.is_object() ? Value::member(data, "memberPhone") : Value();
  auto info = std::make_shared<MemberInfo>();
  info->member = member;
  info->memberExt = std::make_shared<MemberExt>();
  // The silent re-login renews the member only: the login reply carries no
  // extension and no communities, and emptying them would leave the Me tab
  // and the community screens without data until the next manual login.
  std::shared_ptr<Member> previous = session.getMember();
  // Ids are compared as text, so a session id held as a string still matches the integer built
  // above. If the reply names another member, the fresh extension and empty list stay, and nothing
  // passes from one member to the other.
  if (keepSession && previous && previous->memberId.text() == member->memberId.text()) {
    if (auto ext = session.getMemberExt()) info->memberExt = ext;
    info->areaGroupList = session.getAreaGroupArray();
  }
  session.saveMemberInfo(info);

  // Written after the session is replaced and before the post, so an observer of the notification
  // finds both in place.
  settings.setText(settings_keys::kLoginHistory, LoginServers::today());
  settings.synchronize();

  platform::NotificationCenter::defaultCenter().post(LoginServers::kPushNotoNotification, memberId);
}

// Alive while a silent re-login waits for its reply, so that two returns to
// the foreground in quick succession send one request.
std::weak_ptr<void>& reloginInFlight() {
  static std::weak_ptr<void> token;
  return token;
}

// Shared by both login paths. Only checkLoginIned passes keepSession as true and hands over a
// token, and the reply closure then owns that token.
void login(const std::string& phone, const std::string& password, ReplyBlock<> completion, bool keepSession,
           std::shared_ptr<void> token = nullptr) {
  Json params = Json::object();
  params["phoneCode"] = phone;
  params["pwd"] = password;
  params["deviceType"] = "1";
  params["version"] = platform::DeviceProfile::current().appShortVersion;
  params["apiVersion"] = "5";
  DataService::call(operation::login, params,
                    [phone, password, completion = std::move(completion), keepSession,
                     token = std::move(token)](const Reply<>& reply) mutable {
                      // Gives up the in-flight mark on success and failure alike, before the
                      // result is handled.
                      token.reset();
                      // Runs before the completion, which can therefore read the new session and
                      // settings. A failed reply skips it and leaves the stores untouched.
                      if (reply.isSuccessful()) acceptLogin(phone, password, reply.data, keepSession);
                      if (completion) completion(reply);
                    });
}

}  // namespace

std::string LoginServers::today() { return GlobalUtils::getDataStr(GlobalUtils::getNowDate(), kLoginHistoryFormat); }

void LoginServers::ToLoginPhone(const std::string& phone, const std::string& password, ReplyBlock<> completion) {
  login(phone, password, std::move(completion), false);
}

void LoginServers::getAreaGroupSuccessBlock(ReplyBlock<> completion) {
  std::optional<std::string> memberId = DataService::currentMemberId();
  if (!memberId) return;
  Json params = Json::object();
  params["memberId"] = *memberId;
  DataService::call(operation::memberCommunities, params, [completion = std::move(completion)](const Reply<>& reply) {
    if (reply.isSuccessful()) {
      GlobalUtils::AreaGroupList list;
      const Json& data = reply.data;
      if (data.is_array()) {
        for (const Json& element : data) {
          // Elements that are not objects are skipped, so the list can be shorter than the reply's
          // array.
          if (element.is_object()) list.push_back(BaseModel::initWithDataDic<AreaGroup>(element));
        }
      }
      auto& session = GlobalUtils::getInstance();
      std::shared_ptr<MemberInfo> info = session.getMemberInfo();
      // Replaced even by an empty list, while the current community below moves only when there is
      // a first element.
      info->areaGroupList = list;
      if (!list.empty()) session.setCurrAreaGroup(list.front());
      session.saveMemberInfo(info);
    }
    if (completion) completion(reply);
  });
}

void LoginServers::checkLoginIned() {
  auto& settings = platform::SettingsStore::standard();
  std::string phone = settings.text(settings_keys::kUserName).value_or("");
  std::string password = platform::CredentialStore::standard().item(settings_keys::kPassWordItem).value_or("");
  if (phone.empty() || password.empty() || !DataService::currentMemberId()) return;
  // Only an accepted login writes this date, so after a refusal the next call on the same day
  // tries again.
  if (settings.text(settings_keys::kLoginHistory).value_or("") == today()) return;
  if (!reloginInFlight().expired()) return;
  auto token = std::make_shared<int>(0);
  reloginInFlight() = token;
  // Moving the token leaves the closure as its owner, so the weak reference expires once the reply
  // is handled.
  login(phone, password, nullptr, true, std::move(token));
}

}  // namespace nuvrel
