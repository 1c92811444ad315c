#pragma once
// Named builders: they stand in for interface files. A builder is a function
// registered under the file's name that makes the view tree, sets the
// outlets (of the views it makes and of the owner it is given) and reads its
// constraint constants. Loading runs every built view's awakeFromNib() hook
// once the whole tree and its outlets are set, parents before children
// (View::awakeFromNib).
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Builder {
 public:
  // `owner` is the object that loads the file (a controller or a view), or null.
  using Function = std::function<std::vector<std::shared_ptr<View>>(Responder* owner)>;

  static void registerBuilder(const std::string& name, Function build);
  // Registers a builder of one top-level view.
  static void registerView(const std::string& name, std::function<std::shared_ptr<View>(Responder* owner)> build);
  static bool has(const std::string& name);
  static void unregister(const std::string& name);

  // The top-level views of the named file (empty when none is registered).
  static std::vector<std::shared_ptr<View>> loadNibNamed(const std::string& name, Responder* owner = nullptr);
  // The first top-level view, cast to T (nullptr when missing or of another class).
  template <class T = View>
  static std::shared_ptr<T> loadFirst(const std::string& name, Responder* owner = nullptr) {
    auto views = loadNibNamed(name, owner);
    return views.empty() ? nullptr : std::dynamic_pointer_cast<T>(views.front());
  }
};

}  // namespace ui
