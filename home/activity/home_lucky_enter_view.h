#pragma once
// The lucky-draw entrance under the home header: the entrance picture (the
// style package's icon while one applies, else a two-picture animation), an
// optional countdown strip "距离开始还有：" until the draw opens, and a clear
// button over the whole block. Made by the builder "HomeLuckyEnterView"
// (its first top-level view); the caller sets drawModel, calls refreshView
// and reads myHeight.
//
// While counting the block takes no touches; at zero it turns touches on and
// fades the strip out in 0.5 s, keeping its height (the strip's place stays).
#include "core/ui/text/tick_down_label.h"
#include "home/activity/countdown_digits_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "services/home/lucky_draw_model.h"

#include <functional>
#include <memory>

namespace nuvrel {

class HomeLuckyEnterView : public ui::View, public TickDownLabelDelegate {
 public:
  static constexpr const char* kBuilderName = "HomeLuckyEnterView";
  static constexpr const char* kCaption = "距离开始还有：";
  static constexpr const char* kStyleIcon = "luck_prize_entry";
  static constexpr const char* kFrameA = "转盘入口1";
  static constexpr const char* kFrameB = "转盘入口2";
  static constexpr const char* kPlannedTag = "活动计划中";
  static constexpr double kFadeSeconds = 0.5;

  // Loads the builder (registering it on first use).
  static std::shared_ptr<HomeLuckyEnterView> load();

  std::shared_ptr<LuckyDrawModel> drawModel;
  std::function<void()> clickBlock;
  bool enabled = false;  // the home page's: whether a tap opens the draw
  double myHeight = 0;

  void awakeFromNib() override;
  void refreshView();
  void setTagImg();
  void clickLuckyImg();
  void hideenTimeLable();
  // YES: the style icon, NO: the animation; then the height for the strip as it is.
  void setThemeLuckImg(bool theme);
  void timerLabel(TickDownLabel& label, double time) override;

  // The builder's parts.
  std::shared_ptr<ui::ImageView> luckyimgView;
  std::shared_ptr<ui::View> timeSuperView;
  std::shared_ptr<ui::LayoutConstraint> luckyImgWidth;
  std::shared_ptr<ui::LayoutConstraint> luckyImgHeight;
  // Built when the builder wakes the view.
  std::shared_ptr<CountdownDigitsView> digits;
  std::shared_ptr<TickDownLabel> timerExample;
  std::shared_ptr<ui::Button> clickBtn;

  void layoutSubviews() override;

 private:
  // The style icon's size in points; false when the file can not be read.
  bool showStyleIcon();
  void showAnimation();
};

}  // namespace nuvrel
