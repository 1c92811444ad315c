#pragma once
// The intro-pages kit: full-screen pages side by side in a paged scroll
// view, each with a background picture, and a blank page after the last.
// Scrolling onto the blank page (the intro fades out on the way) or tapping
// the skip button ends the intro: the view takes itself away and tells its
// delegate introDidFinish, once.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <vector>

namespace ui {

class IntroView;

class IntroDelegate {
 public:
  virtual ~IntroDelegate() = default;
  virtual void introDidFinish(IntroView& introView) {}
};

struct IntroPage {
  ImagePtr bgImage;  // nothing: the page is clear
  static IntroPage page() { return {}; }
};

class IntroView : public View {
 public:
  IntroView(Rect frame, std::vector<IntroPage> pages);
  ~IntroView() override;

  std::weak_ptr<IntroDelegate> delegate;
  // The skip button (titled "Skip" by default, at the lower right); set
  // nullptr for none.
  const std::shared_ptr<Button>& skipButton() const { return skipButton_; }
  void setSkipButton(std::shared_ptr<Button> button);

  const std::vector<IntroPage>& pages() const { return pages_; }
  ScrollView& scrollView() const;
  // The page in front (the blank page counts as pages().size()).
  int currentPageIndex() const;
  bool finished() const { return finished_; }

  // Adds the intro to `view`, fading it in over `duration` seconds (0: at once).
  void showInView(View& view, double duration);
  // Ends the intro: fades out, removes itself, tells the delegate.
  void hideWithFadeOutDuration(double duration);

  void layoutSubviews() override;

 private:
  class PagesScrollView;
  void offsetChanged();
  void finish();

  std::vector<IntroPage> pages_;
  std::shared_ptr<PagesScrollView> scrollView_;
  std::vector<std::shared_ptr<View>> pageViews_;
  std::shared_ptr<Button> skipButton_;
  bool finished_ = false;
};

}  // namespace ui
