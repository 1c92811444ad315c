#include "core/ui/controls/net_err_view.h"

namespace nuvrel {

void NetErrView::touchesBegan(const ui::Touches&, const ui::Event&) {
  // The block may replace itself (a retry that sets a new one): run a copy.
  if (auto block = clickBlock) block();
}

}  // namespace nuvrel
