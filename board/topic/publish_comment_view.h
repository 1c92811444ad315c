#pragma once
// The comment bar at the foot of the topic page: the field and the send
// button. A comment is trimmed of spaces and tabs, must not be empty and is
// cut to 300 UTF-16 units (never inside a surrogate pair); its outcome shows
// as a toast over the bar. One comment goes at a time.
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/view.h"

#include <memory>
#include <string>

namespace nuvrel {

class PublishCommentView : public ui::View {
 public:
  static constexpr const char* kNibName = "PublishCommentView";
  static constexpr const char* kSendTitle = "发送";
  static constexpr const char* kPlaceholder = "说点什么吧";
  static constexpr const char* kEmptyComment = "请先输入评论";
  static constexpr const char* kCommentSent = "发表评论成功。";
  static constexpr const char* kCommentFailed = "发表评论失败，请稍后重试！";
  static constexpr size_t kMostUnits = 300;
  static constexpr double kHeight = 49;

  // The first view of the builder.
  static std::shared_ptr<PublishCommentView> fromNib();

  std::weak_ptr<ui::TextField> commentTextField;
  std::weak_ptr<ui::Button> commentButton;
  std::string topicId;

  void onCommentButtonClicked();
  // The text as sent: spaces and tabs trimmed at both ends, cut to 300 units.
  static std::string commentText(const std::string& typed);
  bool isSending() const { return sending_; }

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  // The bar's part of the answer to a comment sent.
  void commentAnswered(bool accepted);

  bool sending_ = false;
};

}  // namespace nuvrel
