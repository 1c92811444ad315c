/*
 * Turns a choice in the grid into a post for the sharing kit, and the kit's answer into one of two
 * blocks. The grid's index is used directly as the target number, so the order of the items and
 * the target constants must stay in step.
 */
#include "core/ui/feedback/share_manage.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "platform/kits/kits.h"
#include "platform/ui/feedback/grid_menu.h"

namespace nuvrel {

namespace {
// The icons that come with the sharing kit's resources.
const char* const kFriendsIcon = "share_wechat";
const char* const kMomentsIcon = "share_wechat_timeline";
const char* const kWeiboIcon = "share_weibo_on";
}  // namespace

void ShareManage::showShareView(const std::string& url, const std::string& text, const std::string& imgUrl,
                                const std::string& summary) {
  auto menu = ui::MenuSheetView::shared();
  menu->style = ui::MenuSheetView::Style::Default;
  std::vector<ui::GridMenuItem> items = {
      {kFriendsTitle, ui::Image::named(kFriendsIcon)},
      {kMomentsTitle, ui::Image::named(kMomentsIcon)},
      {kWeiboTitle, ui::Image::named(kWeiboIcon)},
  };
  // The texts are captured by value because the choice comes after this method has returned.
  menu->showGridMenu("", std::move(items), guarded(this, [url, text, imgUrl, summary](ShareManage& self, int index) {
                       self.shareToApp(index, url, text, imgUrl, summary);
                     }));
}

void ShareManage::shareToApp(int target, const std::string& url, const std::string& text, const std::string& imgUrl,
                             const std::string& summary) {
  // Checked before the kit is touched, so an unknown target does not change its notice setting
  // either.
  if (target != kWeChatFriends && target != kWeChatMoments && target != kWeibo) return;
  auto& kit = platform::kits::Kits::share();
  // The app reports the outcome itself, through the blocks.
  kit.setEndNoticeHidden(true);
  std::string fullUrl = GlobalUtils::addBaseUrl(url);
  std::string fullImgUrl = GlobalUtils::addBaseUrl(imgUrl);

  platform::kits::SharePost post;
  if (target == kWeibo) {
    post.target = platform::kits::ShareTarget::Weibo;
    // Weibo gets a single text: "t" with a link becomes "t，" plus the full link, and an empty text
    // sends the summary without a link.
    post.content = text.empty() ? summary : text + "，" + fullUrl;
  } else {
    post.target = target == kWeChatFriends ? platform::kits::ShareTarget::WeChatSession
                                           : platform::kits::ShareTarget::WeChatTimeline;
    post.content = summary;
    post.title = text;
    post.url = fullUrl;
    post.resourceUrl = fullImgUrl;
    post.resourceKind = "image";
  }
  // Null when no delegate is set or the screen is gone.
  const void* presenter = delegate.lock().get();
  kit.post(post, presenter, memberAction(this, &ShareManage::didFinishShare));
}

void ShareManage::didFinishShare(int responseCode) {
  if (responseCode == platform::kits::kShareResponseSuccess) {
    // A success without a successBlock ends here and does not reach failBlock.
    if (auto block = successBlock) block();
  } else if (auto block = failBlock) {
    block();
  }
}

}  // namespace nuvrel
