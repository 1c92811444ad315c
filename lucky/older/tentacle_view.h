#pragma once
// The touch layer over the gesture pad's dots: it follows one finger, joins
// each dot the finger enters (once), draws the line between them and, when
// the finger lifts, hands the pattern ("0".."8" in the order reached) to the
// verifier (style 1) or to the setter (any other style).
#include "platform/base/main_loop.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class GesturePasswordButton;

class VerificationDelegate {
 public:
  virtual ~VerificationDelegate() = default;
  virtual bool verification(const std::string& result) = 0;
};

class ResetDelegate {
 public:
  virtual ~ResetDelegate() = default;
  virtual bool resetPassword(const std::string& result) = 0;
};

class TouchBeginDelegate {
 public:
  virtual ~TouchBeginDelegate() = default;
  virtual void gestureTouchBegin() = 0;
};

class TentacleView : public ui::View {
 public:
  static constexpr double kClearDelay = 0.5;

  explicit TentacleView(ui::Rect frame);

  std::vector<std::shared_ptr<GesturePasswordButton>> buttonArray;
  int style = 0;
  std::weak_ptr<VerificationDelegate> rerificationDelegate;
  std::weak_ptr<ResetDelegate> resetDelegate;
  std::weak_ptr<TouchBeginDelegate> touchBeginDelegate;

  // Empties the pattern and frees every dot.
  void enterArgin();

  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;
  void touchesMoved(const ui::Touches& touches, const ui::Event& event) override;
  void touchesEnded(const ui::Touches& touches, const ui::Event& event) override;
  void draw(ui::GraphicsContext& context, ui::Rect rect) override;

  // The pattern the entries spell so far.
  std::string pattern() const;

 private:
  struct PathEntry {
    ui::Point at;             // the dot's centre
    std::optional<int> num;   // the dot's index; none for the touch-down entry
  };
  // Redrawn on the next turn of the main loop, as the platform's display pass does.
  void redraw();
  void redrawButton(GesturePasswordButton& button);

  std::vector<PathEntry> touchesArray_;
  std::vector<std::string> touchedArray_;
  bool success_ = true;
  bool sliding_ = false;
  ui::Point lineEnd_;
  platform::TimerHandle displayPass_;
  platform::TimerHandle clearing_;
};

}  // namespace nuvrel
