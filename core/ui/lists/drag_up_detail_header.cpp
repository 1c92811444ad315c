/*
 * Builds a fixed-text refresh header with a line on each side of the text, creating its views in
 * prepare and laying them out in placeSubviews through placeSeamLines, which takes the views as
 * arguments.
 */
#include "core/ui/lists/drag_up_detail_header.h"

#include "platform/ui/views/screen.h"
#include "platform/ui/text/text_metrics.h"

namespace nuvrel {

// With a 375-point screen and view, 155-point text and a gap of 20, each line is (375 - 155 - 20)
// / 2 = 100 wide; the first spans 5 to 105 and the second 275 to 375, around centred text at 110
// to 265.
void placeSeamLines(ui::View& view, ui::Label& label, ui::View& line1, ui::View& line2, double gap) {
  label.setFrame(view.bounds());
  double screenWidth = ui::Screen::mainScreen().bounds().width();
  double textWidth = ui::text::width(label.text(), label.font());
  double h = label.bounds().height();
  double lineWidth = (screenWidth - textWidth - 20) / 2;
  line1.setFrame({5, h / 2, lineWidth, 1});
  line2.setFrame({textWidth + lineWidth + gap, h / 2, lineWidth, 1});
}

std::shared_ptr<DragUpDetailHeader> DragUpDetailHeader::headerWithRefreshingBlock(Block block) {
  auto header = std::make_shared<DragUpDetailHeader>();
  header->refreshingBlock = std::move(block);
  return header;
}

void DragUpDetailHeader::prepare() {
  ui::RefreshHeader::prepare();
  setBackgroundColor(ui::Color::white());
  setFrame({frame().x(), -kHeight, frame().width(), kHeight});
  // A repeated call stops here, so the label and lines are added once.
  if (label_) return;
  label_ = std::make_shared<ui::Label>();
  label_->setText(kText);
  label_->setTextColor(ui::Color::fractions(1.0, 0.5, 0));
  label_->setFont(ui::Font::boldSystem(16));
  label_->setTextAlignment(ui::TextAlignment::Center);
  line1_ = std::make_shared<ui::View>();
  line2_ = std::make_shared<ui::View>();
  line1_->setBackgroundColor(ui::Color::red());
  line2_->setBackgroundColor(ui::Color::red());
  addSubview(label_);
  addSubview(line1_);
  addSubview(line2_);
  label = label_;
  line1 = line1_;
  line2 = line2_;
}

void DragUpDetailHeader::placeSubviews() {
  ui::RefreshHeader::placeSubviews();
  if (label_) placeSeamLines(*this, *label_, *line1_, *line2_, 20);
}

}  // namespace nuvrel
