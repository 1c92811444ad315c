#pragma once
// "活动详情": one grab activity, opened with a kind by the home list (2, an
// upcoming grab), the group grab list (3) or the activity history (4). It loads
// the activity once (`operation::robDetail`, or `togetherDetail` for a group
// grab), shows it in its content view and acts on the view's button: a reminder
// set or cancelled (kind 2), a group joined (kind 3,
// `operation::togetherJoin`). The list's own model object is changed in place,
// so the list shows the change when it redraws.
#include "core/ui/controllers/base_view_controller.h"
#include "home/activity/activity_detail_views.h"
#include "services/home/home_models.h"
#include "services/home/rob_models.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

// The list's side of three forwarders nothing runs.
class ActivityDetailViewControllerDelegate {
 public:
  virtual ~ActivityDetailViewControllerDelegate() = default;
  virtual void clickUpdateLoaclNotiBtn(const std::shared_ptr<BaseModel>& model, std::function<void()> finish) {}
  virtual void clickGoToLuckBtn(const std::shared_ptr<BaseModel>& model, std::function<void()> finish) {}
  virtual void clickGetToCommunityBtn(const std::shared_ptr<BaseModel>& model, std::function<void()> finish) {}
};

class ActivityDetailViewController : public BaseViewController, public ActivityDetailViewDelagate {
 public:
  static constexpr const char* kTitle = "活动详情";
  static constexpr const char* kLoadFailed = "网络繁忙，请稍后重试";
  static constexpr const char* kFreeDraw = "免费抽奖";

  ActivityDetailViewController();

  int robType = 0;  // 1 running, 2 upcoming, 3 group grab, 4 from the history
  // Kind 1 RobbingActModel, kind 2 WillRobActModel, kind 3 RobGroupActModel.
  std::shared_ptr<BaseModel> model;
  std::string activityId;  // kind 4
  std::weak_ptr<ActivityDetailViewControllerDelegate> delegate;

  std::shared_ptr<RobbingActModel> robModel;
  std::shared_ptr<WillRobActModel> willModel;
  std::shared_ptr<RobGroupActModel> groupModel;
  std::shared_ptr<RobDetailModel> robDetailModel;
  std::shared_ptr<GroupRobDetailModel> groupRobDeatil;
  std::shared_ptr<ActivityDetailView> detailView;

  void viewDidLoad() override;
  void initContentView();
  void requestDataByActId();
  void loadWillOrIngRobDetail(const platform::Json& data);
  void loadTogetherRobDetail(const platform::Json& data);
  void activityDetailViewBtnDidClick(ActivityDetailView& view) override;
  void clickGetToCommunityBtn();
  void goBuyGoodId(const std::string& goodId, const std::string& url);
  void goToSampleDeatilPage(const std::string& sampleId);
  void clickUpdataLocalNotiRob(std::function<void()> finish);
  void clickGoLuckRob(std::function<void()> finish);
  void clickGetCommunityRob(std::function<void()> finish);

 private:
  void push(const std::shared_ptr<ui::ViewController>& screen);
  void openLuckyDraw();
  bool loaded_ = false;
  bool drawOpen_ = false;  // the countdown of status "8" is over
};

}  // namespace nuvrel
