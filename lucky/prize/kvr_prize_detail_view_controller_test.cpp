/*
 * Runs the detail screen against prepared replies and checks which texts and blocks each prize
 * state shows. The helper open sets the reply first and then pushes a new screen, because the
 * screen sends its request on appearing. Further replies on the same screen come from returning to
 * it or from calling getPrizeDetail directly, after which the test clock is advanced before
 * anything is checked. Visibility and text are checked separately, since a hidden label can still
 * hold text.
 */
#include "lucky/prize/kvr_prize_detail_view_controller.h"

#include "lucky/prize/lucky_logistics_view_controller.h"
#include "platform/store/config.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nuvrel {
namespace {

using platform::Json;

// The base detail has an address but no courier values, so a case names only what it changes.
Json detailOf(const char* state, Json more = Json::object()) {
  Json d{{"prizeId", "1002"},      {"sampleId", "88"},        {"luckyDrawId", "31"},
         {"status", state},        {"prizeName", "保温杯"},   {"prizeIconUrl", "/upload/prize/1002.png"},
         {"price", "59.90"},       {"ownTime", "2026-12-01 10:20"}, {"endTime", "2026-12-31 23:59"},
         {"ownName", "林小姐"},    {"telephone", "13800138000"},   {"address", "锦绣路1号"},
         {"openPwd", ""},          {"shopName", "鲜生活超市"},  {"expressCompany", ""},
         {"expressId", ""},        {"express100Code", ""}};
  // Keys in more replace those of the base: {"expressId", "9"} overrides the empty number and
  // leaves the other fields alone.
  d.update(more);
  return d;
}

class PrizeDetailTest : public sim::ScreenTest {
 protected:
  PrizeDetailTest() {
    f.loginDemoMember();
    f.useAssetImages();
  }
  void answer(Json detail) { f.override(operation::prizeDetail, sim::Answer::ok(std::move(detail))); }
  std::shared_ptr<KVRPrizeDetailViewController> open(Json detail) {
    // Must come before the push, or the request sent on appearing would not get this reply.
    answer(std::move(detail));
    screen = std::make_shared<KVRPrizeDetailViewController>();
    screen->prize = std::make_shared<Prize>();
    screen->prize->prizeId = "1002";
    push(screen, 1);
    return screen;
  }
  std::string text(const std::weak_ptr<ui::Label>& label) { return ui::Harness::text(*label.lock()); }
  // A null view counts as not shown, so a check for a hidden view also passes when the view is
  // gone. Where that matters, assert the pointer first.
  bool shown(const std::shared_ptr<ui::View>& view) { return view && ui::Harness::isShown(*view); }

  std::shared_ptr<KVRPrizeDetailViewController> screen;
};

// Follows one prize through the whole round: state "1" offers the address button, the button opens
// the form, and going back brings state "8" with the contact lines filled.
TEST_F(PrizeDetailTest, AMissingAddressOpensTheFormAndTheNextAnswerShowsTheContact) {
  open(detailOf("1"));
  EXPECT_EQ(screen->title(), "奖品详情");
  auto& header = *screen->headerView;
  EXPECT_TRUE(shown(header.addAddressBtn.lock()));
  EXPECT_EQ(text(header.bodyLabel), " 快递配送 ");
  EXPECT_EQ(text(std::weak_ptr<ui::Label>(header.price.lock())), " ¥59.90 ");
  EXPECT_EQ(ui::Harness::text(*screen->expressCompany), "快递公司：无");
  EXPECT_EQ(ui::Harness::text(*screen->statusDescLabel), "待发货");
  EXPECT_TRUE(f.shot("lucky-prize-detail-1.png"));

  f.harness().tap(header.addAddressBtn.lock());
  f.harness().advance(1);
  auto form = std::dynamic_pointer_cast<LuckyLogisticsViewController>(f.stack()->topViewController());
  ASSERT_TRUE(form);
  // Compares pointers, so it proves that the form works on the screen's own detail and not on a
  // copy.
  EXPECT_EQ(form->myPrize, screen->prizeDetail);
  EXPECT_EQ(form->myPrize->prizeId, "1002");

  // Set before the pop, because reappearing is what sends the next request. The header reference
  // stays valid, since the fixture still holds the same screen.
  answer(detailOf("8"));
  f.stack()->popViewController(false);
  f.harness().advance(1);
  EXPECT_FALSE(shown(header.addAddressBtn.lock()));
  EXPECT_EQ(text(header.ownName), "联系人:林小姐");
  EXPECT_EQ(text(header.telephone), "13800138000");
  EXPECT_EQ(text(header.address), "收货地址:锦绣路1号");
}

TEST_F(PrizeDetailTest, TheLogisticsBlockFollowsTheState) {
  struct Case {
    Json detail;
    const char* first;
    const char* second;
    const char* status;  // "" when the row is hidden
    bool tracking;
    const char* shot;
  };
  // Only "3" shows the tracking page. "8" has no courier, so both fields read "无"; "9" has a
  // number, yet its state hides the page; "7" and "6" use the two labels for pickup or contact
  // lines and hide the status row.
  const Case cases[] = {
      {detailOf("3", {{"expressCompany", "C"}, {"expressId", "12 3"}, {"express100Code", "yuantong"}}), "快递公司：C",
       "快递单号：12 3", "已发货", true, "lucky-prize-detail-3.png"},
      {detailOf("8"), "快递公司：无", "快递单号：无", "未发货", false, nullptr},
      {detailOf("9", {{"expressCompany", "C"}, {"expressId", "9"}}), "快递公司：C", "快递单号：9", "已签收", false, nullptr},
      {detailOf("7"), "沟通方式：Orvane客服与您联系", "提供商家：鲜生活超市", "", false, "lucky-prize-detail-7.png"},
      {detailOf("6", {{"openPwd", "385912"}}), "领取锦绣路1号", "提供商家：鲜生活超市", "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // Every case gets a new screen, so blocks hidden by one state cannot affect the next.
    open(c.detail);
    EXPECT_EQ(ui::Harness::text(*screen->expressCompany), c.first);
    EXPECT_EQ(ui::Harness::text(*screen->expressNo), c.second);
    EXPECT_EQ(shown(screen->footerView), std::string(c.status) != "");
    // The status text is compared only where the row shows; for a hidden row its content does not
    // matter.
    if (*c.status) {
      EXPECT_EQ(ui::Harness::text(*screen->statusDescLabel), c.status);
    }
    EXPECT_EQ(shown(screen->expressWebView), c.tracking);
    if (c.shot) {
      EXPECT_TRUE(f.shot(c.shot));
    }
  }
  // The last tracking page asked for: type and postid encoded.
  open(cases[0].detail);
  // The number "12 3" holds a space on purpose: it must arrive as 12%203, while the label above
  // shows it unencoded.
  EXPECT_EQ(KVRPrizeDetailViewController::trackingUrl(*screen->prizeDetail),
            platform::Config::current().expressTrackingBase + "/index_all.html?type=yuantong&postid=12%203");
}

TEST_F(PrizeDetailTest, HeaderLinesByState) {
  open(detailOf("9"));
  auto& header = *screen->headerView;
  EXPECT_EQ(text(header.ownName), "收货人:林小姐");
  EXPECT_FALSE(shown(header.endTime.lock()));

  // open replaces screen, so header still refers to the first screen's header. The checks from
  // here on go through screen->headerView instead.
  open(detailOf("7"));
  // The label that named the receiver in state "9" carries the configured pickup address in "7",
  // so the same outlet is checked for both.
  EXPECT_EQ(text(screen->headerView->ownName), "领取地址:" + platform::Config::current().pickupAddress);
  EXPECT_EQ(text(screen->headerView->bodyLabel), " 指定领取 ");
  EXPECT_EQ(screen->headerView->bodyLabel.lock()->backgroundColor(), ui::Color::rgb(255, 146, 43));
  EXPECT_TRUE(shown(screen->headerView->endTime.lock()));
}

TEST_F(PrizeDetailTest, TheDeliveryModeShowsOnlyWhereTheStateNamesOne) {
  struct Case {
    const char* state;
    const char* mode;  // "" when no label shows
  };
  const Case cases[] = {{"2", ""}, {"5", ""}, {"12", ""}, {"1", " 快递配送 "}, {"6", " 用户自提 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    open(detailOf(c.state));
    auto mode = screen->headerView->bodyLabel.lock();
    // Without this, a missing label would pass as a hidden one in the cases that expect no mode.
    ASSERT_TRUE(mode);
    EXPECT_EQ(shown(mode), *c.mode != '\0');
    if (*c.mode) {
      EXPECT_EQ(text(screen->headerView->bodyLabel), c.mode);
    }
    if (std::string(c.state) == "5") {
      EXPECT_TRUE(f.shot("lucky-prize-detail-5.png"));
    }
  }
  // The same header, answered again with a state that names no mode.
  answer(detailOf("5"));
  // The loop ended with "6", whose label is visible, so this proves that a refill hides the label
  // and not just that a new header starts without it.
  screen->getPrizeDetail();
  f.harness().advance(1);
  EXPECT_FALSE(shown(screen->headerView->bodyLabel.lock()));
}

// The first reply gives the screen something to lose. Three replies then follow on the same
// screen: a refusal, none at all, and a success without data, which reaches the null check rather
// than the failure check.
TEST_F(PrizeDetailTest, ARefusalOrAnAnswerWithoutDetailChangesNothing) {
  open(detailOf("3", {{"expressCompany", "C"}, {"expressId", "1"}}));
  auto before = screen->prizeDetail;
  for (const sim::Answer& a : {sim::Answer::refuse("奖品不存在"), sim::Answer::none(), sim::Answer::ok()}) {
    f.override(operation::prizeDetail, a);
    screen->getPrizeDetail();
    f.harness().advance(10.1);
    // Pointer equality shows that the stored detail was not replaced; the unchanged status row
    // shows that setupStatusDesc did not run for the failed reply.
    EXPECT_EQ(screen->prizeDetail, before);
    EXPECT_EQ(ui::Harness::text(*screen->statusDescLabel), "已发货");
    f.harness().advance(1);
  }
}

// Only "0" refuses: any other status carries the detail to show.
TEST_F(PrizeDetailTest, AnyStatusButZeroFillsTheBlocks) {
  open(detailOf("3", {{"expressCompany", "C"}, {"expressId", "1"}}));
  // Two different fields are called status here: the outer "2" belongs to the reply and the inner
  // "8" is the prize's state, the one the blocks follow.
  f.override(operation::prizeDetail,
             sim::Answer::json({{"status", "2"}, {"errorMsg", "稍后再试"}, {"data", detailOf("8")}}));
  screen->getPrizeDetail();
  f.harness().advance(0.1);
  ASSERT_TRUE(screen->prizeDetail);
  EXPECT_EQ(screen->prizeDetail->status, "8");
  // State "3" had put "已发货" here, so the new text proves that the reply was applied and not merely
  // received.
  EXPECT_EQ(ui::Harness::text(*screen->statusDescLabel), "未发货");
  EXPECT_EQ(text(screen->headerView->ownName), "联系人:林小姐");
  // The reply carries a message, but since it counts as successful the error notice must not
  // appear.
  EXPECT_FALSE(f.shows("稍后再试"));
}

}  // namespace
}  // namespace nuvrel
