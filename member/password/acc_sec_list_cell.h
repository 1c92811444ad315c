#pragma once
// A row of an account-security list: a title, the right arrow, and three
// hairlines (a top line across the row, an inset bottom line from x 30, and a
// full bottom line) chosen by the row's place in its section.
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class AccSecListCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 60;
  // Places that choose the lines.
  static constexpr long kFirstRow = 1;
  static constexpr long kLastRow = 3;
  static constexpr long kSingleRow = 4;

  AccSecListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // 1 (first row): top and inset bottom line; 3 (last row): full bottom line;
  // 4 (single row): top and full bottom line; other places change nothing.
  void setSiteIndex(long siteIndex);
  long siteIndex() const { return siteIndex_; }
  // YES: only the full bottom line; NO: the top and the inset bottom line.
  void showFullLine(bool full);

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::ImageView> arrowImageView;

  // The lines, for tests and layout.
  const std::shared_ptr<ui::View>& topLine() const { return topLine_; }
  const std::shared_ptr<ui::View>& insetBottomLine() const { return insetBottomLine_; }
  const std::shared_ptr<ui::View>& fullBottomLine() const { return fullBottomLine_; }

 private:
  void showLines(bool top, bool inset, bool full);

  long siteIndex_ = 0;
  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::View> insetBottomLine_;
  std::shared_ptr<ui::View> fullBottomLine_;
};

}  // namespace nuvrel
