/*
 * Keeps a process-wide table from names to build functions; loading looks a name up, runs its
 * function, then wakes the built trees.
 */
#include "platform/ui/views/builder.h"

#include <map>

namespace ui {

namespace {
std::map<std::string, Builder::Function>& builders() {
  static std::map<std::string, Builder::Function> b;
  return b;
}

// The child list is read after the view's own hook, so children added there are woken too. It is a
// copy, so a child's hook may change the list during the loop.
void awake(View& v) {
  v.awakeFromNib();
  auto subs = v.subviews();
  for (auto& s : subs) awake(*s);
}
}  // namespace

void Builder::registerBuilder(const std::string& name, Function build) { builders()[name] = std::move(build); }

void Builder::registerView(const std::string& name, std::function<std::shared_ptr<View>(Responder*)> build) {
  registerBuilder(name, [build = std::move(build)](Responder* owner) {
    auto v = build(owner);
    // A null view becomes an empty list, so loadFirst sees nothing to take.
    return v ? std::vector<std::shared_ptr<View>>{v} : std::vector<std::shared_ptr<View>>{};
  });
}

bool Builder::has(const std::string& name) { return builders().count(name) > 0; }
void Builder::unregister(const std::string& name) { builders().erase(name); }

std::vector<std::shared_ptr<View>> Builder::loadNibNamed(const std::string& name, Responder* owner) {
  auto it = builders().find(name);
  if (it == builders().end()) return {};
  auto build = it->second;  // a builder may register others while it runs
  auto views = build(owner);
  for (auto& v : views)
    if (v) awake(*v);
  return views;
}

}  // namespace ui
