#pragma once
// The older draw-result panel. For a won prize it shows the message, the
// cabinet-opening code and where to collect the prize, and tells the app the
// prize count changed; for a draw without a prize the message and a button
// that offers another draw or leads back; in rules mode the activity rules
// in a scrolling text. Its buttons are answered by its delegate.
//
//   auto panel = std::make_shared<LuckResultPopView>(frame);
//   panel->isOwn = 1;  panel->msg = ...;  panel->openPwd = ...;  panel->luckAddress = ...;
//   panel->delegate = owner;
//   panel->updateView();  // once
#include "platform/ui/controls/button.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class LuckResultViewDelegate {
 public:
  virtual ~LuckResultViewDelegate() = default;
  // `isBackHome`: whether the member asked to go back.
  virtual void confirmClick(bool isBackHome) = 0;
  virtual void goWeixinShop() = 0;
  virtual void updatewindow() = 0;
};

class LuckResultPopView : public ui::View {
 public:
  static constexpr const char* kUpdatePresentCount = "update_present_count";
  static constexpr const char* kCodeLead = "开柜码：";
  static constexpr const char* kBack = "返回";
  static constexpr const char* kPlayAgain = "再玩一次";
  static constexpr const char* kGoShop = "去商城";
  static constexpr const char* kRulesTitle = "活动规则";

  explicit LuckResultPopView(ui::Rect frame);

  bool isRule = false;
  std::string ruleStr;
  long isOwn = 0;
  long status = 0;
  std::string msg;
  std::string luckAddress;
  std::string openPwd;
  std::weak_ptr<LuckResultViewDelegate> delegate;

  std::shared_ptr<ui::View> resultView;
  std::shared_ptr<ui::Label> titelLabel;
  std::shared_ptr<ui::Label> openPwdLabel;
  std::shared_ptr<ui::Label> addressLabel;
  std::shared_ptr<ui::Button> playAgainBtn;
  std::shared_ptr<ui::Button> goShopBtn;
  // The rules' text and its scroll view (rules mode).
  std::shared_ptr<ui::ScrollView> ruleScrollView;
  std::shared_ptr<ui::Label> ruleLabel;
  bool isBackHome = false;

  void updateView();
  void confirmClick();
  void goOrvaneShop();
  // The sharing kit's icon sheet over the delegate, after telling it.
  void shareViewShow();

  // The text's bounding size within `size` (last visible line truncated).
  static ui::Size boundingRectWithSize(ui::Size size, const ui::Font& font, const std::string& text);
  // The height of the text in the system font of `fontSize`, wrapped by words within `width`.
  static double heightForString(const std::string& text, double fontSize, double width);

 private:
  void loadCommonView();
  void loadResultView();
  void loadRuleView();
};

}  // namespace nuvrel
