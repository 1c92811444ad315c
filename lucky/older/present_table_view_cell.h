#pragma once
// A row of the older prize list: the present's picture, its code line (or
// name, once collected), cabinet address and date, a state picture, and an
// item row with share, buy and questionnaire items for the addresses the
// present has. The row sizes itself (fittingHeight) and centres both
// pictures in the part above the item row.
#include "core/ui/controllers/item_view.h"
#include "lucky/older/present.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>
#include <vector>

namespace nuvrel {

// What a row or the detail asks of the list screen.
class PresentCellDelegate {
 public:
  virtual ~PresentCellDelegate() = default;
  virtual void showShareView(const std::string& url, const std::string& text, const std::string& imgUrl) {}
  virtual void goShopBy(const std::shared_ptr<Present>& present) {}
  virtual void goToQuestionView(const std::string& url, const std::string& activityId) {}
};

// One item of a present's item row.
struct PresentItem {
  const char* image;
  const char* title;
};

inline constexpr PresentItem kPresentShareItem{"分享", "分享有礼"};
inline constexpr PresentItem kPresentBuyItem{"购物", "我要买"};
inline constexpr PresentItem kPresentQuestionItem{"调查问卷", "问卷有礼"};
inline constexpr double kPresentItemRowHeight = 60;

// The items of `present`, in order, one per non-empty address.
std::vector<PresentItem> presentItems(const Present& present);
// Puts the items of `present` into `row` (its old items removed), laid out
// across `width`, each telling `delegate` of its taps. The number of items.
size_t fillPresentItems(ui::View& row, const Present& present, double width,
                        const std::weak_ptr<ItemViewDelegate>& delegate);

class PresentTableViewCell : public ui::TableViewCell, public ItemViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "PresentTableViewCell";
  static constexpr const char* kCodePrefix = "开柜码 : ";  // six characters
  static constexpr const char* kUngetImage = "present_unget";
  static constexpr const char* kGetImage = "present_get";
  static constexpr const char* kOverdueImage = "present_ overdue";
  static constexpr double kIconHeight = 70;
  // Constraint names.
  static constexpr const char* kAddressConstraints = "addressConstraints";
  static constexpr const char* kLeftIconTopConstraints = "leftIconTopConstraints";
  static constexpr const char* kRightIconTopConstraints = "rightIconTopConstraints";
  static constexpr const char* kButtonViewHeightConstraints = "buttonViewHeightConstraints";

  PresentTableViewCell();
  // A free row of the table, or the last object of the "PresentTableViewCell" builder.
  static std::shared_ptr<PresentTableViewCell> cellWithTableView(ui::TableView& tableView);
  static std::shared_ptr<PresentTableViewCell> loadFromNib();

  // Outlets.
  std::weak_ptr<ui::ImageView> image;
  std::weak_ptr<ui::Label> addrStr;
  std::weak_ptr<ui::Label> codeStr;
  std::weak_ptr<ui::Label> dateStr;
  std::weak_ptr<ui::ImageView> status;
  std::weak_ptr<ui::View> buttonView;
  std::weak_ptr<ui::View> sepaLineView;

  std::shared_ptr<Present> myPresent;
  std::weak_ptr<PresentCellDelegate> delegate;

  void setInfo(const std::shared_ptr<Present>& present);
  // The smallest height that shows the whole content.
  double fittingHeight() const;
  using ui::TableViewCell::fittingHeight;  // the measure at a given width

  void didItemView(ItemView& item, int index) override;
  void layoutSubviews() override;

 private:
  double upperHeight() const;
};

}  // namespace nuvrel
