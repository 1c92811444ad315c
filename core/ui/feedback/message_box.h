#pragma once
// Ready-made pop-ups shown with one call: NuvrelMessageBox (a message, an
// optional image and one button) and NuvrelQuestionBox (a question with yes
// and no). Each showing loads a new box from its builder ("NuvrelMessageBox",
// "NuvrelQuestionBox") and presents it as showDialog does. A tapped button
// runs its block first, then the box fades out and its backdrop goes. The
// boxes keep no reference to the caller: the blocks carry what it needs.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class NuvrelMessageBox : public ui::View {
 public:
  using Block = std::function<void()>;
  static constexpr const char* kBuilderName = "NuvrelMessageBox";

  // Nothing for `image` leaves the box's image view as built; nothing for
  // the title keeps the built title ("确定"); no block just closes.
  static std::shared_ptr<NuvrelMessageBox> showMessage(const std::string& message, ui::ImagePtr image,
                                                       std::optional<std::string> okButtonTitle, Block okBlock);
  static std::shared_ptr<NuvrelMessageBox> showMessage(const std::string& message) {
    return showMessage(message, nullptr, std::nullopt, {});
  }
  // Registers the builder (showMessage does it on first use).
  static void registerBuilder();

  std::weak_ptr<ui::ImageView> imageView;
  std::weak_ptr<ui::Label> messageLabel;
  std::weak_ptr<ui::Button> okButton;
  Block okBlock;

  void OnOkButtonClicked();
  void removeView();

  void awakeFromNib() override;
  void layoutSubviews() override;
  // Height for the message (and the image, when there is one).
  void fitToContent();
};

class NuvrelQuestionBox : public ui::View {
 public:
  using Block = std::function<void()>;
  static constexpr const char* kBuilderName = "NuvrelQuestionBox";

  // Nothing for a title keeps the built one ("确定" / "取消").
  static std::shared_ptr<NuvrelQuestionBox> showQuestion(const std::string& question,
                                                         std::optional<std::string> yesButtonTitle,
                                                         std::optional<std::string> noButtonTitle, Block yesBlock,
                                                         Block noBlock);
  static void registerBuilder();

  std::weak_ptr<ui::Label> messageLabel;
  std::weak_ptr<ui::Button> yesButton;
  std::weak_ptr<ui::Button> noButton;
  Block yesBlock;
  Block noBlock;

  void onYesButtonClicked();
  void OnNoButtonClicked();
  void removeView();

  void awakeFromNib() override;
  void layoutSubviews() override;
  void fitToContent();
};

}  // namespace nuvrel
