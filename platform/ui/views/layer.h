#pragma once
// The look a view's layer adds: rounded corners, border, a mask that rounds
// chosen corners, shadow, and the keyed animations running on it.
#include "platform/ui/views/color.h"
#include "platform/ui/views/geometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;
class Animation;

// Rounds only `corners` (RectCorner bits) with `radii`, as a shape mask does.
struct CornerMask {
  unsigned corners = kCornerAll;
  Size radii;
  bool operator==(const CornerMask&) const = default;
};

class Layer {
 public:
  explicit Layer(View& owner) : owner_(owner) {}
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  ~Layer();

  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor = Color::black();
  std::optional<CornerMask> mask;
  Color shadowColor = Color::black();
  double shadowOpacity = 0;
  Size shadowOffset{0, -3};
  double shadowRadius = 3;
  double zPosition = 0;

  // Clipping is the view's (View::setClipsToBounds); these read and write it.
  bool masksToBounds() const;
  void setMasksToBounds(bool clip);

  // Keyed animations. Adding under a key that is in use replaces (and stops)
  // the one there; an empty key never replaces (each gets a key of its own,
  // starting with "#"). The animation starts at once on the main loop's clock.
  void addAnimation(std::shared_ptr<Animation> animation, const std::string& key);
  std::shared_ptr<Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  // The value of `keyPath` the layer shows at `now` while a basic animation
  // of it runs or fills forwards (the one added last); nothing otherwise.
  std::optional<double> presentedValue(const std::string& keyPath, double now) const;
  // Stops with finished = false.
  void removeAnimation(const std::string& key);
  void removeAllAnimations();

  View& view() const { return owner_; }

 private:
  friend class Animation;
  View& owner_;
  std::map<std::string, std::shared_ptr<Animation>> animations_;
  unsigned unnamed_ = 0;
};

}  // namespace ui
