#pragma once
// Personal information: head picture, nickname, gender, age band, phone,
// password change, push switch and, in a section of its own, the log-out.
//
// The head picture goes camera or album -> scaled so its shorter side is 640
// points (pictures under 640 wide stay) -> square cropper -> JPEG at quality
// 0.2 -> multipart upload. The picture just sent serves once as the head
// row's placeholder while the server's copy loads.
#include "core/model/member_ext.h"
#include "core/model/member_info.h"
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "member/personal/person_info_list_cell.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/images/image_picker.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvrel {

class PictureAlertView;

class PersonInfoViewController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public PersonInfoChangeDelegate,
                                 public ui::ImagePickerControllerDelegate,
                                 public ui::ActionSheetDelegate,
                                 public ui::ImageCropperDelegate {
 public:
  static constexpr const char* kTitle = "个人信息";
  static constexpr const char* kBusyText = "网络繁忙，请稍后重试";
  static constexpr const char* kSheetTitle = "设置头像";
  static constexpr const char* kTakePhoto = "拍照";
  static constexpr const char* kFromAlbum = "从手机相册选取";
  static constexpr const char* kCancel = "取消";
  static constexpr const char* kLogoutMessage = "要走了吗，真的不再玩会儿吗~";
  static constexpr const char* kLogoutConfirm = "退出";
  static constexpr const char* kLogoutRefuse = "再玩会儿";
  // Pictures at least this wide get this many points on their shorter side.
  static constexpr double kMaxPictureSide = 640;
  static constexpr double kJpegQuality = 0.2;
  static constexpr double kCropTop = 100;
  static constexpr double kCropZoomLimit = 3;

  PersonInfoViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- push switch
  void changPushSwitch(bool on);
  void loadData(const Reply<>& reply, bool on);

  // ---- head picture
  void PersonalChangeUserImageIcon() override;
  void uploadUsreHeadImg(const ui::ImagePtr& image);
  // A successful upload: the new head picture in the session and the head row.
  void upLoadHeadImgFinish(const Reply<>& reply, const std::string& imageData);
  // Pictures under 640 points wide stay; others get 640 on the shorter side.
  static ui::ImagePtr imageByScalingToMaxSize(const ui::ImagePtr& sourceImage);
  // Draws the picture at scale 1 into `targetSize`, filling it and centred.
  static ui::ImagePtr imageByScalingAndCroppingForSourceImage(const ui::ImagePtr& sourceImage, ui::Size targetSize);

  // ---- log-out
  void DropOut();
  // What "退出" does, in order.
  void logout();

  // ---- table
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForFooterInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

  // ---- sheet, picker and cropper
  void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;
  void imagePickerController(ui::ImagePickerController& picker, const ui::PickedMediaInfo& info) override;
  void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
  void imageCropper(ui::ImageCropperViewController& cropper, ui::ImagePtr editedImage) override;
  void imageCropperDidCancel(ui::ImageCropperViewController& cropper) override;

  // Texts shown for the stored gender ("1", "2") and age band ("1".."5").
  static std::string genderText(const std::optional<std::string>& gender);
  static std::string ageSegmentText(const std::optional<std::string>& ageSegment);

  ui::ImagePtr userNewHeadImg;
  std::shared_ptr<ui::TableView> contentView;
  std::shared_ptr<MemberExt> userExt;
  std::shared_ptr<MemberInfo> userInfo;
  std::vector<std::string> titlesArr;
  std::shared_ptr<ui::ActionSheet> changeImageSheet;
  std::shared_ptr<ui::ImagePickerController> tempPicker;
  std::shared_ptr<PictureAlertView> vAlert;
  std::shared_ptr<MemberExt> ext;

 private:
  void presentPicker(ui::ImagePickerSourceType source);
};

}  // namespace nuvrel
