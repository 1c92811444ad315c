#pragma once
// The rows of the personal-information list: the titled row with a content
// text or the round head picture, the push-switch row and the exit row.
//
// The push-switch row of this list is drawn differently from the settings
// screen's row of the same name (title and note, line variants), so it lives
// in its own namespace; its class name stays "SettingListCell".
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/lists/table_view.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class TapGestureRecognizer;
}

namespace nuvrel {

class PersonInfoChangeDelegate {
 public:
  virtual ~PersonInfoChangeDelegate() = default;
  // The head picture was tapped.
  virtual void PersonalChangeUserImageIcon() = 0;
};

class PersonInfoListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "PersonInfoListCell";
  static constexpr double kHeight = 60;
  static constexpr double kHeadHeight = 90;

  explicit PersonInfoListCell(std::string reuseIdentifier = kReuseIdentifier);
  ~PersonInfoListCell() override;

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::ImageView> arrowImageView;
  std::weak_ptr<PersonInfoChangeDelegate> delegate;
  // The server's address of the head picture (relative to the API base or absolute).
  std::string headImgUrl;
  // Shown while the picture loads; "personInfoHead" when none is given.
  ui::ImagePtr headDefaultImg;
  bool isShowHeadImg = false;
  std::shared_ptr<ui::Label> contentLabel;

  void showTopCell();
  void showMiddleCell();
  void showButtomCell();
  void showOneSelfCell();
  // Lays the cell out for its current properties and loads the head picture.
  void refreshCellView();
  // The head picture's tap.
  void UesrClicked();

  std::shared_ptr<ui::ImageView> headImageView() const { return headImageView_; }
  std::shared_ptr<ui::View> spaHeadView, spaFullView, spaView;

 private:
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<ui::TapGestureRecognizer> headTap_;
};

namespace person_info {

class SettingListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SettingCell";
  static constexpr const char* kTitle = "新消息提醒";
  static constexpr const char* kNote = "关闭后将无法接受任何消息";

  explicit SettingListCell(std::string reuseIdentifier = kReuseIdentifier);
  void setChangePushSwitchBlock(std::function<void(bool)> block) { changePushSwitch_ = std::move(block); }
  void switchAction();

  void showTopCell();
  void showMiddleCell();
  void showButtomCell();
  void showOneSelfCell();

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Switch> messageSwitch;
  std::shared_ptr<ui::View> spaFullView;

 private:
  std::function<void(bool)> changePushSwitch_;
};

}  // namespace person_info

// The centred "退出当前账号" row with lines at the top and bottom.
class PersonInfoExitCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "exitCell";
  static constexpr const char* kTitle = "退出当前账号";
  explicit PersonInfoExitCell(std::string reuseIdentifier = kReuseIdentifier);
};

}  // namespace nuvrel
