#pragma once
// Finding views as a person sees them, for whatever drives the screens from
// outside (the test harness, the desktop app's script runner).
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;

// Whether `view` is in a window and neither it nor an ancestor is hidden or
// nearly transparent (alpha below 0.01).
bool isShown(const View& view);

// The views of `root`'s tree that `match`, front-most first (the reverse of
// painting order). A hidden or nearly transparent view is left out with all
// it holds unless `includeHidden`.
std::vector<std::shared_ptr<View>> findViews(const std::shared_ptr<View>& root,
                                             const std::function<bool(const View&)>& match,
                                             bool includeHidden = false);

// The views that `shows` a text, front-most first, but none inside another
// that shows it too: a view that shows its text through a subview (a
// button's title label) is found, not the subview.
std::vector<std::shared_ptr<View>> findViewsShowing(const std::shared_ptr<View>& root,
                                                    const std::function<bool(const View&)>& shows,
                                                    bool includeHidden = false);

}  // namespace ui
