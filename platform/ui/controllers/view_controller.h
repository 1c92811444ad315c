#pragma once
// A screen: it makes its view on first use (loadView, then viewDidLoad) and is
// told as its view comes into and goes out of sight (will/did appear, will/did
// disappear), in the platform's order. Containers (navigation and tab
// controllers, and plain screens with children) pass those calls on to the
// children whose views they show. A screen whose view is covered by a modal
// screen hears nothing until it is uncovered.
#include "platform/base/main_loop.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/responder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;
class Window;
class NavigationController;
class TabBarController;

enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2, PartialCurl = 3 };
// FullScreen takes the presenter's view out of the window once the
// presentation ends (the presenter disappears); OverFullScreen leaves it
// under the presented view and in sight (alerts).
enum class ModalPresentationStyle { FullScreen, OverFullScreen };

// Edges under which a screen's view extends (bit set).
enum RectEdge : unsigned {
  kRectEdgeNone = 0,
  kRectEdgeTop = 1,
  kRectEdgeLeft = 2,
  kRectEdgeBottom = 4,
  kRectEdgeRight = 8,
  kRectEdgeAll = 15,
};

// Where a screen stands in its appearance cycle.
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

// The tab item a screen shows in a tab controller's bar.
struct TabBarItem {
  std::string title;
  std::string imageName;
  std::string selectedImageName;
  std::string badgeValue;
  int tag = 0;
};

class ViewController : public Responder {
 public:
  ViewController();
  ~ViewController() override;

  std::shared_ptr<ViewController> sharedFromThis() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
  }

  // ---- the view ----
  // Loads the view on first use: loadView, then viewDidLoad (once).
  std::shared_ptr<View> view();
  std::shared_ptr<View> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  // Sets the view without loading (a builder's outlet); viewDidLoad is not run.
  void setView(std::shared_ptr<View> view);
  void loadViewIfNeeded() { view(); }
  // Makes the view: a plain view of the screen's bounds unless overridden.
  virtual void loadView();
  virtual void viewDidLoad() {}

  // ---- appearance ----
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}
  AppearanceState appearanceState() const { return appearance_; }
  // Starts and ends a transition of this screen and of the children it shows.
  // A call that would repeat the current direction does nothing.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

  // ---- titles and bars ----
  const std::string& title() const { return title_; }
  // Also the navigation item's title, as on the platform.
  void setTitle(std::string title);
  NavigationItem& navigationItem() { return *navigationItem_; }
  // The same item shared (the navigation bar watches it weakly).
  std::shared_ptr<NavigationItem> sharedNavigationItem() const { return navigationItem_; }
  TabBarItem& tabBarItem() { return tabBarItem_; }
  bool hidesBottomBarWhenPushed = false;
  unsigned edgesForExtendedLayout = kRectEdgeAll;
  bool extendedLayoutIncludesOpaqueBars = false;
  bool automaticallyAdjustsScrollViewInsets = true;
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
  virtual bool prefersStatusBarHidden() const { return false; }

  // ---- containment ----
  ViewController* parentViewController() const { return parent_; }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  // Adds a child (willMoveToParentViewController with this). The caller adds
  // the child's view and then calls didMoveToParentViewController.
  void addChildViewController(std::shared_ptr<ViewController> child);
  // Takes this screen out of its parent (didMoveToParentViewController with
  // nullptr); the caller removes the view and has called willMoveToParentViewController(nullptr).
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* parent) {}
  virtual void didMoveToParentViewController(ViewController* parent) {}
  // The nearest navigation or tab controller above this screen (or itself
  // for a screen it presents).
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;

  // ---- modal presentation ----
  ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;
  ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
  // Presents `controller` over the screen (the presentation belongs to the
  // top-most parent of this screen, as on the platform). A screen that already
  // presents, or that stands in no window, presents nothing (the completion
  // does not run), and false comes back. Animated presentations end on the
  // clock after kModalTransitionDuration; the completion then runs.
  bool presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this screen presents (and everything above it), or, when it
  // presents nothing, this screen itself from its presenter.
  void dismissViewController(bool animated, std::function<void()> completion = {});
  // What this screen (or its top-most parent) presents, and who presented it.
  std::shared_ptr<ViewController> presentedViewController() const;
  ViewController* presentingViewController() const;
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }

  Responder* nextResponder() const override;

  // Top of the chain of modal screens presented from this one (this when none).
  ViewController* topPresentedController();

 protected:
  // The children whose appearance follows this screen's: by default every
  // child whose view is loaded and inside this screen's view.
  virtual std::vector<ViewController*> appearanceChildren() const;
  // Containers build their own views here, after loadView and before viewDidLoad.
  virtual void containerViewDidLoad() {}
  // Runs after an appearance transition ended and the children heard it.
  virtual void containerDidEndAppearance(bool appeared) {}
  // Containers keep their children in this list in their own order.
  std::vector<std::shared_ptr<ViewController>>& mutableChildren() { return children_; }
  static void setParent(ViewController& child, ViewController* parent) { child.parent_ = parent; }

 private:
  friend class Window;
  friend class NavigationController;
  friend class TabBarController;
  ViewController* topmostParent();
  const ViewController* topmostParent() const;
  // Finishes a running presentation or dismissal of this presenter at once.
  void completePendingTransition();
  void performDismissal(bool animated, std::function<void()> completion);

  std::shared_ptr<View> view_;
  bool loadingView_ = false;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool appearanceAnimated_ = false;
  std::string title_;
  std::shared_ptr<NavigationItem> navigationItem_ = std::make_shared<NavigationItem>();
  TabBarItem tabBarItem_;
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  // Presenter side: the screen presented over this one, where this screen's
  // view stood before it was covered, and the transition under way.
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<View> coveredSuperview_;
  size_t coveredIndex_ = 0;
  std::function<void()> pendingFinish_;
  platform::TimerHandle pendingTimer_;
  // Presented side.
  std::weak_ptr<ViewController> presenting_;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
};

inline constexpr double kModalTransitionDuration = 0.4;

}  // namespace ui
