/*
 * Builds, fills and lays out a row of the present list, and makes the share, buy and questionnaire
 * items that the detail screen uses too. A row comes from the table's reuse queue or from a
 * builder registered on first need. setInfo writes the texts, pictures and named constraint
 * constants; fittingHeight and layoutSubviews then work from those constants, so setInfo has to
 * run before the height is asked for. Taps on the items return to the row, which passes them to
 * its delegate.
 */
#include "lucky/older/present_table_view_cell.h"

#include "core/session/global_utils.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/screen.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace nuvrel {
namespace {

constexpr double kPresentSide = 15;
constexpr double kPresentPicture = 70;
constexpr double kPresentTextX = 95;
constexpr double kPresentCodeTop = 15;
constexpr double kPresentCodeHeight = 20;
constexpr double kPresentLineGap = 5;
constexpr double kPresentDateHeight = 16;
constexpr double kPresentStateWidth = 55;
// "开柜码 : " in UTF-16 units.
constexpr size_t kPresentPrefixLength = 6;

const ui::Color kPresentPrefixColour = ui::Color::rgb(95, 95, 95);
const ui::Color kPresentDateColour = ui::Color::rgb(193, 193, 193);
const ui::Color kPresentItemTitleColour = ui::Color::rgb(255, 204, 134);

void registerPresentRowBuilder() {
  static std::once_flag once;
  // Registers once per process, however many rows are loaded.
  std::call_once(once, [] {
    ui::Builder::registerView(PresentTableViewCell::kReuseIdentifier, [](ui::Responder*) {
      auto cell = std::make_shared<PresentTableViewCell>();
      auto picture = std::make_shared<ui::ImageView>();
      picture->setContentMode(ui::ContentMode::ScaleAspectFit);
      auto code = systemLabel(15, kListTitle);
      auto address = systemLabel(13, ui::Color::rgb(130, 130, 130));
      address->setNumberOfLines(0);
      auto date = systemLabel(12, kPresentDateColour);
      auto state = std::make_shared<ui::ImageView>();
      state->setContentMode(ui::ContentMode::ScaleAspectFit);
      auto line = std::make_shared<ui::View>();
      auto items = std::make_shared<ui::View>();
      // The content view keeps these views alive, as the cell's outlets are weak and would expire
      // when the builder returns. The line is added last so that it is drawn over the item row,
      // whose top edge it shares.
      for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{picture, code, address, date, state,
                                                                              items, line})
        cell->contentView()->addSubview(view);
      cell->image = picture;
      cell->codeStr = code;
      cell->addrStr = address;
      cell->dateStr = date;
      cell->status = state;
      cell->buttonView = items;
      cell->sepaLineView = line;
      // Starting values until setInfo runs; 165 is what setInfo computes for a 320-point screen.
      cell->constraint(PresentTableViewCell::kAddressConstraints, 165);
      cell->constraint(PresentTableViewCell::kLeftIconTopConstraints, 10);
      cell->constraint(PresentTableViewCell::kRightIconTopConstraints, 10);
      cell->constraint(PresentTableViewCell::kButtonViewHeightConstraints, kPresentItemRowHeight);
      return cell;
    });
  });
}

// Reads a named constant, taking a missing constraint as 0, so the measuring code needs no null
// checks.
double presentConstraintConstant(const ui::View& view, const char* name) {
  auto constraint = view.findConstraint(name);
  return constraint ? constraint->constant() : 0;
}

}  // namespace

std::vector<PresentItem> presentItems(const Present& present) {
  std::vector<PresentItem> items;
  if (!present.shareUrl.empty()) items.push_back(kPresentShareItem);
  if (!present.buyUrl.empty()) items.push_back(kPresentBuyItem);
  if (!present.questionnaireUrl.empty()) items.push_back(kPresentQuestionItem);
  return items;
}

size_t fillPresentItems(ui::View& row, const Present& present, double width,
                        const std::weak_ptr<ItemViewDelegate>& delegate) {
  // Walks a copy of the list, because removing a view changes the row's own subviews during the
  // loop.
  for (const auto& old : std::vector<std::shared_ptr<ui::View>>(row.subviews())) old->removeFromSuperview();
  const std::vector<PresentItem> items = presentItems(present);
  // Leaves after the old items are gone, so a reused row is emptied, and before the division by
  // the item count.
  if (items.empty()) return 0;
  const double share = width / static_cast<double>(items.size());
  double x = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // Each item sits 30 points inside its share on both sides. Three items across 320 get shares
    // of 106.67, so each is 46.67 wide, and with the step rounded down to 106 they start at 30,
    // 136 and 242.
    auto item = std::make_shared<ItemView>(ui::Rect{x + 30, 5, share - 60, kPresentItemRowHeight}, 5);
    item->setTag(static_cast<int>(i));
    item->delegate = delegate;
    item->item()->setImage(ui::Image::named(items[i].image));
    item->title()->setText(items[i].title);
    item->title()->setTextColor(kPresentItemTitleColour);
    row.addSubview(item);
    x += std::floor(share);
  }
  return items.size();
}

PresentTableViewCell::PresentTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  selectionStyle = ui::TableViewCellSelectionStyle::None;
}

// Null when the builder yields nothing or its last object is not a row of this class;
// cellWithTableView passes that null on.
std::shared_ptr<PresentTableViewCell> PresentTableViewCell::loadFromNib() {
  registerPresentRowBuilder();
  auto views = ui::Builder::loadNibNamed(kReuseIdentifier);
  return views.empty() ? nullptr : std::dynamic_pointer_cast<PresentTableViewCell>(views.back());
}

std::shared_ptr<PresentTableViewCell> PresentTableViewCell::cellWithTableView(ui::TableView& tableView) {
  auto cell =
      std::dynamic_pointer_cast<PresentTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  return cell ? cell : loadFromNib();
}

// Fills the row from a present. With null it only forgets the old one, which makes didItemView
// ignore taps, and leaves the views as they are. The order matters: text width, texts and item row
// height must all be set before the icon position is computed from fittingHeight at the end.
void PresentTableViewCell::setInfo(const std::shared_ptr<Present>& present) {
  myPresent = present;
  if (!present) return;
  const Present& p = *present;
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // The text starts at 95, so this width ends it 60 points before the screen's right edge: 165 on
  // a 320-point screen.
  constraint(kAddressConstraints)->setConstant(screenWidth - 155);
  auto date = dateStr.lock();
  auto code = codeStr.lock();
  auto address = addrStr.lock();
  if (date) {
    date->setTextColor(kPresentDateColour);
    date->setText(p.dateStr);
  }
  // 1 is collected and 2 is expired; every other number is drawn as still to collect.
  const long state = platform::Value(p.isGet).intValue();
  if (address) address->setText(state == 1 ? std::string() : p.address);
  if (code) {
    if (state == 1) {
      // A reused row may still carry the two-coloured code line, so it is cleared before the plain
      // name is set.
      code->setAttributedText(std::nullopt);
      code->setTextColor(kListTitle);
      code->setText(p.prizeName);
    } else {
      const ui::Color codeColour = state == 2 ? kSoftPink : ui::Color::rgb(246, 122, 105);
      ui::AttributedString text(std::string(kCodePrefix) + p.codeStr);
      // The ranges are start and length. For a four-character code the text is 10 units long: the
      // prefix takes {0, 6} and the code {6, 4}.
      text.addAttributes({.foregroundColor = kPresentPrefixColour}, {0, kPresentPrefixLength});
      text.addAttributes({.foregroundColor = codeColour}, {kPresentPrefixLength, text.length() - kPresentPrefixLength});
      code->setAttributedText(text);
    }
  }
  if (auto picture = status.lock())
    picture->setImage(ui::Image::named(state == 1 ? kGetImage : state == 2 ? kOverdueImage : kUngetImage));
  if (auto picture = image.lock(); picture && !p.imgUrl.empty()) {
    // The picture already shown stays until the new one arrives.
    ui::RemoteImageLoader::shared().setImageWithURL(*picture, GlobalUtils::addBaseUrl(p.imgUrl), picture->image());
  }

  auto items = buttonView.lock();
  auto line = sepaLineView.lock();
  // The items hold the row only weakly, so a row that owns its items does not keep itself alive.
  const size_t count =
      items ? fillPresentItems(*items, p, screenWidth, sharedFrom(this))
            : 0;
  if (items) items->setHidden(count == 0);
  if (line) line->setBackgroundColor(count == 0 ? ui::Color::clear() : kPageGrey);
  // Zero height closes the gap as well: hiding the view alone would leave 60 empty points in
  // fittingHeight.
  constraint(kButtonViewHeightConstraints)->setConstant(count == 0 ? 0 : kPresentItemRowHeight);

  const double itemRow = presentConstraintConstant(*this, kButtonViewHeightConstraints);
  // Centres the 70-point pictures in the part above the items. If that part is 108 high and the
  // item row 60, the result is (168 - 60 - 70) / 2 = 19; at the minimum of 100 it is 15.
  const double iconTop = (fittingHeight() - itemRow - kIconHeight) / 2;
  constraint(kLeftIconTopConstraints)->setConstant(iconTop);
  constraint(kRightIconTopConstraints)->setConstant(iconTop);
  // The constants take effect only when layoutSubviews turns them into frames.
  setNeedsLayout();
}

// Height of everything above the item row. It adds up the same steps as layoutSubviews, so the two
// must change together. An address 32 points high gives 15 + 20 + 5 + 32 + 5 + 16 + 15 = 108.
// Without an address the sum is 71, and the minimum of 70 + 2 x 15 = 100 applies, which leaves
// room for the pictures.
double PresentTableViewCell::upperHeight() const {
  const double width = presentConstraintConstant(*this, kAddressConstraints);
  double y = kPresentCodeTop + kPresentCodeHeight + kPresentLineGap;
  // The huge height limit lets the address wrap to as many lines as the text width requires. An
  // empty one, as on a collected present, adds neither height nor gap.
  if (auto address = addrStr.lock(); address && !address->text().empty())
    y += std::ceil(address->sizeThatFits({width, 1e6}).height) + kPresentLineGap;
  y += kPresentDateHeight + kPresentSide;
  return std::max(y, kIconHeight + 2 * kPresentSide);
}

double PresentTableViewCell::fittingHeight() const {
  return upperHeight() + presentConstraintConstant(*this, kButtonViewHeightConstraints);
}

// Places the views by hand from the named constants. The texts run down from the top, the state
// picture is held to the right edge, and the line and the item row both start at upperHeight.
void PresentTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  const double textWidth = presentConstraintConstant(*this, kAddressConstraints);
  const double upper = upperHeight();
  const double leftTop = presentConstraintConstant(*this, kLeftIconTopConstraints);
  const double rightTop = presentConstraintConstant(*this, kRightIconTopConstraints);
  if (auto picture = image.lock()) picture->setFrame({kPresentSide, leftTop, kPresentPicture, kIconHeight});
  if (auto picture = status.lock())
    picture->setFrame({width - kPresentStateWidth - 10, rightTop, kPresentStateWidth, kIconHeight});
  double y = kPresentCodeTop;
  if (auto code = codeStr.lock()) code->setFrame({kPresentTextX, y, textWidth, kPresentCodeHeight});
  y += kPresentCodeHeight + kPresentLineGap;
  if (auto address = addrStr.lock()) {
    // Measured with the same width and rounding as in upperHeight; a difference would push the
    // date into the item row or leave a gap above it.
    const double height = address->text().empty() ? 0 : std::ceil(address->sizeThatFits({textWidth, 1e6}).height);
    address->setFrame({kPresentTextX, y, textWidth, height});
    // With no address the date moves up into its place, at 15 + 20 + 5 = 40.
    if (height > 0) y += height + kPresentLineGap;
  }
  if (auto date = dateStr.lock()) date->setFrame({kPresentTextX, y, textWidth, kPresentDateHeight});
  if (auto line = sepaLineView.lock()) line->setFrame({0, upper, width, 1});
  if (auto items = buttonView.lock())
    items->setFrame({0, upper, width, presentConstraintConstant(*this, kButtonViewHeightConstraints)});
}

// Passes an item tap to the list, and does nothing once the list is gone or no present is set. The
// title decides, since an item's index shifts with the addresses present. Unlike the detail
// screen, the row leaves the share to its delegate too, and sends sharePicUrl where the detail
// uses shareIconUrl.
void PresentTableViewCell::didItemView(ItemView& item, int) {
  auto target = delegate.lock();
  if (!target || !myPresent) return;
  const std::string title = item.title()->text();
  const Present& p = *myPresent;
  if (title == kPresentShareItem.title) {
    target->showShareView(p.shareUrl, p.shareTitle, p.sharePicUrl);
  } else if (title == kPresentBuyItem.title) {
    target->goShopBy(myPresent);
  } else if (title == kPresentQuestionItem.title) {
    target->goToQuestionView(p.questionnaireUrl, p.activityId);
  }
}

}  // namespace nuvrel
