#pragma once
// One consecutive-sign reward row of the sign-in screen: the reward's text
// and its collect button, whose look follows the reward's type (not earned
// yet, collectable, collected).
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/earning/sign_in_models.h"

#include <memory>

namespace nuvrel {

class ConsecutiveSignCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "ConsecutiveSignCell";
  static void registerBuilder();
  static std::shared_ptr<ConsecutiveSignCell> load();
  // The height of a row whose text takes one line on this screen width.
  static double rowHeight();

  ConsecutiveSignCell();

  std::shared_ptr<ConsecutiveSign> consecutiveSign;
  std::weak_ptr<ui::Label> consecutiveSignAlertLabel;
  std::weak_ptr<ui::Button> collectButton;
  std::weak_ptr<ui::View> bottomLineView;

  void updateData();
  void setShowsBottomLine(bool shows);
  void onCollectButtonClicked();

  // The row's height for its text at `width`: one line keeps rowHeight(),
  // a longer reward text takes as many lines as it needs.
  double fittingHeight(double width) override;

  void awakeFromNib() override;
  void layoutSubviews() override;
};

}  // namespace nuvrel
