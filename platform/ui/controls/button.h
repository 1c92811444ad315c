/*
 * Declares a control that picks its title, colours and images by control state and lays the title
 * and image out as two subviews. The public setters fill maps keyed by state bits, and the
 * "current" getters read them for state(). Layout runs from the bounds through the virtual rect
 * methods, whose defaults for title and image share place().
 */
#pragma once
// A button: title, title colour, attributed title, image and background
// image per control state, laid out in its content rect by the content
// alignment and insets. A state without its own value shows the normal one.
// Subclasses may move the title and image by overriding the rect methods.
#include "platform/ui/controls/control.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"

#include <map>
#include <optional>

namespace ui {

// currentTitleColor() tells only Custom from the others: without a colour of its own a Custom
// button is white, the others take the tint or, when disabled, a faint black.
enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom);
  explicit Button(Rect frame, ButtonType type = ButtonType::Custom);
  static std::shared_ptr<Button> buttonWithType(ButtonType type) { return std::make_shared<Button>(type); }
  ButtonType buttonType() const { return type_; }

  // Passing nullopt removes the state's own value, so the state falls back again; an empty string
  // is a value and stops the fallback.
  void setTitle(std::optional<std::string> title, unsigned state = kControlStateNormal);
  std::optional<std::string> titleForState(unsigned state) const;
  std::string currentTitle() const;
  void setTitleColor(std::optional<Color> color, unsigned state = kControlStateNormal);
  std::optional<Color> titleColorForState(unsigned state) const;
  Color currentTitleColor() const;
  void setAttributedTitle(std::optional<AttributedString> title, unsigned state = kControlStateNormal);
  std::optional<AttributedString> attributedTitleForState(unsigned state) const;
  std::optional<AttributedString> currentAttributedTitle() const;
  // A null image removes the entry for the state, which makes the fallback apply again.
  void setImage(ImagePtr image, unsigned state = kControlStateNormal);
  ImagePtr imageForState(unsigned state) const;
  ImagePtr currentImage() const;
  void setBackgroundImage(ImagePtr image, unsigned state = kControlStateNormal);
  ImagePtr backgroundImageForState(unsigned state) const;
  ImagePtr currentBackgroundImage() const;

  // The title's font lives on the title label.
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
  void setFont(Font font);

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets e);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets e);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets e);
  bool adjustsImageWhenHighlighted = true;
  bool adjustsImageWhenDisabled = true;
  bool showsTouchWhenHighlighted = false;

  virtual Rect backgroundRectForBounds(Rect bounds) const { return bounds; }
  // The result is what the title and image rect methods receive, so the content insets reach both
  // parts.
  virtual Rect contentRectForBounds(Rect bounds) const { return bounds.inset(contentInsets_); }
  virtual Rect titleRectForContentRect(Rect contentRect) const;
  virtual Rect imageRectForContentRect(Rect contentRect) const;

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  // The size argument is not used by sizeThatFits(), so an empty one will do.
  Size intrinsicContentSize() const override { return sizeThatFits({}); }
  std::string textContent() const override { return currentTitle(); }
  void tintColorDidChange() override { setNeedsLayout(); }

 protected:
  void stateDidChange() override;

 private:
  // Returns nullopt when neither the state nor its fallbacks have an entry.
  template <class T>
  static std::optional<T> lookup(const std::map<unsigned, T>& m, unsigned state);
  // Natural sizes of the current title and image.
  Size titleSize() const;
  Size imageSize() const;
  // Computes the frame of one part but measures both, since each part's position depends on the
  // other's width.
  Rect place(Rect content, bool isImage) const;
  // Must run after any change to what the current state shows, or the label and image view keep
  // the old values.
  void refresh();

  ButtonType type_;
  // The keys are ControlState bits joined with |, so 5 stands for highlighted and selected
  // together.
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, AttributedString> attributedTitles_;
  std::map<unsigned, ImagePtr> images_;
  std::map<unsigned, ImagePtr> backgroundImages_;
  // Both views are made in the constructor, so they exist before they join the tree.
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
};

}  // namespace ui
