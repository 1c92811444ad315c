/*
 * Wraps single server calls that go straight to the request layer, and reads the version document.
 * The calls that need a member take the id from the current session or from the caller, build a
 * small parameter object and pass the caller's block on.
 */
#include "core/net/api_utils.h"

#include "core/session/global_utils.h"
#include "platform/base/notification_center.h"
#include "platform/store/credential_store.h"
#include "platform/store/device_profile.h"
#include "platform/store/settings_store.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace nuvrel {

void APIUtils::getMailRecordCount(const std::string& memberId, ReplyBlock<> completeBlock) {
  platform::Json params = {{"memberId", memberId}};
  DataService::call(operation::parcelCount, params, std::move(completeBlock));
}

void APIUtils::pushExit(ReplyBlock<> completeBlock) {
  std::optional<std::string> memberId = DataService::currentMemberId();
  // This return drops completeBlock without calling it, so a caller must not wait for it when
  // nobody is logged in.
  if (!memberId) return;
  // Posted before the request goes out, so observers hear of the change whatever the server
  // answers.
  platform::NotificationCenter::defaultCenter().post(kChangePushRegNotification, false);
  platform::Json params = {{"memberId", *memberId}};
  DataService::call(operation::pushLogout, params, std::move(completeBlock));
}

void APIUtils::login(const std::string& phone, const std::string& password, ReplyBlock<> completeBlock) {
  platform::Json params = {{"phoneCode", phone},
                           {"pwd", password},
                           {"deviceType", "1"},
                           {"version", platform::DeviceProfile::current().appShortVersion},
                           {"apiVersion", "4"}};
  // The older helper keeps no offline copy of the login.
  DataService::call(operation::login, params, std::move(completeBlock), false);
}

// A missing name or password becomes the empty text, and login() is called all the same.
void APIUtils::autoLogin(ReplyBlock<> completeBlock) {
  std::string userName = platform::SettingsStore::standard().text(kUserNameKey).value_or("");
  std::string password = platform::CredentialStore::standard().item(kPasswordItem).value_or("");
  login(userName, password, std::move(completeBlock));
}

std::string APIUtils::getVersion(std::string_view xml) {
  // No network, no external entities: the document is data only.
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "version.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // A document that can not be parsed reads the same as one without an "ios" element.
  if (!doc) return "0";
  std::string version = "0";
  if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
    for (xmlNodePtr node = root->children; node; node = node->next) {
      // The children also include text nodes, such as the white space between elements, so the
      // type is checked before the name. Only direct children of the root are looked at.
      if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "ios") != 0) continue;
      xmlChar* text = xmlNodeGetContent(node);
      // An "ios" element without content gives the empty text, not "0". The text is copied into
      // the string because libxml's buffer is freed on the next line.
      version = text ? reinterpret_cast<const char*>(text) : "";
      xmlFree(text);
      break;
    }
  }
  // The tree owns root and node, so it is freed only after the loop is done with them.
  xmlFreeDoc(doc);
  return version;
}

void APIUtils::upLoadUserAction(std::string_view code) {
  std::optional<std::string> memberId = DataService::currentMemberId();
  if (!memberId) return;
  platform::Json params = {{"memberId", *memberId}, {"code", std::string(code)}};
  DataService::call(operation::userAction, params, nullptr);
}

}  // namespace nuvrel
