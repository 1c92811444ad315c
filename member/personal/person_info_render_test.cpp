// Paints personal information (the list, the head-picture sheet, the
// log-out dialog, a fresh head picture, the cropper zoomed) and the nickname
// editor so their look can be checked by eye: set NUVREL_SHOTS to keep the
// PNGs.
#include "core/session/global_utils.h"
#include "core/ui/controllers/base_navigation_controller.h"
#include "member/personal/chg_nick_name_view_controller.h"
#include "member/personal/person_info_view_controller.h"
#include "member/personal/personal_info_helper.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_picker.h"
#include "platform/ui/views/gesture.h"
#include "testing/screen/screen_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace {

// Puts a known member into the session before the list is shown, so the pictures have the same
// name, gender and age group on every run. The screen object itself is made earlier, by its member
// initializer, before the login in the constructor body.
class PersonInfoRenderTest : public sim::ScreenTest {
 protected:
  PersonInfoRenderTest() {
    f.useAssetImages();
    f.loginDemoMember();
    auto ext = std::make_shared<MemberExt>();
    ext->nickName = platform::Value("小明");
    ext->pushSwitch = platform::Value(platform::Json(1));
    GlobalUtils::getInstance().saveMemberExt(ext);
    PersonalInfoHelper::saveGender("2");
    PersonalInfoHelper::saveAgeSegment("2");
    nav = f.showStack(screen);
    settle();
  }
  // Runs the queued work first and then lets a second pass, so that what this work starts can
  // finish before a picture is taken.
  void settle() {
    f.harness().runPending();
    f.harness().advance(1);
  }

  std::shared_ptr<PersonInfoViewController> screen = std::make_shared<PersonInfoViewController>();
  std::shared_ptr<BaseNavigationController> nav;
};

// The sheet and the dialog are both closed again before the next step; left open, they would cover
// the later pictures.
TEST_F(PersonInfoRenderTest, ListSheetDialogAndFreshHead) {
  shoot("person-info.png", "小明");
  screen->PersonalChangeUserImageIcon();
  settle();
  shoot("person-info-sheet.png", PersonInfoViewController::kCancel);
  f.harness().pickAlertAction("取消");
  settle();

  screen->DropOut();
  settle();
  shoot("person-info-logout.png", "再玩会儿");
  // Picks the answer that keeps the member logged in, as the last picture still has to show the
  // name.
  f.harness().tap("再玩会儿");
  settle();

  ui::ImagePickerController::setSource(ui::ImagePickerSourceType::PhotoLibrary, true,
                                       {ui::Image::named("640-960")});
  // Hands over the picture directly, without going through the picker and the cropper.
  screen->uploadUsreHeadImg(ui::Image::named("outAlertImg"));
  settle();
  shoot("person-info-new-head.png", "小明");
}

// Takes the long way to the cropper: tap on the head picture, library entry in the sheet, first
// picture in the picker. The source is set beforehand, so the picker has a picture to offer.
TEST_F(PersonInfoRenderTest, CropperZoomedByAPinch) {
  ui::ImagePickerController::setSource(ui::ImagePickerSourceType::PhotoLibrary, true, {ui::Image::named("640-960")});
  screen->PersonalChangeUserImageIcon();
  settle();
  f.harness().pickAlertAction("从手机相册选取");
  settle();
  auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
  // The cast gives null if something else was presented; stopping here avoids using a null picker
  // below.
  ASSERT_TRUE(picker);
  picker->pickImageAtIndex(0);
  settle();
  // The cropper is presented by the picker, so it has to be looked up there and not on the list
  // screen.
  auto cropper = std::dynamic_pointer_cast<ui::ImageCropperViewController>(picker->presentedViewController());
  ASSERT_TRUE(cropper);
  {
    // The block ends the life of the pinch before the screen settles and the zoom is read.
    ui::PinchSequence pinch(f.harness().window(), cropper->view()->bounds().center());
    pinch.scaleTo(2);
  }
  settle();
  EXPECT_DOUBLE_EQ(cropper->zoomScale(), 2);
  shoot("person-info-cropper.png", "确定");
}

TEST_F(PersonInfoRenderTest, NicknameEditor) {
  // Pushed without animation on top of the list, with the nickname from the fixture in the
  // session.
  nav->pushViewController(std::make_shared<ChgNickNameViewController>(), false);
  settle();
  shoot("nickname-editor.png", ChgNickNameViewController::kTitle);
}

}  // namespace
}  // namespace nuvrel
