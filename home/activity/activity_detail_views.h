#pragma once
// The views of the activity detail: the head (picture pager, title, copies,
// time line or countdown, group description), the rows (a trial item with
// its buy button, the community's place, one community of the ranking) and
// the content view that lists them above one action button. The views never
// talk to the server; the screen hands them its models and redraws them.
#include "home/activity/countdown_digits_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"
#include "services/home/rob_models.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class ActivityDeatilHeadView : public ui::View, public TickDownLabelDelegate {
 public:
  static constexpr const char* kBuilderName = "ActivityDeatilHeadView";
  static std::shared_ptr<ActivityDeatilHeadView> load();

  std::weak_ptr<RobDetailModel> detailModel;
  std::weak_ptr<GroupRobDetailModel> groupDetailModel;
  std::function<void()> countDownBlock;
  double myHeight = 0;

  std::shared_ptr<ui::ScrollView> headImgScrollView;
  std::shared_ptr<ui::Label> activityTitleLabel;
  std::shared_ptr<ui::View> countSuperView;
  std::shared_ptr<ui::Label> countLabel;
  std::shared_ptr<ui::Label> endTimeLable;
  std::shared_ptr<ui::Label> countDownLabel;
  std::shared_ptr<CountdownDigitsView> leftTimeView;
  std::shared_ptr<ui::View> textViewSuper;
  std::shared_ptr<ui::Label> actRuleTextView;
  std::shared_ptr<TickDownLabel> timerExample;
  double titleHeight = 0;  // the title height constraint
  double ruleHeight = 0;   // the description height constraint

  void awakeFromNib() override;
  void refreshView();
  void setScrollViewImg(const platform::Json& samples);
  void timerLabel(TickDownLabel& label, double time) override;
  void layoutSubviews() override;
};

class ActivitySampleCell : public ui::TableViewCell {
 public:
  static constexpr const char* kName = "ActivitySampleCell";
  static std::shared_ptr<ActivitySampleCell> dequeue(ui::TableView& tableView);
  ActivitySampleCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

  std::shared_ptr<ActSampleModel> dataModel;
  // (buy address, goods id)
  std::function<void(const std::string&, const std::string&)> buyClickBlock;
  std::shared_ptr<ui::ImageView> sampleImgView;
  std::shared_ptr<ui::Label> sampleTitleLabel;
  std::shared_ptr<ui::Label> samplePriceLabel;
  std::shared_ptr<ui::Button> payBtn;

  void awakeFromNib() override;
  void refreshView();
  void clickBuy();
  // "￥" in 14, the whole part in 20, the point and the decimals in 14.
  static ui::AttributedString priceText(const std::string& price);
};

class CurrankingTableCell : public ui::TableViewCell {
 public:
  static constexpr const char* kName = "CurrankingTableCell";
  static std::shared_ptr<CurrankingTableCell> dequeue(ui::TableView& tableView);
  CurrankingTableCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

  std::string count;
  std::string numberCount;
  std::shared_ptr<ui::View> superBgView;
  std::shared_ptr<ui::Label> rankLabel;
  std::shared_ptr<ui::Label> numberLabel;

  void awakeFromNib() override;
  void refreshView();
};

class RobRankingTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kName = "RobRankingTableViewCell";
  static std::shared_ptr<RobRankingTableViewCell> dequeue(ui::TableView& tableView);
  RobRankingTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

  std::string rankStr;
  std::string nameStr;
  std::string countStr;
  std::shared_ptr<ui::ImageView> rankImgView;
  std::shared_ptr<ui::Label> rankNumberLabel;  // one per row, its text replaced
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> countLabel;

  void awakeFromNib() override;
  void refreshView();
};

class ActivityDetailView;

class ActivityDetailViewDelagate {
 public:
  virtual ~ActivityDetailViewDelagate() = default;
  virtual void activityDetailViewBtnDidClick(ActivityDetailView& view) {}
};

class ActivityDetailView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kButtonHeight = 50;
  using FinishBlock = std::function<void()>;

  explicit ActivityDetailView(ui::Rect frame);

  std::weak_ptr<RobDetailModel> detailModel;
  std::weak_ptr<GroupRobDetailModel> groupDeatilModel;
  std::weak_ptr<ActivityDetailViewDelagate> delegate;
  // (buy address, goods id)
  std::function<void(const std::string&, const std::string&)> buyClickBlock;
  std::function<void(const std::string& sampleId)> toSampleDetail;
  // Set by the screen; the view never runs them.
  std::function<void(FinishBlock)> upLockNotiBlock;
  std::function<void(FinishBlock)> goLuckBlock;
  std::function<void(FinishBlock)> getCommBlock;
  // Run once the countdown's end has turned the button into the draw. Kept
  // here because every redraw gives the head a new countDownBlock.
  std::function<void()> drawOpenedBlock;

  std::shared_ptr<ui::TableView> baseTabelView;
  std::shared_ptr<ui::Button> commitBtn;
  std::shared_ptr<ActivityDeatilHeadView> headDetailView;

  void loadContentView();
  void refreshView();
  void commitClick();
  void clickBuy(const std::string& buyUrl, const std::string& goodId);
  void loadDetailView();
  std::shared_ptr<ui::View> getFootView();

  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;

 private:
  void setButton(const char* title, ui::Color titleColour, ui::Color background, bool taps);
};

}  // namespace nuvrel
