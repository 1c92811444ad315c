/*
 * Keeps the single first responder of the process and passes unhandled touch and motion events up
 * the responder chain. Each default handler hands its event to nextResponder() until there is
 * none, so an override that does not call the base stops it there. Motion enters the chain at the
 * first responder, or at a fallback. The file also turns runtime types into short class names.
 */
#include "platform/ui/views/responder.h"

#include "platform/base/main_loop.h"
#include "platform/ui/views/touch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace ui {

namespace {
// Cleared by the responder's destructor, so it never dangles.
Responder* gFirstResponder = nullptr;
}  // namespace

Responder::~Responder() {
  if (gFirstResponder == this) gFirstResponder = nullptr;
}

Responder* Responder::firstResponder() { return gFirstResponder; }

// The current holder must resign before the new one takes over; if either refuses, the first
// responder stays as it was.
bool Responder::becomeFirstResponder() {
  if (gFirstResponder == this) return true;
  if (!canBecomeFirstResponder()) return false;
  if (gFirstResponder && !gFirstResponder->resignFirstResponder()) return false;
  gFirstResponder = this;
  return true;
}

// Returns true for a responder that is not first as well, leaving the actual first responder in
// place.
bool Responder::resignFirstResponder() {
  if (!canResignFirstResponder()) return false;
  if (gFirstResponder == this) gFirstResponder = nullptr;
  return true;
}

void Responder::touchesBegan(const Touches& t, const Event& e) {
  if (auto* n = nextResponder()) n->touchesBegan(t, e);
}
void Responder::touchesMoved(const Touches& t, const Event& e) {
  if (auto* n = nextResponder()) n->touchesMoved(t, e);
}
void Responder::touchesEnded(const Touches& t, const Event& e) {
  if (auto* n = nextResponder()) n->touchesEnded(t, e);
}
void Responder::touchesCancelled(const Touches& t, const Event& e) {
  if (auto* n = nextResponder()) n->touchesCancelled(t, e);
}
void Responder::motionBegan(MotionType m, const Event& e) {
  if (auto* n = nextResponder()) n->motionBegan(m, e);
}
void Responder::motionEnded(MotionType m, const Event& e) {
  if (auto* n = nextResponder()) n->motionEnded(m, e);
}
void Responder::motionCancelled(MotionType m, const Event& e) {
  if (auto* n = nextResponder()) n->motionCancelled(m, e);
}

void Responder::sendMotion(MotionType type, Responder* fallback) {
  // Chosen once, so began and ended reach the same responder even if the first handler changes the
  // first responder.
  Responder* target = gFirstResponder ? gFirstResponder : fallback;
  if (!target) return;
  Event event(Event::Type::Motion, platform::MainLoop::main().now());
  // Hold the target while it runs: a handler may drop the last owner.
  auto keep = target->weak_from_this().lock();
  target->motionBegan(type, event);
  target->motionEnded(type, event);
}

std::string classNameOf(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : type.name();
  // The demangled text is malloc'ed and ours to free; freeing null after a failure is harmless.
  std::free(d);
  // Drop template arguments and namespaces.
  if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
  // Arguments go first, since they may contain "::" themselves: "ui::Box<ui::Item>" becomes
  // "ui::Box", then "Box".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

std::string Responder::className() const { return classNameOf(typeid(*this)); }

}  // namespace ui
