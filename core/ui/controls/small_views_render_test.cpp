// Paints the small views together so their look can be checked by eye: set
// NUVREL_SHOTS to keep the PNGs.
#include "core/ui/controls/duo_progress_view.h"
#include "core/ui/controllers/item_view.h"
#include "core/ui/controls/kvr_drop_down_menu.h"
#include "core/ui/text/line_label.h"
#include "core/ui/controls/menu_hrizontal.h"
#include "core/ui/controls/more_type_item.h"
#include "core/ui/controls/my_button.h"
#include "core/ui/feedback/yun_card_tip_view.h"
#include "testing/screen/screen_fixture.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nuvrel {
namespace {

// Asserts only that the shots succeed, that the first file exists and that some captions can be
// found; how the views look is not asserted.
TEST(SmallViewsRenderTest, MenuBarsButtonsTabItemsTipAndDropDown) {
  sim::ScreenFixture f{sim::ScreenBackend::FakeTransport};
  ui::Harness& h = f.harness();
  f.useAssetImages();
  auto screen = std::make_shared<ui::ViewController>();
  h.show(screen);
  auto& root = *screen->view();
  root.setBackgroundColor(ui::Color::rgb(240, 240, 240));

  // Seven titles of width 90 add up to 630, well over the 375 of the bar, so the menu is tried
  // with more than fits.
  platform::Json tabs = platform::Json::array();
  for (const char* t : {"推荐", "零食饮料", "粮油", "日用百货", "生鲜", "母婴", "个护"})
    tabs.push_back({{"titleKey", t}, {"titleWidth", 90}});
  auto menu = std::make_shared<MenuHrizontal>(ui::Rect{0, 20, 375, 40}, tabs);
  menu->setBackgroundColor(ui::Color::white());
  root.addSubview(menu);
  menu->changeButtonStateAtIndex(1);

  double y = 80;
  // Covers both ends, the middle and a value close to full. The caption truncates to a whole
  // percent, and 0.3 supplies the 30% text looked up below.
  for (double p : {0.0, 0.3, 0.5, 0.97, 1.0}) {
    auto bar = std::make_shared<DuoProgressView>(ui::Rect{20, y, 200, 18});
    bar->setNoColor(ui::Color::white());
    bar->setPrsColor(ui::Color::rgb(243, 112, 33));
    bar->setTextFont(ui::Font::system(11));
    bar->setText("已抢" + std::to_string(static_cast<int>(p * 100)) + "%");
    bar->setProgress(p);
    root.addSubview(bar);
    // The bars are 18 high, so a step of 26 leaves a gap of 8.
    y += 26;
  }

  auto more = std::make_shared<MyButton>(ui::Rect{280, 80, 80, 30});
  more->setTitle("更多");
  more->setTitleColor(ui::Color::rgb(128, 128, 128));
  more->setImage(ui::Image::named("rightArrows"));
  root.addSubview(more);

  auto price = std::make_shared<LineLabel>(ui::Rect{280, 120, 80, 20});
  price->setText("¥128.00");
  price->setTextColor(ui::Color::rgb(153, 153, 153));
  price->setFont(ui::Font::system(13));
  root.addSubview(price);

  auto kind = std::make_shared<MoreTypeItem>(ui::Rect{280, 150, 80, 90});
  // This text reaches the label at layout, so finding it below also depends on a layout having
  // run.
  kind->textTitle = "美食";
  root.addSubview(kind);

  auto bar = std::make_shared<ui::View>(ui::Rect{0, 607, 375, 60});
  bar->setBackgroundColor(ui::Color::white());
  root.addSubview(bar);
  const char* titles[] = {"首页", "赚云币", "楼下买", "社区聊", "我"};
  const char* icons[] = {"首页-亮", "赚云币", "楼下买", "社区聊icon", "我"};
  for (int i = 0; i < 5; ++i) {
    // Five items of 75 fill the 375 width; their frames are relative to the bar.
    auto item = std::make_shared<ItemView>(ui::Rect{75.0 * i, 0, 75, 60});
    item->title()->setText(titles[i]);
    item->item()->setImage(ui::Image::named(icons[i]));
    // The title colour, the badge and the showRedBotView state go to different items, so one shot
    // holds each of them beside two plain items.
    if (i == 0) item->title()->setTextColor(ui::Color::rgb(243, 112, 33));
    if (i == 4) item->showRedBotView(true);
    if (i == 3) item->setItemBadgeNumber("12");
    bar->addSubview(item);
  }

  auto tip = YunCardTipView::yunCardTipView();
  tip->setYunCardNumber("5");
  tip->showYunCardTip();
  // Gives the tip 0.3 s to come up before the shot.
  h.advance(0.3);

  EXPECT_TRUE(f.shot("small_views.png", 2));
  EXPECT_TRUE(std::filesystem::exists(f.shotPath("small_views.png")));
  for (const char* text : {"零食饮料", "已抢30%", "更多", "¥128.00", "美食", "赚云币"}) EXPECT_TRUE(h.findText(text)) << text;

  // The drop-down is opened only after the first shot and the text search, so it affects neither
  // of them.
  auto list = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 120});
  list->setBackgroundColor(ui::Color::white());
  auto drop = KVRDropDownMenu::menu();
  drop->setContent(list);
  drop->showFrom(*menu);
  h.advance(0.3);
  EXPECT_TRUE(f.shot("drop_down.png", 2));
}

}  // namespace
}  // namespace nuvrel
