#pragma once
// Shares one link (title, summary, picture) to WeChat friends, WeChat
// moments or Weibo: the app's own three-item grid, then the sharing kit,
// with the outcome reported through two blocks. The screen that shares keeps
// the manager; the grid and the kit hold it weakly, so a manager the screen
// let go of does nothing when a choice or a result comes in.
#include "platform/kits/share_kit.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class ShareManage : public std::enable_shared_from_this<ShareManage> {
 public:
  // The grid's items, in order; their positions (from 1) are the targets.
  static constexpr const char* kFriendsTitle = "好友";
  static constexpr const char* kMomentsTitle = "朋友圈";
  static constexpr const char* kWeiboTitle = "微博";
  static constexpr int kWeChatFriends = 1;
  static constexpr int kWeChatMoments = 2;
  static constexpr int kWeibo = 3;

  // The presenting screen; the kit shows its screens over it.
  std::weak_ptr<ui::ViewController> delegate;
  std::function<void()> successBlock;
  std::function<void()> failBlock;

  // Shows the grid; the chosen item shares these texts unchanged (cancel shares nothing).
  void showShareView(const std::string& url, const std::string& text, const std::string& imgUrl,
                     const std::string& summary);
  // Shares to target 1 (WeChat friends), 2 (WeChat moments) or 3 (Weibo); any other does nothing.
  void shareToApp(int target, const std::string& url, const std::string& text, const std::string& imgUrl,
                  const std::string& summary);
  // The kit's end of a share (its Weibo edit screen closing, or a WeChat post's answer).
  void didFinishShare(int responseCode);
};

}  // namespace nuvrel
