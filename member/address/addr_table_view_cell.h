#pragma once
#include "core/model/area_group.h"
#include "core/net/reply.h"
#include "member/address/address_pickers.h"
#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/swipeable_table_view_cell.h"

#include <memory>
#include <string>

namespace nuvrel {

class ChgAddrViewController;

// One community of the list: its province, city, district and community as
// four buttons that each open the picker of their level, and the
// set-default button. The first row is the default: it does not slide and
// its set-default button does nothing. What the member is editing is the
// screen's: the row asks its screen before it opens a walk or sets the
// default, and hands the walk's result to it.
class AddrTableViewCell : public ui::SwipeableTableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "AddrCell";

  AddrTableViewCell();

  std::shared_ptr<ui::Button> proBtn, cityBtn, disBtn, areaBtn;
  std::shared_ptr<ui::Button> defaultBtn;
  std::shared_ptr<ui::Label> defText;
  // The levels the row shows now; their ids are the parents of its next walk.
  std::shared_ptr<Province> province;
  std::shared_ptr<City> city;
  std::shared_ptr<District> district;
  std::shared_ptr<Area> area;
  // The row's index in the screen's list.
  int index = 0;
  // The screen the row belongs to: it opens the row's pickers and keeps
  // what is being edited.
  std::weak_ptr<ChgAddrViewController> owner;

  // Shows `record` as row `index`.
  void initAddrInfo(const std::shared_ptr<AreaGroup>& record, int index);
  // The record the row was set up with.
  const std::shared_ptr<AreaGroup>& record() const { return record_; }

  void proAction(ui::Button& button);
  void cityAction(ui::Button& button);
  void disAction(ui::Button& button);
  void areaAction(ui::Button& button);
  void defAction(ui::Button& button);
  // The result of a walk this row opened; an accepted one goes to the screen.
  void updateAddr(const AddressResultPtr& result);
  // Makes the row's own community the default (operation::setDefaultCommunity).
  void setDefAddr();
  void loadData(const Reply<>& reply);
  void setBtnAvailable(bool available);
  void setIsDefault(bool isDefault) override;

  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void layoutSubviews() override;

 private:
  // Opens the walk at `first` with this row as its opener.
  void openWalk(const std::shared_ptr<AddressPickerViewController>& first, const platform::Value& parent, int tag);
  void toast(const std::string& text);
  // Shows an accepted pick and hands it to the row's screen.
  void takePick(ChgAddrViewController& screen, const AddressResultPtr& result);

  std::shared_ptr<AreaGroup> record_;
  std::shared_ptr<ui::View> line_;
};

}  // namespace nuvrel
