/*
 * Draws a member's profile as a table and changes it through pushed editors, a push switch, a head
 * picture upload and a log-out. Rows are built from GlobalUtils' session and PersonalInfoHelper's
 * stored choices, so a change is saved there first and then shown by reloading the table. The head
 * picture passes through a chain of delegate calls, from action sheet to picker to cropper, and
 * then to the upload and its reply; tempPicker carries the picker across the cropping step.
 * Replies write into the session's MemberExt, re-read just before the write.
 */
#include "member/personal/person_info_view_controller.h"

#include "core/net/api_utils.h"
#include "core/net/data_service.h"
#include "core/net/sso_util.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/model/weak_self.h"
#include "core/ui/controllers/tab_shell.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/password/chg_pwd_view_controller.h"
#include "member/personal/chg_nick_name_view_controller.h"
#include "member/personal/personal_info_helper.h"
#include "member/personal/personal_info_screens.h"
#include "member/personal/picture_alert_view.h"
#include "platform/base/value.h"
#include "platform/store/device_profile.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/text/font.h"
#include "platform/ui/images/image_codec.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/controllers/tab_bar_controller.h"

#include <algorithm>

namespace nuvrel {
namespace {

// Row numbers in section 0. They double as indexes into titlesArr, so moving a title means moving
// its constant too.
constexpr int kRowHead = 0, kRowNickName = 1, kRowGender = 2, kRowAge = 3, kRowPhone = 4, kRowPassword = 5,
              kRowPush = 6;

}  // namespace

PersonInfoViewController::PersonInfoViewController() {
  setTitle(kTitle);
  hidesBottomBarWhenPushed = true;
}

void PersonInfoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  auto titleLabel = systemLabel({.text = kTitle,
                                 .font = ui::Font::boldSystem(17),
                                 .colour = kBarTitle,
                                 .alignment = ui::TextAlignment::Center,
                                 .frame = ui::Rect{0, 0, 50, 30}});
  // Four characters of the bar's title size are wider than the 50 points.
  titleLabel->setAdjustsFontSizeToFitWidth(true);
  navigationItem().setTitleView(titleLabel);
  setBackView("返回");

  // Its size is the row count of section 0. The last title just reserves row 6: that row's cell is
  // returned before titlesArr is read.
  titlesArr = {"头像", "昵称", "性别", "年龄段", "当前号码", "修改密码", person_info::SettingListCell::kTitle};

  const ui::Rect bounds = screenBounds();
  contentView = std::make_shared<ui::TableView>(ui::Rect{0, 0, bounds.size.width, bounds.size.height - 64},
                                                ui::TableViewStyle::Plain);
  contentView->setBackgroundColor(kPageGrey);
  contentView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  contentView->setDataSource(sharedFrom(this));
  contentView->setDelegate(sharedFrom(this));
  view()->addSubview(contentView);
}

void PersonInfoViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Puts back the light status bar after the album picker, for which presentPicker switches the
  // style to default.
  if (platform::DeviceProfile::current().systemMajorVersion() >= 7) {
    auto& app = ui::Application::shared();
    app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    app.setStatusBarHidden(false);
  }
  // The editors pushed from here change the session and the stored gender
  // and band; every row reads them again.
  if (contentView) contentView->reloadData();
}

void PersonInfoViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (changeImageSheet && changeImageSheet->isVisible()) {
    changeImageSheet->dismissWithClickedButtonIndex(changeImageSheet->cancelButtonIndex(), false);
  }
  changeImageSheet.reset();
}

// ---- table

int PersonInfoViewController::numberOfSectionsInTableView(ui::TableView&) {
  userInfo = GlobalUtils::getInstance().getMemberInfo();
  return 2;
}

int PersonInfoViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? static_cast<int>(titlesArr.size()) : 1;
}

std::string PersonInfoViewController::genderText(const std::optional<std::string>& gender) {
  if (gender == "1") return "男";
  if (gender == "2") return "女";
  return "";
}

std::string PersonInfoViewController::ageSegmentText(const std::optional<std::string>& ageSegment) {
  static const char* const kBands[] = {"19岁以下", "20~29岁", "30~39岁", "40~49岁", "50岁以上"};
  // Exactly one character is accepted, so "10" shows nothing instead of being read as band 1.
  if (!ageSegment || ageSegment->size() != 1) return "";
  // "3" becomes 3 and picks kBands[2], "30~39岁". "0", "6" or a letter land outside 1 to 5 and give
  // the empty text.
  const int band = (*ageSegment)[0] - '0';
  return band >= 1 && band <= 5 ? kBands[band - 1] : "";
}

std::shared_ptr<ui::TableViewCell> PersonInfoViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   ui::IndexPath indexPath) {
  auto& session = GlobalUtils::getInstance();
  if (indexPath.section == 1) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(PersonInfoExitCell::kReuseIdentifier);
    return cell ? cell : std::make_shared<PersonInfoExitCell>();
  }
  if (indexPath.row == kRowPush) {
    auto cell = std::dynamic_pointer_cast<person_info::SettingListCell>(
        tableView.dequeueReusableCellWithIdentifier(person_info::SettingListCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<person_info::SettingListCell>();
    ext = session.getMemberExt();
    cell->messageSwitch->setOn(ext && ext->pushSwitch.intValue() != 0);
    cell->showButtomCell();
    cell->setChangePushSwitchBlock(memberAction(this, &PersonInfoViewController::changPushSwitch));
    return cell;
  }

  auto cell = std::dynamic_pointer_cast<PersonInfoListCell>(
      tableView.dequeueReusableCellWithIdentifier(PersonInfoListCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<PersonInfoListCell>();
  // The head picture reports its own tap through this delegate, to PersonalChangeUserImageIcon; a
  // tap on the rest of the head row does nothing.
  cell->delegate = sharedFrom(this);
  if (indexPath.row >= 0 && indexPath.row < static_cast<int>(titlesArr.size()))
    cell->titleLabel->setText(titlesArr[indexPath.row]);
  std::string content;
  if (indexPath.row == kRowHead) {
    cell->showTopCell();
    cell->isShowHeadImg = true;
    userExt = session.getMemberExt();
    cell->headImgUrl = userExt ? GlobalUtils::getStr(userExt->headImage) : "";
    // The picture just uploaded stands in once while the server's copy loads.
    cell->headDefaultImg = userNewHeadImg;
    // The call that hands the picture out also clears it, so a second build of the head row finds
    // null, even one made directly instead of by the table.
    userNewHeadImg = nullptr;
  } else {
    // A reused cell may have been the head row before, so its picture fields are cleared here;
    // otherwise another row could carry the old path or placeholder.
    cell->showMiddleCell();
    cell->isShowHeadImg = false;
    cell->headImgUrl.clear();
    cell->headDefaultImg = nullptr;
    switch (indexPath.row) {
      case kRowNickName: {
        auto memberExt = session.getMemberExt();
        // An absent nickname and a JSON null both show the default name. An empty string counts as
        // a nickname and shows blank.
        const bool none = !memberExt || memberExt->nickName.isNothing() || memberExt->nickName.isNull();
        content = none ? ChgNickNameViewController::kDefaultNickName : memberExt->nickName.text();
        break;
      }
      case kRowGender:
        content = genderText(PersonalInfoHelper::readGender());
        break;
      case kRowAge:
        content = ageSegmentText(PersonalInfoHelper::readAgeSegment());
        break;
      case kRowPhone:
        if (auto member = session.getMember()) content = GlobalUtils::getPhoneFormat(member->memberPhone.text());
        break;
      default:
        break;
    }
  }
  cell->contentLabel->setText(content);
  cell->refreshCellView();
  return cell;
}

double PersonInfoViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  // kRowHead is 0, and so is the log-out row's index in section 1; without the section test that
  // row would get the head height too.
  return indexPath.section == 0 && indexPath.row == kRowHead ? PersonInfoListCell::kHeadHeight
                                                             : PersonInfoListCell::kHeight;
}

double PersonInfoViewController::heightForFooterInSection(ui::TableView&, int) { return 20; }

std::shared_ptr<ui::View> PersonInfoViewController::viewForFooterInSection(ui::TableView&, int) {
  auto footer = std::make_shared<ui::View>();
  footer->setFrame({0, 0, screenBounds().size.width, 20});
  footer->setBackgroundColor(ui::Color::clear());
  return footer;
}

void PersonInfoViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  if (indexPath.section == 1) return DropOut();
  std::shared_ptr<ui::ViewController> next;
  switch (indexPath.row) {
    case kRowNickName:
      next = std::make_shared<ChgNickNameViewController>();
      break;
    case kRowGender:
      next = std::make_shared<ModifyGenderViewController>();
      break;
    case kRowAge:
      next = std::make_shared<ModifyAgeSegmentViewController>();
      break;
    case kRowPassword:
      next = std::make_shared<ChgPwdViewController>();
      break;
    default:
      return;
  }
  if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

// ---- push switch

void PersonInfoViewController::changPushSwitch(bool on) {
  std::string memberId;
  if (auto member = GlobalUtils::getInstance().getMember()) memberId = member->memberId.text();
  platform::Json params = {{"memberId", memberId}, {"pushSwitch", on ? "1" : "0"}};
  // No indicator: the switch has already moved.
  DataService::call(operation::pushSwitch, params,
                    guarded(this, [on](PersonInfoViewController& self, const Reply<>& reply) {
                      self.loadData(reply, on);
                    }));
}

// Stores the new push state after a good answer. An unanswered or refused request returns early
// with a toast and leaves the session as it was: the switch stays where the member moved it until
// a reload draws the stored state again.
void PersonInfoViewController::loadData(const Reply<>& reply, bool on) {
  if (!reply.answered) return makeToast(kBusyText);
  if (!reply.isSuccessful()) return makeToast(reply.status.errorMsg);
  auto& session = GlobalUtils::getInstance();
  // Read now and not when the request left, so a nickname or picture saved in the meantime is kept
  // when the whole MemberExt is written back.
  ext = session.getMemberExt();
  if (!ext) ext = std::make_shared<MemberExt>();
  ext->pushSwitch = platform::Value(platform::Json(on ? 1 : 0));
  session.saveMemberExt(ext);
  makeToast("设置成功");
}

// ---- head picture

void PersonInfoViewController::PersonalChangeUserImageIcon() {
  // The order of the two choices fixes their indexes: the camera is 0 and the album 1, as
  // clickedButtonAtIndex expects.
  changeImageSheet = ui::ActionSheet::create(kSheetTitle, sharedFrom(this), std::string(kCancel), std::nullopt,
                                             {kTakePhoto, kFromAlbum});
  changeImageSheet->showInView(*view());
  // The sheet's buttons exist once it is laid out; the cancel one reads red
  // before anyone sees it.
  if (auto* panel = changeImageSheet->panel()) {
    for (auto& button : panel->buttons()) {
      if (button->currentTitle() == kCancel) button->setTitleColor(ui::Color::red());
    }
  }
}

void PersonInfoViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  if (changeImageSheet.get() == &sheet) changeImageSheet.reset();
  if (index == 0) {
    using ui::ImagePickerController;
    const auto camera = ui::ImagePickerSourceType::Camera;
    if (!ImagePickerController::isSourceTypeAvailable(camera)) return;
    auto types = ImagePickerController::availableMediaTypesForSourceType(camera);
    // A camera can be present and still offer just movies; then no picker opens.
    if (std::find(types.begin(), types.end(), ui::kMediaTypeImage) == types.end()) return;
    presentPicker(camera);
  } else if (index == 1) {
    if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::PhotoLibrary)) return;
    presentPicker(ui::ImagePickerSourceType::PhotoLibrary);
  }
}

void PersonInfoViewController::presentPicker(ui::ImagePickerSourceType source) {
  auto picker = std::make_shared<ui::ImagePickerController>();
  picker->sourceType = source;
  if (source == ui::ImagePickerSourceType::Camera &&
      ui::ImagePickerController::isCameraDeviceAvailable(ui::ImagePickerCameraDevice::Rear)) {
    picker->cameraDevice = ui::ImagePickerCameraDevice::Rear;
  }
  picker->mediaTypes = {ui::kMediaTypeImage};
  picker->delegate = sharedFrom(this);
  tempPicker = picker;
  const bool library = source == ui::ImagePickerSourceType::PhotoLibrary;
  presentViewController(picker, true, [library] {
    if (!library) return;
    auto& app = ui::Application::shared();
    app.setStatusBarStyle(ui::StatusBarStyle::Default);
    app.setStatusBarHidden(false);
  });
}

void PersonInfoViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
  picker.dismissViewController(true);
}

void PersonInfoViewController::imagePickerController(ui::ImagePickerController& picker,
                                                     const ui::PickedMediaInfo& info) {
  // Scaled before cropping, so the cropper and the upload work on the scaled picture. With no
  // original there is no cropper and the picker stays open.
  ui::ImagePtr portrait = imageByScalingToMaxSize(info.originalImage);
  if (!portrait) return;
  // The crop square is as wide as the view: at a width of 375 points it is {0, 100, 375, 375}.
  const double side = view()->frame().size.width;
  auto cropper =
      std::make_shared<ui::ImageCropperViewController>(portrait, ui::Rect{0, kCropTop, side, side}, kCropZoomLimit);
  cropper->cancelTitle = "返回";
  cropper->confirmTitle = "确定";
  cropper->delegate = sharedFrom(this);
  // Keeps the picker that delivered this picture, since the cropper's callbacks receive the
  // cropper alone yet must close both.
  tempPicker = sharedFrom(&picker);
  picker.presentViewController(cropper, true);
}

void PersonInfoViewController::imageCropperDidCancel(ui::ImageCropperViewController& cropper) {
  // The cropper sits on the picker, so it goes first and without animation; what the member sees
  // is one animated close of the picker.
  cropper.dismissViewController(false);
  if (tempPicker) tempPicker->dismissViewController(true);
  tempPicker.reset();
}

void PersonInfoViewController::imageCropper(ui::ImageCropperViewController& cropper, ui::ImagePtr editedImage) {
  cropper.dismissViewController(false);
  if (tempPicker) tempPicker->dismissViewController(true);
  tempPicker.reset();
  uploadUsreHeadImg(editedImage);
}

ui::ImagePtr PersonInfoViewController::imageByScalingToMaxSize(const ui::ImagePtr& sourceImage) {
  if (!sourceImage) return nullptr;
  const ui::Size size = sourceImage->size();
  // The test is on the width, so 600 x 2000 is returned as it is while 700 x 500 grows to 896 x
  // 640. Past this line both sides are above zero, which the divisions below need.
  if (size.width < kMaxPictureSide || size.height <= 0) return sourceImage;
  ui::Size target;
  // 1280 x 960 becomes 853.33 x 640 and 960 x 1280 becomes 640 x 853.33. A square takes the second
  // branch and gets 640 on both sides.
  if (size.width > size.height) {
    target = {size.width * kMaxPictureSide / size.height, kMaxPictureSide};
  } else {
    target = {kMaxPictureSide, size.height * kMaxPictureSide / size.width};
  }
  return imageByScalingAndCroppingForSourceImage(sourceImage, target);
}

ui::ImagePtr PersonInfoViewController::imageByScalingAndCroppingForSourceImage(const ui::ImagePtr& sourceImage,
                                                                               ui::Size targetSize) {
  if (!sourceImage) return nullptr;
  const ui::Size size = sourceImage->size();
  double scaledWidth = targetSize.width, scaledHeight = targetSize.height;
  ui::Point origin{0, 0};
  // Equal sizes need no arithmetic. A zero side skips it as well, as the factors would divide by
  // zero, and the picture is drawn straight to the target size.
  if (size.width > 0 && size.height > 0 && (size.width != targetSize.width || size.height != targetSize.height)) {
    const double widthFactor = targetSize.width / size.width;
    const double heightFactor = targetSize.height / size.height;
    // The larger factor covers the whole target; the smaller would leave bars. For 200 x 100 into
    // 100 x 100 the factors are 0.5 and 1, so 1 is used and the scaled size stays 200 x 100.
    const double factor = std::max(widthFactor, heightFactor);
    scaledWidth = size.width * factor;
    scaledHeight = size.height * factor;
    // The side that overshoots gets a negative origin of half the excess: in that example x = (100
    // - 200) / 2 = -50, which cuts 50 points off left and right.
    if (widthFactor > heightFactor) {
      origin.y = (targetSize.height - scaledHeight) / 2;
    } else if (widthFactor < heightFactor) {
      origin.x = (targetSize.width - scaledWidth) / 2;
    }
  }
  ui::ImageContext context(targetSize, false, 1);
  context.context().drawImage(sourceImage, {origin.x, origin.y, scaledWidth, scaledHeight});
  return context.image();
}

void PersonInfoViewController::uploadUsreHeadImg(const ui::ImagePtr& image) {
  userInfo = GlobalUtils::getInstance().getMemberInfo();
  std::optional<std::string> jpeg = ui::imageJPEGRepresentation(image, kJpegQuality);
  if (!userInfo || !userInfo->member || !jpeg) {
    // Nothing to send: no member, or the picture would not encode.
    return makeToast(kBusyText);
  }
  // The file name is built from the id read as a whole number.
  const std::string memberId = std::to_string(userInfo->member->memberId.intValue());
  DataService::FormParams form = {DataService::FormValue::field("memberId", memberId),
                                  DataService::FormValue::data("file", *jpeg)};
  // The reply arrives after this method has returned, so the JPEG bytes are copied into the
  // handler; upLoadHeadImgFinish turns them back into a picture. Toasts for refused or broken
  // replies come from this handler, since upLoadHeadImgFinish has one for success alone.
  auto finish = requests().reply<platform::Json>(
      this, [bytes = *jpeg](PersonInfoViewController& self, const Reply<>& reply) {
        self.upLoadHeadImgFinish(reply, bytes);
      }, kBusyText);
  // The upload keeps the screen until its reply, even after the member left it.
  DataService::requestWithURLParams(
      operation::headImageUpload.url(), form, "POST", memberId + ".png",
      [screen = sharedFrom(this), finish](std::optional<platform::Json> reply) {
        if (screen) finish(DataService::replyOf(operation::headImageUpload, reply));
      },
      operation::headImageUpload.cached);
}

// Records the new path in the session, then redraws. A reply with null data ends without toast or
// change. Session and placeholder are both set before the reload, because building the head row
// reads the one and uses up the other.
void PersonInfoViewController::upLoadHeadImgFinish(const Reply<>& reply, const std::string& imageData) {
  if (reply.data.is_null()) return;
  makeToast("上传成功");
  auto& session = GlobalUtils::getInstance();
  userExt = session.getMemberExt();
  if (!userExt) userExt = std::make_shared<MemberExt>();
  userExt->headImage = platform::Value::member(reply.data, "headImage");
  session.saveMemberExt(userExt);
  userNewHeadImg = ui::imageWithData(imageData);
  if (contentView) contentView->reloadData();
}

// ---- log-out

void PersonInfoViewController::DropOut() {
  vAlert = PictureAlertView::create("outAlertImg", kLogoutMessage, kLogoutConfirm, kLogoutRefuse);
  vAlert->confirmBlock = memberAction(this, &PersonInfoViewController::logout);
  vAlert->show();
  // The dialog lives on its backdrop; the screen lets go of it.
  vAlert.reset();
}

void PersonInfoViewController::logout() {
  // The push logout reads the member from the session: before it is cleared.
  APIUtils::pushExit({});
  if (SsoUtil::isEnable()) SsoUtil::clearSsoCache();

  // Of the stored settings just the online flag changes here; the user name stays in place.
  platform::SettingsStore& settings = platform::SettingsStore::standard();
  settings.setBool(settings_keys::kIsOnline, false);
  settings.synchronize();

  ui::TabBarController* shell = tabBarController();
  if (platform::DeviceProfile::current().systemMajorVersion() < 8) {
    if (TabShell* tabShell = tabShellOf(*this)) tabShell->hideAlertView();
  } else if (shell && std::dynamic_pointer_cast<ui::AlertController>(shell->presentedViewController())) {
    // An alert over the shell has to go first: a controller that presents something dismisses that
    // before itself, so the dismissal further down would take the alert and leave the shell.
    shell->dismissViewController(false);
  }

  // Drops the MemberExt along with the member, so nickname, picture path and push state go too.
  GlobalUtils::getInstance().saveMemberInfo(nullptr);
  if (shell) shell->dismissViewController(true);
  ui::Application::shared().setApplicationIconBadgeNumber(0);
}

}  // namespace nuvrel
