#pragma once
// One row of the Me tab's list: icon, title, arrow, the separator lines a
// row's place in its section asks for, a badge (a red button with a short
// text) and a red dot, both made on first use.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class PersonListCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 60;
  static constexpr double kLineWidth = 0.5;
  static constexpr double kInsetLineX = 55;

  PersonListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

  const std::string& titleStr() const { return titleStr_; }
  // Sets the title, sizes its label to the text and hides the red dot.
  void setTitleStr(const std::string& title);

  // Which separator lines show.
  void showTopCell();
  void showMiddleCell();
  void showButtomCell();
  void showOneSelfCell();

  // Nothing or an empty text hides the badge; any other text shows it as
  // the badge's title (two characters or more widen it to 52 points, ending
  // 15 points left of the arrow).
  void setItemBadgeNumber(const std::optional<std::string>& number);
  void showRedBot(bool show);
  const std::string& count() const { return count_; }
  void setCount(const std::string& count);

  std::shared_ptr<ui::ImageView> typeImgView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::ImageView> arrowImageView;

  // nullptr until first used.
  const std::shared_ptr<ui::Button>& badgeButton() const { return badge_; }
  const std::shared_ptr<ui::View>& redDot() const { return redDot_; }
  const std::shared_ptr<ui::View>& topLine() const { return topLine_; }
  const std::shared_ptr<ui::View>& insetBottomLine() const { return insetLine_; }
  const std::shared_ptr<ui::View>& bottomLine() const { return bottomLine_; }

 private:
  void showLines(bool top, bool inset, bool bottom);
  double titleRight() const;

  std::string titleStr_;
  std::string count_;
  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::View> insetLine_;
  std::shared_ptr<ui::View> bottomLine_;
  std::shared_ptr<ui::Button> badge_;
  std::shared_ptr<ui::View> redDot_;
};

}  // namespace nuvrel
