#pragma once
// The pop-up that tells the result of a draw: one layout per result kind
// and two callbacks, the main button (commit) and, for a prize that may be
// exchanged, the exchange button. It opens nothing and sends nothing: the
// screen decides what the callbacks do. Each pop-up runs at most one of
// them, so a second tap during its fade sends nothing twice.
#include "lucky/service/lucky_models.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/feedback/hud.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>

namespace nuvrel {

class LuckyResultPopView : public ui::View {
 public:
  static constexpr int kCountdownSeconds = 20;

  static std::shared_ptr<LuckyResultPopView> create(ui::Rect frame);

  std::weak_ptr<LuckyResultModel> resultModel;
  std::function<void()> commitClickBlock;
  std::function<void()> exchageClickBlock;
  std::shared_ptr<ui::View> contentView;
  bool isNotCommit = false;

  void refreshView();
  void showNoHaveYunCard();
  void showNoLuckyView();
  void winningYunCard(const LuckyResultModel& model);
  void winningOtherLuckyView(const LuckyResultModel& model);
  void winningBestLuckyView(const LuckyResultModel& model);
  void commitClick();
  void exchangeCommitClick();
  // Stops every countdown in the panel so that its end commits nothing.
  void stopJkButton();

  std::shared_ptr<ui::View> frameView() const { return frameView_; }

 private:
  explicit LuckyResultPopView(ui::Rect frame) : ui::View(frame) {}
  void loadContentView();
  // Runs `block` unless this pop-up already ran one.
  void runOnce(const std::function<void()>& block);
  std::shared_ptr<ui::View> frameView_;
  bool answered_ = false;
};

}  // namespace nuvrel
