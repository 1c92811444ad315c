/*
 * Checks the two cells of the home page, HomeCollectionViewCell for goods and
 * NextReleaseSampleCell for upcoming grabs and groups, mostly without putting them on a screen.
 * Models are built from JSON and given to a setter, and the tests then read texts, colours, badges
 * and button states from the cell's outlets. Most tests refill one cell several times in a row, so
 * that a state left from the previous model makes the next check fail. The last test lays cells of
 * both kinds out together, delivers their pictures and takes a screenshot.
 */
#include "core/ui/widgets/home_collection_view_cell.h"
#include "home/page/next_release_sample_cell.h"
#include "sim/demo_picture.h"
#include "testing/screen/screen_fixture.h"

#include <gtest/gtest.h>

namespace nuvrel {
namespace {

using platform::Json;

// (text, font size, colour) per run of a label's attributed text.
std::vector<std::tuple<std::string, double, ui::Color>> runsOf(const ui::Label& label) {
  std::vector<std::tuple<std::string, double, ui::Color>> out;
  // A run without a font is listed with size 0 and one without a colour as clear, so missing
  // styling shows up as a difference in the comparison rather than as a crash.
  for (const auto& run : label.attributedText().runs())
    out.emplace_back(run.text, run.attributes.font ? run.attributes.font->size : 0,
                     run.attributes.foregroundColor.value_or(ui::Color::clear()));
  return out;
}

const ui::Color kOrange = ui::Color::rgb(255, 146, 43);

TEST(HomeCollectionViewCellTest, PriceLinesAndBadges) {
  sim::ScreenFixture f;
  f.useAssetImages();
  auto cell = HomeCollectionViewCell::load();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "HomeCollectionViewCell");
  cell->setExSample(modelFromData<ExSample>(Json{{"exSampleExPrice", "1200"}, {"exSampleTag", "1"}}));
  // The unit, the last two characters, is a run of its own in size 15 behind the amount in size
  // 18; both share one colour.
  EXPECT_EQ(runsOf(*cell->exSampleExPrice.lock()),
            (std::vector<std::tuple<std::string, double, ui::Color>>{{"1200", 18, kOrange}, {"云币", 15, kOrange}}));
  auto badge = cell->tagImageView.lock();
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->image()->name(), "新品icon");

  struct Case {
    const char* tag;
    bool hidden;
    const char* image;
  } cases[] = {{"0", true, nullptr}, {"2", false, "推荐icon"}, {"3", false, "hot标签"}, {"7", false, nullptr}};
  // The cell still carries the picture of tag "1" when "0" arrives, and that of "3" when "7"
  // arrives. Both must lose it, but "0" hides the badge while the unknown "7" leaves it visible
  // and empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    cell->setExSample(modelFromData<ExSample>(Json{{"exSampleExPrice", "5"}, {"exSampleTag", c.tag}}));
    EXPECT_EQ(badge->isHidden(), c.hidden);
    // A missing picture becomes an empty string on both sides, so null and a name can be compared
    // in one line.
    EXPECT_EQ(badge->image() ? badge->image()->name() : "", c.image ? c.image : "");
  }

  // A shopping good on the same cell: no badge picture left, plat, sign and price.
  cell->setShoppingGood(modelFromData<ShoppingGoods>(Json{{"plat", "天猫"}, {"price", "89.00"}, {"sampleName", "车厘子"}}));
  EXPECT_FALSE(badge->isHidden());
  EXPECT_FALSE(badge->image());
  const ui::Color grey = ui::Color::rgb(153, 153, 153);
  EXPECT_EQ(runsOf(*cell->exSampleExPrice.lock()), (std::vector<std::tuple<std::string, double, ui::Color>>{
                                                        {"天猫", 12, grey}, {"￥", 13, kOrange}, {"89.00", 18, kOrange}}));
  cell->setShoppingGood(modelFromData<ShoppingGoods>(Json{{"plat", ""}, {"price", "9.9"}}));
  // rfind with position 0 can match only at the start, so this tests for a prefix: with an empty
  // plat the text has to begin with the currency sign.
  EXPECT_EQ(cell->exSampleExPrice.lock()->text().rfind("￥", 0), 0u);
}

// An empty optional leaves the isRemind key out of the record altogether, which is a different
// input from "0". The pictures are numbered without repeats, and 0 gives an empty list.
std::shared_ptr<WillRobActModel> grab(std::optional<std::string> isRemind, int pictures) {
  Json samples = Json::array();
  for (int i = 0; i < pictures; ++i) samples.push_back({{"iconUrl", "/upload/samples/" + std::to_string(i) + ".png"}});
  Json record = {{"name", "零食"}, {"totalRemind", "36"}, {"sampleList", samples}};
  if (isRemind) record["isRemind"] = *isRemind;
  return modelFromData<WillRobActModel>(record);
}

TEST(NextReleaseSampleCellTest, TheButtonSaysCancelExactlyWhenTheTapCancels) {
  sim::ScreenFixture f;
  // The table is needed by the factory alone; the cell is checked without ever being shown in it.
  ui::TableView table;
  auto cell = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(table);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->contentView()->backgroundColor(), ui::Color::rgb(238, 238, 238));
  auto button = cell->remindRodBtn.lock();
  // "1" comes first so that the later flags have to undo its title and border. Only "1" means a
  // reminder is set: "0", a missing flag and the unexpected "2" all offer to remind.
  for (auto [flag, title] : {std::pair<std::optional<std::string>, const char*>{"1", "取消提醒"},
                             {"0", "提醒我抢"}, {std::nullopt, "提醒我抢"}, {"2", "提醒我抢"}}) {
    SCOPED_TRACE(flag.value_or("missing"));
    cell->setWillRobActModel(grab(flag, 2));
    EXPECT_EQ(button->titleForState(ui::kControlStateNormal).value_or(""), title);
    EXPECT_EQ(button->layer().borderWidth, std::string(title) == "取消提醒" ? 1.5 : 0);
  }
  // The blanks at both ends belong to the text the cell sets, so the comparison includes them.
  EXPECT_EQ(cell->totalRemind.lock()->text(), "  已有36人设置提醒  ");
}

TEST(NextReleaseSampleCellTest, GroupStatesAndAReusedRowKeepsNothing) {
  sim::ScreenFixture f;
  ui::TableView table;
  auto cell = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(table);
  auto button = cell->remindRodBtn.lock();
  auto stamp = cell->robStatusImageView.lock();
  // The button column says whether it is visible, enabled whether it takes taps. Status "1"
  // separates the two: the button can be seen but not used.
  struct Case {
    const char* status;
    bool button;
    const char* title;
    bool enabled;
    const char* stamp;
  } cases[] = {{"0", true, "抢到小区", true, nullptr},
               {"1", true, "抢过了", false, nullptr},
               {"2", false, nullptr, false, "抢赢啦"},
               {"3", false, nullptr, false, "抢输啦"},
               {"9", false, nullptr, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    cell->setRobGroupModel(
        modelFromData<RobGroupActModel>(Json{{"togetherName", "团"}, {"togetherTotal", "8"}, {"togetherStatus", c.status}}));
    EXPECT_EQ(!button->isHidden(), c.button);
    // Where the button is hidden its title is left unchecked, since it may still be that of the
    // status before.
    if (c.title) {
      EXPECT_EQ(button->titleForState(ui::kControlStateNormal).value_or(""), c.title);
    }
    EXPECT_EQ(button->isEnabled(), c.enabled);
    EXPECT_EQ(!stamp->isHidden(), c.stamp != nullptr);
    if (c.stamp) {
      EXPECT_EQ(stamp->image()->name(), c.stamp);
    }
  }
  EXPECT_EQ(cell->totalRemind.lock()->text(), " 已有8个邻居团结在一起 ");

  // The row of a group that lost, reused for an upcoming grab.
  cell->setRobGroupModel(modelFromData<RobGroupActModel>(Json{{"togetherStatus", "3"}, {"sampleList", Json::array({{{"iconUrl", "/a.png"}}, {{"iconUrl", "/b.png"}}, {{"iconUrl", "/c.png"}}})}}));
  // The group before it left a hidden, disabled button, a visible stamp and three pictures. This
  // setter has to undo all of that, down to the strip, which must hold one picture and not four.
  cell->setWillRobActModel(grab("0", 1));
  EXPECT_TRUE(stamp->isHidden());
  EXPECT_FALSE(button->isHidden());
  EXPECT_TRUE(button->isEnabled());
  auto strip = cell->imagesScrollView.lock();
  ASSERT_EQ(strip->subviews().size(), 1u);
  EXPECT_EQ(strip->subviews()[0]->frame(), (ui::Rect{0, 8, 100, 100}));
  // One picture of 100 points gives a width of 105, five more than the picture itself. The height
  // of 0 leaves nothing to scroll vertically.
  EXPECT_EQ(strip->contentSize(), (ui::Size{105, 0}));
  // Going from one picture to none covers the empty list, where both the old view and the old
  // width have to go.
  cell->setWillRobActModel(grab("0", 0));
  EXPECT_TRUE(strip->subviews().empty());
  EXPECT_EQ(strip->contentSize().width, 0);
}

TEST(NextReleaseSampleCellTest, TheButtonGoesToTheDelegate) {
  // Remembers the cell's address, so the test can tell that the delegate was handed this very
  // cell.
  struct Listener : NextReleaseSampleCellDelagate {
    NextReleaseSampleCell* tapped = nullptr;
    void nextReleaseSampleCellRemindBtnDidClick(NextReleaseSampleCell& cell) override { tapped = &cell; }
  };
  sim::ScreenFixture f;
  ui::TableView table;
  auto cell = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(table);
  cell->setWillRobActModel(grab("0", 1));
  cell->remindRodBtnClick();  // no delegate: nothing
  auto listener = std::make_shared<Listener>();
  cell->delegate = listener;
  // Goes through the button's own event instead of calling remindRodBtnClick, so the link between
  // button and handler is tested as well.
  cell->remindRodBtn.lock()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(listener->tapped, cell.get());
}

TEST(HomeCellsRenderTest, GoodsCellsAndUpcomingRows) {
  sim::ScreenFixture f;
  f.useAssetImages();
  f.showStack(std::make_shared<ui::ViewController>());
  f.stack()->setNavigationBarHidden(true);
  auto host = f.stack()->topViewController()->view();
  host->setBackgroundColor(ui::Color::rgb(238, 238, 238));
  auto coin = HomeCollectionViewCell::load();
  coin->setFrame({10, 10, 172.5, 217.5});
  coin->setExSample(modelFromData<ExSample>(
      Json{{"exSampleName", "不锈钢保温杯"}, {"exSampleExPrice", "1200"}, {"exSampleTag", "3"}, {"exSamplePicUrl", "/upload/exchange/1.png"}}));
  auto shop = HomeCollectionViewCell::load();
  // Two cells of 172.5 with gaps of 10 fill a width of 375: 10 + 172.5 + 10 = 192.5 for the
  // second, which ends at 365.
  shop->setFrame({192.5, 10, 172.5, 217.5});
  shop->setShoppingGood(modelFromData<ShoppingGoods>(
      Json{{"sampleName", "智利车厘子 2斤装"}, {"plat", "天猫"}, {"price", "89.00"}, {"pic", "/upload/goods/1.png"}}));
  ui::TableView table;
  auto row = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(table);
  // The goods cells end at 10 + 217.5 = 227.5, so the first row starts 10 points below them.
  row->setFrame({0, 237.5, 375, NextReleaseSampleCell::kRowHeight});
  row->setWillRobActModel(grab("1", 3));
  auto group = NextReleaseSampleCell::nextReleaseSampleCellWithTableView(table);
  group->setFrame({0, 237.5 + 215, 375, NextReleaseSampleCell::kRowHeight});
  group->setRobGroupModel(modelFromData<RobGroupActModel>(
      Json{{"togetherName", "整箱牛奶团购"}, {"togetherTotal", "18"}, {"togetherStatus", "2"},
           {"sampleList", Json::array({{{"iconUrl", "/upload/samples/9.png"}}})}}));
  // The list type is spelled out because the elements are pointers to different cell classes, from
  // which a braced list cannot deduce a common type.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{coin, shop, row, group}) host->addSubview(view);
  f.harness().advance(0.1);
  // The first advance lets the cells ask for their pictures; these are then answered, and the
  // second advance comes before the screenshot.
  for (const auto& url : f.harness().imageFetcher().requested()) f.harness().imageFetcher().deliver(url, sim::demoPicturePng(url));
  f.harness().advance(0.1);
  EXPECT_TRUE(f.shows("取消提醒"));
  EXPECT_TRUE(f.shows("不锈钢保温杯"));
  EXPECT_TRUE(f.shot("home-cells.png"));
}

}  // namespace
}  // namespace nuvrel
