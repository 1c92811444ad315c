#pragma once
// The row of an upcoming grab (home page) or of a group grab (group list):
// name, a strip of sample pictures, a count line and one button, or a result
// stamp. The row sends no request: a tap on the button goes to the delegate.
// Every setter sets the whole look from its model alone, so a reused row
// keeps nothing of the row it showed before.
#include "core/ui/lists/my_scroll_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"
#include "services/home/home_models.h"
#include "services/home/rob_models.h"

#include <memory>

namespace nuvrel {

class NextReleaseSampleCell;

class NextReleaseSampleCellDelagate {
 public:
  virtual ~NextReleaseSampleCellDelagate() = default;
  virtual void nextReleaseSampleCellRemindBtnDidClick(NextReleaseSampleCell& cell) {}
};

class NextReleaseSampleCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "NextReleaseSampleCell";
  static constexpr double kRowHeight = 215;
  static constexpr double kStampAngle = -0.17453292519943295;
  static constexpr const char* kRemindMe = "提醒我抢";
  static constexpr const char* kCancelRemind = "取消提醒";

  NextReleaseSampleCell();
  // A free row of the table, or a new one from the builder.
  static std::shared_ptr<NextReleaseSampleCell> nextReleaseSampleCellWithTableView(ui::TableView& tableView);

  std::weak_ptr<ui::Label> name;
  std::weak_ptr<MyScrollView> imagesScrollView;
  std::weak_ptr<ui::Label> totalRemind;
  std::weak_ptr<ui::Button> remindRodBtn;
  std::weak_ptr<ui::ImageView> robStatusImageView;
  std::weak_ptr<NextReleaseSampleCellDelagate> delegate;
  std::shared_ptr<WillRobActModel> willRobActModel;
  std::shared_ptr<RobGroupActModel> robGroupModel;

  void awakeFromNib() override;
  void layoutSubviews() override;
  void setWillRobActModel(std::shared_ptr<WillRobActModel> model);
  void setRobGroupModel(std::shared_ptr<RobGroupActModel> model);
  void remindRodBtnClick();

 private:
  void fillStrip(const platform::Json& sampleList);
  void setCountText(const std::string& text);
  std::shared_ptr<ui::View> card_;
};

}  // namespace nuvrel
