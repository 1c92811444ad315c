#pragma once
// The lucky-draw screen: the draw page's grid and side views, and the draw
// protocol. A tap on the grid's button or a shake sends a draw; the light
// runs to the won slot and the result pop-up offers what comes next. While
// a draw runs a clear blocker (tag 999) covers the key window; the pop-up
// (tag 888) sits over a dimming control on it. All three leave the window
// with the screen.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "home/routes.h"
#include "lucky/draw/lucky_best_prize_list_view.h"
#include "lucky/draw/lucky_collection_view.h"
#include "lucky/draw/lucky_head_view.h"
#include "lucky/draw/lucky_other_prize_list_view.h"
#include "lucky/draw/lucky_own_info_view.h"
#include "lucky/draw/lucky_result_pop_view.h"
#include "lucky/draw/lucky_rule_view.h"
#include "lucky/service/lucky_models.h"
#include "platform/kits/sound_kit.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/controllers/window.h"

#include <memory>
#include <string>

namespace nuvrel {

class LuckyPanViewController : public BaseViewController, public LuckyDrawScreen {
 public:
  static constexpr const char* kTitle = "全民摇一摇";
  static constexpr const char* kMyPrizeTitle = "我的奖品";
  static constexpr int kBlockerTag = 999;
  static constexpr int kResultTag = 888;
  static constexpr const char* kNetworkBusy = "网络繁忙，请稍后重试";
  static constexpr const char* kNoChanceLeft = "机会已经用完了。明天再来试试吧";
  static constexpr const char* kNoRuleUrl = "未获取规则连接";
  static constexpr const char* kResultSound = "shake_match";
  static constexpr const char* kShakeSound = "shake_sound_male";

  LuckyPanViewController();
  ~LuckyPanViewController() override;

  // Set by the opener; only the draw page's request reads them.
  std::string activityId;
  std::string cabinetId;
  std::string luckyDrawId;
  void setActivityId(std::string id) override { activityId = std::move(id); }
  void setCabinetId(std::string id) override { cabinetId = std::move(id); }
  void setLuckyDrawId(std::string id) override { luckyDrawId = std::move(id); }

  std::shared_ptr<LuckyPanModel> panModel;
  std::shared_ptr<LuckyResultModel> resultModel;

  std::shared_ptr<ui::ScrollView> bgScrollView;
  std::shared_ptr<LuckyHeadView> headView;
  std::shared_ptr<ui::Label> topTitleLabel;
  std::shared_ptr<LuckyCollectionView> panView;
  std::shared_ptr<LuckyOwnInfoView> ownView;
  std::shared_ptr<LuckyBestPrizeListView> prizeView;
  std::shared_ptr<LuckyOtherPrizeListView> otherView;
  std::shared_ptr<LuckyRuleView> ruleView;
  std::shared_ptr<ui::ImageView> bottomView;
  std::shared_ptr<ui::Control> backCtr;
  std::shared_ptr<LuckyResultPopView> resultView;
  double tempY = 0;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void getLuckyData();
  void updataContentView();
  void updataPanView(const std::shared_ptr<LuckyPanModel>& model);
  void changeAlertInfo(const std::string& text);
  void commitLucky();
  void loadLuckyResult(const Reply<>& reply);
  void bgViewSetEnabled(bool enabled);
  void showLuckyResultView();
  void myActionmethod();
  void toMyPrize();
  void goToLogisticsView();
  void exchageCloudCoin(bool exchange);
  void goToSampleViewByModel(const std::string& sampleId);
  void goBuyGoodModelId(const std::string& sampleId, const std::string& buyUrl);
  void clickBuyCalculateBySampleId(const std::string& sampleId);

  // Shakes reach the screen while it is in sight (first responder from
  // did-appear to will-disappear).
  bool canBecomeFirstResponder() const override { return true; }
  void motionBegan(ui::MotionType type, const ui::Event& event) override;
  void motionEnded(ui::MotionType, const ui::Event&) override {}
  void motionCancelled(ui::MotionType, const ui::Event&) override {}

 private:
  void resultCommitted(const std::string& kind);
  void push(std::shared_ptr<ui::ViewController> screen);
  void fadeOutResult();
  void addDimmingToWindow();
  std::weak_ptr<ui::Window> window_;
  std::shared_ptr<ui::View> blocker_;
  platform::kits::SoundId soundID1 = 0;
  platform::kits::SoundId soundID2 = 0;
};

}  // namespace nuvrel
