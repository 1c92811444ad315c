#pragma once
// A row of the message center: icon, module name, time, the message text
// (as many lines as it needs) and a red dot while the message is unread.
#include "member/message/message_info.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>

namespace nuvrel {

class MessageListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MessageListCell";

  MessageListCell();

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> contentLabel;
  std::shared_ptr<ui::ImageView> iConView;
  // The widths of the text and of the title; the only layout set from code.
  std::shared_ptr<ui::LayoutConstraint> contenWidth;
  std::shared_ptr<ui::LayoutConstraint> titleWidth;
  std::shared_ptr<ui::View> redBotView;

  void setInfo(const MessageInfo& info);
  void showRedBot(bool show);
  // The height the row needs for what it holds now.
  double fittingHeight() const;
  using ui::TableViewCell::fittingHeight;  // the measure at a given width

  void layoutSubviews() override;
};

}  // namespace nuvrel
