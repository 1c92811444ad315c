/*
 * Builds two dialog boxes in code, fits their height to the text and hands them to showDialog. A
 * show call loads a box through the builder registry, fills in texts and blocks, measures, then
 * presents. fitToContent sets the height and layoutSubviews places the subviews, so the spacing in
 * both must add up to the same total. The box's fields are weak and are locked at each use; the
 * view tree holds the subviews. A button tap runs a copy of its block, then closes the dialog.
 */
#include "core/ui/feedback/message_box.h"

#include "core/ui/feedback/dialog.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/ui/views/builder.h"

#include <algorithm>

namespace nuvrel {
namespace {

// Both boxes keep this width and grow only in height; the text gets 270 - 2 * 20 = 230.
constexpr double kBoxWidth = 270;
constexpr double kPadding = 20;
constexpr double kButtonHeight = 40;
// Floor for the text height, and the fallback when the label is gone.
constexpr double kMinimumMessageHeight = 44;

std::shared_ptr<ui::Label> makeMessageLabel() {
  return systemLabel({.font = theme::headingFont(),
                      .colour = kTextDark,
                      .alignment = ui::TextAlignment::Center,
                      .lines = 0,
                      .identifier = "messageLabel"});
}

std::shared_ptr<ui::Button> makeButton(const std::string& title, bool filled, const char* identifier) {
  return systemButton({.title = title,
                       .font = theme::headingFont(),
                       .titleColour = filled ? ui::Color::white() : kTextGrey,
                       .background = filled ? kAccentBlue : ui::Color::white(),
                       .identifier = identifier});
}

// Measures the text at the width the label will have, 230. A text 30 high gives 44, one 90 high
// gives 90. Sizing and layout both call this, so they work from the same number.
double messageHeight(const std::weak_ptr<ui::Label>& messageLabel) {
  auto label = messageLabel.lock();
  if (!label) return kMinimumMessageHeight;
  return std::max(kMinimumMessageHeight, label->sizeThatFits({kBoxWidth - 2 * kPadding, 0}).height);
}

template <class Box>
std::shared_ptr<Box> load(const char* name, void (*registerBuilder)()) {
  // Registers on first use only; a later load finds the name and goes straight to the builder.
  if (!ui::Builder::has(name)) registerBuilder();
  return ui::Builder::loadFirst<Box>(name);
}

}  // namespace

// ---- NuvrelMessageBox

void NuvrelMessageBox::registerBuilder() {
  ui::Builder::registerView(kBuilderName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto box = std::make_shared<NuvrelMessageBox>();
    box->setBackgroundColor(ui::Color::white());
    auto image = std::make_shared<ui::ImageView>(ui::Rect{(kBoxWidth - 60) / 2, kPadding, 60, 60});
    image->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto label = makeMessageLabel();
    auto ok = makeButton("确定", true, "okButton");
    box->addSubview(image);
    box->addSubview(label);
    box->addSubview(ok);
    // These fields are weak, so once the locals go out of scope the subviews live on only through
    // addSubview.
    box->imageView = image;
    box->messageLabel = label;
    box->okButton = ok;
    ok->addTarget(box.get(), memberAction(box.get(), &NuvrelMessageBox::OnOkButtonClicked),
                  ui::kControlEventTouchUpInside);
    // Provisional size: showMessage calls fitToContent before the box is presented.
    box->setFrame({0, 0, kBoxWidth, 160});
    return box;
  });
}

void NuvrelMessageBox::awakeFromNib() {
  layer().cornerRadius = 10;
  setClipsToBounds(true);
  if (auto ok = okButton.lock()) ok->layer().cornerRadius = 5;
}

void NuvrelMessageBox::layoutSubviews() {
  double y = kPadding;
  auto image = imageView.lock();
  // An image view without a picture takes no room: the label then starts at 20 instead of 92.
  if (image && image->image()) {
    image->setFrame({(kBoxWidth - 60) / 2, y, 60, 60});
    y += 60 + 12;
  }
  double textHeight = messageHeight(messageLabel);
  if (auto label = messageLabel.lock()) label->setFrame({kPadding, y, kBoxWidth - 2 * kPadding, textHeight});
  y += textHeight + 16;
  if (auto ok = okButton.lock()) ok->setFrame({kPadding, y, kBoxWidth - 2 * kPadding, kButtonHeight});
}

// With the shortest text this is 20 + 44 + 16 + 40 + 20 = 140; a picture adds 60 + 12, giving 212.
// A gap changed here needs the same change in layoutSubviews.
void NuvrelMessageBox::fitToContent() {
  double height = kPadding;
  if (auto image = imageView.lock(); image && image->image()) height += 60 + 12;
  height += messageHeight(messageLabel) + 16 + kButtonHeight + kPadding;
  setBounds({0, 0, kBoxWidth, height});
  // Marking the layout first makes layoutIfNeeded place the subviews now, even when the height
  // came out unchanged.
  setNeedsLayout();
  layoutIfNeeded();
}

// Returns null when no box could be loaded or the dialog was not shown.
std::shared_ptr<NuvrelMessageBox> NuvrelMessageBox::showMessage(const std::string& message, ui::ImagePtr image,
                                                               std::optional<std::string> okButtonTitle, Block okBlock) {
  auto box = load<NuvrelMessageBox>(kBuilderName, &NuvrelMessageBox::registerBuilder);
  if (!box) return nullptr;
  if (auto label = box->messageLabel.lock()) label->setText(message);
  if (auto ok = box->okButton.lock(); ok && okButtonTitle) ok->setTitle(*okButtonTitle);
  if (auto view = box->imageView.lock(); view && image) view->setImage(std::move(image));
  box->okBlock = std::move(okBlock);
  // Must follow the text and image, since both count towards the height.
  box->fitToContent();
  if (!nuvrel::showDialog(*box)) return nullptr;
  return box;
}

void NuvrelMessageBox::OnOkButtonClicked() {
  // Calls a copy, so the block may replace or clear okBlock while it runs.
  if (auto block = okBlock) block();
  removeView();
}

void NuvrelMessageBox::removeView() { nuvrel::closeDialog(*this); }

// ---- NuvrelQuestionBox

void NuvrelQuestionBox::registerBuilder() {
  ui::Builder::registerView(kBuilderName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto box = std::make_shared<NuvrelQuestionBox>();
    box->setBackgroundColor(ui::Color::white());
    auto label = makeMessageLabel();
    auto no = makeButton("取消", false, "noButton");
    auto yes = makeButton("确定", true, "yesButton");
    box->addSubview(label);
    box->addSubview(no);
    box->addSubview(yes);
    box->messageLabel = label;
    box->yesButton = yes;
    box->noButton = no;
    yes->addTarget(box.get(), memberAction(box.get(), &NuvrelQuestionBox::onYesButtonClicked),
                   ui::kControlEventTouchUpInside);
    no->addTarget(box.get(), memberAction(box.get(), &NuvrelQuestionBox::OnNoButtonClicked),
                  ui::kControlEventTouchUpInside);
    box->setFrame({0, 0, kBoxWidth, 150});
    return box;
  });
}

void NuvrelQuestionBox::awakeFromNib() {
  layer().cornerRadius = 10;
  setClipsToBounds(true);
  if (auto yes = yesButton.lock()) yes->layer().cornerRadius = 5;
  if (auto no = noButton.lock()) {
    no->layer().cornerRadius = 5;
    // The button is white on a white box, so this border is what outlines it.
    no->layer().borderWidth = 1;
    no->layer().borderColor = kTextLight;
  }
}

void NuvrelQuestionBox::layoutSubviews() {
  double textHeight = messageHeight(messageLabel);
  if (auto label = messageLabel.lock()) label->setFrame({kPadding, kPadding + 4, kBoxWidth - 2 * kPadding, textHeight});
  double y = kPadding + 4 + textHeight + 16;
  double gap = 15;
  // (270 - 40 - 15) / 2 = 107.5 each; yes starts at 142.5 and ends at 250, which leaves the
  // padding of 20 on the right.
  double width = (kBoxWidth - 2 * kPadding - gap) / 2;
  if (auto no = noButton.lock()) no->setFrame({kPadding, y, width, kButtonHeight});
  if (auto yes = yesButton.lock()) yes->setFrame({kPadding + width + gap, y, width, kButtonHeight});
}

void NuvrelQuestionBox::fitToContent() {
  // The 4 is extra space above the text and must match layoutSubviews; the shortest box is 144
  // high.
  double height = kPadding + 4 + messageHeight(messageLabel) + 16 + kButtonHeight + kPadding;
  setBounds({0, 0, kBoxWidth, height});
  setNeedsLayout();
  layoutIfNeeded();
}

std::shared_ptr<NuvrelQuestionBox> NuvrelQuestionBox::showQuestion(const std::string& question,
                                                                  std::optional<std::string> yesButtonTitle,
                                                                  std::optional<std::string> noButtonTitle,
                                                                  Block yesBlock, Block noBlock) {
  auto box = load<NuvrelQuestionBox>(kBuilderName, &NuvrelQuestionBox::registerBuilder);
  if (!box) return nullptr;
  if (auto label = box->messageLabel.lock()) label->setText(question);
  if (auto yes = box->yesButton.lock(); yes && yesButtonTitle) yes->setTitle(*yesButtonTitle);
  if (auto no = box->noButton.lock(); no && noButtonTitle) no->setTitle(*noButtonTitle);
  box->yesBlock = std::move(yesBlock);
  box->noBlock = std::move(noBlock);
  box->fitToContent();
  if (!nuvrel::showDialog(*box)) return nullptr;
  return box;
}

void NuvrelQuestionBox::onYesButtonClicked() {
  // A copy runs here too, and the dialog closes only once it has returned.
  if (auto block = yesBlock) block();
  removeView();
}

void NuvrelQuestionBox::OnNoButtonClicked() {
  if (auto block = noBlock) block();
  removeView();
}

void NuvrelQuestionBox::removeView() { nuvrel::closeDialog(*this); }

}  // namespace nuvrel
