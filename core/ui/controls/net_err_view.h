#pragma once
// A view that reports every touch beginning on it, so that its owner can
// retry the request that failed. It has no look of its own: the owner
// dresses it.
#include "platform/ui/views/view.h"

#include <functional>

namespace nuvrel {

class NetErrView : public ui::View {
 public:
  using ui::View::View;

  std::function<void()> clickBlock;
  const std::function<void()>& getClickBlock() const { return clickBlock; }
  void setClickBlock(std::function<void()> block) { clickBlock = std::move(block); }

  void touchesBegan(const ui::Touches& touches, const ui::Event& event) override;
};

}  // namespace nuvrel
