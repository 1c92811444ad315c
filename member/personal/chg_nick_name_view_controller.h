#pragma once
// The nickname editor: one bordered field, "完成" saves through the member
// area and pops half a second after the server accepted it.
#include "core/model/member_info.h"
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "platform/base/main_loop.h"
#include "platform/ui/text/text_input.h"

#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

class ChgNickNameViewController : public BaseViewController, public ui::TextFieldDelegate {
 public:
  static constexpr const char* kTitle = "昵称";
  // Longest nickname in UTF-16 units.
  static constexpr size_t kMaxLength = 20;
  // Shown and sent for a member without a nickname.
  static constexpr const char* kDefaultNickName = "我";

  ChgNickNameViewController();
  void viewDidLoad() override;

  // The "完成" button.
  void saveNickName();
  void loadData(const Reply<>& reply);
  // Pops the screen.
  void renderToMe();

  bool shouldChangeCharactersInRange(ui::TextField& textField, ui::TextRange range,
                                     const std::string& replacement) override;

  std::shared_ptr<MemberInfo> memberInfo;
  std::string nickName;
  std::shared_ptr<ui::View> nickNameBg;
  std::shared_ptr<ui::TextField> nickNameField;

 private:
  platform::TimerHandle popTimer_;
};

}  // namespace nuvrel
