#pragma once
// The home header under the carousel: two entries, the neighbours' group
// grab and the daily sign-in with its draw. Made by the builder
// "KVRHomeHeaderView" (its last top-level view); the page takes the taps
// through its delegate, held weakly.
#include "platform/ui/controls/button.h"
#include "platform/ui/views/view.h"

#include <memory>

namespace nuvrel {

class KVRHomeHeaderView;

class KVRHomeHeaderViewDelegate {
 public:
  virtual ~KVRHomeHeaderViewDelegate() = default;
  virtual void homeHeaderViewGroupRobDidClick(KVRHomeHeaderView& header) {}
  virtual void homeHeaderViewLotteryAndSignDidClick(KVRHomeHeaderView& header) {}
};

class KVRHomeHeaderView : public ui::View {
 public:
  static constexpr const char* kBuilderName = "KVRHomeHeaderView";
  static constexpr const char* kGroupRobTitle = "小区团抢";
  static constexpr const char* kLotteryTitle = "签到抽奖";

  static std::shared_ptr<KVRHomeHeaderView> load();
  // 88 on a 1242 x 2208-pixel screen, 78 at 750 x 1334, 68 otherwise.
  static double heightForScreen();

  std::weak_ptr<KVRHomeHeaderViewDelegate> delegate;
  void groupRob();
  void lotteryAndSign();

  std::shared_ptr<ui::Button> groupRobButton;
  std::shared_ptr<ui::Button> lotteryButton;

  void layoutSubviews() override;
};

}  // namespace nuvrel
