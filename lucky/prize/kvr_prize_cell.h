#pragma once
// A row of the member's prizes: picture, name and time, then the head and
// body texts of the prize's state with its marks, and for a completed
// prize a strip with its share and questionnaire buttons. Every fill puts
// the builder's look back first, so a reused row keeps nothing of the prize
// it showed before.
#include "lucky/service/prize_models.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

class KVRPrizeCell;

class KVRPrizeCellDelagate {
 public:
  virtual ~KVRPrizeCellDelagate() = default;
  virtual void shareButtonDidClick(KVRPrizeCell& cell) {}
  virtual void questionnaireButtonDidClick(KVRPrizeCell& cell) {}
};

class KVRPrizeCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KVRPrizeCell";
  static constexpr const char* kAlertText = "请填写收货地址";
  static constexpr const char* kSeeDetailText = "查看详情 >";
  static constexpr const char* kContactText = "工作人员将尽快与您联系";
  static constexpr const char* kShareText = "分享";
  static constexpr const char* kQuestionnaireText = "填写问卷";
  // Heights of a completed prize's row with and without the button strip.
  static constexpr double kStripHeight = 205;
  static constexpr double kNoStripHeight = 164;
  // The grey gap above each row's white card.
  static constexpr double kTopGap = 10;

  KVRPrizeCell();
  // A free row of the table, or a new one from the builder.
  static std::shared_ptr<KVRPrizeCell> prizeCellWithTableView(ui::TableView& tableView);

  std::weak_ptr<ui::ImageView> prizeIconUrl;
  std::weak_ptr<ui::Label> prizeName;
  std::weak_ptr<ui::Button> ownTime;
  std::weak_ptr<ui::Label> headerLabel;
  std::weak_ptr<ui::Label> bodyLabel;
  std::weak_ptr<ui::Button> noExpressInfoAlart;
  std::weak_ptr<ui::Button> seePrizeDetail;
  std::weak_ptr<ui::Label> contactYouLabel;
  std::weak_ptr<ui::View> footerView;
  std::weak_ptr<ui::Button> share;
  std::weak_ptr<ui::Button> questionnaire;

  std::weak_ptr<KVRPrizeCellDelagate> delegate;
  const std::shared_ptr<Prize>& prize() const { return prize_; }
  void setPrize(std::shared_ptr<Prize> prize);

  void shareBtnClick();
  void questionnaireBtnClick();

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  void restoreLook();

  std::shared_ptr<ui::View> card_;
  std::shared_ptr<Prize> prize_;
};

}  // namespace nuvrel
