#pragma once
// The head of the prize detail, made by the builder "PrizeDetailHeaderView":
// picture, name, struck price, time, the state's lines, the delivery-mode
// label and, for a prize still missing its address, the button that opens
// the delivery form.
#include "core/ui/text/line_label.h"
#include "lucky/service/prize_models.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <memory>
#include <string>

namespace nuvrel {

class PrizeDetailHeaderView;

class PrizeDetailHeaderViewDelagate {
 public:
  virtual ~PrizeDetailHeaderViewDelagate() = default;
  virtual void writeExpressInfoButtonClick(PrizeDetailHeaderView& header) {}
};

// A detail's text field by its reply name ("address", "openPwd", ...).
std::string prizeDetailField(const PrizeDetail& detail, const std::string& name);
// `format` with its "%@" replaced by the detail's field `field` (as is when
// it has none).
std::string prizeDetailText(const PrizeDetail& detail, const std::string& format, const std::string& field);

class PrizeDetailHeaderView : public ui::View {
 public:
  static constexpr const char* kNibName = "PrizeDetailHeaderView";
  static std::shared_ptr<PrizeDetailHeaderView> prizeDetailHeaderView();

  std::weak_ptr<ui::ImageView> prizeIconUrl;
  std::weak_ptr<ui::Label> prizeName;
  std::weak_ptr<LineLabel> price;
  std::weak_ptr<ui::Button> ownTime;
  std::weak_ptr<ui::Label> headerLabel;
  std::weak_ptr<ui::Label> ownName;
  std::weak_ptr<ui::Label> telephone;
  std::weak_ptr<ui::Label> address;
  std::weak_ptr<ui::Label> endTime;
  std::weak_ptr<ui::Label> bodyLabel;
  std::weak_ptr<ui::Button> addAddressBtn;

  std::shared_ptr<PrizeDetail> prizeDetail;
  std::weak_ptr<PrizeDetailHeaderViewDelagate> delegate;

  void setPrizeDetail(std::shared_ptr<PrizeDetail> detail);
  void writeExpressInfoBtnClick();
  void awakeFromNib() override;
};

}  // namespace nuvrel
