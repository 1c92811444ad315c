#pragma once
// Test fixture of the kits: a manual clock, fresh recording kits and a
// delegate that notes everything the kits hand to the application.
#include "platform/base/main_loop.h"
#include "platform/kits/recording_kits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::kits {

class NotingDelegate : public KitDelegate {
 public:
  std::vector<std::string> urls;
  std::vector<std::string> tokens;
  std::vector<Json> pushes;
  std::vector<LocalNotification> localNotifications;
  std::vector<MotionEvent> motions;
  // Called for each return URL after it was noted (the application's routing).
  std::function<void(const std::string&)> onURL;

  void openURL(const std::string& url, const std::string&) override {
    urls.push_back(url);
    if (onURL) onURL(url);
  }
  void didRegisterForRemoteNotifications(const std::string& token) override { tokens.push_back(token); }
  void didReceiveRemoteNotification(const Json& info) override { pushes.push_back(info); }
  void didReceiveLocalNotification(const LocalNotification& n) override { localNotifications.push_back(n); }
  void motion(const MotionEvent& e) override { motions.push_back(e); }
};

class KitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop::main().reset(std::make_shared<ManualClock>());
    Kits::reset();
    kits = installRecordingKits();
    delegate = std::make_shared<NotingDelegate>();
    Kits::setDelegate(delegate);
  }
  void TearDown() override {
    Kits::reset();
    MainLoop::main().reset(std::make_shared<ManualClock>());
  }
  void turn() { MainLoop::main().runPending(); }

  RecordingKits kits;
  std::shared_ptr<NotingDelegate> delegate;
};

}  // namespace platform::kits
