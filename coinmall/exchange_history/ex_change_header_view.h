#pragma once
// The head of an exchange detail: the good's picture, name, coins and the
// order time, then the delivery contact of a real good or the code and
// expiry of a voucher.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"
#include "services/coinmall/ex_order_models.h"

#include <memory>

namespace nuvrel {

class ExChangeHeaderView : public ui::View {
 public:
  static constexpr const char* kNibName = "ExChangeHeaderView";
  static constexpr double kHeight = 176;

  // A new header from its layout file.
  static std::shared_ptr<ExChangeHeaderView> exChangeHeaderView();

  std::shared_ptr<ExOrderSampleDetail> exOrderSampleDetail;
  std::shared_ptr<ExOrderVirtualDetail> exOrderVirtualDetail;

  std::weak_ptr<ui::ImageView> exSamplePicUrl;
  std::weak_ptr<ui::Label> exSampleName;
  std::weak_ptr<ui::Label> exSampleExPrice;
  std::weak_ptr<ui::Label> exSampleFreight;
  std::weak_ptr<ui::Label> receiverName;
  std::weak_ptr<ui::Label> receiverPhone;
  std::weak_ptr<ui::Label> receiverAddress;
  std::weak_ptr<ui::Label> ticketCode;
  std::weak_ptr<ui::Label> ticketExpiryTime;
  std::weak_ptr<ui::Button> createTime;

  void setExOrderSampleDetail(std::shared_ptr<ExOrderSampleDetail> detail);
  void setExOrderVirtualDetail(std::shared_ptr<ExOrderVirtualDetail> detail);
  void layoutSubviews() override;
};

// "%@" of a format filled with one text.
std::string exchangeFormat(const std::string& format, const std::string& value);

}  // namespace nuvrel
