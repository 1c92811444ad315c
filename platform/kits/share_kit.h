#pragma once
// Social-sharing kit: configured at launch; shares one link to WeChat friends,
// WeChat moments or Weibo and answers with a response code (200 = success);
// takes the return URLs of the social apps.
#include <functional>
#include <string>
#include <vector>

namespace platform::kits {

enum class ShareTarget { WeChatSession, WeChatTimeline, Weibo };

const char* shareTargetName(ShareTarget target);

inline constexpr int kShareResponseSuccess = 200;

// What one share hands to the kit.
struct SharePost {
  ShareTarget target = ShareTarget::WeChatSession;
  // The share text: the summary on WeChat, the composed text on Weibo.
  std::string content;
  // WeChat only: the link and the title the friend sees.
  std::string title;
  std::string url;
  // The picture, as a URL resource of the given kind ("image"); empty for none.
  std::string resourceUrl;
  std::string resourceKind;
};

// What the kit's own icon sheet offers: one text and one picture (a named
// resource), to be shared on the platforms named in the kit's words
// ("sina", "tencent", "qq", "wxtimeline", ...), in the order shown.
struct ShareSheet {
  std::string appKey;  // empty: the key the kit was configured with
  std::string text;
  std::string imageName;
  std::vector<std::string> platforms;
};

class ShareKit {
 public:
  using Completion = std::function<void(int responseCode)>;

  virtual ~ShareKit() = default;

  virtual void setAppKey(const std::string& appKey) = 0;
  virtual void setWeChat(const std::string& appId, const std::string& appSecret, const std::string& siteUrl) = 0;
  // Weibo single sign-on; an empty redirect means none.
  virtual void setWeiboSso(const std::string& redirectUrl) = 0;
  // The kit's own end-of-share notice (the app reports results itself).
  virtual void setEndNoticeHidden(bool hidden) = 0;

  // Posts `post`; WeChat targets go out directly, Weibo opens the kit's edit
  // screen over `presenter` (an opaque identity of the presenting screen; the
  // kit never owns or calls it). `completion` gets the response code on a
  // later turn.
  virtual void post(const SharePost& post, const void* presenter, Completion completion) = 0;

  // Presents the kit's icon sheet over `presenter` (opaque, as for post);
  // the member picks a platform there and the kit shares on its own.
  virtual void showIconSheet(const ShareSheet& sheet, const void* presenter) = 0;

  // True when the URL is a social app's return to the sharing kit.
  virtual bool handleOpenURL(const std::string& url) = 0;
};

}  // namespace platform::kits
