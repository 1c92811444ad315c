#pragma once
// The responder chain: touches and motion events that a responder does not
// handle go on to its next responder (a view's controller, then its
// superview; a controller's view's superview). One responder at a time is the
// first responder; shakes go to it.
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Touch;
class Event;
using Touches = std::vector<std::shared_ptr<Touch>>;

enum class MotionType { Shake };

class Responder : public std::enable_shared_from_this<Responder> {
 public:
  Responder() = default;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  virtual ~Responder();

  virtual Responder* nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Makes this the first responder when it can, after the current one
  // resigned; false when either refused.
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const { return firstResponder() == this; }
  static Responder* firstResponder();

  // Defaults pass the event on to the next responder.
  virtual void touchesBegan(const Touches& touches, const Event& event);
  virtual void touchesMoved(const Touches& touches, const Event& event);
  virtual void touchesEnded(const Touches& touches, const Event& event);
  virtual void touchesCancelled(const Touches& touches, const Event& event);
  virtual void motionBegan(MotionType type, const Event& event);
  virtual void motionEnded(MotionType type, const Event& event);
  virtual void motionCancelled(MotionType type, const Event& event);

  // A motion (began then ended) delivered to the first responder, or to
  // `fallback` when there is none; unhandled, it travels up the chain.
  static void sendMotion(MotionType type, Responder* fallback = nullptr);

  // The dynamic class name without namespaces ("Button", "LoginViewController").
  std::string className() const;
};

// The class name of any polymorphic object, namespaces dropped.
std::string classNameOf(const std::type_info& type);

}  // namespace ui
