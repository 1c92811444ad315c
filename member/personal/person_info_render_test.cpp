// Paints personal information (the list, the head-picture sheet, the
// log-out dialog, a fresh head picture) and the nickname editor so their
// look can be checked by eye: set NUVREL_SHOT_DIR to keep the PNGs.
#include "core/session/global_utils.h"
#include "core/ui/base_navigation_controller.h"
#include "member/personal/chg_nick_name_view_controller.h"
#include "member/personal/person_info_view_controller.h"
#include "member/personal/personal_info_helper.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/image_picker.h"
#include "sim/screen_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace nuvrel {
namespace {

std::filesystem::path personInfoShotPath(const ui::Harness& h, const std::string& name) {
  const char* dir = std::getenv("NUVREL_SHOT_DIR");
  return (dir && *dir ? std::filesystem::path(dir) : h.home()) / name;
}

class PersonInfoRenderTest : public ::testing::Test {
 protected:
  PersonInfoRenderTest() {
    previous = ui::Image::resourceFolder();
    ui::Image::setResourceFolder(
        (std::filesystem::path("assets")).string());
    ui::ImagePickerController::resetDevice();
    f.loginDemoMember();
    auto ext = std::make_shared<MemberExt>();
    ext->nickName = platform::Value("小明");
    ext->pushSwitch = platform::Value(platform::Json(1));
    GlobalUtils::getInstance().saveMemberExt(ext);
    PersonalInfoHelper::saveGender("2");
    PersonalInfoHelper::saveAgeSegment("2");
    nav = std::make_shared<BaseNavigationController>(screen);
    f.harness().show(nav);
    settle();
  }
  ~PersonInfoRenderTest() override {
    ui::ImagePickerController::resetDevice();
    ui::Image::setResourceFolder(previous);
  }
  void settle() {
    f.harness().runPending();
    f.harness().advance(1);
  }
  void shoot(const std::string& name) {
    auto path = personInfoShotPath(f.harness(), name);
    ASSERT_TRUE(platform::render::writeScreenPng(path.string(), 2));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }

  sim::ScreenFixture f;
  std::string previous;
  std::shared_ptr<PersonInfoViewController> screen = std::make_shared<PersonInfoViewController>();
  std::shared_ptr<BaseNavigationController> nav;
};

TEST_F(PersonInfoRenderTest, ListSheetDialogAndFreshHead) {
  shoot("person-info.png");
  screen->PersonalChangeUserImageIcon();
  settle();
  shoot("person-info-sheet.png");
  f.harness().pickAlertAction("取消");
  settle();

  screen->DropOut();
  settle();
  shoot("person-info-logout.png");
  f.harness().tap("再玩会儿");
  settle();

  ui::ImagePickerController::setSource(ui::ImagePickerSourceType::PhotoLibrary, true,
                                       {ui::Image::named("outAlertImg")});
  screen->uploadUsreHeadImg(ui::Image::named("outAlertImg"));
  settle();
  shoot("person-info-new-head.png");
}

TEST_F(PersonInfoRenderTest, NicknameEditor) {
  nav->pushViewController(std::make_shared<ChgNickNameViewController>(), false);
  settle();
  shoot("nickname-editor.png");
}

}  // namespace
}  // namespace nuvrel
