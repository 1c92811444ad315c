/*
 * Lays out the whole form in code and keeps it in step with what the member types. Edits arrive on
 * two roads: the delegate call holds the number and the SMS code to their lengths, and the
 * text-change notification groups the number, colours the frames and unlocks the SMS button. The
 * community pickers report back through updateAddr, which stores the id that nextStep requires.
 * Views must exist before the observer, the captcha loader and the targets are connected, so
 * initView does its wiring last.
 */
#include "member/register/register_view_controller.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/ui/form/framed_field.h"
#include "core/ui/form/length_limiter.h"
#include "core/ui/form/sms_request.h"
#include "core/model/weak_self.h"
#include "core/ui/text/string_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "member/password/phone_code_rows.h"
#include "member/register/licent_view_controller.h"
#include "member/register/register_parts.h"
#include "member/register/set_pwd_view_controller.h"
#include "platform/base/utf.h"
#include "platform/base/value.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

namespace nuvrel {
namespace {

using platform::Value;

// Shown only when the SMS request got no answer at all; an answered refusal shows the server's
// message instead.
constexpr const char* kSmsFailedText = "网络繁忙，请稍后重试!";

// A framed field row inside a transparent container.
std::shared_ptr<ui::View> framedBackground(ui::Rect frame) {
  auto background = std::make_shared<ui::View>(frame);
  background->setBackgroundColor(ui::Color::white());
  return background;
}

// The field keeps 10 points free on the left and rightInset on the right. On a screen 320 wide the
// SMS row is 300 wide, so an inset of 110 gives a field from 10 to 190, clear of the button that
// starts at 195.
std::shared_ptr<ui::TextField> fieldIn(ui::View& background, double rightInset, const std::string& placeholder) {
  auto field = std::make_shared<ui::TextField>(
      ui::Rect{10, 0, background.bounds().width() - 10 - rightInset, background.bounds().height()});
  field->placeholder = placeholder;
  field->placeholderColor = kHintGrey;
  field->font = theme::bodyFont();
  background.addSubview(field);
  return field;
}

}  // namespace

RegisterViewController::RegisterViewController()
    : captcha_({CaptchaLoader::Road::Plain, CaptchaLoader::Pause::Disable}), countdown_(SmsCountdown::resendStyle()) {}

RegisterViewController::~RegisterViewController() = default;

void RegisterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  endsEditingOnTouch = true;
  loadBlueNavView();
  setTitle("免费注册");
  // Kept in a member because agreeAction takes the item off the bar and later puts the same one
  // back.
  rightBtn = ui::BarButtonItem::withTitle("下一步", ui::BarButtonItemStyle::Plain,
                                          memberAction(this, &RegisterViewController::nextStep));
  rightBtn->tintColor = kBarTitle;
  rightBtn->titleTextAttributes.font = theme::detailFont();
  navigationItem().setRightBarButtonItem(rightBtn);
  setBackView("登录");
  initView();
}

void RegisterViewController::initView() {
  auto root = view();
  root->setBackgroundColor(kFormGrey);
  const double width = root->bounds().width();

  contentView = systemLabel({.text = "请填写手机号码，完成验证后设置密码", .font = theme::captionFont(),
                             .colour = kNoteGrey, .frame = ui::Rect{20, 10, width - 40, 30}});
  root->addSubview(contentView);

  // The three input rows are 44 high with gaps of 10: 45 to 89, 99 to 143 and 153 to 197. Moving
  // one means moving those below it by hand.
  phoneBg = framedBackground({10, 45, width - 20, 44});
  phoneField = fieldIn(*phoneBg, 10, "请输入手机号码");
  phoneField->keyboardType = ui::KeyboardType::NumberPad;
  root->addSubview(phoneBg);

  // This row is 150 narrower to leave room for the picture and its refresh button. At a width of
  // 320 the row ends at 160, the picture covers 168 to 248 and the button 254 to 310.
  imgCkectFieldSuperView = framedBackground({10, 99, width - 20 - 150, 44});
  imgCodeField = fieldIn(*imgCkectFieldSuperView, 10, "请输入图片中的内容");
  root->addSubview(imgCkectFieldSuperView);
  imgCkeckView = std::make_shared<ui::ImageView>(ui::Rect{width - 10 - 142, 101, 80, 40});
  imgCkeckView->setBackgroundColor(ui::Color::white());
  root->addSubview(imgCkeckView);
  // Created without a title; setUnderlinedTitle gives it one further down.
  updateImgCodeBtn = systemButton({.font = theme::detailFont(), .frame = ui::Rect{width - 10 - 56, 106, 56, 30}});
  root->addSubview(updateImgCodeBtn);

  codeBg = framedBackground({10, 153, width - 20, 44});
  codeField = fieldIn(*codeBg, 110, "请输入短信验证码");
  codeField->keyboardType = ui::KeyboardType::NumberPad;
  getCodeBtn = systemButton({.title = "获取验证码", .font = theme::detailFont(), .titleColour = ui::Color::white(),
                             .frame = ui::Rect{codeBg->bounds().width() - 105, 0, 105, 44}});
  codeBg->addSubview(getCodeBtn);
  root->addSubview(codeBg);

  const double levelY = 211;
  // The search button and the four level buttons: framed white buttons, the community's in blue.
  auto levelButton = [](ui::Rect frame, ui::Color border) {
    return systemButton({.font = theme::captionFont(), .titleColour = kTextDark, .background = ui::Color::white(),
                         .cornerRadius = 6, .border = border, .frame = frame});
  };
  // Shares its place with the row of level buttons: this one shows until a community is chosen,
  // then updateAddr hides it and shows the four.
  searchBtn = levelButton({10, levelY, width - 20, 40}, lineColor());
  searchBtn->setTitle("选择您所在的小区");
  searchBtn->setTitleColor(kNoteGrey);
  root->addSubview(searchBtn);
  // Four equal buttons with three gaps of 6 fill the width between the margins. At 320 that is
  // (320 - 20 - 18) / 4 = 70.5 each, and the last one ends at 310.
  const double levelWidth = (width - 20 - 3 * 6) / 4;
  provinceBtn = levelButton({10, levelY, levelWidth, 40}, lineColor());
  cityBtn = levelButton({10 + (levelWidth + 6), levelY, levelWidth, 40}, lineColor());
  districeBtn = levelButton({10 + 2 * (levelWidth + 6), levelY, levelWidth, 40}, lineColor());
  areaBtn = levelButton({10 + 3 * (levelWidth + 6), levelY, levelWidth, 40}, blueColor());
  for (auto* button : {&provinceBtn, &cityBtn, &districeBtn, &areaBtn}) {
    (*button)->setHidden(true);
    root->addSubview(*button);
  }

  const double agreeY = levelY + 56;
  licentCheckBtn = std::make_shared<ui::Button>(ui::Rect{10, agreeY, 20, 20});
  licentCheckBtn->setImage(ui::Image::named("register_licent_uncheck"));
  licentCheckBtn->setImage(ui::Image::named("register_licent_check"), ui::kControlStateSelected);
  // The box starts ticked to match the bar item that viewDidLoad has already installed;
  // agreeAction keeps the two together from then on.
  licentCheckBtn->setSelected(true);
  root->addSubview(licentCheckBtn);
  root->addSubview(systemLabel({.text = "我已阅读并同意", .font = theme::captionFont(), .colour = kTextGrey,
                                .frame = ui::Rect{36, agreeY, 92, 20}}));
  auto licent = systemButton({.title = "《服务协议》", .font = theme::captionFont(), .titleColour = blueColor(),
                              .frame = ui::Rect{128, agreeY, 80, 20}});
  root->addSubview(licent);

  // Frames: grey at load; the picture's own thin one.
  addViewLayer(*searchBtn, lineColor());
  for (auto* background : {&phoneBg, &codeBg, &imgCkectFieldSuperView}) FramedField::mark(**background, FieldState::Neutral);
  addViewLayer(*imgCkeckView, kLineGrey, 0.5, 5);
  register_parts::setUnderlinedTitle(*updateImgCodeBtn, "换一张", blueColor());

  getCodeBtn->setBackgroundColor(blueColor());
  addBound(*getCodeBtn, ui::kCornerTopRight | ui::kCornerBottomRight, {6, 6});
  // Stays off until the image code passes its check in updateImgCodeState.
  setButtonenEnbled(*getCodeBtn, false);

  searchBtn->addTarget(this, memberAction(this, &RegisterViewController::proSelAction), ui::kControlEventTouchUpInside);
  provinceBtn->addTarget(this, memberAction(this, &RegisterViewController::proChgAction), ui::kControlEventTouchUpInside);
  cityBtn->addTarget(this, memberAction(this, &RegisterViewController::cityChgAction), ui::kControlEventTouchUpInside);
  districeBtn->addTarget(this, memberAction(this, &RegisterViewController::dictrictChgAction), ui::kControlEventTouchUpInside);
  areaBtn->addTarget(this, memberAction(this, &RegisterViewController::areaChgAction), ui::kControlEventTouchUpInside);
  licentCheckBtn->addTarget(this, memberAction(this, &RegisterViewController::agreeAction), ui::kControlEventTouchUpInside);
  licent->addTarget(this, memberAction(this, &RegisterViewController::licentAction), ui::kControlEventTouchUpInside);
  getCodeBtn->addTarget(this, memberAction(this, &RegisterViewController::getCodeBtnAction), ui::kControlEventTouchUpInside);
  updateImgCodeBtn->addTarget(this, memberAction(this, &RegisterViewController::getimgcode), ui::kControlEventTouchUpInside);

  for (auto* field : {&phoneField, &imgCodeField, &codeField}) (*field)->delegate = sharedFrom(this);
  // No sender is named here, so the handler has to tell the three fields apart itself.
  textObserver_ = platform::NotificationCenter::defaultCenter().observe(
      ui::kTextFieldTextDidChangeNotification, memberAction(this, &RegisterViewController::textFiledEditChanged));

  // The loader is given the picture view and the refresh button before its first request, which
  // goes out on opening without a touch.
  captcha_.attach(imgCkeckView, updateImgCodeBtn);
  getimgcode();
}

void RegisterViewController::setButtonenEnbled(ui::Button& button, bool enabled) {
  button.setAlpha(enabled ? 1.0 : 0.4);
  button.setEnabled(enabled);
}

void RegisterViewController::getimgcode() { captcha_.refresh(); }

// Decides both the frame's colour and whether an SMS can be asked for. One character, such as "2",
// is enough to unlock the button; deleting it locks the button again.
void RegisterViewController::updateImgCodeState() {
  const bool filled = GlobalUtils::validateImaCheckCode(Value(withoutSpaces(imgCodeField->text())));
  FramedField::mark(*imgCkectFieldSuperView, filled);
  setButtonenEnbled(*getCodeBtn, filled);
}

// The spaces put in for reading are taken out first, so "139 1234 5678" is checked as eleven
// digits.
void RegisterViewController::updatePhoneState() {
  FramedField::mark(*phoneBg, GlobalUtils::validateMobile(Value(withoutSpaces(phoneField->text()))));
}

// Measures the text as it stands, without taking spaces out, and accepts exactly six UTF-16 units.
void RegisterViewController::updateCodeState() {
  FramedField::mark(*codeBg, platform::utf::utf16Length(codeField->text()) == kCodeMaxLength);
}

// Senders are compared by address. Only the number is rewritten here: "1391234" becomes "139 1234"
// before its frame is marked.
void RegisterViewController::textFiledEditChanged(const platform::Notification& notification) {
  if (notification.sender == static_cast<const void*>(imgCodeField.get())) {
    updateImgCodeState();
  } else if (notification.sender == static_cast<const void*>(phoneField.get())) {
    formatPhoneField(*phoneField);
    updatePhoneState();
  } else if (notification.sender == static_cast<const void*>(codeField.get())) {
    updateCodeState();
  }
}

// True lets the field apply the edit itself, and the notification then updates the frame. When the
// edit would pass the limit, cutBeyond has dealt with the text, so false stops the field from
// applying it again and the frame is updated here. A paste of fifteen digits into an empty number
// field thus leaves the first thirteen, ungrouped because formatPhoneField does not run on this
// path.
bool RegisterViewController::shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                                           const std::string& replacement) {
  if (&textField == phoneField.get()) {
    if (LengthLimiter::cutBeyond(textField, range, replacement, kPhoneMaxLength)) return true;
    updatePhoneState();
    return false;
  }
  if (&textField == codeField.get()) {
    if (LengthLimiter::cutBeyond(textField, range, replacement, kCodeMaxLength)) return true;
    updateCodeState();
    return false;
  }
  // The image code has no length limit of its own.
  return true;
}

void RegisterViewController::agreeAction() {
  // Toggled first, because the next line reads the new state: ticked shows the item, unticked
  // removes it.
  licentCheckBtn->setSelected(!licentCheckBtn->isSelected());
  navigationItem().setRightBarButtonItem(licentCheckBtn->isSelected() ? rightBtn : nullptr);
}

void RegisterViewController::licentAction() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<LicentViewController>(), true);
}

// Checks the image code as well as the number, although the button is locked without one, because
// this method can also be called directly. Both are sent without spaces, and a refused input ends
// here with a toast and no request.
void RegisterViewController::getCodeBtnAction() {
  endEditing();
  const std::string phone = withoutSpaces(phoneField->text());
  const std::string imgCode = withoutSpaces(imgCodeField->text());
  if (auto refusal = phone_code_rows::smsInputRefusal(phone, imgCode)) return makeToast(*refusal);
  platform::Json params = phone_code_rows::smsParams(phone, "register", imgCodeId().value_or(""), imgCode);
  DataService::call(operation::sendSmsCode, params, memberAction(this, &RegisterViewController::sendSmsFinish));
}

// Three outcomes: sent, refused by the server, or not answered. Only the first starts the
// countdown, so after a failure the member can try again at once.
void RegisterViewController::sendSmsFinish(const Reply<>& reply) {
  const auto verdict = SmsRequestVerdict::of(reply);
  if (!verdict.sent) return makeToast(verdict.answered ? verdict.message : kSmsFailedText);
  makeToast("短信发送成功!");
  // The countdown puts its own text on the button as soon as it starts, so this title gives way to
  // "59秒后重发".
  getCodeBtn->setTitle("重新获取");
  countdown_.start(getCodeBtn);
}

// The common road to all four pickers. The parent code tells a picker whose children to list, and
// everything is set before the push, since the picker's view may load from then on. A null result
// leaves the form unchanged.
void RegisterViewController::openPicker(std::shared_ptr<AddressPickerViewController> picker, int status,
                                        const platform::Value& parent) {
  picker->isBlueNav = true;
  picker->status = status;
  picker->parentCode = parent;
  picker->hidesBottomBarWhenPushed = true;
  picker->updateAddrBlock = guarded(this, [](RegisterViewController& self, const AddressResultPtr& result) {
    if (result) self.updateAddr(*result);
  });
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

// Provinces have no level above them, so the parent is an empty value.
void RegisterViewController::proSelAction() { openPicker(std::make_shared<ProvinceViewController>(), 1, Value()); }
void RegisterViewController::proChgAction() { openPicker(std::make_shared<ProvinceViewController>(), 1, Value()); }
// The tag holds the id of the province above the city, not the city's own id, so the picker offers
// the cities beside the chosen one. The district and community buttons work the same way with
// their parents.
void RegisterViewController::cityChgAction() {
  openPicker(std::make_shared<CityViewController>(), 2, Value(int64_t{cityBtn->tag()}));
}
void RegisterViewController::dictrictChgAction() {
  openPicker(std::make_shared<DistrictViewController>(), 2, Value(int64_t{districeBtn->tag()}));
}
void RegisterViewController::areaChgAction() {
  openPicker(std::make_shared<AreaViewController>(), 1, Value(int64_t{areaBtn->tag()}));
}

// Takes over only the levels present in the result; a missing level keeps its earlier title and
// tag. The stored community id changes only when the result has an area, whatever the other levels
// say. For a city whose provinceId is 310000, the city button's tag becomes 310000, which
// cityChgAction later passes on.
void RegisterViewController::updateAddr(const AddressResult& result) {
  searchBtn->setHidden(true);
  for (auto* button : {&provinceBtn, &cityBtn, &districeBtn, &areaBtn}) (*button)->setHidden(false);
  if (result.province) provinceBtn->setTitle(result.province->provinceName.text());
  if (result.city) {
    cityBtn->setTitle(result.city->cityName.text());
    cityBtn->setTag(static_cast<int>(result.city->provinceId.intValue()));
  }
  if (result.district) {
    districeBtn->setTitle(result.district->districtName.text());
    districeBtn->setTag(static_cast<int>(result.district->cityId.intValue()));
  }
  if (result.area) {
    areaBtn->setTitle(result.area->areaName.text());
    areaBtn->setTag(static_cast<int>(result.area->districtId.intValue()));
    areaId = result.area->areaId.text();
  }
}

// Stops at the first missing input in the order of the form: number, code, community. The last
// check also makes it valid to dereference areaId below. The number goes on without spaces and the
// code exactly as typed.
void RegisterViewController::nextStep() {
  const std::string phone = withoutSpaces(phoneField->text());
  if (phone.empty()) return makeToast("手机号不能为空!");
  if (codeField->text().empty()) return makeToast("请输入验证码!");
  if (!areaId || areaId->empty()) return makeToast("请选择小区!");
  auto next = std::make_shared<SetPwdViewController>();
  next->phoneStr = phone;
  next->areaId = *areaId;
  next->checkCode = codeField->text();
  if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

}  // namespace nuvrel
