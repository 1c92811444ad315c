#pragma once
// The pull-to-refresh and load-more kit: a header above the content of any
// scroll view and a footer below it. Pulling the header down past its height
// (or the footer up past its height) and letting go starts refreshing: the
// inset grows by the component's height so it stays in view, and the action
// runs once the inset has settled. endRefreshing puts the inset back.
// Subclasses build their look in prepare(), lay it out in placeSubviews() and
// follow the state in setState().
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ui {

enum class RefreshState { Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };

class RefreshComponent : public View, public ScrollObserver {
 public:
  using Block = std::function<void()>;
  RefreshComponent();
  ~RefreshComponent() override;

  // The action: a block, or a target's member through a block.
  Block refreshingBlock;
  void setRefreshingTarget(const void* target, Block action) {
    refreshingTarget_ = target;
    refreshingBlock = std::move(action);
  }

  RefreshState state() const { return state_; }
  virtual void setState(RefreshState state);
  bool isRefreshing() const { return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh; }
  virtual void beginRefreshing();
  virtual void endRefreshing();
  // How far the pull has gone, 0 at rest and 1 at the threshold.
  double pullingPercent() const { return pullingPercent_; }
  virtual void setPullingPercent(double percent);
  // The header fades in with the pull when on.
  bool automaticallyChangeAlpha() const { return autoAlpha_; }
  void setAutomaticallyChangeAlpha(bool on);
  // Times the action ran.
  int refreshCount() const { return refreshCount_; }

  ScrollView* scrollView() const { return scrollView_; }

  // Subclass hooks.
  virtual void prepare();
  virtual void placeSubviews() {}

  void layoutSubviews() override;
  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;

 protected:
  void executeRefreshingCallback();
  EdgeInsets originalInset_;
  ScrollView* scrollView_ = nullptr;
  RefreshState state_ = RefreshState::Idle;
  double pullingPercent_ = 0;
  bool autoAlpha_ = false;

 private:
  const void* refreshingTarget_ = nullptr;
  int refreshCount_ = 0;
};

class RefreshHeader : public RefreshComponent {
 public:
  static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(Block block);
  static constexpr double kHeight = 54;
  void prepare() override;
  void placeSubviews() override;
  void setState(RefreshState state) override;
  void beginRefreshing() override;
  void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;
  void scrollViewPanStateDidChange(ScrollView& scrollView, GestureState state) override;
};

class RefreshFooter : public RefreshComponent {
 public:
  static std::shared_ptr<RefreshFooter> footerWithRefreshingBlock(Block block);
  static constexpr double kHeight = 44;
  // Part of the scroll view's top inset the footer leaves out of its sums.
  double ignoredScrollViewContentInsetTop = 0;
  void endRefreshingWithNoMoreData();
  void resetNoMoreData();
  void prepare() override;
  void placeSubviews() override;
  void setState(RefreshState state) override;
  void beginRefreshing() override;
  void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;
  void scrollViewContentSizeDidChange(ScrollView& scrollView) override;
  void scrollViewPanStateDidChange(ScrollView& scrollView, GestureState state) override;

 protected:
  double happenOffsetY() const;
};

// The ready-made pull-up footer that shows a text for each state.
class RefreshBackStateFooter : public RefreshFooter {
 public:
  static std::shared_ptr<RefreshBackStateFooter> footerWithRefreshingBlock(Block block);
  void setTitle(std::string title, RefreshState state);
  std::string titleForState(RefreshState state) const;
  const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
  void prepare() override;
  void placeSubviews() override;
  void setState(RefreshState state) override;

 private:
  std::shared_ptr<Label> stateLabel_;
  std::map<RefreshState, std::string> titles_;
};

// Puts a header (or footer) on a scroll view, replacing any it had.
void setRefreshHeader(ScrollView& scrollView, std::shared_ptr<RefreshHeader> header);
void setRefreshFooter(ScrollView& scrollView, std::shared_ptr<RefreshFooter> footer);
std::shared_ptr<RefreshHeader> refreshHeaderOf(ScrollView& scrollView);
std::shared_ptr<RefreshFooter> refreshFooterOf(ScrollView& scrollView);

}  // namespace ui
