#pragma once
// "填写快递信息": the delivery data of a prize sent by courier (recipient,
// phone, address), prefilled from the member's delivery contact. "保存"
// checks the three texts, then saves them as the prize's delivery data and
// as the member's contact at once. The form counts as saved only when the
// prize's delivery data was accepted: then one "保存成功", the save block,
// KVRPrizesDidChangeNotification and the pop 1.5 s later. The indicator
// stays until both replies are in, so a second press sends no second pair.
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "lucky/service/lucky_models.h"
#include "lucky/service/prize_models.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_input.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

// Posted after a prize's delivery data was saved; no object, no user info.
inline constexpr const char* KVRPrizesDidChangeNotification = "KVRPrizesDidChangeNotification";

class LuckyLogisticsViewController : public BaseViewController,
                                     public ui::TextFieldDelegate,
                                     public ui::TextViewDelegate {
 public:
  static constexpr const char* kTitle = "填写快递信息";
  static constexpr const char* kHint = "兑换需仔细填写以下信息，以便我们准确给您发放礼品";
  static constexpr const char* kAddressPlaceholder = "省市区街道门牌号码";
  static constexpr const char* kSaved = "保存成功";
  static constexpr size_t kAddressLimit = 200;
  static constexpr size_t kNameLimit = 16;

  LuckyLogisticsViewController();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Set by the opener: a draw result and its draw, or a prize's detail.
  std::shared_ptr<LuckyResultModel> luckyModel;
  std::string luckyDrawId;
  std::shared_ptr<PrizeDetail> myPrize;
  std::function<void(const std::shared_ptr<PrizeDetail>&)> savePrizeBlock;

  std::shared_ptr<ui::TextField> nameField;
  std::shared_ptr<ui::TextField> phoneField;
  std::shared_ptr<ui::TextView> textView;
  std::shared_ptr<ui::TextField> placeholderField;
  std::shared_ptr<ui::View> contentView;
  std::shared_ptr<ui::View> addressLine;
  std::shared_ptr<ui::View> bottomLine;

  void commitInfoToServer();
  bool verificationStr(const std::string& name, const std::string& phone, const std::string& address);
  void saveInfoData(const std::string& name, const std::string& phone, const std::string& address);
  // The delivery parameters in the order the server reads them.
  platform::Json deliveryParams(const std::string& name, const std::string& phone, const std::string& address) const;
  void backToLastCtl();
  void refreshTextViewSize();

  bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override;
  bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range, const std::string& replacement) override;
  void textViewDidChange(ui::TextView& view) override;
  void textViewDidBeginEditing(ui::TextView& view) override;
  void textViewDidEndEditing(ui::TextView& view) override;

 private:
  void loadContentView();
  void addressChanged();
  void raiseForKeyboard();
  void saveReplied(const Reply<>& reply);
  void saveEnded();
  int pendingReplies_ = 0;
  ReplyBlock<> bothReplied_;  // hides the indicator, then saveEnded()
  bool deliverySaved_ = false;
  platform::TimerHandle backTimer_;
};

}  // namespace nuvrel
