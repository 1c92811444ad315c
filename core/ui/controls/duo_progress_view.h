#pragma once
// A pill-shaped two-colour progress bar. Both labels fill the bar and centre
// the same text; the filled part clips its own label, so the text shows in
// the unfilled colour over the filled part and in the filled colour elsewhere.
#include "platform/ui/text/font.h"
#include "platform/ui/text/label.h"
#include "platform/ui/views/view.h"

#include <cstdint>
#include <memory>
#include <string>

namespace nuvrel {

class DuoProgressView : public ui::View {
 public:
  explicit DuoProgressView(ui::Rect frame);

  // Also lays the parts out again for the new size.
  void setFrame(ui::Rect frame);
  void layoutSubviews() override;

  // Values just inside the ends show as 5 % and 95 %, so a started bar shows
  // some fill and an unfinished one never looks full; 0 and 1 stay as they are.
  double progress() const { return progress_; }
  void setProgress(double progress);
  // Unfilled colour: the filled part's text and the background.
  void setNoColor(ui::Color color);
  // Filled colour: the border, the unfilled part's text and the filled part.
  void setPrsColor(ui::Color color);
  void setText(const std::string& text);
  void setTextFont(const ui::Font& font);
  void setBorderWidth(int64_t width);
  int64_t cornerRadius = 0;  // kept, not applied

  const std::shared_ptr<ui::View>& oneView() const { return oneView_; }
  const std::shared_ptr<ui::Label>& oneLabel() const { return oneLabel_; }
  const std::shared_ptr<ui::View>& twoView() const { return twoView_; }
  const std::shared_ptr<ui::Label>& twoLabel() const { return twoLabel_; }

 private:
  void layOutParts();
  void layOutFill();

  double progress_ = 0;
  std::shared_ptr<ui::View> oneView_;
  std::shared_ptr<ui::Label> oneLabel_;
  std::shared_ptr<ui::View> twoView_;
  std::shared_ptr<ui::Label> twoLabel_;
};

}  // namespace nuvrel
