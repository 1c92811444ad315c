#pragma once
// The one row of a feedback page with no questionnaires: a message, and a
// hidden underlined "立即去领" button that posts "goPrizePage". The two texts
// of the last reply are kept for the row; the message stays its own.
#include "platform/ui/controls/button.h"
#include "platform/ui/text/label.h"
#include "platform/ui/lists/table_view.h"

#include <memory>
#include <string>

namespace nuvrel {

class NoQuestionnaireCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "NoQuestionnaireCell";
  static constexpr const char* kMessage = "暂时没有问卷哦，过几天再来看看吧~";
  static constexpr const char* kGoPrizeTitle = "立即去领";
  static constexpr const char* kGoPrizePageNotification = "goPrizePage";

  static void registerBuilder();
  static std::shared_ptr<NoQuestionnaireCell> load();

  NoQuestionnaireCell();

  std::weak_ptr<ui::Label> alertMsgLabel;
  std::weak_ptr<ui::Button> goPrizePageBtn;
  std::string hasActAlertStr;
  std::string notHasActAlertStr;

  // Kept for the page's type; the button stays as it is.
  void hiddenGoActivityPageBtn(const std::string& typeId);
  void goPrizePage();
  void layoutSubviews() override;
};

}  // namespace nuvrel
