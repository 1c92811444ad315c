/*
 * Searches a view tree the way a person would see it. A recursive walk gathers matches in painting
 * order, and the list is then reversed so the front-most view leads. The text search reuses that
 * walk with a stricter predicate. Hidden views prune their whole branch.
 */
#include "platform/ui/views/view_query.h"

#include "platform/ui/views/view.h"

#include <algorithm>

namespace ui {

namespace {

bool isHiddenItself(const View& view) { return view.isHidden() || view.alpha() < 0.01; }

// Back-to-front (painting) order: a view before its subviews, subviews in order.
void collect(const std::shared_ptr<View>& v, bool includeHidden, const std::function<bool(const View&)>& match,
             std::vector<std::shared_ptr<View>>& out) {
  // Returning before the match and the recursion drops the subtree too; an alpha of exactly 0.01
  // stays in.
  if (!includeHidden && isHiddenItself(*v)) return;
  if (match(*v)) out.push_back(v);
  for (auto& s : v->subviews()) collect(s, includeHidden, match, out);
}

}  // namespace

bool isShown(const View& view) {
  if (!view.window()) return false;
  for (const View* v = &view; v; v = v->superview()) {
    if (isHiddenItself(*v)) return false;
  }
  return true;
}

std::vector<std::shared_ptr<View>> findViews(const std::shared_ptr<View>& root,
                                             const std::function<bool(const View&)>& match, bool includeHidden) {
  std::vector<std::shared_ptr<View>> out;
  if (!root) return out;
  collect(root, includeHidden, match, out);
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<std::shared_ptr<View>> findViewsShowing(const std::shared_ptr<View>& root,
                                                    const std::function<bool(const View&)>& shows,
                                                    bool includeHidden) {
  return findViews(
      root,
      [&](const View& v) {
        if (!shows(v)) return false;
        // The climb does not stop at the search's root, so a superview above it that shows the
        // text also rules `v` out.
        for (const View* up = v.superview(); up; up = up->superview()) {
          if (shows(*up)) return false;
        }
        return true;
      },
      includeHidden);
}

}  // namespace ui
