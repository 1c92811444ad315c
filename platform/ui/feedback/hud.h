#pragma once
// Small ready-made views: the loading HUD and the countdown button.
#include "platform/base/main_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

enum class ProgressHUDMode { Indeterminate, CustomView, Text };

// A box in the middle of a view: a spinner, a custom view or only text,
// with a label and details under it, over an optionally dimmed backdrop.
// Hiding takes it out of its superview at once (the fade only changes the
// look); a delayed hide runs on the main loop's clock.
class ProgressHUD : public View {
 public:
  explicit ProgressHUD(Rect frame = {});
  // A HUD over `view`, shown at once.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(View& view, bool animated);
  // Hides the front-most HUD over `view`; false when there is none.
  static bool hideHUDForView(View& view, bool animated);
  static std::shared_ptr<ProgressHUD> HUDForView(View& view);

  ProgressHUDMode mode = ProgressHUDMode::Indeterminate;
  std::string labelText;
  std::string detailsLabelText;
  Font labelFont = Font::boldSystem(16);
  Font detailsLabelFont = Font::boldSystem(12);
  bool dimBackground = false;
  double yOffset = 0;
  double xOffset = 0;
  double margin = 20;
  bool removeFromSuperViewOnHide = true;
  std::shared_ptr<View> customView;
  std::function<void()> completionBlock;

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double afterDelay);
  bool isShowing() const { return showing_; }
  // The box's frame in the HUD, after layout.
  Rect boxFrame() const { return box_; }

  void layoutSubviews() override;
  std::string textContent() const override { return labelText; }

 private:
  void refresh();
  bool showing_ = false;
  Rect box_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> details_;
  std::shared_ptr<View> indicator_;
  platform::TimerHandle hideTimer_;
};

// A button that counts down once a second after start(n): the title block
// gives the title for each second left (n, n-1, ... 1), the finish block
// the title when the count reaches 0. A tap stops the count and runs the
// tap block.
//
// With `ending` set to BelowZero it works as the pop-ups' countdown: the
// title block runs at each tick only (n-1, ... 0), the count ends when it
// falls below 0 (the (n+1)-th tick) or when stop() is called while it runs,
// and either way the finish block runs with 0 and the title stays as it
// was. A tap still ends it without the finish block.
class CountdownButton : public Button {
 public:
  enum class Ending { AtZero, BelowZero };
  Ending ending = Ending::AtZero;

  using TitleBlock = std::function<std::string(CountdownButton& button, int second)>;
  using FinishBlock = std::function<std::string(CountdownButton& button, int second)>;
  using TapBlock = std::function<void(CountdownButton& button, int tag)>;

  CountdownButton();
  explicit CountdownButton(Rect frame);

  void addToucheHandler(TapBlock block) { tapBlock_ = std::move(block); }
  void didChange(TitleBlock block) { titleBlock_ = std::move(block); }
  void didFinished(FinishBlock block) { finishBlock_ = std::move(block); }
  void startWithSecond(int seconds);
  void stop();
  bool isCounting() const { return timer_.active(); }
  int secondsLeft() const { return left_; }

 private:
  void tick();
  void finishBelowZero();
  TitleBlock titleBlock_;
  FinishBlock finishBlock_;
  TapBlock tapBlock_;
  int left_ = 0;
  platform::TimerHandle timer_;
};

}  // namespace ui
