#pragma once
// A modal card with a picture above its message and two buttons, shown over
// the key window like the client's other pop-ups. It keeps no reference to
// whoever showed it: the blocks carry what they need, and a tap closes the
// card before its block runs.
#include "platform/ui/controls/button.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <functional>
#include <memory>
#include <string>

namespace nuvrel {

class PictureAlertView : public ui::View {
 public:
  using Block = std::function<void()>;
  static constexpr double kWidth = 270;

  // Builds the card; `show` puts it on screen.
  static std::shared_ptr<PictureAlertView> create(const std::string& imageName, const std::string& message,
                                                  const std::string& confirmTitle, const std::string& refuseTitle);
  // False when there is no window to show on.
  bool show();

  std::shared_ptr<ui::ImageView> imageView;
  std::shared_ptr<ui::Label> messageLabel;
  std::shared_ptr<ui::Button> confirmButton;
  std::shared_ptr<ui::Button> refuseButton;
  Block confirmBlock;
  Block refuseBlock;

  void confirmClicked();
  void refuseClicked();

 private:
  void finish(Block block);
  bool closing_ = false;
};

}  // namespace nuvrel
