/*
 * Each test builds its own center, so observers and records do not carry over between tests.
 * Handlers write into locals captured by reference, and because delivery is synchronous each
 * expectation can follow its post directly. Tokens sit in named variables, since their lifetime
 * decides how long a handler keeps hearing.
 */
#include "platform/base/notification_center.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NotificationCenter, DeliversInRegistrationOrderWithObjectAndInfo) {
  NotificationCenter center;
  std::vector<std::string> heard;
  auto a = center.observe("updateTabBarView", [&](const Notification& n) { heard.push_back("a" + n.objectText()); });
  auto b = center.observe("updateTabBarView", [&](const Notification& n) { heard.push_back("b" + n.objectText()); });
  auto other = center.observe("other", [&](const Notification&) { heard.push_back("x"); });
  center.post("updateTabBarView", std::string("1"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));

  std::string code;
  // The value travels in the user info and the object stays empty, so the handler reads it by key.
  auto pay = center.observe("checkPayOrderStatus", [&](const Notification& n) { code = n.infoText("ZFBPayCode"); });
  center.post("checkPayOrderStatus", {}, {{"ZFBPayCode", std::string("9000")}});
  EXPECT_EQ(code, "9000");
}

TEST(NotificationCenter, DestroyedTokenHearsNothing) {
  NotificationCenter center;
  int count = 0;
  {
    auto token = center.observe("n", [&](const Notification&) { ++count; });
    center.post("n");
  }
  // The token died with the inner scope, so this post finds no live observer and count stays 1.
  center.post("n");
  EXPECT_EQ(count, 1);
}

TEST(NotificationCenter, RemovalDuringDeliveryIsSafe) {
  NotificationCenter center;
  int first = 0, second = 0;
  // Starts empty so the first handler can capture it by reference; move assignment fills it once
  // the second observer is registered.
  ObserverToken secondToken;
  ObserverToken firstToken = center.observe("n", [&](const Notification&) {
    ++first;
    secondToken.remove();  // a later observer removed mid-delivery hears nothing
    firstToken.remove();   // and an observer may remove itself
  });
  secondToken = center.observe("n", [&](const Notification&) { ++second; });
  center.post("n");
  // A second post shows that both removals last beyond the delivery in which they happened.
  center.post("n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(NotificationCenter, SenderFilterAndRecording) {
  NotificationCenter center;
  int fieldA = 0, fieldB = 0;
  // Only the addresses serve, as sender identities; the values are never read.
  int a, b;
  auto ta = center.observe("textDidChange", [&](const Notification&) { ++fieldA; }, &a);
  auto tb = center.observe("textDidChange", [&](const Notification&) { ++fieldB; }, &b);
  center.post("textDidChange", {}, {}, &a);
  EXPECT_EQ(fieldA, 1);
  EXPECT_EQ(fieldB, 0);
  // Recording starts off, so the earlier post was delivered but not kept.
  EXPECT_TRUE(center.posted().empty());
  center.setRecording(true);
  center.post("pushNoto", std::string("7"));
  ASSERT_EQ(center.postedNamed("pushNoto").size(), 1u);
  EXPECT_EQ(center.postedNamed("pushNoto")[0].objectText(), "7");
}

}  // namespace
}  // namespace platform
