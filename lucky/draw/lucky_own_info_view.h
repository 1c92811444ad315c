#pragma once
// The winners marquee: 20 rounds of the winner lines rising through a
// scroll view that takes no touches, moved by one repeated old-style
// animation ("ScrollTop"). When the animation stops the scroll goes back to
// the top and `isRefresh` asks the screen for a rebuild; the application
// becoming active starts the scroll again without one.
#include "platform/base/json.h"
#include "platform/base/notification_center.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/lists/scroll_view.h"

#include <memory>

namespace nuvrel {

class LuckyOwnInfoView : public ui::View, public ui::AnimationDelegate {
 public:
  static constexpr const char* kAnimationId = "ScrollTop";

  static std::shared_ptr<LuckyOwnInfoView> create(ui::Rect frame);

  platform::Json listInfo = platform::Json::array();  // winner entries, "remark" each
  bool isRefresh = false;
  std::shared_ptr<ui::ScrollView> bgScrollView;

  void refreshView();
  void startAnima();
  void resume() { startAnima(); }
  void animationDidStop(const std::string& animationID, bool finished) override;

  // The length of one pass for n entries.
  static double passDuration(size_t entries) { return 8.0 * double(entries) + 0.5; }

 private:
  explicit LuckyOwnInfoView(ui::Rect frame) : ui::View(frame) {}
  std::vector<std::shared_ptr<ui::View>> rows_;
  platform::ObserverToken becameActive_;
};

}  // namespace nuvrel
