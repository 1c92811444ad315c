/*
 * Supplies the header picture and the oval foot of the lucky page. The header comes from the view
 * builder: load() registers its factory, asks for an instance, and the view then sets its picture
 * in awakeFromNib() and stretches it in layoutSubviews(). The foot is built directly by create()
 * and paints its own ellipse.
 */
#include "lucky/draw/lucky_head_view.h"

#include "platform/ui/views/builder.h"
#include "platform/ui/views/drawing.h"

namespace nuvrel {

void LuckyHeadView::registerBuilder() {
  if (ui::Builder::has(kNibName)) return;
  ui::Builder::registerView(kNibName, [](ui::Responder*) -> std::shared_ptr<ui::View> {
    auto view = std::make_shared<LuckyHeadView>();
    auto picture = std::make_shared<ui::ImageView>();
    picture->setContentMode(ui::ContentMode::ScaleToFill);
    view->addSubview(picture);
    // The member is weak: after this lambda ends, only the superview keeps the picture alive, so
    // its users lock it first.
    view->bgImageView = picture;
    return view;
  });
}

std::shared_ptr<LuckyHeadView> LuckyHeadView::load() {
  registerBuilder();
  return ui::Builder::loadFirst<LuckyHeadView>(kNibName);
}

void LuckyHeadView::awakeFromNib() {
  if (auto picture = bgImageView.lock()) picture->setImage(ui::Image::named("luckPageHead"));
}

void LuckyHeadView::layoutSubviews() {
  // The picture fills the header whatever frame the screen gives it.
  if (auto picture = bgImageView.lock()) picture->setFrame(bounds());
}

std::shared_ptr<LuckyPanBottomView> LuckyPanBottomView::create(ui::Rect frame) {
  std::shared_ptr<LuckyPanBottomView> view(new LuckyPanBottomView(frame));
  view->setOpaque(false);
  // Both feet sit 25 points in: at width 320 the right one spans 273 to 295.
  for (double x : {25.0, frame.width() - 47}) {
    auto foot = std::make_shared<ui::ImageView>(ui::Image::named("LuckyPanFoot"));
    foot->setFrame({x, 4, 22, 7});
    view->addSubview(foot);
  }
  view->setNeedsDisplay();
  return view;
}

void LuckyPanBottomView::draw(ui::GraphicsContext& context, ui::Rect) {
  context.setFillColor(ui::Color::rgb(223, 201, 157));
  context.fillEllipseInRect(bounds());
}

}  // namespace nuvrel
