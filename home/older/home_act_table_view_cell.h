#pragma once
// The older activity row: a running free draw (progress bar and countdown),
// an upcoming grab (reminder button) or a group grab (join button or a tilted
// result stamp), over a strip of sample pictures. Every refreshCell starts
// from recoveryCell, so a reused row draws like a fresh one.
#include "core/ui/controls/duo_progress_view.h"
#include "core/ui/text/tick_down_label.h"
#include "home/activity/countdown_digits_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"
#include "services/home/home_models.h"
#include "services/home/rob_models.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class HomeActTableViewCell : public ui::TableViewCell, public TickDownLabelDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "HomeActTableViewCell";
  static constexpr double kStampAngle = -0.3;
  static constexpr double kShift = 25;
  static constexpr double kPicture = 100;
  static constexpr double kPictureStep = 110;

  static constexpr unsigned kRunning = 1;
  static constexpr unsigned kUpcoming = 2;
  static constexpr unsigned kGroup = 3;

  HomeActTableViewCell();
  // A free row of the table, else the last top-level object of the builder.
  static std::shared_ptr<HomeActTableViewCell> cellWithTableView(ui::TableView& tableView);

  // Outlets.
  std::weak_ptr<ui::ScrollView> imgViewScroll;
  std::weak_ptr<ui::Label> actTitleLabel;
  std::weak_ptr<ui::Label> remainingCountLabel;
  std::weak_ptr<ui::View> progressView;
  std::weak_ptr<ui::View> leftTimeView;
  std::weak_ptr<ui::Label> leftTimeLabel;
  std::weak_ptr<ui::Button> commitBtn;
  std::weak_ptr<ui::ImageView> resultsTagView;
  std::weak_ptr<ui::View> bottemLine;
  std::weak_ptr<ui::LayoutConstraint> titleWidthConstraint;
  std::weak_ptr<ui::LayoutConstraint> remainingCountTopConstraint;
  std::weak_ptr<ui::LayoutConstraint> progressTopConstraint;

  unsigned robType = 0;
  std::weak_ptr<RobbingActModel> ingModel;
  std::weak_ptr<WillRobActModel> willModel;
  std::weak_ptr<RobGroupActModel> groupModel;
  // Runs with the row's model (of its kind) on a button tap.
  std::function<void(std::shared_ptr<BaseModel>)> onclickBtnBlock;
  std::function<void()> onclickCellBlock;  // kept for the owner

  void awakeFromNib() override;
  void layoutSubviews() override;
  // The row's own height: title, strip and the line of count, bar and button.
  double fittingHeight(double width) override;

  void refreshCell();
  void hiddenBottemLine();
  static bool getLocalNotiExistStats(const std::string& activityId);
  void commitBtnClick();
  void timerLabel(TickDownLabel& label, double time) override;

  // Read by tests and the render: the bar, the countdown and the strip's pictures.
  const std::shared_ptr<DuoProgressView>& progressBar() const { return progressBar_; }
  const std::shared_ptr<CountdownDigitsView>& countdown() const { return countdown_; }
  const std::shared_ptr<ui::View>& stripContainer() const { return strip_; }

 private:
  void setbasicStyle();
  void recoveryCell();
  void setActIngCell();
  void setActWillCell();
  void setACtGroupCell();
  void setimgToScrollView();
  void hideenTimeLable();
  void shiftDown();
  void setTitle(const std::string& title);

  std::shared_ptr<DuoProgressView> progressBar_;
  std::shared_ptr<CountdownDigitsView> countdown_;
  std::shared_ptr<ui::View> strip_;
  // The two top distances before a shift; 0: nothing is shifted.
  double savedRemainingTop_ = 0;
  double savedProgressTop_ = 0;
};

}  // namespace nuvrel
