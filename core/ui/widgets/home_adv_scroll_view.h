#pragma once
// The ad carousel: a paging strip of ad pictures (tag 100) under a page
// indicator, stepping one page every 3 seconds on a main-loop timer that
// lives as long as the carousel. Callers set the ads, the owner and the tap
// callback, then call refreshView, which counts one view of every ad and
// rebuilds the pages; a tap hands the ad to onClicktype.
#include "core/model/advertisement_model.h"
#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/controllers/view_controller.h"

#include <functional>
#include <memory>
#include <vector>

namespace nuvrel {

class HomeAdvScrollView : public ui::View {
 public:
  static constexpr double kStepSeconds = 3.0;
  static constexpr int kStripTag = 100;

  explicit HomeAdvScrollView(ui::Rect frame);

  std::vector<std::shared_ptr<AdvertisementModel>> advTypes;
  std::function<void(const std::shared_ptr<AdvertisementModel>&)> onClicktype;
  std::weak_ptr<ui::ViewController> currCtl;  // the owning screen; the carousel does not use it

  void setAdvTypes(std::vector<std::shared_ptr<AdvertisementModel>> ads) { advTypes = std::move(ads); }
  void setOnClicktype(std::function<void(const std::shared_ptr<AdvertisementModel>&)> block) {
    onClicktype = std::move(block);
  }
  void setCurrCtl(std::weak_ptr<ui::ViewController> controller) { currCtl = std::move(controller); }

  // Counts one view of each ad, then rebuilds the pages from advTypes.
  void refreshView();

  const std::shared_ptr<ui::ScrollView>& strip() const { return strip_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }

 private:
  class StripDelegate;
  void step();
  void tapped(int index);
  // The indicator takes the page in sight once a hand swipe came to rest.
  void settle();

  std::shared_ptr<ui::ScrollView> strip_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<StripDelegate> stripDelegate_;
  platform::TimerHandle timer_;
};

}  // namespace nuvrel
