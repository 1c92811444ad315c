#pragma once
// A row of the directory's community drop-down: one centred label over the
// whole row; selected, a clear view with a thin blue border.
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class TypeCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "sortCell";
  static constexpr double kRowHeight = 44;

  TypeCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

  std::shared_ptr<ui::Label> titleLable;
};

}  // namespace nuvrel
