/*
 * Drives the invitation screen with simulated taps and scripted answers, covering a loaded
 * invitation that is shared twice and a refused one. The fixture opens the screen and walks
 * through the share menu for the tests.
 */
#include "earning/task/invite_friends_view_controller.h"

#include "core/net/operations.h"
#include "platform/ui/feedback/grid_menu.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

class InviteScreenTest : public sim::ScreenTest {
 protected:
  InviteScreenTest() {
    f.loginDemoMember();
    f.useAssetImages();
  }
  void open() {
    screen = std::make_shared<InviteFriendsViewController>();
    f.showStack(screen);
    h().runPending();
  }
  // A failed ASSERT here leaves only this helper, and the test goes on with its next line.
  void share(int answer) {
    f.kits().share->scriptResponse(answer);
    ASSERT_TRUE(h().tap(screen->inviteFriendsButton.lock()));
    h().runPending();
    ASSERT_TRUE(ui::MenuSheetView::shared()->isShowing());
    ASSERT_TRUE(h().tap("好友"));
    h().advance(0.3);
  }

  std::shared_ptr<InviteFriendsViewController> screen;
};

TEST_F(InviteScreenTest, LoadsTheInvitationOnceAndSharesItsLink) {
  open();
  EXPECT_TRUE(f.shows("NV7A29"));
  EXPECT_TRUE(f.shot("invite-friends.png"));
  auto calls = f.calls(operation::invitationInfo);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("memberId"), "7");

  share(200);
  EXPECT_TRUE(f.shows("分享成功"));
  ASSERT_FALSE(f.kits().share->posts().empty());
  const auto& post = f.kits().share->posts().back().post;
  EXPECT_EQ(post.title, "邀请你一起赚云币");
  // Only the start and end are compared, so the test does not depend on the host.
  EXPECT_TRUE(post.url.starts_with("http") && post.url.ends_with("/web/invite.html?code=NV7A29")) << post.url;
  EXPECT_TRUE(post.resourceUrl.starts_with("http") && post.resourceUrl.ends_with("/upload/invite/share.png"))
      << post.resourceUrl;
  h().advance(1);
  share(500);
  EXPECT_TRUE(f.shows("分享失败"));
  // Two shares later there is still one request, so sharing reuses the stored invitation.
  EXPECT_EQ(f.calls(operation::invitationInfo).size(), 1u);
}

TEST_F(InviteScreenTest, TheShareButtonWaitsForTheInvitation) {
  // Set before open(), because the screen sends its request while loading.
  f.override(operation::invitationInfo, sim::Answer::refuse("请稍后再试"));
  open();
  EXPECT_TRUE(f.shows("请稍后再试"));
  EXPECT_EQ(screen->invitationCodeLabel.lock()->text(), "");
  h().advance(1);
  // The tap itself must succeed: the button stays enabled, and the handler is what ignores it.
  ASSERT_TRUE(h().tap(screen->inviteFriendsButton.lock()));
  h().runPending();
  EXPECT_FALSE(ui::MenuSheetView::shared()->isShowing());
}

}  // namespace
}  // namespace nuvrel
