/*
 * Drives the personal-information screen and its nickname editor through a simulated app: taps,
 * typing and a clock moved by hand, with a fixture that answers the requests. PersonWorld builds
 * the stack from login to screen; NickWorld adds an open editor, and HeadWorld an album and a
 * recording JPEG encoder. Tests change the session or an answer, act, let the world settle, then
 * compare the visible texts with what the session or the request holds. The session is a shared
 * instance, so a value saved there reaches the screen with the next reload.
 */
#include "member/personal/person_info_view_controller.h"

#include "core/net/api_utils.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "member/personal/chg_nick_name_view_controller.h"
#include "member/personal/personal_info_helper.h"
#include "member/personal/personal_info_screens.h"
#include "member/personal/picture_alert_view.h"
#include "platform/render/renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/feedback/alert_controller.h"
#include "platform/ui/feedback/alert_view.h"
#include "platform/ui/images/image_codec.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// The screen in a navigation stack inside a tab controller that a login
// stack presents, as the Me tab leaves it.
struct PersonWorld {
  sim::ScreenFixture f;
  std::shared_ptr<ui::NavigationController> login =
      std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  std::shared_ptr<ui::TabBarController> shell = std::make_shared<ui::TabBarController>();
  std::shared_ptr<ui::NavigationController> nav =
      std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  std::shared_ptr<PersonInfoViewController> screen = std::make_shared<PersonInfoViewController>();

  explicit PersonWorld(bool loggedIn = true) {
    // Logged in before the screen is pushed, because its rows read the session as they are built.
    // The demo member has id 7 and phone 13800138000, the values the tests expect.
    if (loggedIn) f.loginDemoMember();
    f.harness().show(login);
    shell->setViewControllers({nav});
    // Presenting the shell from the login stack gives log-out something to dismiss back to.
    login->presentViewController(shell, false);
    nav->pushViewController(screen, false);
    settle();
  }

  // Runs what is queued, then moves the clock on by a second. A test that looks at a shorter delay
  // must use runPending and advance itself.
  void settle() {
    f.harness().runPending();
    f.harness().advance(1);
  }
  ui::Harness& h() { return f.harness(); }
  std::string top() { return ui::Harness::navigationStack(*nav).back(); }
  // The text of the content label of a row of section 0.
  std::string content(int row) {
    auto cell = std::dynamic_pointer_cast<PersonInfoListCell>(
        screen->cellForRowAtIndexPath(*screen->contentView, {0, row}));
    return cell ? cell->contentLabel->text() : "<none>";
  }
  // Searches the views on screen and not the data source, so looking at the head row does not
  // consume userNewHeadImg. The rows of this type share one reuse identifier; isShowHeadImg tells
  // the head row apart.
  std::shared_ptr<PersonInfoListCell> headCell() {
    for (auto& v : h().findAll([](const ui::View& v) { return dynamic_cast<const PersonInfoListCell*>(&v); })) {
      auto cell = std::static_pointer_cast<PersonInfoListCell>(v);
      if (cell->isShowHeadImg) return cell;
    }
    return nullptr;
  }
};

// Fields not given stay absent, headImage among them, and isNothing then reports true for them.
std::shared_ptr<MemberExt> extWith(platform::Value nickName, platform::Value pushSwitch = {}) {
  auto ext = std::make_shared<MemberExt>();
  ext->nickName = std::move(nickName);
  ext->pushSwitch = std::move(pushSwitch);
  return ext;
}

TEST(PersonInfoViewControllerTest, RowsShowTheSessionAndStoredChoices) {
  PersonWorld w;
  EXPECT_TRUE(w.h().findText("个人信息"));
  for (const char* title : {"头像", "昵称", "性别", "年龄段", "当前号码", "修改密码", "新消息提醒", "退出当前账号"})
    EXPECT_TRUE(w.h().findText(title)) << title;
  EXPECT_EQ(w.content(4), "138 0013 8000");
  EXPECT_EQ(w.content(5), "");

  struct Case {
    platform::Value nickName;
    std::optional<std::string> gender, band;
    std::string shownNick, shownGender, shownBand;
  };
  // The cases differ in kind: nothing stored, a JSON null nickname with the lowest codes, the
  // highest codes, an empty nickname with codes just out of range ("3" and "6"), and a middle
  // band. Null falls back to "我", while the empty nickname stays empty.
  const Case cases[] = {
      {platform::Value(), std::nullopt, std::nullopt, "我", "", ""},
      {platform::Value(Json(nullptr)), "1", "1", "我", "男", "19岁以下"},
      {platform::Value("小明"), "2", "5", "小明", "女", "50岁以上"},
      {platform::Value(""), "3", "6", "", "", ""},
      {platform::Value("阿福"), "2", "3", "阿福", "女", "30~39岁"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownNick + "/" + c.shownGender + "/" + c.shownBand);
    GlobalUtils::getInstance().saveMemberExt(extWith(c.nickName));
    PersonalInfoHelper::saveGender(c.gender);
    PersonalInfoHelper::saveAgeSegment(c.band);
    // Each appearance re-reads what the editors changed.
    w.screen->viewWillAppear(false);
    w.settle();
    EXPECT_EQ(w.content(1), c.shownNick);
    EXPECT_EQ(w.content(2), c.shownGender);
    EXPECT_EQ(w.content(3), c.shownBand);
    // An empty text gives nothing to look for on screen, so the content label checked above has to
    // do.
    if (!c.shownNick.empty()) {
      EXPECT_TRUE(w.h().findText(c.shownNick));
    }
  }
}

TEST(PersonInfoViewControllerTest, RowsPushTheirEditorsAndTheOthersDoNothing) {
  PersonWorld w;
  const std::pair<const char*, const char*> pushes[] = {
      {"昵称", "ChgNickNameViewController"},
      {"性别", "ModifyGenderViewController"},
      {"年龄段", "ModifyAgeSegmentViewController"},
      {"修改密码", "ChgPwdViewController"},
  };
  for (auto [row, screen] : pushes) {
    SCOPED_TRACE(row);
    w.h().tap(row);
    w.settle();
    EXPECT_EQ(w.top(), screen);
    w.nav->popViewController(false);
    w.settle();
  }
  // These taps land on the row's title, not on the switch or the head picture, which act on their
  // own. So neither an editor nor the picture sheet may appear.
  for (const char* row : {"当前号码", "新消息提醒", "头像"}) {
    SCOPED_TRACE(row);
    w.h().tap(row);
    w.settle();
    EXPECT_EQ(w.top(), "PersonInfoViewController");
    EXPECT_TRUE(ui::IndexedAlert::visibleAlerts().empty());
  }
}

// ---- nickname editor

struct NickWorld : PersonWorld {
  std::shared_ptr<ChgNickNameViewController> editor;
  NickWorld() {
    h().tap("昵称");
    settle();
    editor = std::dynamic_pointer_cast<ChgNickNameViewController>(nav->topViewController());
    editor->nickNameField->becomeFirstResponder();
    h().runPending();
  }
  ui::TextField& field() { return *editor->nickNameField; }
  // Runs queued work without moving the clock, so a save can be seen before its delayed pop.
  void done() {
    editor->navigationItem().rightBarButtonItem()->action();
    h().runPending();
  }
};

TEST(ChgNickNameViewControllerTest, FieldStopsAtTwentyUnitsWithoutSplittingAPair) {
  NickWorld w;
  EXPECT_EQ(w.field().text(), "我");  // no nickname yet
  w.field().setText("");
  // One character at a time: the 21st is refused.
  EXPECT_EQ(w.h().typeText(w.field(), "abcdefghijklmnopqrstuvwxyz"), 20);
  EXPECT_EQ(w.field().text(), "abcdefghijklmnopqrst");

  struct Case {
    std::string before, paste, after;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // Pasting keeps the part that fits in 20 UTF-16 units. After 19 letters one unit is free; the
  // emoji needs two and is left out whole, and the "b" behind it does not move up. After 18
  // letters the emoji fills units 19 and 20 and the "b" is cut.
  const Case cases[] = {
      {"", std::string(30, 'x'), std::string(20, 'x')},
      {"小明", "一二三四五六七八九十一二三四五六七八九十", "小明一二三四五六七八九十一二三四五六七八"},
      {std::string(19, 'a'), emoji + "b", std::string(19, 'a')},
      {std::string(18, 'a'), emoji + "b", std::string(18, 'a') + emoji},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    w.field().setText(c.before);
    w.h().paste(w.field(), c.paste);
    EXPECT_EQ(w.field().text(), c.after);
  }
  // A touch outside the field puts the keyboard away.
  ASSERT_TRUE(w.field().isFirstResponder());
  w.h().tapAt({187, 500});
  w.h().runPending();
  EXPECT_FALSE(w.field().isFirstResponder());
}

TEST(ChgNickNameViewControllerTest, SavingUpdatesTheSessionAndPopsHalfASecondLater) {
  NickWorld w;
  w.field().setText("");
  w.done();
  // A full second passes here, so the editor has already popped and the second half of the test
  // has to push a new one.
  w.settle();
  auto calls = w.f.calls(operation::changeNickName);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param("nickName"), "我");  // the empty text goes out as "我"
  EXPECT_EQ(calls[0].param("memberId"), "7");
  EXPECT_TRUE(calls[0].path.ends_with("/manage/member"));
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->nickName.text(), "我");

  // A second save: the screen pops 0.5 s after the reply, not before.
  w.nav->pushViewController(w.editor = std::make_shared<ChgNickNameViewController>(), false);
  w.settle();
  w.editor->nickNameField->setText("小明");
  w.done();
  // No time passes, so the toast is up while the editor is still there. At 0.4 s it stays, and at
  // 0.6 s it has popped.
  w.h().runPending();
  EXPECT_TRUE(w.h().findText("修改成功"));
  w.h().advance(0.4);
  EXPECT_EQ(w.top(), "ChgNickNameViewController");
  w.h().advance(0.2);
  w.settle();
  EXPECT_EQ(w.top(), "PersonInfoViewController");
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->nickName.text(), "小明");
  EXPECT_EQ(w.content(1), "小明");
}

TEST(ChgNickNameViewControllerTest, RefusalOrNoReplyLeavesEverythingAsItWas) {
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "no reply");
    NickWorld w;
    // Saved after the editor opened; this is the value that must survive the failed save.
    GlobalUtils::getInstance().saveMemberExt(extWith(platform::Value("旧名")));
    if (refused) {
      w.f.override(operation::changeNickName, sim::Answer::refuse("昵称不合法"));
    } else {
      w.f.override(operation::changeNickName, [](const sim::Call&, sim::State&) {
        sim::Answer a;
        a.kind = sim::Answer::Kind::NoReply;
        return a;
      });
    }
    w.field().setText("新名");
    w.done();
    // Far beyond the half second after which a successful save pops, so a wrong pop would have
    // happened by now.
    w.h().advance(12);
    EXPECT_EQ(w.top(), "ChgNickNameViewController");
    EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->nickName.text(), "旧名");
    EXPECT_FALSE(w.h().findText("修改成功"));
    EXPECT_FALSE(w.h().findText("昵称不合法"));
  }
}

// ---- push switch

TEST(PersonInfoViewControllerTest, PushSwitchSendsItsStateAndKeepsTheStoredOneOnRefusal) {
  PersonWorld w;
  GlobalUtils::getInstance().saveMemberExt(extWith(platform::Value("小明"), platform::Value(Json(1))));
  // The screen was drawn before this MemberExt was saved; the reload brings the switch in line
  // with it.
  w.screen->contentView->reloadData();
  w.settle();
  auto cell = w.h().find<person_info::SettingListCell>();
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->messageSwitch->isOn());
  EXPECT_TRUE(w.h().findText("关闭后将无法接受任何消息"));

  w.h().tap(cell->messageSwitch);  // off
  w.settle();
  auto last = w.f.lastCall();
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->path.ends_with("/pushSwitch"));
  EXPECT_EQ(last->param("pushSwitch"), "0");
  EXPECT_EQ(last->param("memberId"), "7");
  EXPECT_TRUE(w.h().findText("设置成功"));
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->pushSwitch.intValue(), 0);
  w.h().advance(3);

  // From here the server refuses, and the screen and the session part ways: the switch shows on
  // while the stored state remains 0.
  w.f.override(operation::pushSwitch, sim::Answer::refuse("推送服务暂停"));
  w.h().tap(cell->messageSwitch);  // on, refused
  w.settle();
  EXPECT_EQ(w.f.lastCall()->param("pushSwitch"), "1");
  EXPECT_TRUE(w.h().findText("推送服务暂停"));
  EXPECT_TRUE(cell->messageSwitch->isOn());  // left where it was put
  EXPECT_EQ(GlobalUtils::getInstance().getMemberExt()->pushSwitch.intValue(), 0);
  // The redraw takes the stored 0 and sets the switch back to off.
  w.screen->contentView->reloadData();
  w.settle();
  EXPECT_FALSE(w.h().find<person_info::SettingListCell>()->messageSwitch->isOn());

  // A default Reply counts as unanswered, which reaches the busy toast without a request.
  w.screen->loadData(Reply<>{}, true);
  EXPECT_TRUE(w.h().findText("网络繁忙，请稍后重试"));
}

// ---- log-out

TEST(PersonInfoViewControllerTest, LogoutEndsTheSessionInOrderAndKeepsTheUserName) {
  PersonWorld w;
  // Not zero, so that the check for 0 at the end means something.
  w.h().app().setApplicationIconBadgeNumber(5);

  // The push logout must still find the member in the session when it is sent.
  std::string memberAtLogout = "<not sent>";
  // Records the id carried by the request itself; had the session been cleared first, it would not
  // be "7".
  w.f.override(operation::pushLogout, [&](const sim::Call& call, sim::State&) {
    memberAtLogout = call.param("memberId");
    return sim::Answer::ok();
  });
  w.h().tap("退出当前账号");
  w.settle();
  ASSERT_TRUE(w.h().findText(PersonInfoViewController::kLogoutMessage));
  w.h().tap("再玩会儿");
  w.settle();
  EXPECT_FALSE(w.h().findText(PersonInfoViewController::kLogoutMessage));
  EXPECT_TRUE(GlobalUtils::getInstance().getMember());

  w.h().tap("退出当前账号");
  w.settle();
  // The shell's forced-logout alert comes up over the dialog before "退出" lands.
  auto forced = ui::AlertController::create("", "账号在别处登录");
  // With an alert presented on the shell, one dismissal would remove just the alert. The modal
  // chain checked below shows that the shell went too.
  w.shell->presentViewController(forced, false);
  w.settle();
  auto dialog = w.h().find<PictureAlertView>();
  ASSERT_TRUE(dialog);
  // Called directly, as the alert now lies over the dialog.
  dialog->confirmClicked();
  w.settle();
  EXPECT_EQ(memberAtLogout, "7");
  auto posted = w.h().posted(APIUtils::kChangePushRegNotification);
  ASSERT_EQ(posted.size(), 1u);
  auto& settings = platform::SettingsStore::standard();
  EXPECT_FALSE(settings.boolValue(settings_keys::kIsOnline));
  EXPECT_EQ(settings.text(settings_keys::kUserName), "13800138000");
  EXPECT_FALSE(GlobalUtils::getInstance().getMember());
  // The MemberExt goes with the member, though logout passes null for the member info alone.
  EXPECT_FALSE(GlobalUtils::getInstance().getMemberExt());
  // The login stack is what remains; the shell and the forced alert are both gone.
  EXPECT_EQ(w.h().modalChain(), std::vector<std::string>{"NavigationController"});
  EXPECT_EQ(w.h().app().applicationIconBadgeNumber(), 0);
  EXPECT_FALSE(w.h().findText(PersonInfoViewController::kLogoutMessage));
}

// ---- head picture

TEST(PersonInfoViewControllerTest, PicturesAreScaledToSixHundredFortyOnTheShorterSide) {
  struct Case {
    ui::Size in, out;
  };
  // 600 x 2000 is too narrow to be touched, however tall. 1280 x 960 and 960 x 1280 mirror each
  // other, with a longer side of 853.33. 700 x 500 is enlarged by 1.28 to 896 x 640, and 640 x 640
  // sits on the limit and is redrawn at its own size.
  const Case cases[] = {
      {{600, 2000}, {600, 2000}},      {{1280, 960}, {1280 * 640 / 960.0, 640}},
      {{960, 1280}, {640, 1280 * 640 / 960.0}}, {{700, 500}, {896, 640}},
      {{1000, 500}, {1280, 640}},      {{640, 640}, {640, 640}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.in.width) + "x" + std::to_string(c.in.height));
    auto source = ui::Image::sized(c.in);
    auto out = PersonInfoViewController::imageByScalingToMaxSize(source);
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->size().width, c.out.width, 1e-9);
    EXPECT_NEAR(out->size().height, c.out.height, 1e-9);
    EXPECT_EQ(out->scale(), 1);
    if (c.in.width < 640) {
      EXPECT_EQ(out, source);
    }
  }
  // Other proportions fill the target, centred.
  auto filled = PersonInfoViewController::imageByScalingAndCroppingForSourceImage(ui::Image::sized({200, 100}),
                                                                                 {100, 100});
  ASSERT_EQ(filled->commands().size(), 1u);
  // The factors are 0.5 and 1. The larger one keeps 200 x 100, and centring gives x = (100 - 200)
  // / 2 = -50.
  EXPECT_EQ(filled->commands()[0].rect, (ui::Rect{-50, 0, 200, 100}));
}

struct HeadWorld : PersonWorld {
  std::vector<double> qualities;
  HeadWorld() {
    // One album picture, large and wider than tall, so that both the scaling and the square crop
    // have work to do.
    ui::ImagePickerController::setSource(ui::ImagePickerSourceType::PhotoLibrary, true,
                                         {ui::Image::sized({1280, 960})});
    // Notes the quality of JPEG encodings and passes the work on to the renderer's encoder, so the
    // upload carries real JPEG bytes.
    ui::setImageEncoder([this](const ui::ImagePtr& image, ui::ImageFileType type, double quality) {
      if (type == ui::ImageFileType::Jpeg) qualities.push_back(quality);
      return platform::render::encodeImage(image, type, quality);
    });
  }
  // The encoder set above captures this world, so it must be replaced before the world goes.
  ~HeadWorld() { platform::render::installToolkitHooks(); }
  // Head picture -> album -> the first picture -> the cropper's "确定".
  void pickAndCrop() {
    auto cell = headCell();
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(cell);
    ASSERT_TRUE(h().tap(cell->headImageView()));
    settle();
    ASSERT_TRUE(h().pickAlertAction("从手机相册选取"));
    settle();
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    picker->pickImageAtIndex(0);
    settle();
    // The cropper is presented by the picker, so it is looked up there and not on the screen.
    auto cropper = std::dynamic_pointer_cast<ui::ImageCropperViewController>(picker->presentedViewController());
    ASSERT_TRUE(cropper);
    // The crop square takes the view's width of 375 points, and the picture under it is the scaled
    // one, 853.33 wide.
    EXPECT_EQ(cropper->cropFrame(), (ui::Rect{0, 100, 375, 375}));
    EXPECT_EQ(cropper->limitScaleRatio(), 3);
    EXPECT_NEAR(cropper->originalImage()->size().width, 1280 * 640 / 960.0, 1e-9);
    cropper->confirm();
    settle();
  }
};

TEST(PersonInfoViewControllerTest, HeadPictureSheetOffersCameraAndAlbumWithARedCancel) {
  HeadWorld w;
  ASSERT_TRUE(w.h().tap(w.headCell()->headImageView()));
  w.settle();
  auto alerts = ui::IndexedAlert::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(alerts[0]);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title(), "设置头像");
  std::vector<std::string> titles;
  // The positions matter: clickedButtonAtIndex takes 0 as the camera and 1 as the album.
  for (int i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
  EXPECT_EQ(titles, (std::vector<std::string>{"拍照", "从手机相册选取", "取消"}));
  auto cancel = std::dynamic_pointer_cast<ui::Button>(sheet->panel()->buttonTitled("取消"));
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->currentTitleColor(), ui::Color::red());

  // No camera on this device: "拍照" does nothing.
  ASSERT_TRUE(w.h().pickAlertAction("拍照"));
  w.settle();
  EXPECT_FALSE(w.screen->presentedViewController());

  // Leaving the screen closes a sheet still showing.
  w.h().tap(w.headCell()->headImageView());
  w.settle();
  ASSERT_EQ(ui::IndexedAlert::visibleAlerts().size(), 1u);
  // Popping runs viewWillDisappear, which dismisses the sheet.
  w.nav->popViewController(false);
  w.settle();
  EXPECT_TRUE(ui::IndexedAlert::visibleAlerts().empty());
}

TEST(PersonInfoViewControllerTest, SheetChoicesOpenOnlySourcesThatCanGiveAPicture) {
  using ui::ImagePickerController;
  using Source = ui::ImagePickerSourceType;
  struct Case {
    const char* name;
    const char* choice;
    // Applied after HeadWorld has set up its album, so it can override it. An empty opened means
    // that no picker may appear.
    std::function<void()> device;
    std::optional<Source> opened;
  };
  // The second case has a camera that offers movies but no stills, which takes a different exit
  // from having no camera.
  const Case cases[] = {
      {"camera", "拍照", [] { ImagePickerController::setSource(Source::Camera, true); }, Source::Camera},
      {"camera without stills", "拍照",
       [] { ImagePickerController::setSource(Source::Camera, true, {}, {ui::kMediaTypeMovie}); }, std::nullopt},
      {"album", "从手机相册选取", [] {}, Source::PhotoLibrary},
      {"no album", "从手机相册选取", [] { ImagePickerController::setSource(Source::PhotoLibrary, false); },
       std::nullopt},
      {"cancel", "取消", [] { ImagePickerController::setSource(Source::Camera, true); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadWorld w;
    c.device();
    ASSERT_TRUE(w.h().tap(w.headCell()->headImageView()));
    w.settle();
    ASSERT_TRUE(w.h().pickAlertAction(c.choice));
    w.settle();
    auto picker = std::dynamic_pointer_cast<ImagePickerController>(w.screen->presentedViewController());
    ASSERT_EQ(picker != nullptr, c.opened.has_value());
    if (!picker) continue;
    EXPECT_EQ(picker->sourceType, *c.opened);
    // presentPicker sets this for the camera. For the album it is the picker's own default, which
    // presentPicker leaves alone.
    EXPECT_EQ(picker->cameraDevice, ui::ImagePickerCameraDevice::Rear);
    EXPECT_EQ(picker->mediaTypes, std::vector<std::string>{ui::kMediaTypeImage});
  }
}

TEST(PersonInfoViewControllerTest, CancellingThePickerOrTheCropperSendsNothing) {
  for (bool atCropper : {false, true}) {
    SCOPED_TRACE(atCropper ? "cropper" : "picker");
    HeadWorld w;
    w.h().tap(w.headCell()->headImageView());
    w.settle();
    w.h().pickAlertAction("从手机相册选取");
    w.settle();
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(w.screen->presentedViewController());
    ASSERT_TRUE(picker);
    // Taken once the picker is open, so requests from login and set-up do not count.
    const size_t requestsBefore = w.h().transport().requests().size();
    if (atCropper) {
      picker->pickImageAtIndex(0);
      w.settle();
      auto cropper = std::dynamic_pointer_cast<ui::ImageCropperViewController>(picker->presentedViewController());
      ASSERT_TRUE(cropper);
      cropper->cancel();
    } else {
      picker->cancel();
    }
    w.settle();
    EXPECT_FALSE(w.screen->presentedViewController());
    EXPECT_EQ(w.h().transport().requests().size(), requestsBefore);
    // Encoding starts after the cropper confirms, so a cancel must not have reached the encoder.
    EXPECT_TRUE(w.qualities.empty());
  }
}

TEST(PersonInfoViewControllerTest, UploadSendsTheMemberAndJpegAndShowsTheNewPictureOnce) {
  HeadWorld w;
  w.pickAndCrop();
  EXPECT_FALSE(w.screen->presentedViewController());  // cropper and picker gone
  EXPECT_EQ(w.qualities, std::vector<double>{0.2});

  const platform::HttpRequest* request = w.h().transport().lastRequest();
  ASSERT_TRUE(request);
  EXPECT_NE(request->url.find("/manage/upload/headImage?apiVersion=5"), std::string::npos);
  ASSERT_EQ(request->form.size(), 2u);
  EXPECT_EQ(request->form[0].name, "memberId");
  EXPECT_EQ(request->form[0].value, "7");
  EXPECT_FALSE(request->form[0].isFile);
  EXPECT_EQ(request->form[1].name, "file");
  EXPECT_TRUE(request->form[1].isFile);
  EXPECT_EQ(request->form[1].fileName, "7.png");
  EXPECT_TRUE(request->form[1].value.starts_with("\xFF\xD8"));  // JPEG bytes

  EXPECT_TRUE(w.h().findText("上传成功"));
  const std::string path = GlobalUtils::getStr(GlobalUtils::getInstance().getMemberExt()->headImage);
  // The session holds the server's relative path; the base URL is added for the fetch, as checked
  // further down.
  EXPECT_EQ(path, "/upload/head/7-1.jpg");
  // The picture just sent stands in while the server's copy loads...
  auto cell = w.headCell();
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->headDefaultImg);
  EXPECT_EQ(cell->headImageView()->image(), cell->headDefaultImg);
  EXPECT_EQ(cell->headDefaultImg->size(), (ui::Size{640, 640}));  // the square under the crop frame
  auto& requested = w.h().imageFetcher().requested();
  ASSERT_FALSE(requested.empty());
  EXPECT_EQ(requested.back(), GlobalUtils::addBaseUrl(path));
  // ...once: the next drawing has the usual placeholder again.
  w.screen->contentView->reloadData();
  w.settle();
  EXPECT_FALSE(w.headCell()->headDefaultImg);
}

TEST(PersonInfoViewControllerTest, AnUploadStillLandsAfterTheMemberLeftTheScreen) {
  HeadWorld w;
  // The answer takes 2 s. pickAndCrop moves the clock by 1 s after confirming, so the upload is
  // still open when the screen is left.
  w.f.server().routeAll("/manage/upload/headImage", [](const sim::Call&, sim::State&) {
    sim::Answer answer = sim::Answer::ok(Json{{"headImage", "/upload/head/late.jpg"}});
    answer.delay = 2;
    return answer;
  });
  w.pickAndCrop();
  std::weak_ptr<PersonInfoViewController> weak = w.screen;
  w.nav->popViewController(false);
  // Drops the test's own reference; with the screen popped, what keeps it alive is the pending
  // request.
  w.screen.reset();
  w.h().runPending();
  EXPECT_FALSE(weak.expired());  // the upload holds it
  // Passes the 2 s mark. The reply is stored, the request's callback is released, and the screen
  // goes with it.
  w.h().advance(3);
  EXPECT_EQ(GlobalUtils::getStr(GlobalUtils::getInstance().getMemberExt()->headImage), "/upload/head/late.jpg");
  EXPECT_TRUE(weak.expired());
}

TEST(PersonInfoViewControllerTest, UploadFailuresKeepTheHeadPicture) {
  struct Case {
    const char* name;
    std::function<sim::Answer()> answer;
    // Null where no text is looked for: a reply with null data makes upLoadHeadImgFinish return
    // without a toast.
    const char* toast;
  };
  const Case cases[] = {
      {"refused", [] { return sim::Answer::refuse("图片太大"); }, "图片太大"},
      {"null data", [] { return sim::Answer::json(Json{{"status", "1"}, {"errorMsg", ""}, {"data", nullptr}}); },
       nullptr},
      {"broken", [] { return sim::Answer::raw(502, "<html>bad gateway</html>"); }, "网络繁忙，请稍后重试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadWorld w;
    // Saved without a headImage, so that a path written by a failed upload would show in the check
    // below.
    GlobalUtils::getInstance().saveMemberExt(extWith(platform::Value("小明")));
    w.f.server().routeAll("/manage/upload/headImage", [&](const sim::Call&, sim::State&) { return c.answer(); });
    w.pickAndCrop();
    EXPECT_FALSE(w.h().findText("上传成功"));
    if (c.toast) {
      EXPECT_TRUE(w.h().findText(c.toast));
    }
    EXPECT_TRUE(GlobalUtils::getInstance().getMemberExt()->headImage.isNothing());
    EXPECT_FALSE(w.headCell()->headDefaultImg);
  }
}

}  // namespace
}  // namespace nuvrel
