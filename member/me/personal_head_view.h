#pragma once
// The Me tab's head area: the member's picture, nickname and number over a
// background picture, and below them the wallet and coin halves. The view
// is taller than the band it shows (the screen's height above it), so
// pulling the list down reveals more picture, never an empty band.
#include "core/model/member_ext.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class PersonallconViewDelegate {
 public:
  virtual ~PersonallconViewDelegate() = default;
  virtual void PersonallconViewGotoPersonInfoView() = 0;
  virtual void PersonallconViewGotoMyWallInfoView() = 0;
  virtual void PersonallconViewGotoMyYunBiInfoView() = 0;
};

class PersonalHeadView : public ui::View {
 public:
  // Height of the visible band (the list's header).
  static constexpr double kBandHeight = 300;
  static constexpr const char* kDefaultName = "我";
  static constexpr const char* kInitialCoins = "15";
  static constexpr const char* kWalletTitle = "我的钱包";
  static constexpr const char* kCoinTitle = "我的云币";

  explicit PersonalHeadView(ui::Rect frame);

  // Re-reads the session and redraws the head image, the name and the number.
  void refuse();
  void setMyWalletLable(const std::string& text);
  void setMyYunBiLabel(const std::string& text);
  void setUserName(const std::string& text);
  // The picture comes from the session's address; this does nothing.
  void setUserHeadImg(const ui::ImagePtr&) {}
  // The picture's tap.
  void UesrClicked();

  std::shared_ptr<MemberExt> userInfo;
  std::shared_ptr<ui::ImageView> iconImageView;  // the placeholder under the picture
  std::shared_ptr<ui::ImageView> userImageView;  // the member's picture, round
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::ImageView> phoneView;
  std::shared_ptr<ui::Label> countPhoneLabel;
  std::shared_ptr<ui::View> rightView;  // never set
  std::shared_ptr<ui::Label> walletLabel;
  std::shared_ptr<ui::Label> yunBiLabel;
  std::weak_ptr<PersonallconViewDelegate> delegate;

  // The clear buttons over the picture and the two halves.
  std::shared_ptr<ui::Button> userButton;
  std::shared_ptr<ui::Button> walletButton;
  std::shared_ptr<ui::Button> coinButton;
  // The address the picture was last asked from (empty: none).
  const std::string& headImageUrl() const { return headImageUrl_; }

 private:
  void createSubViews();
  // y of the visible band's top in this view.
  double band() const { return bounds().height() - kBandHeight; }

  std::shared_ptr<ui::ImageView> backImageView_;
  std::string headImageUrl_;
};

}  // namespace nuvrel
