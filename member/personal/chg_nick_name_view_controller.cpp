/*
 * Lets the member edit the nickname in one field and saves it to the server and then to the
 * session. viewDidLoad builds the field and fills it from the session's member info, and as the
 * field's delegate the controller limits the length while typing. saveNickName puts the text into
 * nickName and sends it; after a successful reply loadData writes that same nickName to the
 * session and starts the timer that pops the screen.
 */
#include "member/personal/chg_nick_name_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/utf.h"
#include "platform/base/value.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/text/font.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {
namespace {

constexpr double kPopDelay = 0.5;

// The nickname shown for an extension: "我" when it has none.
std::string shownNickName(const std::shared_ptr<MemberInfo>& info) {
  const MemberExt* ext = info ? info->memberExt.get() : nullptr;
  // The default stands in for a missing or null value; an empty stored name is not tested for
  // here.
  if (!ext || ext->nickName.isNothing() || ext->nickName.isNull()) return ChgNickNameViewController::kDefaultNickName;
  return ext->nickName.text();
}

}  // namespace

ChgNickNameViewController::ChgNickNameViewController() {
  setTitle(kTitle);
  hidesBottomBarWhenPushed = true;
}

void ChgNickNameViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  view()->setBackgroundColor(kPageGrey);
  extendedLayoutIncludesOpaqueBars = true;
  setBackView("个人信息");

  // The interface file's background sits 20 points below the bar, 44 high.
  nickNameBg = std::make_shared<ui::View>();
  nickNameBg->setFrame({10, 84, width - 20, 44});
  nickNameBg->setBackgroundColor(ui::Color::white());
  addViewLayer(*nickNameBg, kLineGrey);
  view()->addSubview(nickNameBg);

  // On a screen 375 wide the box is 355 and the field 335, which leaves 10 points at both ends.
  nickNameField = std::make_shared<ui::TextField>(ui::Rect{10, 0, width - 40, 44});
  nickNameField->font = theme::headingFont();
  nickNameField->placeholder = "请输入昵称";
  nickNameField->delegate = sharedFrom(this);
  nickNameBg->addSubview(nickNameField);

  auto done = ui::BarButtonItem::withTitle("完成", ui::BarButtonItemStyle::Plain,
                                           memberAction(this, &ChgNickNameViewController::saveNickName));
  done->titleTextAttributes.font = theme::detailFont();
  done->tintColor = kBarTitle;
  navigationItem().setRightBarButtonItem(done);

  memberInfo = GlobalUtils::getInstance().getMemberInfo();
  nickNameField->setText(shownNickName(memberInfo));
}

// Works out the text as it would be after the edit, in UTF-16 because the range counts such units.
// With 18 units in the field, inserting 5 makes 23, and the cut leaves at most 20.
bool ChgNickNameViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                              const std::string& replacement) {
  std::u16string text = platform::utf::toUtf16(textField.text());
  // A start beyond the end is refused, since replace would throw for it. It also keeps the
  // subtraction on the next line from wrapping below zero.
  if (range.location > text.size()) return false;
  const size_t length = std::min(range.length, text.size() - range.location);
  text.replace(range.location, length, platform::utf::toUtf16(replacement));
  if (text.size() <= kMaxLength) return true;
  // Too long: keep the first 20 units of what the text would have become,
  // never half of a surrogate pair.
  textField.setText(platform::utf::cutToUtf16(platform::utf::fromUtf16(text), kMaxLength));
  // The field already has its shortened text; true would let it apply the replacement as well.
  return false;
}

void ChgNickNameViewController::saveNickName() {
  endEditing();
  nickName = nickNameField->text();
  // The default goes into the member and not just the request, so loadData later stores what was
  // sent.
  if (nickName.empty()) nickName = kDefaultNickName;
  std::string memberId;
  // Without a member the id stays empty and the request still goes out.
  if (memberInfo && memberInfo->member) memberId = memberInfo->member->memberId.text();
  platform::Json params = {{"nickName", nickName}, {"memberId", memberId}};
  // A refusal or no reply leaves everything as it was, without a word.
  DataService::call(operation::changeNickName, params,
                    requests().indicated<platform::Json>(
                        this, [](ChgNickNameViewController& self, const Reply<>& reply) { self.loadData(reply); }));
}

void ChgNickNameViewController::loadData(const Reply<>& reply) {
  if (!reply.isSuccessful()) return;
  makeToast("修改成功");
  auto& session = GlobalUtils::getInstance();
  auto ext = session.getMemberExt();
  // A session with no extension yet gets a new one that holds the nickname alone.
  if (!ext) ext = std::make_shared<MemberExt>();
  // Takes the name that was sent, not the field's text, which may have changed while the request
  // ran.
  ext->nickName = platform::Value(nickName);
  session.saveMemberExt(ext);
  // The wait leaves the toast on screen for a moment before the pop.
  popTimer_ = platform::MainLoop::main().after(kPopDelay, memberAction(this, &ChgNickNameViewController::renderToMe));
}

void ChgNickNameViewController::renderToMe() {
  // The controller may no longer be on a stack when the timer fires.
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace nuvrel
