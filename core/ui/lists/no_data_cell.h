#pragma once
// The empty-list row: a message under an icon on white, never highlighted.
// It comes from the interface file "NoDataCell" (a named builder); screens
// with plain tables load it too.
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

inline constexpr const char* kNoDataCellIdentifier = "NoDataCell";

class NoDataCell : public ui::TableViewCell {
 public:
  NoDataCell();

  // Registers the builder of the interface file "NoDataCell" (once).
  static void registerBuilder();
  // The last top-level object of "NoDataCell".
  static std::shared_ptr<NoDataCell> loadFromNib();

  // Outlets.
  std::weak_ptr<ui::Label> messageLabel;
  std::weak_ptr<ui::ImageView> noDataImg;
  // The icon's distance from the top; screens move the icon through it.
  std::weak_ptr<ui::LayoutConstraint> imgTopContraint;

  void setTitle(const std::string& title);
  // Nothing keeps the icon the cell has.
  void setImage(ui::ImagePtr image);

  const std::string& noDataTitle() const { return noDataTitle_; }
  void setNoDataTitle(const std::string& title);
  const std::string& noDataIconImage() const { return noDataIconImage_; }
  void setNoDataIconImage(const std::string& imageName);

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  std::string noDataTitle_;
  std::string noDataIconImage_;
};

// The empty-list row of a paged list: what it was last told to show, and
// the cell last handed to the table (a cell made later is told it too).
class NoDataRow {
 public:
  // A reused or new "NoDataCell" with the last text and icon.
  std::shared_ptr<ui::TableViewCell> cellFor(ui::TableView& table);
  // The message and, when given, the icon (nothing keeps the icon it has).
  void setStyle(const std::string& text, const ui::ImagePtr& image);
  const std::shared_ptr<NoDataCell>& cell() const { return cell_; }
  void clear() { cell_.reset(); }

 private:
  std::shared_ptr<NoDataCell> cell_;
  std::optional<std::string> title_;
  ui::ImagePtr image_;
};

}  // namespace nuvrel
