#pragma once
// The one-line cell of the community walk's lists and of other short lists:
// one label inset 15 points, selection shown as a thin blue frame.
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class AddrStyleCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "AddrStyleCell";

  AddrStyleCell();
  // Shows `text`.
  void initInfo(const std::string& text);
  const std::shared_ptr<ui::Label>& content() const { return content_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> content_;
};

}  // namespace nuvrel
