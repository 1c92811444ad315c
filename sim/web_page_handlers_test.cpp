// Every web page address the stand-in hands out, in its demo state or in the
// replies made on the fly, is answered with a page, and so is every style
// sheet and picture those pages use: an area that adds a dead address fails
// here, not as "no handler for ..." in the desktop app.
#include "platform/base/value.h"
#include "sim/api_server.h"
#include "sim/handlers.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace sim {
namespace {

using platform::Json;

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Addresses a web view opens: ".html" anywhere, or any "...Url" member that
// is neither a picture nor a download. Absolute addresses are not ours.
bool isPageAddress(const std::string& key, const std::string& value) {
  if (value.empty() || value[0] != '/') return false;
  if (value.find(".html") != std::string::npos) return true;
  if (!lowered(key).ends_with("url")) return false;
  const std::string path = lowered(value.substr(0, value.find('?')));
  for (const char* other : {".png", ".jpg", ".jpeg", ".gif", ".zip"})
    if (path.ends_with(other)) return false;
  return true;
}

// Each page address in `json`, with where it was found.
void collectPages(const Json& json, const std::string& where, const std::string& key,
                  std::map<std::string, std::string>& pages) {
  if (json.is_object()) {
    for (const auto& [name, value] : json.items()) collectPages(value, where + "." + name, name, pages);
  } else if (json.is_array()) {
    for (size_t i = 0; i < json.size(); ++i) collectPages(json[i], where + "[" + std::to_string(i) + "]", key, pages);
  } else if (json.is_string() && isPageAddress(key, json.get<std::string>())) {
    pages.emplace(json.get<std::string>(), where);
  }
}

// `link` as seen from the page at `page` (both without host).
std::string resolved(const std::string& page, const std::string& link) {
  if (!link.empty() && link[0] == '/') return link;
  std::string folder = page.substr(0, page.find('?'));
  folder = folder.substr(0, folder.rfind('/'));
  std::string rest = link;
  while (rest.rfind("../", 0) == 0) {
    folder = folder.substr(0, folder.rfind('/'));
    rest = rest.substr(3);
  }
  return folder + "/" + rest;
}

TEST(DemoWebPages, EveryPageAddressHandedOutIsAnsweredWithAPage) {
  auto server = ApiServer::withDemoData();
  std::map<std::string, std::string> pages;
  collectPages(server->stateCopy(), "state", "", pages);

  // Replies that make their addresses as they answer.
  const Json member = {{"memberId", kDemoMemberId}, {"pageSize", "50"}, {"pageNumber", "1"}};
  struct Asked {
    const nuvrel::Operation& operation;
    Json params;
  } asked[] = {
      {nuvrel::operation::sampleDetail, {{"sampleId", "7011"}}},
      {nuvrel::operation::invitationInfo, member},
      {nuvrel::operation::questionnaireList, member},
      {nuvrel::operation::grandPrizePage, {{"areaId", "101"}}},
      {nuvrel::operation::luckyDrawPage, member},
      {nuvrel::operation::prizeList, {{"memberId", kDemoMemberId}, {"status", "1"}}},
      {nuvrel::operation::messageList, member},
      {nuvrel::operation::homeAdverts, {{"areaId", "101"}}},
      {nuvrel::operation::robDetail, {{"activityId", "701"}}},
      {nuvrel::operation::shoppingGoods, member},
      {nuvrel::operation::saleCabinetGoods, {{"cabinetId", "C-0101"}}},
  };
  for (const Asked& a : asked) {
    Answer answer = post(*server, a.operation, a.params);
    ASSERT_EQ(platform::Value::member(answer.reply, "status").text(), "1") << a.operation.functionCode;
    collectPages(answer.reply, std::string(a.operation.functionCode), "", pages);
  }
  // The areas that hand out pages: home ads, grabs, goods, lucky draw,
  // invitation, questionnaires, prizes.
  EXPECT_GE(pages.size(), 15u);

  std::set<std::string> used;  // style sheets and pictures of the pages
  for (const auto& [address, where] : pages) {
    Answer page = server->serve("GET", address, {});
    EXPECT_EQ(page.status, 200) << address << " from " << where << ": " << page.body;
    EXPECT_TRUE(page.contentType.starts_with("text/html")) << address << " from " << where;
    EXPECT_NE(page.body.find("<html>"), std::string::npos) << address << " from " << where;
    static const std::regex kLink(R"re((?:src|href)="([^"#]+)")re");
    for (std::sregex_iterator it(page.body.begin(), page.body.end(), kLink), end; it != end; ++it)
      used.insert(resolved(address, (*it)[1].str()));
  }
  EXPECT_TRUE(used.count("/web/site.css"));
  for (const std::string& address : used) EXPECT_EQ(server->serve("GET", address, {}).status, 200) << address;
}

}  // namespace
}  // namespace sim
