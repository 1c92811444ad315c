/*
 * Builds the sign-in pop-ups in code and hands them out ready to fill. A static load() registers
 * the dialog's builder under its name the first time, then asks ui::Builder for a new view, and
 * the caller sets the texts before showing it. The view tree owns the labels and buttons while the
 * dialogs keep weak pointers, so the setters lock a label before writing to it. The longest path
 * is the retroactive one: the offer sends the request, a success opens a second dialog on top, and
 * closing that one removes both and calls the opener's block.
 */
#include "earning/signin/sign_in_dialogs.h"

#include "core/ui/helpers/color_category.h"
#include "core/ui/feedback/hud_notice.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_indicator.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_category.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/utf.h"
#include "platform/ui/views/builder.h"
#include "services/earning/sign_in_service.h"

namespace nuvrel {
namespace {

constexpr double kDialogPadding = 20;
constexpr double kDialogButtonHeight = 40;
const ui::Color kDialogText = kTextDark;

// A dialog's text: centred across the dialog between the paddings, as
// many lines as it needs.
std::shared_ptr<ui::Label> dialogLabel(double y, double height, double size) {
  // The width is what the two paddings leave of the dialog: 300 - 2 * 20 = 260. The height is
  // fixed by the caller, so a longer text needs a larger value there.
  return systemLabel({.font = ui::Font::system(size),
                      .colour = kDialogText,
                      .alignment = ui::TextAlignment::Center,
                      .lines = 0,
                      .frame = ui::Rect{kDialogPadding, y, kSignDialogWidth - 2 * kDialogPadding, height}});
}

// A dialog's button: filled with the sign-in accent, or white.
std::shared_ptr<ui::Button> dialogButton(const std::string& title, ui::Rect frame, bool filled, const char* identifier) {
  // An unfilled button is white on a dialog that is white too, so it has no visible edge of its
  // own; RetroactiveDialog::awakeFromNib draws a border for that reason.
  return systemButton({.title = title,
                       .font = theme::headingFont(),
                       .titleColour = filled ? ui::Color::white() : kTextGrey,
                       .background = filled ? colorWithHex(kSignAccentHex) : ui::Color::white(),
                       .frame = frame,
                       .identifier = identifier});
}

// The one-button frame: a title at the top, the message, the button at the
// bottom.
template <class T>
std::shared_ptr<T> oneButtonDialog(const char* title, std::shared_ptr<ui::Label>& message,
                                   std::shared_ptr<ui::Button>& ok) {
  // The dialog type is a template parameter because each one names its label field differently.
  // The message label and the button go back through the reference arguments, and the calling
  // builder stores them in the right fields.
  auto dialog = std::make_shared<T>();
  dialog->setFrame({0, 0, kSignDialogWidth, kSignDialogHeight});
  dialog->setBackgroundColor(ui::Color::white());
  auto heading = dialogLabel(24, 28, 20);
  heading->setFont(ui::Font::boldSystem(20));
  heading->setText(title);
  message = dialogLabel(70, 80, 16);
  // The button sits at y = 240 - 20 - 40 = 180, which leaves 30 below the message that ends at
  // 150. With x = 60 and a width of 180 it is centred in the 300 wide dialog.
  ok = dialogButton("确定", {60, kSignDialogHeight - kDialogPadding - kDialogButtonHeight, 180, kDialogButtonHeight},
                    true, "okButton");
  dialog->addSubview(heading);
  dialog->addSubview(message);
  dialog->addSubview(ok);
  return dialog;
}

// Rounds the dialog and then each listed button. The buttons come as the dialog's own weak fields,
// so these must be filled before this runs.
void roundSignDialog(ui::View& dialog, std::initializer_list<std::weak_ptr<ui::Button>> buttons) {
  makeRound(dialog);
  for (const auto& button : buttons) guarded(button, [](ui::Button& shown) { makeRound(shown); })();
}

template <class T>
std::shared_ptr<T> loadSignDialog(const char* name, void (*registerBuilder)()) {
  // The builder is registered on the first load only; later loads find the name and reuse it.
  if (!ui::Builder::has(name)) registerBuilder();
  auto dialog = ui::Builder::loadFirst<T>(name);
  // The result can be null, and load() passes that on, so callers check it. Setting the frame here
  // keeps the size at 300 x 240 whichever builder is registered under the name.
  if (dialog) dialog->setFrame({0, 0, kSignDialogWidth, kSignDialogHeight});
  return dialog;
}

void registerSignInSuccessDialog() {
  ui::Builder::registerView(SignInSuccessDialog::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    std::shared_ptr<ui::Label> message;
    std::shared_ptr<ui::Button> ok;
    auto dialog = oneButtonDialog<SignInSuccessDialog>("签到成功", message, ok);
    // The field is weak, so the label outlives this closure only because oneButtonDialog has
    // already added it to the dialog. The same holds for the button.
    dialog->feachNumLabel = message;
    dialog->okButton = ok;
    ok->addTarget(dialog.get(), memberAction(dialog.get(), &SignInSuccessDialog::okButtonClicked),
                  ui::kControlEventTouchUpInside);
    return dialog;
  });
}

// Same frame as the success dialogs, but the message label becomes latestSignDayLabel, which
// setLatestSignDay fills later.
void registerRetroactiveNoChanceDialog() {
  ui::Builder::registerView(RetroactiveNoChanceDialog::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    std::shared_ptr<ui::Label> message;
    std::shared_ptr<ui::Button> ok;
    auto dialog = oneButtonDialog<RetroactiveNoChanceDialog>("补签", message, ok);
    dialog->latestSignDayLabel = message;
    dialog->okButton = ok;
    ok->addTarget(dialog.get(), memberAction(dialog.get(), &RetroactiveNoChanceDialog::okButtonClicked),
                  ui::kControlEventTouchUpInside);
    return dialog;
  });
}

// The message label becomes consecutiveSignDaysLabel here. The OK handler leads to Dialog's own
// closing, which the retroactive offer relies on to be told when this dialog goes.
void registerRetroactiveSuccessDialog() {
  ui::Builder::registerView(RetroactiveSuccessDialog::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    std::shared_ptr<ui::Label> message;
    std::shared_ptr<ui::Button> ok;
    auto dialog = oneButtonDialog<RetroactiveSuccessDialog>("补签成功", message, ok);
    dialog->consecutiveSignDaysLabel = message;
    dialog->okButton = ok;
    ok->addTarget(dialog.get(), memberAction(dialog.get(), &RetroactiveSuccessDialog::okButtonClicked),
                  ui::kControlEventTouchUpInside);
    return dialog;
  });
}

// This dialog has three text lines and two buttons, so it is laid out by hand instead of through
// oneButtonDialog. The lines are 24 high at y = 60, 90 and 120, and the last ends at 144, above
// the buttons at 180.
void registerRetroactiveDialog() {
  ui::Builder::registerView(RetroactiveDialog::kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto dialog = std::make_shared<RetroactiveDialog>();
    dialog->setFrame({0, 0, kSignDialogWidth, kSignDialogHeight});
    dialog->setBackgroundColor(ui::Color::white());
    auto heading = dialogLabel(20, 28, 20);
    heading->setFont(ui::Font::boldSystem(20));
    heading->setText("补签");
    auto latest = dialogLabel(60, 24, 15);
    auto days = dialogLabel(90, 24, 15);
    auto chances = dialogLabel(120, 24, 15);
    const double buttonY = kSignDialogHeight - kDialogPadding - kDialogButtonHeight;
    auto cancel = dialogButton("取消", {kDialogPadding, buttonY, 120, kDialogButtonHeight}, false, "cancelButton");
    // The right button starts at 300 - 20 - 120 = 160 and the left one ends at 20 + 120 = 140, so
    // 20 stays free between them.
    auto retro = dialogButton("立即补签", {kSignDialogWidth - kDialogPadding - 120, buttonY, 120, kDialogButtonHeight},
                              true, "recroactiveButton");
    // The element type is spelled out because the list mixes labels and buttons, from which a
    // braced list could not deduce a common type.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{heading, latest, days, chances, cancel, retro})
      dialog->addSubview(view);
    // Weak fields again: they are assigned after the loop above has given the views an owner.
    dialog->latestSignDayLabel = latest;
    dialog->consecutiveSignDaysLabel = days;
    dialog->retroactiveChanceNumLabel = chances;
    dialog->cancelButton = cancel;
    dialog->recroactiveButton = retro;
    retro->addTarget(dialog.get(), memberAction(dialog.get(), &RetroactiveDialog::onRecroactiveButtonClicked),
                     ui::kControlEventTouchUpInside);
    cancel->addTarget(dialog.get(), memberAction(dialog.get(), &RetroactiveDialog::onCancelButtonClicked),
                      ui::kControlEventTouchUpInside);
    return dialog;
  });
}

}  // namespace

// Replaces the first "%@" only. A format without one is returned unchanged and uncoloured, and the
// value does not appear in it.
ui::AttributedString signAccentedText(const std::string& format, const std::string& value, const ui::Font& font) {
  const size_t at = format.find("%@");
  std::string text = format;
  size_t start = 0;
  if (at != std::string::npos) {
    text.replace(at, 2, value);
    // The found position counts UTF-8 bytes, but the range needs UTF-16 units, so the text before
    // the placeholder is measured again. In "本月可补签机会：%@天" the placeholder is at byte 24 but at
    // unit 8; with the value "2" the coloured range is {8, 1}.
    start = platform::utf::utf16Length(std::string_view(format).substr(0, at));
  }
  ui::TextAttributes plain;
  plain.font = font;
  ui::AttributedString attributed(text, plain);
  ui::TextAttributes accent;
  accent.foregroundColor = colorWithHex(kSignAccentHex);
  if (at != std::string::npos) attributed.addAttributes(accent, ui::TextRange{start, platform::utf::utf16Length(value)});
  return attributed;
}

// ---- SignInSuccessDialog

std::shared_ptr<SignInSuccessDialog> SignInSuccessDialog::load() {
  return loadSignDialog<SignInSuccessDialog>(kNibName, &registerSignInSuccessDialog);
}

// Reads okButton, so it has to run after the builder's closure has set that field.
void SignInSuccessDialog::awakeFromNib() { roundSignDialog(*this, {okButton}); }

// The number is kept even if the label is gone, so feachNum() still returns it. The value "35"
// gives "今日签到成功，获得35云币".
void SignInSuccessDialog::setFeachNum(std::string feachNum) {
  feachNum_ = std::move(feachNum);
  if (auto label = feachNumLabel.lock()) label->setText("今日签到成功，获得" + feachNum_ + "云币");
}

void SignInSuccessDialog::okButtonClicked() { closeDialog(); }

// ---- RetroactiveDialog

std::shared_ptr<RetroactiveDialog> RetroactiveDialog::load() {
  return loadSignDialog<RetroactiveDialog>(kNibName, &registerRetroactiveDialog);
}

void RetroactiveDialog::awakeFromNib() {
  roundSignDialog(*this, {recroactiveButton, cancelButton});
  if (auto cancel = cancelButton.lock()) {
    // The cancel button is white on white, and this grey line is what makes its shape visible.
    cancel->layer().borderWidth = 1.5;
    cancel->layer().borderColor = colorWithHex(0xC7C7C7);
  }
}

void RetroactiveDialog::setRetroactiveInfo(std::shared_ptr<RetroactiveInfo> info) {
  retroactiveInfo_ = std::move(info);
  // A null info is accepted: the texts are then built from a default-made RetroactiveInfo, so
  // nothing from an earlier info stays on screen. The object is a named local because the
  // reference below may be bound to it until the last label is set.
  const RetroactiveInfo empty;
  const RetroactiveInfo& shown = retroactiveInfo_ ? *retroactiveInfo_ : empty;
  if (auto label = latestSignDayLabel.lock()) label->setText("您最近的漏签日期是：" + shown.latestSignDay);
  if (auto label = consecutiveSignDaysLabel.lock())
    label->setAttributedText(signAccentedText("补签后，本月连续签到：%@天", shown.consecutiveSignDays, label->font()));
  if (auto label = retroactiveChanceNumLabel.lock())
    label->setAttributedText(
        signAccentedText("本月可补签机会：%@天", shown.retroactiveChanceNum, label->font()));
}

void RetroactiveDialog::onRecroactiveButtonClicked() {
  auto button = recroactiveButton.lock();
  // Disabled before the request goes out, so a second tap cannot send a second one while the first
  // is running.
  if (button) button->setEnabled(false);
  NuvrelIndicator::getInstance()->startAnimation(*this);
  SignInService::consecutiveSign(guarded(this, [](RetroactiveDialog& self, const Reply<platform::Value>& reply) {
    // Runs for every reply before the result is looked at. After a refusal the offer is still
    // open, and its button must work again for another try.
    if (auto button = self.recroactiveButton.lock()) button->setEnabled(true);
    NuvrelIndicator::getInstance()->stopAnimation();
    if (!reply.isSuccessful()) {
      HudNotice::showError(reply.status.errorMsg);
      return;
    }
    auto success = RetroactiveSuccessDialog::load();
    if (!success) return;
    // The text comes straight from the reply's data, while the offer's own labels keep the values
    // they had before the request.
    success->setConsecutiveSignDays(reply.data.text());
    // Closing the success dialog takes this one and its cover away at once.
    success->dialogWillCloseBlock = guarded(&self, [](RetroactiveDialog& dialog) {
      // The cover is looked up from the dialog, so this is done while the dialog is still in the
      // view tree.
      if (auto* cover = dialogBackdropOf(dialog)) cover->removeFromSuperview();
      dialog.removeFromSuperview();
      // Called last, once the offer is off the screen. This is where the opener gets its chance to
      // reload.
      if (auto block = dialog.retroactiveSuccessBlock) block();
    });
    // Shown only after its text and closing block are in place, so a tap on OK finds the block
    // already set.
    success->showDialog();
  }));
}

// This class derives from ui::View and not from Dialog, so it has no closeDialog of its own and
// uses the free function. The offer's success block is not called on this path.
void RetroactiveDialog::onCancelButtonClicked() { nuvrel::closeDialog(*this); }

// ---- RetroactiveNoChanceDialog

std::shared_ptr<RetroactiveNoChanceDialog> RetroactiveNoChanceDialog::load() {
  return loadSignDialog<RetroactiveNoChanceDialog>(kNibName, &registerRetroactiveNoChanceDialog);
}

void RetroactiveNoChanceDialog::awakeFromNib() { roundSignDialog(*this, {okButton}); }

// An empty day means that no day was missed and selects the other sentence. A value such as
// "12月3日" is appended to the label's fixed text.
void RetroactiveNoChanceDialog::setLatestSignDay(std::string latestSignDay) {
  if (auto label = latestSignDayLabel.lock())
    label->setText(latestSignDay.empty() ? "你最近没有漏签" : "您最近的漏签日期是：" + latestSignDay);
}

void RetroactiveNoChanceDialog::okButtonClicked() { nuvrel::closeDialog(*this); }

// ---- RetroactiveSuccessDialog

std::shared_ptr<RetroactiveSuccessDialog> RetroactiveSuccessDialog::load() {
  return loadSignDialog<RetroactiveSuccessDialog>(kNibName, &registerRetroactiveSuccessDialog);
}

void RetroactiveSuccessDialog::awakeFromNib() { roundSignDialog(*this, {okButton}); }

// The days are placed between the fixed words as plain text without the accent colour: "6" gives
// "连续签到为：6天".
void RetroactiveSuccessDialog::setConsecutiveSignDays(std::string days) {
  if (auto label = consecutiveSignDaysLabel.lock()) label->setText("连续签到为：" + days + "天");
}

// Goes through the inherited closeDialog, and so reaches the dialogWillCloseBlock that the
// retroactive offer has set.
void RetroactiveSuccessDialog::okButtonClicked() { closeDialog(); }

}  // namespace nuvrel
