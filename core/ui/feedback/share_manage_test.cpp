/*
 * Drives ShareManage against a recording kit and checks the posts it makes, how it maps response
 * codes, and what happens once it is released. Some tests go through the grid with pick, others
 * call shareToApp directly. Answers arrive as pending work, so a test runs that work before it
 * reads the success and failure counters.
 */
#include "core/ui/feedback/share_manage.h"

#include "platform/kits/kits.h"
#include "platform/kits/recording_kits.h"
#include "testing/screen/screen_test.h"
#include "platform/ui/feedback/grid_menu.h"
#include "platform/ui/controllers/window.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvrel {
namespace {

using platform::kits::ShareTarget;

class ShareManageTest : public sim::ScreenTest {
 protected:
  ShareManageTest() : ScreenTest(sim::ScreenBackend::FakeTransport) {}
  void SetUp() override {
    screen = std::make_shared<ui::ViewController>();
    h().show(screen);
    share = std::make_shared<ShareManage>();
    // The manager holds its delegate weakly; the fixture's own pointer keeps the screen alive.
    share->delegate = screen;
    share->successBlock = [this] { ++successes; };
    share->failBlock = [this] { ++failures; };
  }
  // Shows the grid and picks `title` ("取消" cancels).
  void pick(const std::string& title) {
    // Link and picture are relative, so a post shows whether the base URL was added.
    share->showShareView("goods/detail.html?id=9", "好物分享", "/img/9.png", "快来看看");
    h().runPending();
    // A failed ASSERT here leaves only pick, not the calling test, so callers still check the
    // result themselves.
    ASSERT_TRUE(ui::MenuSheetView::shared()->isShowing());
    ASSERT_TRUE(h().tap(title));
    h().advance(1);
  }
  platform::kits::RecordingKits& kits = f.kits();
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ShareManage> share;
  int successes = 0, failures = 0;
};

TEST_F(ShareManageTest, TheGridOffersThreeTargetsAndCancelSharesNothing) {
  pick("取消");
  EXPECT_TRUE(kits.share->posts().empty());
  EXPECT_EQ(successes + failures, 0);
  // Shown again only to read the items; nothing is chosen.
  share->showShareView("a", "b", "c", "d");
  auto& items = ui::MenuSheetView::shared()->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].title, "好友");
  EXPECT_EQ(items[1].title, "朋友圈");
  EXPECT_EQ(items[2].title, "微博");
  EXPECT_EQ(ui::MenuSheetView::shared()->title(), "");
}

TEST_F(ShareManageTest, WeChatGetsTheFullLinkTitleSummaryAndPicture) {
  for (auto [title, target] : {std::pair{"好友", ShareTarget::WeChatSession}, {"朋友圈", ShareTarget::WeChatTimeline}}) {
    SCOPED_TRACE(title);
    pick(title);
    ASSERT_FALSE(kits.share->posts().empty());
    // The list grows with each pass of the loop, so the latest post is the one to check.
    const auto& shared = kits.share->posts().back();
    EXPECT_EQ(shared.post.target, target);
    EXPECT_EQ(shared.post.title, "好物分享");
    EXPECT_EQ(shared.post.content, "快来看看");
    // Only the start and end are compared, which keeps the test independent of the configured base
    // address.
    EXPECT_TRUE(shared.post.url.starts_with("http"));
    EXPECT_TRUE(shared.post.url.ends_with("goods/detail.html?id=9"));
    EXPECT_TRUE(shared.post.resourceUrl.starts_with("http"));
    EXPECT_TRUE(shared.post.resourceUrl.ends_with("/img/9.png"));
    EXPECT_EQ(shared.post.resourceKind, "image");
    EXPECT_EQ(shared.presenter, screen.get());
    EXPECT_TRUE(kits.share->endNoticeHidden());
  }
  // A link that already begins with "http" goes as it is.
  share->shareToApp(ShareManage::kWeChatFriends, "https://x.example/p", "t", "http://x.example/i.png", "s");
  EXPECT_EQ(kits.share->posts().back().post.url, "https://x.example/p");
  EXPECT_EQ(kits.share->posts().back().post.resourceUrl, "http://x.example/i.png");
}

TEST_F(ShareManageTest, WeiboSharesTitleCommaLinkOrTheSummaryAlone) {
  share->shareToApp(ShareManage::kWeibo, "https://x.example/p", "标题", "https://x.example/i.png", "摘要");
  EXPECT_EQ(kits.share->posts().back().post.target, ShareTarget::Weibo);
  EXPECT_EQ(kits.share->posts().back().post.content, "标题，https://x.example/p");
  // A picture was passed in, but the Weibo branch leaves the post's picture field empty.
  EXPECT_EQ(kits.share->posts().back().post.resourceUrl, "");
  // An empty title falls back to the summary, and the link is left out.
  share->shareToApp(ShareManage::kWeibo, "https://x.example/p", "", "https://x.example/i.png", "摘要");
  EXPECT_EQ(kits.share->posts().back().post.content, "摘要");
  // Targets outside 1 to 3 share nothing.
  size_t before = kits.share->posts().size();
  // 0 and 4 are the nearest values outside the range.
  share->shareToApp(0, "a", "b", "c", "d");
  share->shareToApp(4, "a", "b", "c", "d");
  EXPECT_EQ(kits.share->posts().size(), before);
}

TEST_F(ShareManageTest, TwoHundredSucceedsAnyOtherCodeFails) {
  // 201 is in the list to show that only exactly 200 counts, not every 2xx code.
  for (int code : {200, 0, 201, 500, -1}) {
    SCOPED_TRACE(code);
    // Reset for each code, so the counts below belong to this pass alone.
    successes = failures = 0;
    kits.share->scriptResponse(code);
    share->shareToApp(ShareManage::kWeChatMoments, "a", "b", "c", "d");
    EXPECT_EQ(successes + failures, 0);  // never inside the call
    h().runPending();
    EXPECT_EQ(successes, code == 200 ? 1 : 0);
    EXPECT_EQ(failures, code == 200 ? 0 : 1);
  }
  // Without blocks nothing runs and nothing breaks.
  share->successBlock = nullptr;
  share->failBlock = nullptr;
  // 200 and 404 take the two different branches, so both missing blocks are covered.
  share->didFinishShare(200);
  share->didFinishShare(404);
}

TEST_F(ShareManageTest, AReleasedManagerDoesNothing) {
  // Released while the kit works.
  share->shareToApp(ShareManage::kWeibo, "a", "b", "c", "d");
  // Drops the test's pointer while the kit still has the post waiting for its answer.
  share.reset();
  // The answer must really be delivered; otherwise the zero counts below would prove nothing.
  ASSERT_TRUE(kits.share->answer(200));
  h().runPending();
  EXPECT_EQ(successes + failures, 0);

  // Released while the grid shows.
  share = std::make_shared<ShareManage>();
  share->successBlock = [this] { ++successes; };
  share->showShareView("a", "b", "c", "d");
  share.reset();
  // The Weibo post from the first half is still recorded, so the test compares counts instead of
  // expecting an empty list.
  size_t before = kits.share->posts().size();
  // The item can still be tapped, so a missing post is due to the released manager and not to a
  // closed grid.
  ASSERT_TRUE(h().tap("好友"));
  h().advance(1);
  EXPECT_EQ(kits.share->posts().size(), before);
}

}  // namespace
}  // namespace nuvrel
