#pragma once
// Named constraint handles. There is no solver: a view's own layout code
// reads the constant and priority it was given (as the design's interface
// files wired them), and changing either asks the owning view to lay out again.
#include <functional>
#include <string>

namespace ui {

inline constexpr float kLayoutPriorityRequired = 1000;
inline constexpr float kLayoutPriorityDefaultHigh = 750;
inline constexpr float kLayoutPriorityDefaultLow = 250;

class LayoutConstraint {
 public:
  explicit LayoutConstraint(std::string name, double constant = 0, float priority = kLayoutPriorityRequired)
      : name_(std::move(name)), constant_(constant), priority_(priority) {}

  const std::string& name() const { return name_; }
  double constant() const { return constant_; }
  void setConstant(double c);
  float priority() const { return priority_; }
  void setPriority(float p);
  double multiplier = 1;
  bool active = true;

  // Set by the owning view: called after constant or priority changed.
  std::function<void()> onChange;

 private:
  std::string name_;
  double constant_;
  float priority_;
};

}  // namespace ui
